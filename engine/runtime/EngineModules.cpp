#include "engine/runtime/EngineModules.h"

#include "engine/anim/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/runtime/Engine.h"
#include "engine/fx/EffectsModule.h"
#include "engine/input/InputModule.h"
#include "engine/nav/NavModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/UIModule.h"

namespace engine {

void InstallEngineModules(Engine& engine) {
    RegisterEngineTypes(engine.Types());
    // One line per module, in system order (tweens before physics, so rigid-body tweens set
    // their kinematic targets before each step).
    InstallTweens(engine);
    InstallPhysics(engine);
    InstallRender(engine);
    InstallInput(engine);
    InstallUI(engine);
    InstallAudio(engine);
    InstallNavigation(engine);
    InstallAnimation(engine);
    InstallEffects(engine);
}

}  // namespace engine
