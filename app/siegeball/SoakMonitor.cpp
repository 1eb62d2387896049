/*
 * Samples the process's memory at intervals of game time and writes each sample as one line to
 * standard error. Scene loads only raise a counter, which the next sample reports.
 */
#include "app/siegeball/SoakMonitor.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <cstdio>
#include <malloc.h>
#include <unistd.h>

namespace app {

SoakMonitor::SoakMonitor(engine::Engine& engine, double intervalSeconds)
    : _engine(engine), _interval(intervalSeconds), _nextSampleAt(intervalSeconds) {}

void SoakMonitor::SceneLoaded(engine::Scene& /*scene*/) { ++_scenesOpened; }

void SoakMonitor::AfterLateUpdate() {
    double now = _engine.GetClock().GameTime();
    if (now < _nextSampleAt) return;
    // The next time is counted from when this sample was due, not from now, so late frames do not
    // add up: with an interval of 60, a sample taken at 60.02 is followed by one due at 120.
    _nextSampleAt += _interval;
    // The heap in use beside the resident set tells a leak (both grow) from a fragmented heap.
    std::fprintf(stderr, "soak sample minutes=%.1f scene=%s scenesOpened=%ld rssKiB=%ld heapKiB=%zu\n", now / 60.0,
                 _engine.Scenes().GetActiveScene().Name().c_str(), _scenesOpened, ResidentKiB(),
                 static_cast<size_t>(::mallinfo2().uordblks / 1024));
}

long SoakMonitor::ResidentKiB() {
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return -1;
    // The second field of statm is the resident set in pages. With 4096-byte pages, 1000 pages
    // give 4000 KiB.
    long size = 0, resident = -1;
    if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) resident = -1;
    std::fclose(statm);
    return resident < 0 ? -1 : resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace app
