/*
 * Measures from the last granted check; a refused one does not restart the interval.
 */
#include "game/core/OnceInSeconds.h"

#include "engine/runtime/Time.h"

namespace game {

bool OnceInSeconds::Check() {
    float now = engine::Time::GameTime();
    if (_lastTimeAsked != 0 && now - _lastTimeAsked < _seconds) return false;
    _lastTimeAsked = now;
    return true;
}

}  // namespace game
