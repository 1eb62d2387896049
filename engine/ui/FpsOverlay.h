#pragma once
// The --fps overlay: in the top-left corner of the picture, the frame time (average and worst
// of the last second), the physics steps of the last frame, and the latency from the newest key
// or pointer press to the first physics step in which a flipper (a body tagged "Flipper")
// moved after it.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/EngineSystem.h"

#include <array>
#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
class Renderer;

class FpsOverlay : public EngineSystem {
public:
    explicit FpsOverlay(Engine& engine);

    void FixedStep(float step) override;
    void Animate() override;

    /// The overlay's lines as drawn (tests read them).
    const std::vector<std::string>& Lines() const { return _lines; }

private:
    using Clock = std::chrono::steady_clock;
    void Draw(Renderer& renderer, int width, int height);
    bool FlipperMoved();

    Engine& _engine;
    // The end of each frame of the last second and its length, oldest first, in a ring that
    // keeps the newest frames (enough for 4,000 frames a second).
    std::array<std::pair<Clock::time_point, double>, 4096> _frames{};
    size_t _oldestFrame = 0;
    size_t _frameCount = 0;
    Clock::time_point _lastFrame{};
    int _stepsThisFrame = 0;
    int _stepsLastFrame = 0;
    Clock::time_point _measuredPress{};  // the press whose latency is known (or pending)
    bool _awaitingFlipper = false;
    double _latencyMs = -1;
    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };
    std::unordered_map<uint32_t, Pose> _flipperPoses;  // by body instance id
    std::vector<std::string> _lines;
};

}  // namespace engine
