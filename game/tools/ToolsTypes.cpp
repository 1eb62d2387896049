/*
 * Registers the component types of the tools with the type registry by calling the static Register
 * of each class, where its name and fields are declared. A new tool component needs its own call
 * here to be registered along with the others.
 */
#include "game/tools/ToolsTypes.h"

#include "game/tools/BallTracker.h"
#include "game/tools/DestroyGO.h"
#include "game/tools/EffectsLineup.h"
#include "game/tools/HeatmapDisplay.h"
#include "game/tools/HeatmapGenerator.h"
#include "game/tools/ShowcaseDriver.h"
#include "game/tools/AnimatorsDesynchro.h"
#include "game/tools/CameraFacingBillboard.h"
#include "game/tools/FollowGO.h"
#include "game/tools/Rotate.h"

namespace game {

void RegisterToolsTypes(engine::TypeRegistry& types) {
    ShowcaseDriver::Register(types);
    DestroyGO::Register(types);
    BallTracker::Register(types);
    HeatmapGenerator::Register(types);
    HeatmapDisplay::Register(types);
    CameraFacingBillboard::Register(types);
    FollowGO::Register(types);
    AnimatorsDesynchro::Register(types);
    Rotate::Register(types);
    EffectsLineup::Register(types);
}

}  // namespace game
