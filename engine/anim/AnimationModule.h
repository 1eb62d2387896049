#pragma once
// The animation module: animator controller assets (*.controller.json), the Animator component
// and the system that advances animators every frame.
namespace engine {

class Engine;
void InstallAnimation(Engine& engine);

}  // namespace engine
