#pragma once
// Draws the frame in the window: the main camera's view of every mesh renderer and sprite (lit
// opaque shapes first, then transparent ones back to front), then the world-space and screen
// overlays other modules add (lines, particles, the interface), then presents. Also takes
// screenshots of the picture.
//
// When the window is on a display and its swaps wait for nothing (Window::Paced), a frame is
// handed to the driver as soon as it is drawn and shown at the start of the next frame's
// drawing, after the next frame's update: the picture is made before the swap instead of inside
// it. A swap that waits for the display or the frame cap follows the drawing at once, so the
// next frame's input is read after the wait; so does an offscreen window's, which does nothing.
#include "engine/render/FrameRect.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneDraw.h"
#include "engine/render/Window.h"
#include "engine/runtime/EngineSystem.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace engine {

class Camera;
class Engine;
class Texture2D;

class RenderSystem : public EngineSystem {
public:
    /// Draws into the frame with the camera's view-projection (world space) or, for screen
    /// drawers, a pixel projection with (0, 0) at the bottom-left.
    using WorldDrawer = std::function<void(Renderer& renderer, const Camera& camera, const Matrix4x4& viewProjection)>;
    using ScreenDrawer = std::function<void(Renderer& renderer, int width, int height)>;
    using EventListener = std::function<void(const SDL_Event& event)>;
    /// Told right after a frame is shown, with the frame's number (Time::FrameCount when it
    /// was drawn).
    using PresentListener = std::function<void(long frame)>;

    /// Opens a window of `width` x `height` screen points.
    RenderSystem(Engine& engine, int width, int height);
    ~RenderSystem() override;

    void PollInput() override;
    void Render() override;

    void AddWorldDrawer(WorldDrawer drawer) { _worldDrawers.push_back(std::move(drawer)); }
    void AddScreenDrawer(ScreenDrawer drawer) { _screenDrawers.push_back(std::move(drawer)); }
    /// Platform events (keys, mouse, touch) go to every listener, in order.
    void AddEventListener(EventListener listener) { _listeners.push_back(std::move(listener)); }
    void AddPresentListener(PresentListener listener) { _presentListeners.push_back(std::move(listener)); }

    /// Writes the next rendered frame to a PNG file.
    void RequestScreenshot(std::filesystem::path file) { _screenshot = std::move(file); }
    /// Draws a frame now and writes it to a PNG file; false (logged) when writing fails.
    bool Screenshot(const std::filesystem::path& file);
    /// Draws the world as `camera` sees it, without the screen overlays (the interface), and
    /// returns the picture (the heatmap tool's top-down view of a table).
    Texture2D Picture(const Camera& camera);

    Window& GetWindow() { return *_window; }
    Renderer& GetRenderer() { return *_renderer; }
    /// Where the picture sits in the window's drawable area (the game's 9:16 shape, letterboxed).
    FrameRect Frame() const { return FrameRect::Fit(_window->DrawableWidth(), _window->DrawableHeight()); }
    /// The picture's size in pixels: the frame's, not the window's.
    int Width() const { return Frame().width; }
    int Height() const { return Frame().height; }

private:
    void DrawScene(const Camera* camera, bool screenOverlays);
    void Present();
    /// Shows the frame drawn and not yet shown, if any (before the back buffer is drawn again).
    void ShowDrawn();
    bool WriteScreenshot(const std::filesystem::path& file);

    Engine& _engine;
    std::unique_ptr<Window> _window;
    std::unique_ptr<Renderer> _renderer;
    SceneDraw _sceneDraw;
    std::vector<WorldDrawer> _worldDrawers;
    std::vector<ScreenDrawer> _screenDrawers;
    std::vector<EventListener> _listeners;
    std::vector<PresentListener> _presentListeners;
    long _drawnFrame = 0;
    bool _drawnUnshown = false;
    std::filesystem::path _screenshot;
};

}  // namespace engine
