#pragma once
// The keys the game can read: the keyboard's, and a game controller's buttons as keys of their
// own. Each has a name (its enumerator's), used in settings files and input recordings.
#include <optional>
#include <string_view>

namespace engine {

// ENTRY(name, SDL scancode suffix) for keyboard keys.
#define SIEGEBALL_KEYBOARD_KEYS(ENTRY)                                                                        \
    ENTRY(LeftArrow, LEFT) ENTRY(RightArrow, RIGHT) ENTRY(UpArrow, UP) ENTRY(DownArrow, DOWN) ENTRY(A, A)      \
    ENTRY(D, D) ENTRY(S, S) ENTRY(W, W) ENTRY(Space, SPACE) ENTRY(Escape, ESCAPE) ENTRY(Return, RETURN)        \
    ENTRY(F1, F1) ENTRY(B, B) ENTRY(C, C) ENTRY(E, E) ENTRY(F, F) ENTRY(G, G) ENTRY(H, H) ENTRY(I, I)           \
    ENTRY(J, J) ENTRY(K, K) ENTRY(L, L) ENTRY(M, M) ENTRY(N, N) ENTRY(O, O) ENTRY(P, P) ENTRY(Q, Q)             \
    ENTRY(R, R) ENTRY(T, T) ENTRY(U, U) ENTRY(V, V) ENTRY(X, X) ENTRY(Y, Y) ENTRY(Z, Z) ENTRY(Alpha0, 0)       \
    ENTRY(Alpha1, 1) ENTRY(Alpha2, 2) ENTRY(Alpha3, 3) ENTRY(Alpha4, 4) ENTRY(Alpha5, 5) ENTRY(Alpha6, 6)      \
    ENTRY(Alpha7, 7) ENTRY(Alpha8, 8) ENTRY(Alpha9, 9) ENTRY(Tab, TAB) ENTRY(Backspace, BACKSPACE)             \
    ENTRY(LeftShift, LSHIFT) ENTRY(RightShift, RSHIFT) ENTRY(LeftCtrl, LCTRL) ENTRY(RightCtrl, RCTRL)          \
    ENTRY(LeftAlt, LALT) ENTRY(RightAlt, RALT) ENTRY(F2, F2) ENTRY(F3, F3) ENTRY(F4, F4) ENTRY(F5, F5)         \
    ENTRY(F6, F6) ENTRY(F7, F7) ENTRY(F8, F8) ENTRY(F9, F9) ENTRY(F10, F10) ENTRY(F11, F11) ENTRY(F12, F12)

// ENTRY(name, SDL game-controller button suffix); the triggers are axes and come after these.
#define SIEGEBALL_GAMEPAD_BUTTONS(ENTRY)                                                                      \
    ENTRY(GamepadSouth, A) ENTRY(GamepadEast, B) ENTRY(GamepadWest, X) ENTRY(GamepadNorth, Y)                  \
    ENTRY(GamepadBack, BACK) ENTRY(GamepadStart, START) ENTRY(GamepadLeftShoulder, LEFTSHOULDER)               \
    ENTRY(GamepadRightShoulder, RIGHTSHOULDER) ENTRY(GamepadDpadUp, DPAD_UP) ENTRY(GamepadDpadDown, DPAD_DOWN) \
    ENTRY(GamepadDpadLeft, DPAD_LEFT) ENTRY(GamepadDpadRight, DPAD_RIGHT)

#define SIEGEBALL_KEY_ENUMERATOR(name, platform) name,
enum class KeyCode {
    SIEGEBALL_KEYBOARD_KEYS(SIEGEBALL_KEY_ENUMERATOR)
    SIEGEBALL_GAMEPAD_BUTTONS(SIEGEBALL_KEY_ENUMERATOR)
    /// Held while the trigger is pulled more than half way.
    GamepadLeftTrigger,
    GamepadRightTrigger,
    Count
};
#undef SIEGEBALL_KEY_ENUMERATOR

/// "LeftArrow", "GamepadSouth"…
std::string_view KeyName(KeyCode key);
/// The key of that name (exactly as KeyName writes it), if there is one.
std::optional<KeyCode> KeyFromName(std::string_view name);
/// A controller's button or trigger, not a keyboard key.
bool IsGamepadKey(KeyCode key);

}  // namespace engine
