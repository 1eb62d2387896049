#pragma once
// Registers the physics components and adds the physics step to the frame.
namespace engine {

class Engine;
void InstallPhysics(Engine& engine);

}  // namespace engine
