#pragma once
// Keyboard, pointers and game controllers (buttons are keys; sticks and triggers are axes;
// controllers can be plugged in and out while the game runs). Platform events (from the window) and injected events (the autoplay
// bot, tests) are queued and applied together at the start of the frame, so a frame sees a
// consistent state. Every finger is its own pointer; a pointer that leaves the window is
// released. Pointer events go to the routers (the interface) in order; those no router takes
// are the world's.
#include "engine/input/GamepadAxis.h"
#include "engine/input/InputListener.h"
#include "engine/input/KeyCode.h"
#include "engine/input/PointerEvent.h"
#include "engine/runtime/EngineSystem.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

union SDL_Event;

namespace engine {

class Engine;

class InputSystem : public EngineSystem {
public:
    /// Returns true when it took the event (it hit a widget).
    using PointerRouter = std::function<bool(const PointerEvent& event)>;

    explicit InputSystem(Engine& engine);
    ~InputSystem() override;

    void PollInput() override;

    bool GetKey(KeyCode key) const { return _held[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return _pressed[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return _released[Index(key)]; }
    /// The first key (or controller button) pressed this frame, for rebinding a control.
    std::optional<KeyCode> FirstKeyPressedThisFrame() const { return _firstPressed; }
    /// Sticks -1..1 (right and up positive, dead zone applied), triggers 0..1; 0 without a
    /// controller. Several controllers share the same axes.
    float GetAxis(GamepadAxis axis) const { return _axes[static_cast<size_t>(axis)]; }
    /// The window lost the focus this frame, after having had it (a window that never had the
    /// focus, as under a virtual display, never reports it).
    bool FocusLostThisFrame() const { return _focusLostThisFrame; }
    /// Controllers open now.
    int ControllerCount() const { return static_cast<int>(_controllers.size()); }

    /// Pointers held down now, by id, at their latest position.
    /// The pointers held down and where they are, in id order.
    const std::vector<std::pair<int, Vector2>>& HeldPointers() const { return _pointers; }
    /// This frame's pointer events that no router took.
    const std::vector<PointerEvent>& WorldPointerEvents() const { return _worldEvents; }
    /// When the key's newest press happened (the platform's event time; the moment of
    /// injection for injected presses), for measuring how long the game takes to answer it.
    std::chrono::steady_clock::time_point KeyPressMoment(KeyCode key) const { return _keyPressMoments[Index(key)]; }
    /// When the newest pointer press happened: while the routers hear a press, that press's.
    std::chrono::steady_clock::time_point PointerPressMoment() const { return _pointerPressMoment; }

    void AddPointerRouter(PointerRouter router) { _routers.push_back(std::move(router)); }

    // Injection: what a player's hands would do, applied at the next frame's start.
    void InjectKey(KeyCode key, bool down);
    void InjectPointer(const PointerEvent& event);
    void InjectAxis(GamepadAxis axis, float value);

    /// Translates a platform event into queued key and pointer events (none while ignored).
    void HandlePlatformEvent(const SDL_Event& event);
    /// A replay feeds only its recorded input: the window's keys and pointers are dropped.
    void IgnorePlatformInput(bool ignore) { _platformIgnored = ignore; }

    /// Hears every event as it is applied (nullptr: nobody); the listener outlives its use.
    void SetListener(InputListener* listener) { _listener = listener; }

private:
    using Moment = std::chrono::steady_clock::time_point;
    struct KeyEvent {
        KeyCode key;
        bool down;
        Moment when;
    };
    struct QueuedPointer {
        PointerEvent event;
        Moment when;
    };
    /// The moment of a platform event, from its timestamp (milliseconds since SDL started).
    static Moment MomentOf(uint32_t timestamp);
    void QueueKey(KeyCode key, bool down, Moment when) { _queuedKeys.push_back({key, down, when}); }
    void QueuePointer(const PointerEvent& event, Moment when) { _queuedPointers.push_back({event, when}); }
    void ApplyKey(KeyCode key, bool down, Moment when);
    void ApplyAxis(GamepadAxis axis, float value, Moment when);
    void OpenController(int deviceIndex);
    void CloseController(int32_t instanceId);
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    Vector2 ToPixels(float windowX, float windowY) const;
    /// Whether a point in picture pixels lies on the picture (not on the bars beside it).
    static bool InFrame(Vector2 pixels);
    int FingerPointer(int64_t fingerId, bool create);

    Engine& _engine;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> _held{}, _pressed{}, _released{};
    std::vector<KeyEvent> _queuedKeys;
    struct AxisEvent {
        GamepadAxis axis;
        float value;
        Moment when;
    };
    std::vector<AxisEvent> _queuedAxes;
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> _axes{};
    std::optional<KeyCode> _firstPressed;
    std::map<int32_t, void*> _controllers;  // SDL_GameController by joystick instance id
    bool _hadFocus = false, _focusLostQueued = false, _focusLostThisFrame = false;
    std::vector<QueuedPointer> _queuedPointers;
    std::vector<QueuedPointer> _applying;  // this frame's batch (swapped, so both keep their capacity)
    std::vector<PointerEvent> _worldEvents;
    std::vector<std::pair<int, Vector2>> _pointers;  // sorted by id; with room, so a press allocates nothing
    std::map<int64_t, int> _fingers;
    int _nextFingerPointer = 0;
    std::vector<PointerRouter> _routers;
    std::array<Moment, static_cast<size_t>(KeyCode::Count)> _keyPressMoments{};
    Moment _pointerPressMoment{};
    InputListener* _listener = nullptr;
    bool _platformIgnored = false;
};

/// Static access to the running engine's input, for game code.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static InputSystem& System();
};

}  // namespace engine
