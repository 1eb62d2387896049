/*
 * Passes one type registry to the static Register of each table component, where the component
 * declares the fields and methods that can be reached by name.
 */
#include "game/table/TableTypes.h"

#include "game/table/BallLostTrigger.h"
#include "game/table/BallRotator.h"
#include "game/table/BallSpawner.h"
#include "game/table/BallThrow.h"
#include "game/table/ControllerSlingshot.h"
#include "game/table/BallThrowVisual.h"
#include "game/table/BallsManager.h"
#include "game/table/BlastShake.h"
#include "game/table/Bumper.h"
#include "game/table/ButtonShield.h"
#include "game/table/CameraManager.h"
#include "game/table/Chicken.h"
#include "game/table/Destroyable.h"
#include "game/table/InputManager.h"
#include "game/table/MovingPaddle.h"
#include "game/table/PaddleBase.h"
#include "game/table/PinballButton.h"
#include "game/table/PinballButtonGroup.h"
#include "game/table/RotatingPaddle.h"
#include "game/table/Teleport.h"
#include "game/table/TeleportTrigger.h"
#include "game/table/Tunel.h"
#include "game/table/TunelTrigger.h"

namespace game {

// A new table component needs its header above and its own line here, because nothing in this
// function discovers types by itself.
void RegisterTableTypes(engine::TypeRegistry& types) {
    BallsManager::Register(types);
    BallSpawner::Register(types);
    BallLostTrigger::Register(types);
    BallRotator::Register(types);
    BallThrow::Register(types);
    ControllerSlingshot::Register(types);
    BallThrowVisual::Register(types);
    CameraManager::Register(types);
    BlastShake::Register(types);
    // Goes ahead of RotatingPaddle, whose registration names it through Base<PaddleBase>(). Keep a
    // base before the types derived from it.
    PaddleBase::Register(types);
    RotatingPaddle::Register(types);
    MovingPaddle::Register(types);
    InputManager::Register(types);
    Bumper::Register(types);
    // Has a Ref field to PinballButtonGroup, which is registered on the next line, so field types
    // may come later than their users.
    PinballButton::Register(types);
    PinballButtonGroup::Register(types);
    ButtonShield::Register(types);
    Destroyable::Register(types);
    Chicken::Register(types);
    Teleport::Register(types);
    TeleportTrigger::Register(types);
    Tunel::Register(types);
    TunelTrigger::Register(types);
}

}  // namespace game
