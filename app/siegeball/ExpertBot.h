#pragma once
// The expert (--autoplay=expert): a good player's game, still played only with a player's hands
// (a finger dragged on the throw panel, the flipper keys, the explode key, injected before each
// frame). It reads what a player sees on screen: where the soldiers and bosses are and how near
// the base, where the balls are and how they move, which targets are still lit.
//
// - It aims every throw: at the soldiers that threaten the base most (ThreatPicker), or, while
//   none is near, at a target whose reward helps (RewardTargets: the super tower's steps, the
//   guard's volley when many soldiers are on the table, an extra ball when it has one ball).
// - It times each flip (FlipTimer) so that the blade meets the ball at the point of its swing
//   that sends it towards that aim, a swing it learns by playing (FlipperShotModel), and flips
//   at once when a ball would roll off a tip.
// - It presses BOOM when several soldiers (or one near the base) are round the newest ball, when
//   that ball is falling past the flippers into the drain, when it has lain still for a while,
//   and to reload for an aimed throw: while a boss is on the table and the ball is not on its
//   way to it, or while soldiers press on the base and the ball comes down to the flippers;
//   after three throws in a row at soldiers (not a boss) that fell nobody, it plays the ball
//   for 30 s instead.
//
// Its few random choices come from its own generator seeded from the run's seed. On a level with
// a tutorial it plays the lesson: a throw, the flippers in turn, and no BOOM until the level goes.
#include "app/siegeball/Autoplayer.h"
#include "app/siegeball/BotRandom.h"
#include "app/siegeball/FlipTimer.h"
#include "app/siegeball/RewardTargets.h"
#include "app/siegeball/ThreatPicker.h"
#include "engine/input/PointerEvent.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace app {

class ExpertBot final : public Autoplayer {
public:
    ExpertBot(engine::Engine& engine, uint32_t seed);

    void Act() override;

private:
    enum class ThrowStep { Waiting, Pulling, Released };

    void Look();
    /// Where the ball should go next, from `from` at `speed` (units per second).
    std::optional<engine::Vector3> AimFrom(const engine::Vector3& from, float speed) const;
    /// `target`, or a point beside it, whichever the ball can fly to from `from` unblocked.
    static engine::Vector3 ClearShot(const engine::Vector3& from, const engine::Vector3& target);
    /// A boss, or a soldier near the base, stands above `aboveZ`.
    bool Pressing(float aboveZ) const;
    /// Time for a new throw: the newest ball comes down to the flippers while soldiers press on
    /// the base (not while reloading rests after throws that felled nobody), or a boss is on
    /// the table and the ball is not on its way to it.
    bool Reload(double now) const;
    /// Counts a reload; after a few that felled nobody, reloading rests and the ball is played.
    void NoteReload(double now);
    void Throw(const engine::Camera& camera, double now);
    void Flip(double now, bool lesson);
    void Explode(double now, bool allowed);
    void Point(engine::PointerPhase phase, const engine::Vector2& pixel);

    engine::Engine& _engine;
    BotRandom _random;
    ThreatPicker _threats;
    RewardTargets _rewards;
    std::array<FlipTimer, 2> _flippers;
    // What is on screen this frame.
    bool _panelShown = false;
    std::vector<FlipTimer::Ball> _balls;       // in play (not the one on the slingshot)
    std::optional<FlipTimer::Ball> _newest;    // the ball BOOM would blow up
    std::optional<engine::Vector3> _restPoint; // where a ball waits on the slingshot
    float _lowestPivotZ = 0;
    // The throw under way.
    ThrowStep _step = ThrowStep::Waiting;
    double _throwAt = -1;
    engine::Vector2 _fingerDown;
    engine::Vector2 _fingerPull;
    int _pullFrame = 0;
    // The tutorial's flipper lesson and BOOM's one-frame press.
    double _practiceAt = -1;
    size_t _practiceSide = 0;
    bool _spaceHeld = false;
    double _stillSince = -1;
    // Reloads since the last one after which fewer enemies stood, and how many stood then.
    int _fruitlessReloads = 0;
    size_t _standingAtReload = 0;
    double _reloadRestsUntil = -1;
};

}  // namespace app
