#pragma once
// The game window: an SDL window with an OpenGL 3.3 core context, portrait by default,
// resizable and high-DPI aware, with vsync. Without a display, SDL's offscreen driver (EGL)
// serves the same context for screenshots.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {

class Window {
public:
    /// Where a window sits on the desktop and its size, in screen points.
    struct Placement {
        int x = 0, y = 0, width = 0, height = 0;
    };
    /// Whether a window can be opened here: a display, or an offscreen context asked for with
    /// SDL_VIDEODRIVER=offscreen.
    static bool CanOpen();

    /// Throws std::runtime_error when the window or its context cannot be created. A placement
    /// (a remembered one) is used when it is of a sensible size and lies mostly on a display;
    /// otherwise the window opens centred at `width` x `height`.
    Window(int width, int height, const std::string& title, std::optional<Placement> placement = std::nullopt);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Hands every pending event to `handle`; returns false once the window was asked to close.
    bool PollEvents(const std::function<void(const SDL_Event&)>& handle);
    /// Shows the frame drawn. Under a frame cap (SetVSync) it then waits out the rest of the
    /// frame's share of a second.
    void Swap();

    /// Frames per second a window without vsync is held to: above the fastest common displays,
    /// so the picture still keeps up, without spending a core on frames nobody sees.
    static constexpr int UnsyncedFrameCap = 240;
    /// Vsync on: each swap waits for the display's refresh. When the driver does not honour it
    /// (it reports another swap interval), one warning is logged and frames are capped at the
    /// display's refresh rate (60 when unknown) instead. Vsync off: frames are capped at
    /// UnsyncedFrameCap. Until this is called the window asks for vsync and caps nothing.
    void SetVSync(bool on);
    /// Neither vsync nor a frame cap: frames come as fast as they are made (benchmarks, tools).
    void SetUnpaced();
    /// The frame cap in frames per second; 0 for none.
    int FrameCap() const { return _frameCap; }
    /// Whether a swap may wait: for the display's refresh (vsync asked for) or for the frame
    /// cap. An unpaced window's swap only shows the frame.
    bool Paced() const { return _vsync || _frameCap > 0; }
    /// Whether the frames go to a display: false for SDL's offscreen driver, whose swap shows
    /// nothing and waits for nothing.
    bool OnScreen() const { return _onScreen; }
    /// The drawable size in pixels (larger than the window size on high-DPI screens).
    int DrawableWidth() const { return _drawableWidth; }
    int DrawableHeight() const { return _drawableHeight; }
    /// Window size in screen coordinates (pointer events use these).
    int Width() const { return _width; }
    int Height() const { return _height; }

    /// Fullscreen at the desktop's resolution (the picture stays letterboxed), or windowed.
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    /// The window's placement when windowed (while fullscreen: the one it returns to).
    Placement WindowedPlacement() const;

private:
    void UpdateSize();
    int RefreshRate() const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    int _width = 0, _height = 0, _drawableWidth = 0, _drawableHeight = 0;
    Placement _windowed;  // kept while fullscreen
    int _frameCap = 0;
    bool _vsync = true;  // asked for
    bool _onScreen = true;
    std::chrono::steady_clock::time_point _lastSwap;
};

}  // namespace engine
