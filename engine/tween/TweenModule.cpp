/*
 * Registers the easing, loop and path-end enumerations with the engine's type registry, then adds
 * the tween system to the engine.
 */
#include "engine/tween/TweenModule.h"

#include "engine/math/BezierPath.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

void InstallTweens(Engine& engine) {
    TypeRegistry& types = engine.Types();
    Easing::Register(types);
    // Files name the values by these strings, so an enumerator may be renamed in code while its
    // string stays.
    types.Enum<LoopType>("LoopType", {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}});
    types.Enum<EndOfPathInstruction>("EndOfPathInstruction", {{"Loop", EndOfPathInstruction::Loop},
                                                              {"Reverse", EndOfPathInstruction::Reverse},
                                                              {"Stop", EndOfPathInstruction::Stop}});
    engine.AddSystem(std::make_unique<TweenSystem>(engine));
}

}  // namespace engine
