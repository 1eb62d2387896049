#pragma once
namespace engine {

class Engine;
/// Adds the tween system and registers the value names of the animation enumerations (Ease,
/// LoopType, EndOfPathInstruction) for files. Installed before physics, so that rigid-body
/// tweens set their kinematic targets before every physics step.
void InstallTweens(Engine& engine);

}  // namespace engine
