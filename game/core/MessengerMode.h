#pragma once
// What a broadcast does when nobody listens to its event.
#include <cstdint>

namespace game {

enum class MessengerMode : std::int32_t {
    DONT_REQUIRE_LISTENER = 0,  // silently does nothing
    REQUIRE_LISTENER = 1,       // raises MessengerInternal::BroadcastException
};

}  // namespace game
