#pragma once
namespace engine {

class Engine;
/// Registers the interface components and adds the interface system (after the input system,
/// whose pointer events it routes, and the render system, which draws it).
void InstallUI(Engine& engine);

}  // namespace engine
