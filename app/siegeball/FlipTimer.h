#pragma once
// One side's flipper key for the expert bot. It watches every ball against the blades of its side
// (the pivot, the blade's direction and length read from the flipper itself) and presses when a
// ball is about to meet a blade: a ball falling onto it when the swing that meets it is the one
// its shot model says sends the ball towards the aim; a ball lying on it once it has rolled well
// out, or at once when it would roll off the tip or lies still. After each flip it watches the
// struck ball leave and teaches the model where that swing sent it.
#include "app/siegeball/FlipperShotModel.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <optional>
#include <span>

namespace game {
class PaddleBase;
}

namespace app {

class BotRandom;

class FlipTimer {
public:
    struct Ball {
        engine::Vector3 position;
        engine::Vector3 velocity;
        uint32_t slot = 0;
    };

    FlipTimer(engine::KeyCode key, bool left) : _key(key), _left(left) {}

    /// This frame's decision. `aim`: where the next shot should go, if anywhere in particular;
    /// `allowed`: false while a ball waits on the slingshot (the flippers are open then).
    void Act(std::span<const Ball> balls, const std::optional<engine::Vector3>& aim, double now, bool allowed,
             BotRandom& random);
    /// A press whatever the balls do (the tutorial's lesson), when the key is free.
    bool Press(double now);

    const FlipperShotModel& Model() const { return _model; }

private:
    struct Blade {
        engine::Vector3 pivot;
        engine::Vector3 along;   // unit, pivot to tip, on the table
        engine::Vector3 normal;  // unit, up the table from the blade
        float length = 0;
    };
    static std::optional<Blade> BladeOf(const game::PaddleBase& paddle);
    /// The swing (degrees) at which the blade would meet the ball if pressed now, when now is
    /// the time to press; `wanted`: the swing that sends it towards the aim.
    std::optional<float> StrikeNow(const Blade& blade, const Ball& ball, float wanted) const;
    void Watch(std::span<const Ball> balls, double now);
    void Release(double now);

    engine::KeyCode _key;
    bool _left;
    FlipperShotModel _model;
    double _releaseAt = -1;  // < 0: not held
    double _readyAt = 0;
    std::optional<float> _jitter;  // this flip's spread within the model's span, drawn once
    // The shot being watched: the struck ball and the swing that met it.
    std::optional<uint32_t> _watched;
    float _watchedStrike = 0;
    double _watchedSince = 0;
};

}  // namespace app
