#pragma once
// Watches a long unattended run (--soak): every interval of game time it writes one line to
// standard error with the process's resident memory (and the heap in use), the scene being played and how many
// levels have been opened since the run began, so scripts/soak can tell whether memory stays
// flat from level to level.
#include "engine/runtime/EngineSystem.h"

namespace engine {
class Engine;
}

namespace app {

class SoakMonitor : public engine::EngineSystem {
public:
    SoakMonitor(engine::Engine& engine, double intervalSeconds);

    void AfterLateUpdate() override;
    void SceneLoaded(engine::Scene& scene) override;

    /// The resident set of this process in KiB (from /proc/self/statm), or -1 when unknown.
    static long ResidentKiB();

private:
    engine::Engine& _engine;
    double _interval;
    double _nextSampleAt;
    long _scenesOpened = 0;
};

}  // namespace app
