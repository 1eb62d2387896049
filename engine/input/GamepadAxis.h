#pragma once
// A game controller's analogue inputs. Sticks read -1..1 (right and up positive, a dead zone
// round the centre), triggers 0..1. Each has a name, used in input recordings.
#include <optional>
#include <string_view>

namespace engine {

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

std::string_view AxisName(GamepadAxis axis);
std::optional<GamepadAxis> AxisFromName(std::string_view name);

}  // namespace engine
