#include "engine/render/RenderSystem.h"

#include "engine/log/Log.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectsDrawer.h"
#include "engine/render/Light.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"

#include <SDL.h>

#include <iterator>
#include <optional>

namespace engine {

namespace {

// The window's placement in the settings, so the next run opens where this one was.
constexpr const char* PlacementKeys[] = {"WindowX", "WindowY", "WindowWidth", "WindowHeight"};

std::optional<Window::Placement> RememberedPlacement(const SettingsStore& prefs) {
    for (const char* key : PlacementKeys)
        if (!prefs.HasKey(key)) return std::nullopt;
    return Window::Placement{prefs.GetInt("WindowX"), prefs.GetInt("WindowY"), prefs.GetInt("WindowWidth"),
                             prefs.GetInt("WindowHeight")};
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine, int width, int height)
    : _engine(engine),
      _window(std::make_unique<Window>(width, height, "Siegeball", RememberedPlacement(engine.Prefs()))),
      _renderer(std::make_unique<Renderer>()) {}

RenderSystem::~RenderSystem() {
    Window::Placement placement = _window->WindowedPlacement();
    SettingsStore& prefs = _engine.Prefs();
    const int values[] = {placement.x, placement.y, placement.width, placement.height};
    for (size_t i = 0; i < std::size(values); ++i) prefs.SetInt(PlacementKeys[i], values[i]);
    prefs.Save();
    _renderer.reset();
    _window.reset();
}

void RenderSystem::PollInput() {
    bool open = _window->PollEvents([this](const SDL_Event& event) {
        for (auto& listener : _listeners) listener(event);
    });
    if (!open) _engine.RequestQuit();
}

void RenderSystem::DrawScene(const Camera* camera, bool screenOverlays) {
    _renderer->BeginFrame(Frame(), camera ? camera->BackgroundColor : Color::Black());
    if (camera) {
        Matrix4x4 viewProjection = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
        LightSettings light;
        if (const auto& suns = EnabledComponents<Light>(); !suns.empty()) {
            const Light& sun = *suns.front();
            light.direction = sun.GetTransform().Forward();
            light.color = sun.LightColor * sun.Intensity;
            light.ambient = sun.AmbientColor;
        }
        _renderer->SetLight(light);
        _sceneDraw.Draw(*_renderer, *camera, viewProjection, Height());
        DrawEffects(*_renderer, *camera, viewProjection);
        for (auto& drawer : _worldDrawers) drawer(*_renderer, *camera, viewProjection);
    }
    if (screenOverlays)
        for (auto& drawer : _screenDrawers) drawer(*_renderer, Width(), Height());
}

void RenderSystem::Present() {
    _window->Swap();
    _drawnUnshown = false;
    for (auto& listener : _presentListeners) listener(_drawnFrame);
}

void RenderSystem::ShowDrawn() {
    if (_drawnUnshown) Present();
}

void RenderSystem::Render() {
    ShowDrawn();
    DrawScene(Camera::Main(), true);
    _drawnFrame = Time::FrameCount();
    if (!_screenshot.empty()) {
        WriteScreenshot(_screenshot);
        _screenshot.clear();
    }
    // Offscreen the swap shows nothing and waits for nothing; a flush of each frame there would
    // only make Mesa's llvmpipe rasterise the frames one at a time instead of several together.
    if (_window->Paced() || !_window->OnScreen()) {
        Present();
        return;
    }
    // The frame goes to the driver now, so its picture is made while the next update runs (a
    // GPU's) or before it (llvmpipe rasterises within the flush), and the swap has only to show it.
    _renderer->Flush();
    _drawnUnshown = true;
}

bool RenderSystem::WriteScreenshot(const std::filesystem::path& file) {
    Texture2D picture;
    picture.SetPixels(Width(), Height(), _renderer->ReadPixels(Frame()));
    if (!picture.WritePNG(file)) {
        LogError("Screenshot {} could not be written", file.string());
        return false;
    }
    LogInfo("Screenshot written to {}", file.string());
    return true;
}

bool RenderSystem::Screenshot(const std::filesystem::path& file) {
    ShowDrawn();
    DrawScene(Camera::Main(), true);
    return WriteScreenshot(file);
}

Texture2D RenderSystem::Picture(const Camera& camera) {
    ShowDrawn();
    DrawScene(&camera, false);
    Texture2D picture;
    picture.SetPixels(Width(), Height(), _renderer->ReadPixels(Frame()));
    return picture;
}

}  // namespace engine
