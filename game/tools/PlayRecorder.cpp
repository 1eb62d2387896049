/*
 * Turns engine callbacks into one saved record per level. SceneLoaded opens a recording by setting
 * _scene, FixedStep and BallCollided add points to _data while _scene is set, and Finish saves,
 * empties _data and sets _scene back to null. The list of files already written also decides the
 * next file name when the destination is a single file.
 */
#include "game/tools/PlayRecorder.h"

#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/table/BallsManager.h"

#include <cmath>

namespace game {

namespace fs = std::filesystem;

namespace {

// Reserved up front so sampling does not allocate in play: ten minutes of one ball.
constexpr size_t ReservedPositions = 32768;
constexpr size_t ReservedCollisions = 8192;

// The level's ball manager lists the balls in play and the one waiting on the slingshot; a ball
// in the extra-ball lift is not listed until it is let out.
bool InPlay(const BallsManager& balls, const engine::SceneObject& ball) {
    if (balls.newBall.Get() == &ball) return false;
    for (const engine::Ref<engine::SceneObject>& listed : balls.ballGos)
        if (listed.Get() == &ball) return true;
    return false;
}

// NaN and infinity have no form in JSON, so a single such point would make the whole record
// unreadable.
bool IsFinite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

PlayRecorder::PlayRecorder(engine::Engine& engine, Destination destination, fs::path where)
    : _engine(engine), _destination(destination), _where(std::move(where)) {
    _data.BallPositions.reserve(ReservedPositions);
    _data.BallCollisions.reserve(ReservedCollisions);
    BallTracker::SetCollisionListener(this);
}

// The listener is a raw pointer to this object and must not outlive it. Nothing is saved here, so
// points not yet passed through Finish are lost.
PlayRecorder::~PlayRecorder() { BallTracker::SetCollisionListener(nullptr); }

void PlayRecorder::SceneLoaded(engine::Scene& scene) {
    if (&scene != &_engine.Scenes().GetActiveScene()) return;  // an additive scene belongs to the level being played
    // Must come before LevelName changes, because the previous level's points are saved under that
    // name.
    Finish();
    _scene = &scene;
    _data.LevelName = scene.Name();
    _sinceSample = 0;
}

void PlayRecorder::SceneUnloading(engine::Scene& scene) {
    if (&scene == _scene) Finish();
}

void PlayRecorder::FixedStep(float step) {
    if (!_scene) return;
    _sinceSample += step;
    // The tolerance keeps 10 steps of 1/500 s one interval despite rounding.
    if (_sinceSample + 1e-9 < SampleInterval) return;
    // Subtracting keeps the remainder: with steps of 0.015 the second step reaches 0.03, samples
    // and carries 0.01 over.
    _sinceSample -= SampleInterval;
    Sample();
}

void PlayRecorder::Sample() {
    const BallsManager* balls = BallsManager::instance.Get();
    for (const BallTracker* tracker : BallTracker::Tracked()) {
        if (balls && !InPlay(*balls, tracker->GetSceneObject())) continue;
        engine::Vector3 position = tracker->GetTransform().Position();
        if (IsFinite(position)) _data.BallPositions.push_back(position);
    }
}

void PlayRecorder::BallCollided(const engine::Vector3& point) {
    if (_scene && IsFinite(point)) _data.BallCollisions.push_back(point);
}

// A record without points counts as success and writes no file. The points are dropped even when
// saving fails, and a second call in a row does nothing and returns true.
bool PlayRecorder::Finish() {
    bool saved = true;
    if (_scene && (!_data.BallPositions.empty() || !_data.BallCollisions.empty())) {
        fs::path file = NextFile();
        saved = _data.Save(file);
        if (saved) {
            _written.push_back(file);
            engine::LogInfo("Level record of {} written to {} ({} positions, {} collisions)", _data.LevelName, file.string(),
                            _data.BallPositions.size(), _data.BallCollisions.size());
        }
    }
    _scene = nullptr;
    _data.BallPositions.clear();
    _data.BallCollisions.clear();
    return saved;
}

fs::path PlayRecorder::NextFile() const {
    if (_destination == Destination::File) {
        // Only successful saves count: for run.json the second one goes to run-2.json.
        if (_written.empty()) return _where;
        fs::path numbered = _where;
        numbered.replace_filename(_where.stem().string() + "-" + std::to_string(_written.size() + 1) + _where.extension().string());
        return numbered;
    }
    for (int n = 1;; ++n) {
        fs::path file = _where / (_data.LevelName + "-" + std::to_string(n) + ".json");
        std::error_code error;
        // With an error code, exists returns false instead of throwing, so a failing lookup ends
        // the search.
        if (!fs::exists(file, error)) return file;
    }
}

}  // namespace game
