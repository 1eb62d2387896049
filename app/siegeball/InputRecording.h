#pragma once
// A run's input, frame by frame (--record-input, --replay): each frame's time step and the key,
// pointer and controller axis events the input system applied in it, and what it takes to start the same run.
// While recording it listens to the input system; played back it injects each frame's events
// before that frame. The file format is described in docs/reliability.md.
#include "engine/input/InputListener.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class InputSystem;
}

namespace app {

class InputRecording : public engine::InputListener {
public:
    static constexpr int FormatVersion = 1;
    /// A file larger than this is refused before it is read.
    static constexpr std::uintmax_t MaxFileBytes = 256u << 20;

    struct Start {
        std::string gameVersion;
        std::string scene;
        uint32_t seed = 1;
        std::optional<int> savedLevel;  // the level counter saved when the run began
    };

    explicit InputRecording(Start start);

    /// Reads a recording. A missing, truncated or malformed file, or one of another format or
    /// game version, throws std::runtime_error naming the file and the line.
    static InputRecording Load(const std::filesystem::path& file);

    const Start& GetStart() const { return _start; }

    /// Recording: call before each frame with the step it will run.
    void BeginFrame(double step);
    void KeyApplied(engine::KeyCode key, bool down) override;
    void PointerApplied(const engine::PointerEvent& event) override;
    void AxisApplied(engine::GamepadAxis axis, float value) override;
    /// Replaces `file` atomically (a temporary file renamed over it). False, with a message on
    /// standard error, when it cannot be written.
    bool Save(const std::filesystem::path& file) const;

    size_t FrameCount() const { return _frames.size(); }
    double Step(size_t frame) const { return _frames[frame].step; }
    /// Queues the frame's recorded events, in their recorded order.
    void Inject(size_t frame, engine::InputSystem& input) const;

private:
    struct Event {
        enum class Kind { Key, Pointer, Axis } kind = Kind::Key;
        engine::KeyCode key = engine::KeyCode::Count;
        bool down = false;
        engine::PointerEvent pointer;
        engine::GamepadAxis axis = engine::GamepadAxis::Count;
        float value = 0;
    };
    struct Frame {
        double step;
        size_t firstEvent;
    };

    size_t EventsEnd(size_t frame) const;
    std::string Text() const;

    Start _start;
    std::vector<Frame> _frames;
    std::vector<Event> _events;
};

}  // namespace app
