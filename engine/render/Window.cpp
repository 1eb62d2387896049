/*
 * Owns an SDL window with its OpenGL 3.3 core context, tracks its size and placement, and paces
 * the frames. Construction starts SDL video, opens the window and then creates the context;
 * destruction goes the other way. PollEvents refreshes the stored sizes as the window changes, and
 * the placement outside fullscreen is kept apart so that it can be restored or remembered. Swap
 * waits for vsync or for a frame cap, depending on what SetVSync or SetUnpaced chose last.
 */
#include "engine/render/Window.h"

#include "engine/log/Log.h"

#include <SDL.h>

#include <stdexcept>
#include <thread>

namespace engine {

// Success leaves the video subsystem running, so a later call returns at once and the constructor
// can go straight on. A refused fallback driver is shut down again, or that early return would
// accept it next time.
bool Window::CanOpen() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Without a display SDL falls back to its offscreen driver: that counts as a window only
    // when asked for by name (SDL_VIDEODRIVER=offscreen, as the picture tests do).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    bool fallback = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (fallback && !(requested && SDL_strcmp(requested, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

namespace {

// A remembered placement smaller than this, or larger than a screen can be, is not used.
constexpr int MinimumSide = 120, MaximumSide = 16384;

// A window of 1280 x 720 at (1800, 100) has its centre at (2440, 460), so with a single 1920 x
// 1080 display at the origin it is refused. At (1200, 100) the centre is at x = 1840 and it
// passes, though its right part hangs off the screen.
bool Usable(const Window::Placement& placement) {
    if (placement.width < MinimumSide || placement.height < MinimumSide || placement.width > MaximumSide ||
        placement.height > MaximumSide)
        return false;
    // Its centre must be on a display that is connected now.
    SDL_Point centre{placement.x + placement.width / 2, placement.y + placement.height / 2};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_PointInRect(&centre, &bounds)) return true;
    }
    return false;
}

}  // namespace

Window::Window(int width, int height, const std::string& title, std::optional<Placement> placement) {
    if (!CanOpen()) throw std::runtime_error(std::string("cannot start video: ") + SDL_GetError());
    // SDL applies these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Placement where{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
    if (placement && Usable(*placement)) where = *placement;
    _window = SDL_CreateWindow(title.c_str(), where.x, where.y, where.width, where.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        // The destructor does not run when a constructor throws, so the window is released by
        // hand. SDL_GetError is read after this call.
        SDL_DestroyWindow(_window);
        throw std::runtime_error(std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError());
    }
    SDL_GL_SetSwapInterval(1);
    const char* driver = SDL_GetCurrentVideoDriver();
    _onScreen = !(driver && SDL_strcmp(driver, "offscreen") == 0);
    UpdateSize();
}

Window::~Window() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
}

void Window::UpdateSize() {
    SDL_GetWindowSize(_window, &_width, &_height);
    SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);
    // The size in window units and the drawable size in pixels can differ on high-density
    // displays. In fullscreen _windowed is left alone, or the placement to return to would be
    // overwritten with the whole screen.
    if (!IsFullscreen()) {
        SDL_GetWindowPosition(_window, &_windowed.x, &_windowed.y);
        _windowed.width = _width;
        _windowed.height = _height;
    }
}

void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == IsFullscreen()) return;
    if (fullscreen) UpdateSize();  // the placement to come back to
    SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    UpdateSize();
}

// The desktop flag includes the bit of SDL_WINDOW_FULLSCREEN, so testing for any shared bit
// reports both kinds of fullscreen.
bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

Window::Placement Window::WindowedPlacement() const {
    if (IsFullscreen()) return _windowed;
    Placement now;
    SDL_GetWindowPosition(_window, &now.x, &now.y);
    SDL_GetWindowSize(_window, &now.width, &now.height);
    return now;
}

bool Window::PollEvents(const std::function<void(const SDL_Event&)>& handle) {
    bool open = true;
    SDL_Event event;
    // Drains the whole queue even after a quit event, which is handed on like the others. The
    // sizes are updated before handle runs, so a handler sees the new ones.
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_MOVED))
            UpdateSize();
        handle(event);
    }
    return open;
}

void Window::Swap() {
    SDL_GL_SwapWindow(_window);
    if (_frameCap <= 0) return;
    // Due one frame interval after the last capped swap: at a cap of 60 that is about 16.7 ms, so
    // a frame that took 10 ms sleeps for some 6.7 ms. A late frame does not sleep, and as
    // _lastSwap is then set to now, the lost time is not made up by shorter frames.
    auto due = _lastSwap + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / _frameCap));
    if (std::chrono::steady_clock::now() < due) std::this_thread::sleep_until(due);
    _lastSwap = std::chrono::steady_clock::now();
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(_window);
    // An unknown display or a reported rate of 0 falls through to 60, so the result is always
    // positive and can serve as a frame cap.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

// Turns off both waits: the swap interval, and the sleep in Swap, which a cap of 0 skips.
void Window::SetUnpaced() {
    SDL_GL_SetSwapInterval(0);
    _vsync = false;
    _frameCap = 0;
}

void Window::SetVSync(bool on) {
    _vsync = on;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
    if (!on) {
        _frameCap = UnsyncedFrameCap;
        return;
    }
    // Some drivers accept the request and go on swapping at once; only the interval they
    // report tells.
    if (SDL_GL_GetSwapInterval() == 1) {
        _frameCap = 0;
        return;
    }
    _frameCap = RefreshRate();
    LogWarning("VSync requested but not honoured by the driver: frames are capped at {} fps", _frameCap);
}

}  // namespace engine
