/*
 * Plays by injecting pointer and key events chosen from where balls and flippers appear on screen.
 * Each Act first deals with an end-of-level panel, then Look refreshes the shared picture of the
 * frame, and Throw, Flip and Explode decide from it, so Look must come before them. Presses last
 * over several calls: each action keeps its own deadline in game time and lets go on a later Act.
 * Distances are set in scene units and multiplied by _pixelsPerUnit to compare with the screen.
 */
#include "app/siegeball/AutoplayBot.h"

#include "engine/input/InputSystem.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Tags.h"
#include "game/level/TutorialManager.h"
#include "game/level/UIController.h"
#include "game/table/BallThrow.h"

#include <algorithm>
#include <cmath>

namespace app {

using engine::PointerPhase;
using engine::Vector2;

namespace {

// One Move is sent per Act, so the finger lifts on the thirteenth call after it went down.
constexpr int PullFrames = 12;
constexpr float SidewaysPullUnits = 1.5f;
constexpr float ShortestPullUnits = 3.5f;
constexpr float LongestPullUnits = 6.0f;  // past the full pull: some throws at full strength
constexpr float FlipperReachUnits = 6.0f;
constexpr float BelowPivotUnits = 3.0f;  // a ball further down the screen has passed the blade
// How far in from the pivot the ball must have rolled before a flip: drawn anew after each flip.
constexpr float EarliestFlipUnits = 1.2f;
constexpr float LatestFlipUnits = 5.5f;
constexpr double FlipHold = 0.25;
constexpr double FlipRest = 0.15;
constexpr double StuckTime = 4.0;
// The tutorial's flipper lesson: a moment to read the instructions, then a press now and then.
constexpr float LessonReadFrom = 0.8f, LessonReadTo = 1.6f;
constexpr float LessonPauseFrom = 0.3f, LessonPauseTo = 0.7f;
// The finger that taps the panels' buttons; the slingshot's is 0.
constexpr int TapPointer = 1;
constexpr double TapHold = 0.1;

// Gives null for a slot that was not seen. The pointer leads into the vector, so it holds only
// until that vector changes.
const engine::Vector2* LastSeen(const std::vector<std::pair<uint32_t, Vector2>>& seen, uint32_t slot) {
    auto found = std::ranges::find(seen, slot, &std::pair<uint32_t, Vector2>::first);
    return found == seen.end() ? nullptr : &found->second;
}

// Apart from the game's seed, so the bot's draws never line up with the game's.
constexpr uint32_t BotSeedSalt = 0xB07B07u;

}  // namespace

AutoplayBot::AutoplayBot(engine::Engine& engine, uint32_t seed, bool pressPanelButtons)
    : _engine(engine), _pressPanelButtons(pressPanelButtons) {
    // The engine's generator is borrowed to work out the bot's starting state, then put back as it
    // was, so creating a bot does not shift the game's own draws.
    engine::Random::State game = engine::Random::GetState();
    engine::Random::InitState(seed ^ BotSeedSalt);
    _random = engine::Random::GetState();
    engine::Random::SetState(game);
    // Room for more balls and flippers than a table has, so that looking allocates nothing.
    constexpr size_t Room = 16;
    _balls.reserve(Room);
    _flipperPoints.reserve(Room);
    _lastBallScreen.reserve(Room);
    _ballScreen.reserve(Room);
}

// Swaps the bot's state in for one draw and the game's back afterwards. All the bot's choices
// share this one sequence, so an added or removed draw changes every later choice for the same
// seed.
float AutoplayBot::Draw(float from, float to) {
    engine::Random::State game = engine::Random::GetState();
    engine::Random::SetState(_random);
    float value = engine::Random::Range(from, to);
    _random = engine::Random::GetState();
    engine::Random::SetState(game);
    return value;
}

void AutoplayBot::Act() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    double now = _engine.GetClock().GameTime();
    // While this returns true the bot neither looks nor plays.
    if (_pressPanelButtons && PressPanelButton(now)) return;
    Look(*camera);
    // While the tutorial holds the level, the frozen ball is no stuck ball, and BOOM waits.
    const game::TutorialManager* tutorial = game::TutorialManager::instance.Get();
    const bool tutorialHolds = tutorial && !tutorial->LevelStarted();
    // Pushed forward on each held frame, after Look has set it, so the stuck time is counted only
    // from when the level is let go.
    if (tutorialHolds) _stillSince = now;
    Throw(now);
    Flip(*camera, now, tutorial && tutorial->Stage() == game::TutorialManager::FLIPPER_STAGE);
    Explode(now, !tutorialHolds);
}

void AutoplayBot::Look(const engine::Camera& camera) {
    // Comes first because the throw, the flips and their thresholds are all scaled by it.
    _pixelsPerUnit = PixelsPerUnit(camera);
    // The throw panel is a widget over the slingshot; when it is up, a ball waits there.
    const auto& panels = engine::EnabledComponents<game::BallThrow>();
    game::BallThrow* panel = panels.empty() ? nullptr : panels.front();
    _panelShown = panel != nullptr;
    if (_panelShown) {
        auto* rect = panel->GetComponent<engine::RectTransform>();
        _panelRect = rect ? rect->ScreenRect() : engine::Rect(0, 0, engine::Screen::Width(), engine::Screen::Height());
    }

    // Balls and flippers are bodies: the engine keeps the list of enabled ones.
    _ballScreen.clear();
    _balls.clear();
    _flipperPoints.clear();
    for (const engine::Rigidbody* body : engine::EnabledComponents<engine::Rigidbody>()) {
        const engine::SceneObject& object = body->GetSceneObject();
        if (object.CompareTag(game::Tags::FLIPPER)) {
            _flipperPoints.push_back(camera.WorldToScreenPoint(object.GetTransform().Position()).XY());
        } else if (object.CompareTag(game::Tags::BALL)) {
            Vector2 screen = camera.WorldToScreenPoint(object.GetTransform().Position()).XY();
            uint32_t slot = object.Handle().slot;
            // Compared with the previous frame's position, so a ball just come into view is not
            // yet moving down. Screen y grows upwards: from 300 to 299.4 counts as falling, to
            // 299.6 does not.
            const Vector2* last = LastSeen(_lastBallScreen, slot);
            bool movingDown = last && screen.y < last->y - 0.5f;
            _balls.push_back({screen, movingDown});
            _ballScreen.emplace_back(slot, screen);
        }
    }
    bool anyMoving = false;
    // A ball with no earlier position counts as moving, which restarts the stuck time when a new
    // one appears.
    for (const auto& [slot, screen] : _ballScreen) {
        const Vector2* last = LastSeen(_lastBallScreen, slot);
        if (!last || (screen - *last).Magnitude() > 0.5f) anyMoving = true;
    }
    // Must follow both comparisons: this frame's positions become the last ones, and the older
    // buffer is cleared and reused next time.
    std::swap(_lastBallScreen, _ballScreen);
    double now = _engine.GetClock().GameTime();
    if (anyMoving || _panelShown || _balls.empty()) _stillSince = now;
}

void AutoplayBot::Throw(double now) {
    switch (_finger.step) {
    case ThrowStep::Waiting:
        if (!_panelShown) {
            _finger.at = -1;
            return;
        }
        // A negative time means no delay is drawn yet. It is drawn once per wait and not each
        // frame, or the deadline would keep moving.
        if (_finger.at < 0) _finger.at = now + Draw(0.4f, 1.2f);  // a moment to aim
        if (now < _finger.at) return;
        _finger.down = Pouch();
        // The pull goes down the screen, hence the minus. At 20 pixels per unit, 1 unit sideways
        // and 4 back move the finger by (20, -80).
        _finger.pull = _finger.down + Vector2(Draw(-SidewaysPullUnits, SidewaysPullUnits),
                                              -Draw(ShortestPullUnits, LongestPullUnits)) * _pixelsPerUnit;
        _finger.moveFrame = 0;
        _finger.step = ThrowStep::Pulling;
        Point(PointerPhase::Down, _finger.down);
        return;
    case ThrowStep::Pulling:
        // Runs from 1/12 to 12/12, so the last Move already lies on the point where the finger
        // lifts.
        if (++_finger.moveFrame <= PullFrames) {
            float t = static_cast<float>(_finger.moveFrame) / PullFrames;
            Point(PointerPhase::Move, _finger.down + (_finger.pull - _finger.down) * t);
            return;
        }
        Point(PointerPhase::Up, _finger.pull);
        _finger.step = ThrowStep::Released;
        _finger.at = now + 1.0;
        return;
    case ThrowStep::Released:
        // Wait for the panel to go; if it stays (the drag did not take), try again.
        if (!_panelShown || now >= _finger.at) {
            _finger.step = ThrowStep::Waiting;
            _finger.at = -1;
        }
        return;
    }
}

// Takes the ball nearest the panel's middle among those inside it; a negative bestDistance means
// none was found so far.
Vector2 AutoplayBot::Pouch() const {
    Vector2 best = _panelRect.Center();
    float bestDistance = -1;
    for (const Seen& ball : _balls) {
        if (!_panelRect.Contains(ball.screen)) continue;
        float distance = (ball.screen - _panelRect.Center()).Magnitude();
        if (bestDistance < 0 || distance < bestDistance) {
            best = ball.screen;
            bestDistance = distance;
        }
    }
    return best;
}

void AutoplayBot::Flip(const engine::Camera& camera, double now, bool lesson) {
    float middle = static_cast<float>(camera.PixelWidth()) * 0.5f;
    float reach = FlipperReachUnits * _pixelsPerUnit;
    for (size_t side = 0; side < _flippers.size(); ++side) {
        FlipperKey& flipper = _flippers[side];
        // Releases come before every other test, so a held key is let go even when a panel or the
        // lesson has since begun. Pressed at 10.0, it is released from 10.25 and free again 0.15
        // after that.
        if (flipper.releaseAt >= 0) {
            if (now < flipper.releaseAt) continue;
            engine::Input::System().InjectKey(flipper.key, false);
            flipper.releaseAt = -1;
            flipper.readyAt = now + FlipRest;
            flipper.clearance = Draw(EarliestFlipUnits, LatestFlipUnits);
            continue;
        }
        if (lesson || _panelShown || now < flipper.readyAt) continue;
        // A flipper's point is its pivot; its blade reaches in towards the middle of the screen.
        bool ballNear = false;
        const float inwards = side == 0 ? 1.0f : -1.0f;
        for (const Vector2& point : _flipperPoints) {
            // Side 0 is the left key and owns the pivots left of the middle; the rest belong to
            // the right key.
            if ((point.x < middle) != (side == 0)) continue;
            // At 20 pixels per unit, with a clearance of 2 and a left pivot at x 100, the falling
            // ball must be right of x 140, within 120 pixels of the pivot and no more than 60
            // below it. For the right side, inwards mirrors the x test.
            for (const Seen& ball : _balls)
                if (ball.movingDown && ball.screen.y > point.y - BelowPivotUnits * _pixelsPerUnit &&
                    (ball.screen.x - point.x) * inwards > flipper.clearance * _pixelsPerUnit &&
                    (ball.screen - point).Magnitude() < reach)
                    ballNear = true;
        }
        if (!ballNear) continue;
        engine::Input::System().InjectKey(flipper.key, true);
        flipper.releaseAt = now + FlipHold;
    }
    // The lesson's presses are released by the loop above. Clearing the time outside the lesson
    // makes the next one start with a reading pause again.
    if (lesson) PracticeFlip(now);
    else _practiceAt = -1;
}

void AutoplayBot::PracticeFlip(double now) {
    if (_practiceAt < 0) _practiceAt = now + Draw(LessonReadFrom, LessonReadTo);
    FlipperKey& flipper = _flippers[_practiceSide];
    // A key still held or resting only delays the press; the side changes once a press has been
    // made.
    if (now < _practiceAt || flipper.releaseAt >= 0 || now < flipper.readyAt) return;
    engine::Input::System().InjectKey(flipper.key, true);
    flipper.releaseAt = now + FlipHold;
    _practiceSide = 1 - _practiceSide;
    _practiceAt = now + Draw(LessonPauseFrom, LessonPauseTo);
}

void AutoplayBot::Explode(double now, bool allowed) {
    // Checked before allowed, so a press made earlier is still let go when a tutorial holds the
    // level.
    if (_spaceHeld) {  // one frame's press
        engine::Input::System().InjectKey(engine::KeyCode::Space, false);
        _spaceHeld = false;
        return;
    }
    if (!allowed) return;
    if (_nextExplodeAt < 0) _nextExplodeAt = now + Draw(25, 45);
    bool stuck = _stillSince >= 0 && now - _stillSince > StuckTime;
    // A due time is not lost while the panel is up or no ball is seen; it stays due and fires once
    // both have passed.
    if (_panelShown || _balls.empty() || (now < _nextExplodeAt && !stuck)) return;
    engine::Input::System().InjectKey(engine::KeyCode::Space, true);
    _spaceHeld = true;
    _nextExplodeAt = now + Draw(25, 45);
    // Without this a ball that stays put would trigger again at once instead of after another
    // StuckTime.
    _stillSince = now;
}

bool AutoplayBot::PressPanelButton(double now) {
    if (_tapHeld) {
        if (now < _tapAt) return true;
        Point(PointerPhase::Up, _tapPoint, TapPointer);
        _tapHeld = false;
        _tapAt = -1;
        return true;
    }
    game::UIController* ui = game::UIController::instance.Get();
    engine::Button* button = nullptr;
    // If both panels are active, the lost panel's button wins, being looked up last.
    for (engine::SceneObject* panel : {ui ? ui->WinPanel.Get() : nullptr, ui ? ui->LostPanel.Get() : nullptr})
        if (panel && panel->ActiveInHierarchy()) button = panel->GetComponentInChildren<engine::Button>();
    // A button that cannot be pressed yet still stops play, and its reading pause starts only once
    // it can.
    if (!button || !button->IsInteractable()) {
        _tapAt = -1;
        return button != nullptr;
    }
    if (_tapAt < 0) _tapAt = now + Draw(0.8f, 2.0f);  // a moment to read the panel
    if (now < _tapAt) return true;
    auto* rect = button->GetComponent<engine::RectTransform>();
    // Kept in a member so that the finger lifts exactly where it went down, even if the button
    // moves meanwhile.
    _tapPoint = rect ? rect->ScreenRect().Center() : Vector2(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f);
    Point(PointerPhase::Down, _tapPoint, TapPointer);
    _tapHeld = true;
    // From here the same field holds the time to lift the finger.
    _tapAt = now + TapHold;
    return true;
}

void AutoplayBot::Point(PointerPhase phase, const Vector2& pixel, int pointerId) {
    engine::Input::System().InjectPointer({pointerId, phase, pixel});
}

float AutoplayBot::PixelsPerUnit(const engine::Camera& camera) {
    // The orthographic size is half the view's height in units: 600 pixels at size 15 give 20
    // pixels per unit.
    return static_cast<float>(camera.PixelHeight()) / (2.0f * camera.OrthographicSize);
}

}  // namespace app
