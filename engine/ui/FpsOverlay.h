#pragma once
// The --fps overlay: in a strip at the left just under the heads-up display's top bar, the
// frame time (average and worst of the last second), the physics steps of the last frame, and
// the latency of the last timed action: from the press's input event to the present of the
// first frame that shows its effect. The game says what is timed and when it shows (a flipper
// press, the flipper's first movement); the overlay knows nothing of flippers.
#include "engine/runtime/EngineSystem.h"

#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Renderer;

class FpsOverlay : public EngineSystem {
public:
    explicit FpsOverlay(Engine& engine);

    /// The running engine's overlay, or nullptr without --fps.
    static FpsOverlay* Find();

    void FixedStep(float step) override;
    void Animate() override;
    /// Frame `frame` was shown (the render system tells, right after its present; headless,
    /// whoever presents).
    void Presented(long frame);

    using Clock = std::chrono::steady_clock;
    /// Starts timing an action pressed at `pressed` (the input event's moment); a newer press
    /// replaces one not yet shown.
    void NoteTimedAction(Clock::time_point pressed);
    /// The action's effect is in the frame being made: that frame's present ends the timing
    /// (with an unpaced window it comes during the next frame, see RenderSystem).
    void MarkActionVisible();

    /// The overlay's lines as drawn (tests read them).
    const std::vector<std::string>& Lines() const { return _lines; }

private:
    void Draw(Renderer& renderer, int width, int height);

    // The end of each frame of the last second and its length, oldest first, in a ring that
    // keeps the newest frames (enough for 4,000 frames a second).
    std::array<std::pair<Clock::time_point, double>, 4096> _frames{};
    size_t _oldestFrame = 0;
    size_t _frameCount = 0;
    Clock::time_point _lastFrame{};
    int _stepsThisFrame = 0;
    int _stepsLastFrame = 0;
    Clock::time_point _pressed{};  // the timed action's press
    bool _timing = false;          // pressed, not yet presented
    bool _visible = false;         // its effect is in frame _visibleFrom and those after
    long _visibleFrom = 0;
    double _latencyMs = -1;
    std::vector<std::string> _lines;
};

}  // namespace engine
