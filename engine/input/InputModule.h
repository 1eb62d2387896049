#pragma once
namespace engine {

class Engine;
/// Adds the input system (after the render system, whose window delivers platform events).
void InstallInput(Engine& engine);

}  // namespace engine
