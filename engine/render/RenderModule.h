#pragma once
namespace engine {

class Engine;
/// Registers the rendering components and image assets; with a window (not headless) adds the
/// render system, which opens a 540 x 960 window.
void InstallRender(Engine& engine);

}  // namespace engine
