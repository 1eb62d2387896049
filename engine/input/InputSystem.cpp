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

void InputSystem::InjectKey(KeyCode key, bool down) { QueueKey(key, down, std::chrono::steady_clock::now()); }

void InputSystem::InjectPointer(const PointerEvent& event) { QueuePointer(event, std::chrono::steady_clock::now()); }

InputSystem::Moment InputSystem::MomentOf(uint32_t timestamp) {
    uint32_t age = SDL_GetTicks() - timestamp;
    return std::chrono::steady_clock::now() - std::chrono::milliseconds(age);
}

Vector2 InputSystem::ToPixels(float windowX, float windowY) const {
    // Window coordinates run from the top-left in screen points; the picture is in drawable
    // pixels from the bottom-left of its letterboxed frame.
    float scaleX = 1, scaleY = 1, height = static_cast<float>(Screen::Height());
    FrameRect frame{0, 0, Screen::Width(), Screen::Height()};
    if (RenderSystem* render = _engine.GetSystem<RenderSystem>()) {
        const Window& window = render->GetWindow();
        scaleX = static_cast<float>(window.DrawableWidth()) / static_cast<float>(std::max(1, window.Width()));
        scaleY = static_cast<float>(window.DrawableHeight()) / static_cast<float>(std::max(1, window.Height()));
        height = static_cast<float>(window.DrawableHeight());
        frame = render->Frame();
    }
    return {windowX * scaleX - static_cast<float>(frame.x), height - windowY * scaleY - static_cast<float>(frame.y)};
}

bool InputSystem::InFrame(Vector2 pixels) {
    return pixels.x >= 0 && pixels.y >= 0 && pixels.x < static_cast<float>(Screen::Width()) &&
           pixels.y < static_cast<float>(Screen::Height());
}

int InputSystem::FingerPointer(int64_t fingerId, bool create) {
    auto it = _fingers.find(fingerId);
    if (it != _fingers.end()) return it->second;
    if (!create) return -2;
    return _fingers[fingerId] = _nextFingerPointer++;
}

void InputSystem::HandlePlatformEvent(const SDL_Event& event) {
    if (_platformIgnored) return;
    KeyCode key;
    switch (event.type) {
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
                QueuePointer({PointerEvent::MousePointerId, event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, at},
                             MomentOf(event.button.timestamp));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK)) break;
            QueuePointer({PointerEvent::MousePointerId, PointerPhase::Move,
                          ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))},
                         MomentOf(event.motion.timestamp));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            float width = 1, height = 1;
            if (RenderSystem* render = _engine.GetSystem<RenderSystem>()) {
                width = static_cast<float>(render->GetWindow().Width());
                height = static_cast<float>(render->GetWindow().Height());
            }
            Vector2 at = ToPixels(event.tfinger.x * width, event.tfinger.y * height);
            if (event.type == SDL_FINGERDOWN && !InFrame(at)) break;
            int id = FingerPointer(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id == -2) break;
            PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down : event.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move;
            QueuePointer({id, phase, at}, MomentOf(event.tfinger.timestamp));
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
    for (const KeyEvent& event : _queuedKeys) {
        if (_listener) _listener->KeyApplied(event.key, event.down);
        size_t k = Index(event.key);
        if (event.down && !_held[k]) {
            _pressed[k] = true;
            _lastPressMoment = event.when;
        }
        if (!event.down && _held[k]) _released[k] = true;
        _held[k] = event.down;
    }
    _queuedKeys.clear();
    // Routers may inject (a bot reacting): take this frame's batch first.
    _applying.swap(_queuedPointers);
    for (const auto& [event, when] : _applying) {
        if (_listener) _listener->PointerApplied(event);
        if (event.phase == PointerPhase::Down) {
            _pointers[event.pointerId] = event.position;
            _lastPressMoment = when;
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
    _applying.clear();
}

InputSystem& Input::System() { return *Engine::Current().GetSystem<InputSystem>(); }
bool Input::GetKey(KeyCode key) { return System().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return System().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return System().GetKeyUp(key); }

}  // namespace engine
