#pragma once
// A player for unattended runs (--autoplay). It plays only with a player's hands: a finger
// dragged on the throw panel, the flipper keys and the explode key, all injected into the input
// system before each frame. It decides from what is on screen: whether the throw panel is up,
// and where the balls and the flippers appear through the main camera. Its aim and timing come
// from a generator of its own seeded from the run's seed, so a seed repeats it and the game's
// shared generator draws the same numbers with or without the bot (a replay has none); like a
// person it flips a little early or late each time, which varies its shots (and now and then
// loses the ball). It counts nothing itself: the game's own components add what happened to the
// run summary. For long unattended runs it can
// also carry on from level to level: it taps the win panel's and the lost panel's button.
// On a level with a tutorial it plays the lesson: it throws as ever, presses the flippers in
// turn while the flipper instructions are up (the ball is frozen then), and keeps BOOM for
// after the tutorial has let the level go.
#include "app/siegeball/Autoplayer.h"
#include "engine/input/KeyCode.h"
#include "engine/input/PointerEvent.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace app {

/// The novice: what a bare --autoplay means.
class AutoplayBot final : public Autoplayer {
public:
    /// `pressPanelButtons`: when a level ends, tap the panel's button ("Next level", "Retry").
    AutoplayBot(engine::Engine& engine, uint32_t seed, bool pressPanelButtons);

    /// Looks at the current picture and queues this frame's input; call before each frame.
    void Act() override;

private:
    enum class ThrowStep { Waiting, Pulling, Released };

    struct Finger {
        ThrowStep step = ThrowStep::Waiting;
        double at = -1;  // Waiting: when to put the finger down; Released: when to give up waiting
        engine::Vector2 down;
        engine::Vector2 pull;
        int moveFrame = 0;
    };

    struct FlipperKey {
        engine::KeyCode key;
        double releaseAt = -1;  // < 0: not held
        double readyAt = 0;     // no new press before this
        float clearance = 1.5f;  // how far in from the pivot (units) the ball must be to flip
    };

    struct Seen {
        engine::Vector2 screen;
        bool movingDown = false;
    };

    void Look(const engine::Camera& camera);
    void Throw(double now);
    /// The pouch: the waiting ball on screen, or the panel's middle if it cannot be seen.
    engine::Vector2 Pouch() const;
    /// `lesson`: the tutorial's flipper stage, where the flippers are pressed in turn.
    void Flip(const engine::Camera& camera, double now, bool lesson);
    void PracticeFlip(double now);
    /// `allowed`: false while a tutorial holds the level (a press already made is still let go).
    void Explode(double now, bool allowed);
    /// True while an end-of-level panel is up: the bot reads it, taps its button and plays nothing else.
    bool PressPanelButton(double now);
    void Point(engine::PointerPhase phase, const engine::Vector2& pixel, int pointerId = 0);
    static float PixelsPerUnit(const engine::Camera& camera);
    /// A float in [from, to] from the bot's own generator.
    float Draw(float from, float to);

    engine::Engine& _engine;
    bool _pressPanelButtons;
    engine::Random::State _random{};
    double _tapAt = -1;  // when to tap the panel's button (< 0: no panel seen)
    bool _tapHeld = false;
    engine::Vector2 _tapPoint;
    // What is on screen this frame.
    bool _panelShown = false;
    engine::Rect _panelRect;
    std::vector<Seen> _balls;
    std::vector<engine::Vector2> _flipperPoints;
    // Where each ball (by object slot) was seen last frame and this frame; kept buffers.
    std::vector<std::pair<uint32_t, engine::Vector2>> _lastBallScreen;
    std::vector<std::pair<uint32_t, engine::Vector2>> _ballScreen;

    Finger _finger;
    std::array<FlipperKey, 2> _flippers{FlipperKey{engine::KeyCode::LeftArrow}, FlipperKey{engine::KeyCode::RightArrow}};
    float _pixelsPerUnit = 1;
    double _practiceAt = -1;  // the next press of the flipper lesson (< 0: no lesson under way)
    size_t _practiceSide = 0;
    double _nextExplodeAt = -1;
    double _stillSince = -1;
    bool _spaceHeld = false;
};

}  // namespace app
