/*
 * Maps key and axis enumerators to their text names and back. Both directions read the same two
 * constant tables, indexed by enumerator value, so a name written out is found again on reading.
 */
#include "engine/input/KeyCode.h"

#include "engine/input/GamepadAxis.h"

#include <array>
#include <cstddef>

namespace engine {
namespace {

#define SIEGEBALL_KEY_NAME(name, platform) #name,
// The keyboard and button names expand from the same lists as the enum, so those cannot drift
// apart; the two trigger names are typed by hand and must stay last, in enum order.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> Names{
    SIEGEBALL_KEYBOARD_KEYS(SIEGEBALL_KEY_NAME) SIEGEBALL_GAMEPAD_BUTTONS(SIEGEBALL_KEY_NAME) "GamepadLeftTrigger",
    "GamepadRightTrigger"};
#undef SIEGEBALL_KEY_NAME

constexpr std::array<std::string_view, static_cast<size_t>(GamepadAxis::Count)> AxisNames{
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};

template <typename E, size_t N>
std::optional<E> Find(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace

std::string_view KeyName(KeyCode key) {
    auto index = static_cast<size_t>(key);
    return index < Names.size() ? Names[index] : std::string_view("None");
}

std::optional<KeyCode> KeyFromName(std::string_view name) { return Find<KeyCode>(Names, name); }

std::string_view AxisName(GamepadAxis axis) {
    auto index = static_cast<size_t>(axis);
    return index < AxisNames.size() ? AxisNames[index] : std::string_view("None");
}

std::optional<GamepadAxis> AxisFromName(std::string_view name) { return Find<GamepadAxis>(AxisNames, name); }

// Relies on the enum's order: GamepadSouth is the first controller key and everything from there
// up to Count belongs to the controller.
bool IsGamepadKey(KeyCode key) { return key >= KeyCode::GamepadSouth && key < KeyCode::Count; }

}  // namespace engine
