/*
 * Turns SDL events and injected input into per-frame key, axis and pointer state.
 * HandlePlatformEvent translates events as the window delivers them and queues the results with
 * the moment they happened; PollInput applies the queues once a frame, tells the listener of each
 * event and offers pointer events to the routers, keeping the untaken ones as world events. Since
 * injected input goes through the same queues, playback, bots and devices behave alike. The static
 * Input functions at the end forward to the current engine's input system.
 */
#include "engine/input/InputSystem.h"

#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Returns false and leaves key untouched for a scancode the key list does not have, so the result
// must be tested before key is read.
bool KeyOf(SDL_Scancode code, KeyCode& key) {
// Expands each entry of the shared key list into one case, so a key added to that list is
// translated here without further change.
#define SIEGEBALL_SCANCODE_CASE(name, platform) \
    case SDL_SCANCODE_##platform: key = KeyCode::name; return true;
    switch (code) {
        SIEGEBALL_KEYBOARD_KEYS(SIEGEBALL_SCANCODE_CASE)
        default: return false;
    }
#undef SIEGEBALL_SCANCODE_CASE
}

bool ButtonOf(uint8_t button, KeyCode& key) {
#define SIEGEBALL_BUTTON_CASE(name, platform) \
    case SDL_CONTROLLER_BUTTON_##platform: key = KeyCode::name; return true;
    switch (static_cast<SDL_GameControllerButton>(button)) {
        SIEGEBALL_GAMEPAD_BUTTONS(SIEGEBALL_BUTTON_CASE)
        default: return false;
    }
#undef SIEGEBALL_BUTTON_CASE
}

// A stick this close to its centre reads 0 (worn sticks rest a little off centre).
constexpr float StickDeadZone = 0.2f;
// A trigger holds its key from half way, and lets go below 0.4, so a hand resting at half
// pull does not flicker it.
constexpr float TriggerPressed = 0.5f, TriggerReleased = 0.4f;
constexpr size_t HeldPointersRoom = 16;  // more fingers than a hand has, and the mouse
constexpr size_t QueuedEventsRoom = 64;  // input events of one frame

// Empty for an axis the game has no name for; the caller then queues nothing.
std::optional<GamepadAxis> AxisOf(uint8_t axis) {
    switch (static_cast<SDL_GameControllerAxis>(axis)) {
        case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
        default: return std::nullopt;
    }
}

/// SDL's raw value as the game reads it: sticks with the dead zone taken out and up positive.
float AxisValue(GamepadAxis axis, int16_t raw) {
    // The raw range is lopsided: -32768 / 32767 falls just below -1, so it is clamped.
    float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    if (axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger) return std::max(0.0f, value);
    // SDL counts a stick pushed down as positive, so the vertical axes are flipped.
    if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) value = -value;
    float size = std::abs(value);
    if (size < StickDeadZone) return 0;
    // Rescales what lies beyond the dead zone so that the value grows from 0 instead of jumping to
    // 0.2: a raw 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and full tilt still gives 1.
    return std::copysign((size - StickDeadZone) / (1 - StickDeadZone), value);
}

}  // namespace

InputSystem::InputSystem(Engine& engine) : _engine(engine) {
    _pointers.reserve(HeldPointersRoom);
    // A frame's input waits in these until the next poll: room for a busy frame from the start.
    _queuedKeys.reserve(QueuedEventsRoom);
    _queuedAxes.reserve(QueuedEventsRoom);
    _queuedPointers.reserve(QueuedEventsRoom);
    _applying.reserve(QueuedEventsRoom);
    RenderSystem* render = engine.GetSystem<RenderSystem>();
    if (!render) return;  // headless: no devices, only injected input
    render->AddEventListener([this](const SDL_Event& event) { HandlePlatformEvent(event); });
    // Controllers already plugged in arrive as "device added" events, like those plugged later.
    // They are read without the focus too: a window under a display without a window manager
    // never gets it, and a paused game answers its Start button.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Failure costs only the controllers; keyboard and pointer go on working.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        LogWarning("Input: game controllers are not available ({})", SDL_GetError());
}

InputSystem::~InputSystem() {
    for (auto& [id, controller] : _controllers) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
    // The controllers are closed before their subsystem is shut down. A headless run did not start
    // it, hence the test.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void InputSystem::OpenController(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        LogWarning("Input: controller {} could not be opened ({})", deviceIndex, SDL_GetError());
        return;
    }
    // The device index serves only to open the controller; its later events carry the instance id,
    // so that is the key of the map.
    int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (_controllers.count(id)) {
        SDL_GameControllerClose(controller);  // opened twice: SDL counts references
        return;
    }
    _controllers[id] = controller;
    LogInfo("Input: controller connected: {}", SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "unnamed");
}

void InputSystem::CloseController(int32_t instanceId) {
    auto it = _controllers.find(instanceId);
    if (it == _controllers.end()) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
    _controllers.erase(it);
    LogInfo("Input: controller disconnected");
    // Key and axis state is shared by all controllers, so it is let go only when none is left.
    if (!_controllers.empty()) return;
    // The last one gone: nothing stays held or pulled.
    Moment now = std::chrono::steady_clock::now();
    // Counts on the controller's keys filling KeyCode from GamepadSouth to its end; another kind
    // of key added after them would be released too. The two trigger keys are left out because the
    // axis events queued below release them through ApplyAxis.
    for (size_t k = Index(KeyCode::GamepadSouth); k < _held.size(); ++k)
        if (_held[k] && static_cast<KeyCode>(k) != KeyCode::GamepadLeftTrigger && static_cast<KeyCode>(k) != KeyCode::GamepadRightTrigger)
            QueueKey(static_cast<KeyCode>(k), false, now);
    for (size_t a = 0; a < _axes.size(); ++a)
        if (_axes[a] != 0) _queuedAxes.push_back({static_cast<GamepadAxis>(a), 0, now});
}

void InputSystem::InjectKey(KeyCode key, bool down) { QueueKey(key, down, std::chrono::steady_clock::now()); }

void InputSystem::InjectPointer(const PointerEvent& event) { QueuePointer(event, std::chrono::steady_clock::now()); }

// The value is queued as given; ApplyAxis brings it into range, after the listener has seen it.
void InputSystem::InjectAxis(GamepadAxis axis, float value) {
    _queuedAxes.push_back({axis, value, std::chrono::steady_clock::now()});
}

// Turns SDL's millisecond stamp into a steady_clock moment by way of its age: a stamp of 1000 read
// at tick 1016 is 16 ms ago. The unsigned subtraction stays right when the tick counter wraps.
InputSystem::Moment InputSystem::MomentOf(uint32_t timestamp) {
    uint32_t age = SDL_GetTicks() - timestamp;
    return std::chrono::steady_clock::now() - std::chrono::milliseconds(age);
}

// On a window 600 points high with 1200 drawable pixels and a frame starting at 0, a y of 100
// becomes 1200 - 100 * 2 = 1000. Without a render system the scale is 1 and the frame is the whole
// screen.
Vector2 InputSystem::ToPixels(float windowX, float windowY) const {
    // Window coordinates run from the top-left in screen points; the picture is in drawable
    // pixels from the bottom-left of its letterboxed frame.
    float scaleX = 1, scaleY = 1, height = static_cast<float>(Screen::Height());
    FrameRect frame{0, 0, Screen::Width(), Screen::Height()};
    if (RenderSystem* render = _engine.GetSystem<RenderSystem>()) {
        const Window& window = render->GetWindow();
        // A window reported with no width or height counts as 1, to avoid dividing by zero.
        scaleX = static_cast<float>(window.DrawableWidth()) / static_cast<float>(std::max(1, window.Width()));
        scaleY = static_cast<float>(window.DrawableHeight()) / static_cast<float>(std::max(1, window.Height()));
        height = static_cast<float>(window.DrawableHeight());
        frame = render->Frame();
    }
    return {windowX * scaleX - static_cast<float>(frame.x), height - windowY * scaleY - static_cast<float>(frame.y)};
}

// Takes pixels already relative to the frame, as ToPixels returns them. The right and top edges
// are outside: in a picture 800 wide, x = 800 is out.
bool InputSystem::InFrame(Vector2 pixels) {
    return pixels.x >= 0 && pixels.y >= 0 && pixels.x < static_cast<float>(Screen::Width()) &&
           pixels.y < static_cast<float>(Screen::Height());
}

// Maps SDL's finger id to a small pointer id. Only a finger going down may create one; for others
// -2 means the finger is unknown and its event is to be dropped.
int InputSystem::FingerPointer(int64_t fingerId, bool create) {
    auto it = _fingers.find(fingerId);
    if (it != _fingers.end()) return it->second;
    if (!create) return -2;
    return _fingers[fingerId] = _nextFingerPointer++;
}

void InputSystem::HandlePlatformEvent(const SDL_Event& event) {
    // Drops controller connections and focus changes too, not just keys and pointers. Injected
    // input does not pass here and still arrives.
    if (_platformIgnored) return;
    KeyCode key;
    switch (event.type) {
        // Auto-repeat is skipped, so a key held down gives one press.
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!event.key.repeat && KeyOf(event.key.keysym.scancode, key))
                QueueKey(key, event.type == SDL_KEYDOWN, MomentOf(event.key.timestamp));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as mouse events; the finger events below carry them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            {
                Vector2 at = ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                // A press on the bars beside the picture touches nothing.
                if (event.type == SDL_MOUSEBUTTONDOWN && !InFrame(at)) break;
                // A release is queued even outside the picture, or a pointer dragged off it would
                // stay held.
                QueuePointer({PointerEvent::MousePointerId, event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, at},
                             MomentOf(event.button.timestamp));
            }
            break;
        case SDL_MOUSEMOTION:
            // The mouse counts as a pointer only while its left button is down, so hovering queues
            // nothing.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK)) break;
            QueuePointer({PointerEvent::MousePointerId, PointerPhase::Move,
                          ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))},
                         MomentOf(event.motion.timestamp));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as shares of the window, 0 to 1, so they are scaled to
            // window points before ToPixels.
            float width = 1, height = 1;
            if (RenderSystem* render = _engine.GetSystem<RenderSystem>()) {
                width = static_cast<float>(render->GetWindow().Width());
                height = static_cast<float>(render->GetWindow().Height());
            }
            Vector2 at = ToPixels(event.tfinger.x * width, event.tfinger.y * height);
            // A finger that lands outside gets no pointer id, so its later moves and release are
            // dropped as well, even if it slides into the picture.
            if (event.type == SDL_FINGERDOWN && !InFrame(at)) break;
            int id = FingerPointer(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id == -2) break;
            PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down : event.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move;
            QueuePointer({id, phase, at}, MomentOf(event.tfinger.timestamp));
            // Forgotten once lifted, so a finger id that SDL uses again gets a new pointer id.
            if (phase == PointerPhase::Up) _fingers.erase(event.tfinger.fingerId);
            break;
        }
        // SDL's which is a device index here but an instance id in the removal event below.
        case SDL_CONTROLLERDEVICEADDED: OpenController(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: CloseController(event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (ButtonOf(event.cbutton.button, key))
                QueueKey(key, event.type == SDL_CONTROLLERBUTTONDOWN, MomentOf(event.cbutton.timestamp));
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (std::optional<GamepadAxis> axis = AxisOf(event.caxis.axis))
                _queuedAxes.push_back({*axis, AxisValue(*axis, event.caxis.value), MomentOf(event.caxis.timestamp)});
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) _hadFocus = true;
            // A loss counts only after a gain, so a window that never had the focus does not
            // report losing it.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && _hadFocus) _focusLostQueued = true;
            // A pointer that leaves the window (or a window that loses focus) lets go, so no
            // flipper stays up.
            if (event.window.event == SDL_WINDOWEVENT_LEAVE || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                for (const auto& [id, position] : _pointers) InjectPointer({id, PointerPhase::Up, position});
                // Fingers still touching are unknown from here on: their moves are ignored until
                // they go down again.
                _fingers.clear();
            }
            // The key releases would go to another window, so held keys are let go here.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                for (size_t k = 0; k < _held.size(); ++k)
                    if (_held[k]) InjectKey(static_cast<KeyCode>(k), false);
            break;
        default: break;
    }
}

// Called once a frame. Presses, releases and world events last until the next call, while held
// keys, axes and pointers carry over. Keys and axes are applied before pointers, so a router
// already sees this frame's key state.
void InputSystem::PollInput() {
    _pressed.fill(false);
    _released.fill(false);
    _worldEvents.clear();
    _firstPressed.reset();
    // Reads and clears the mark in one step, so a focus loss shows for exactly one frame.
    _focusLostThisFrame = std::exchange(_focusLostQueued, false);
    for (const KeyEvent& event : _queuedKeys) {
        if (_listener) _listener->KeyApplied(event.key, event.down);
        ApplyKey(event.key, event.down, event.when);
    }
    _queuedKeys.clear();
    for (const AxisEvent& event : _queuedAxes) {
        if (_listener) _listener->AxisApplied(event.axis, event.value);
        ApplyAxis(event.axis, event.value, event.when);
    }
    _queuedAxes.clear();
    // Routers may inject (a bot reacting): take this frame's batch first.
    _applying.swap(_queuedPointers);
    for (const auto& [event, when] : _applying) {
        if (_listener) _listener->PointerApplied(event);
        // _pointers is kept sorted by id, so the place found is either the pointer itself or where
        // to insert it.
        auto held = std::ranges::lower_bound(_pointers, event.pointerId, {}, &std::pair<int, Vector2>::first);
        const bool isHeld = held != _pointers.end() && held->first == event.pointerId;
        if (event.phase == PointerPhase::Down) {
            // A second press of a held pointer only moves it here, but is still routed as a press.
            if (isHeld) held->second = event.position;
            else _pointers.insert(held, {event.pointerId, event.position});
            _pointerPressMoment = when;
        } else if (event.phase == PointerPhase::Move) {
            // Moves and releases of a pointer that is not down reach neither routers nor world
            // events.
            if (!isHeld) continue;
            held->second = event.position;
        } else {
            if (!isHeld) continue;
            // Removed before the routers run, so they find the pointer already up when its release
            // reaches them.
            _pointers.erase(held);
        }
        bool taken = false;
        // Routers are asked in order and the first to take the event ends the search, so their
        // order is their priority.
        for (auto& router : _routers)
            if (router(event)) {
                taken = true;
                break;
            }
        if (!taken) _worldEvents.push_back(event);
    }
    // Emptied but with its storage kept, for the next poll to swap in as the new queue.
    _applying.clear();
}

// Only a change of state counts: a repeated press sets no mark and keeps the first moment. A key
// pressed and released within one frame ends up not held but marked both pressed and released, so
// a quick tap is not lost.
void InputSystem::ApplyKey(KeyCode key, bool down, Moment when) {
    size_t k = Index(key);
    if (down && !_held[k]) {
        _pressed[k] = true;
        _keyPressMoments[k] = when;
        if (!_firstPressed) _firstPressed = key;
    }
    if (!down && _held[k]) _released[k] = true;
    _held[k] = down;
}

void InputSystem::ApplyAxis(GamepadAxis axis, float value, Moment when) {
    bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
    // Injected values can be anything: NaN and infinities become 0, since clamp would let NaN
    // through.
    value = std::clamp(std::isfinite(value) ? value : 0.0f, trigger ? 0.0f : -1.0f, 1.0f);
    _axes[static_cast<size_t>(axis)] = value;
    if (!trigger) return;
    // A trigger is also a key, held from half way (the key's state follows the axis, so a
    // recording of the axis replays it).
    KeyCode key = axis == GamepadAxis::LeftTrigger ? KeyCode::GamepadLeftTrigger : KeyCode::GamepadRightTrigger;
    bool held = _held[Index(key)];
    // Both tests use the state from before this event, so at most one acts. A pull to 0.6 presses
    // the key, easing to 0.45 keeps it, and 0.39 lets it go.
    if (!held && value > TriggerPressed) ApplyKey(key, true, when);
    if (held && value < TriggerReleased) ApplyKey(key, false, when);
}

// The current engine must have its input system installed before any of these are called.
InputSystem& Input::System() { return *Engine::Current().GetSystem<InputSystem>(); }
bool Input::GetKey(KeyCode key) { return System().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return System().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return System().GetKeyUp(key); }

}  // namespace engine
