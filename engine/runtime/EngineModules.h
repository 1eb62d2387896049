#pragma once
// Installs every engine module into a new Engine: registers the module's component and asset
// types and adds its system to the frame. The list in EngineModules.cpp fixes the order in which
// systems run within each step of the frame.
namespace engine {

class Engine;
void InstallEngineModules(Engine& engine);

}  // namespace engine
