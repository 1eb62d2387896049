#pragma once
// Records play for the heatmaps: in every level it samples the position of each ball in play
// every SampleInterval seconds of game time, after the physics step, and keeps every point where
// a tracked ball strikes something other than the table's surface. A ball in play is a tracked
// one the level's ball manager lists, but not the one waiting on the slingshot (nor one still in
// the extra-ball lift); in a scene without a ball manager every tracked ball is in play.
// When the level's scene unloads, or the run stops (Finish), the level's record is saved
// atomically as a SerializedLevelData file. A scene where no ball was ever in play (the launch
// scene) writes none.
//
// Where records go: to one file (--record FILE: the run's first level there, later levels to
// FILE-2, FILE-3… before its extension), or into a folder (the window's setting: each level to
// <LevelName>-<N>.json, N the first number not yet taken).
#include "engine/runtime/EngineSystem.h"
#include "game/tools/BallTracker.h"
#include "game/tools/SerializedLevelData.h"

#include <filesystem>
#include <vector>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game {

class PlayRecorder : public engine::EngineSystem, public BallTracker::CollisionListener {
public:
    /// 50 samples a second: a ball at full speed moves under two cells between samples.
    static constexpr double SampleInterval = 0.02;

    enum class Destination { File, Folder };

    PlayRecorder(engine::Engine& engine, Destination destination, std::filesystem::path where);
    ~PlayRecorder() override;
    PlayRecorder(const PlayRecorder&) = delete;
    PlayRecorder& operator=(const PlayRecorder&) = delete;

    void FixedStep(float step) override;
    void SceneLoaded(engine::Scene& scene) override;
    void SceneUnloading(engine::Scene& scene) override;
    void BallCollided(const engine::Vector3& point) override;

    /// Saves the record of the level being played, if it holds any point. False when saving fails.
    bool Finish();
    /// The files saved so far, in order.
    const std::vector<std::filesystem::path>& Written() const { return _written; }
    /// The level being recorded.
    const SerializedLevelData& Current() const { return _data; }

private:
    void Sample();
    std::filesystem::path NextFile() const;

    engine::Engine& _engine;
    Destination _destination;
    std::filesystem::path _where;
    const engine::Scene* _scene = nullptr;
    SerializedLevelData _data;
    double _sinceSample = 0;
    std::vector<std::filesystem::path> _written;
};

}  // namespace game
