#include "engine/input/InputSystem.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"

#include <SDL.h>

namespace engine {
namespace {

bool KeyOf(SDL_Scancode code, KeyCode& key) {
    switch (code) {
        case SDL_SCANCODE_LEFT: key = KeyCode::LeftArrow; return true;
        case SDL_SCANCODE_RIGHT: key = KeyCode::RightArrow; return true;
        case SDL_SCANCODE_UP: key = KeyCode::UpArrow; return true;
        case SDL_SCANCODE_DOWN: key = KeyCode::DownArrow; return true;
        case SDL_SCANCODE_A: key = KeyCode::A; return true;
        case SDL_SCANCODE_D: key = KeyCode::D; return true;
        case SDL_SCANCODE_S: key = KeyCode::S; return true;
        case SDL_SCANCODE_W: key = KeyCode::W; return true;
        case SDL_SCANCODE_SPACE: key = KeyCode::Space; return true;
        case SDL_SCANCODE_ESCAPE: key = KeyCode::Escape; return true;
        case SDL_SCANCODE_RETURN: key = KeyCode::Return; return true;
        case SDL_SCANCODE_F1: key = KeyCode::F1; return true;
        default: return false;
    }
}

}  // namespace

InputSystem::InputSystem(Engine& engine) : _engine(engine) {
    if (RenderSystem* render = engine.GetSystem<RenderSystem>())
        render->AddEventListener([this](const SDL_Event& event) { HandlePlatformEvent(event); });
}

void InputSystem::InjectKey(KeyCode key, bool down) { _queuedKeys.push_back({key, down}); }

void InputSystem::InjectPointer(const PointerEvent& event) { _queuedPointers.push_back(event); }

Vector2 InputSystem::ToPixels(float windowX, float windowY) const {
    // Window coordinates run from the top-left in screen points; the picture is in drawable
    // pixels from the bottom-left.
    float scaleX = 1, scaleY = 1, height = static_cast<float>(Screen::Height());
    if (RenderSystem* render = _engine.GetSystem<RenderSystem>()) {
        const Window& window = render->GetWindow();
        scaleX = static_cast<float>(window.DrawableWidth()) / static_cast<float>(std::max(1, window.Width()));
        scaleY = static_cast<float>(window.DrawableHeight()) / static_cast<float>(std::max(1, window.Height()));
    }
    return {windowX * scaleX, height - windowY * scaleY};
}

int InputSystem::FingerPointer(int64_t fingerId, bool create) {
    auto it = _fingers.find(fingerId);
    if (it != _fingers.end()) return it->second;
    if (!create) return -2;
    return _fingers[fingerId] = _nextFingerPointer++;
}

void InputSystem::HandlePlatformEvent(const SDL_Event& event) {
    KeyCode key;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!event.key.repeat && KeyOf(event.key.keysym.scancode, key)) InjectKey(key, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as mouse events; the finger events below carry them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            InjectPointer({PointerEvent::MousePointerId, event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                           ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK)) break;
            InjectPointer({PointerEvent::MousePointerId, PointerPhase::Move,
                           ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int id = FingerPointer(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id == -2) break;
            float width = 1, height = 1;
            if (RenderSystem* render = _engine.GetSystem<RenderSystem>()) {
                width = static_cast<float>(render->GetWindow().Width());
                height = static_cast<float>(render->GetWindow().Height());
            }
            PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down : event.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move;
            InjectPointer({id, phase, ToPixels(event.tfinger.x * width, event.tfinger.y * height)});
            if (phase == PointerPhase::Up) _fingers.erase(event.tfinger.fingerId);
            break;
        }
        case SDL_WINDOWEVENT:
            // A pointer that leaves the window (or a window that loses focus) lets go, so no
            // flipper stays up.
            if (event.window.event == SDL_WINDOWEVENT_LEAVE || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                for (const auto& [id, position] : _pointers) InjectPointer({id, PointerPhase::Up, position});
                _fingers.clear();
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                for (size_t k = 0; k < _held.size(); ++k)
                    if (_held[k]) InjectKey(static_cast<KeyCode>(k), false);
            break;
        default: break;
    }
}

void InputSystem::PollInput() {
    _pressed.fill(false);
    _released.fill(false);
    _worldEvents.clear();
    double now = _engine.GetClock().RealTime();
    for (const KeyEvent& event : _queuedKeys) {
        size_t k = Index(event.key);
        if (event.down && !_held[k]) {
            _pressed[k] = true;
            _lastPressTime = now;
        }
        if (!event.down && _held[k]) _released[k] = true;
        _held[k] = event.down;
    }
    _queuedKeys.clear();
    // Routers may inject (a bot reacting): take this frame's batch first.
    std::vector<PointerEvent> pointers;
    pointers.swap(_queuedPointers);
    for (const PointerEvent& event : pointers) {
        if (event.phase == PointerPhase::Down) {
            _pointers[event.pointerId] = event.position;
            _lastPressTime = now;
        } else if (event.phase == PointerPhase::Move) {
            if (!_pointers.count(event.pointerId)) continue;
            _pointers[event.pointerId] = event.position;
        } else {
            if (!_pointers.erase(event.pointerId)) continue;
        }
        bool taken = false;
        for (auto& router : _routers)
            if (router(event)) {
                taken = true;
                break;
            }
        if (!taken) _worldEvents.push_back(event);
    }
}

InputSystem& Input::System() { return *Engine::Current().GetSystem<InputSystem>(); }
bool Input::GetKey(KeyCode key) { return System().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return System().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return System().GetKeyUp(key); }

}  // namespace engine
