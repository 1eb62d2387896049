/*
 * Keeps a run's starting state and, frame by frame, the time step and the input applied, and turns
 * them into a text file and back. While recording, BeginFrame opens a frame and the Applied
 * methods add events to the newest one; in playback, Inject hands one frame's events to the input
 * system. Text writes the format and Load reads it strictly in the same order through LineReader,
 * throwing at the first line that does not fit, so a change to one needs the same change in the
 * other. Load rebuilds the recording through the methods that record live input.
 */
#include "app/siegeball/InputRecording.h"

#include "app/siegeball/GameVersion.h"
#include "engine/input/InputSystem.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <unistd.h>

namespace app {

namespace {

namespace fs = std::filesystem;
using engine::KeyCode;
using engine::PointerPhase;

constexpr std::string_view Magic = "siegeball-input";

// Indexed by the value of PointerPhase when writing, and the index found is cast back when
// reading, so the order here must follow the enum.
constexpr std::array<std::string_view, 3> PhaseNames{"down", "move", "up"};

// Shortest text that reads back to the same value, so real-time steps replay exactly.
template <typename T>
void AppendNumber(std::string& out, T value) {
    // The shortest form of a double takes at most 24 characters, so 32 are enough.
    std::array<char, 32> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), end);
}

// Splits at spaces and drops empty pieces, so a run of spaces counts as one and a blank line gives
// no words. The words are views into the caller's text and last only as long as it does.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        size_t end = line.find(' ', at);
        if (end == std::string_view::npos) end = line.size();
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// The whole text must be the number: "12x", an empty word or a value out of the type's range gives
// nothing.
template <typename T>
std::optional<T> Number(std::string_view text) {
    T value{};
    auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    // from_chars also accepts "inf" and "nan", which must not reach a time step or a position.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

template <size_t N>
std::optional<size_t> IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return i;
    return std::nullopt;
}

// Reads the file line by line; every fault names the file and the line.
class LineReader {
public:
    // Both arguments are kept as references, so the path and the stream must outlive the reader.
    LineReader(const fs::path& file, std::istream& in) : _file(file), _in(in) {}

    /// The next line's words; at the end of the file, fails as truncated.
    std::vector<std::string_view> Next(std::string_view expected) {
        // More has already counted the line it failed to read, so 1 here means there was not even
        // a first line.
        if (!More()) Fail(_number == 1 ? "the file is empty" : "the file ends early (truncated?): expected " + std::string(expected));
        return Words(_line);
    }
    /// Reads the next line; false at the end of the file (the line number still moves on).
    bool More() {
        ++_number;
        if (!std::getline(_in, _line)) return false;
        // The file is opened in binary, so a line ending in CR LF still carries its CR here;
        // without this it would stick to the last word.
        if (!_line.empty() && _line.back() == '\r') _line.pop_back();
        return true;
    }
    /// The next line, which must be `name VALUE`.
    std::string_view Field(std::string_view name) {
        // The value must be a single word. The view returned points into _line, so it has to be
        // used or copied before the next read.
        std::string expected(name);
        expected += " VALUE";
        auto words = Next(expected);
        if (words.size() != 2 || words[0] != name) Fail("expected '" + expected + "', got '" + _line + "'");
        return words[1];
    }
    // Never returns, which lets callers use an optional's value straight after the check that
    // fails on an empty one.
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(_file.string() + ": line " + std::to_string(_number) + ": " + what);
    }
    const std::string& Line() const { return _line; }

private:
    const fs::path& _file;
    std::istream& _in;
    std::string _line;
    int _number = 0;
};

}  // namespace

InputRecording::InputRecording(Start start) : _start(std::move(start)) {
    // Room for 16384 frames and 4096 events, so a run moves its stored data only once it outgrows
    // that; at 60 frames a second the frames last about four and a half minutes.
    _frames.reserve(1 << 14);
    _events.reserve(1 << 12);
}

// A frame stores only where its events begin. Events added later belong to it until the next
// BeginFrame, so this must come before the frame's input is applied.
void InputRecording::BeginFrame(double step) { _frames.push_back({step, _events.size()}); }

void InputRecording::KeyApplied(KeyCode key, bool down) {
    if (_frames.empty()) return;  // before the first frame the run has not begun
    _events.push_back({Event::Kind::Key, key, down, {}});
}

void InputRecording::PointerApplied(const engine::PointerEvent& event) {
    if (_frames.empty()) return;
    // The key fields are filler here; readers go by the kind and look only at the fields that
    // belong to it.
    _events.push_back({Event::Kind::Pointer, KeyCode::Count, false, event});
}

void InputRecording::AxisApplied(engine::GamepadAxis axis, float value) {
    if (_frames.empty()) return;
    _events.push_back({Event::Kind::Axis, KeyCode::Count, false, {}, axis, value});
}

// A frame's events stop where the next frame's begin, and the last frame runs to the end of the
// list. With first events 0, 2, 2 and five events in all, frame 0 holds 0 and 1, frame 1 none and
// frame 2 holds 2 to 4.
size_t InputRecording::EventsEnd(size_t frame) const {
    return frame + 1 < _frames.size() ? _frames[frame + 1].firstEvent : _events.size();
}

// Injects in the order recorded. The frame must be below the frame count; it is not checked here.
void InputRecording::Inject(size_t frame, engine::InputSystem& input) const {
    for (size_t i = _frames[frame].firstEvent; i < EventsEnd(frame); ++i) {
        const Event& event = _events[i];
        switch (event.kind) {
            case Event::Kind::Key: input.InjectKey(event.key, event.down); break;
            case Event::Kind::Pointer: input.InjectPointer(event.pointer); break;
            case Event::Kind::Axis: input.InjectAxis(event.axis, event.value); break;
        }
    }
}

std::string InputRecording::Text() const {
    std::string out;
    // Only an estimate of the size, to save regrowing; the string still grows if lines turn out
    // longer.
    out.reserve(64 + _frames.size() * 28 + _events.size() * 32);
    out += std::string(Magic) + " " + std::to_string(FormatVersion) + "\n";
    out += "version " + _start.gameVersion + "\n";
    out += "scene " + _start.scene + "\n";
    out += "seed " + std::to_string(_start.seed) + "\n";
    // A run without a saved level writes the word "none", so that it stays distinct from any
    // number, 0 included.
    out += "level " + (_start.savedLevel ? std::to_string(*_start.savedLevel) : std::string("none")) + "\n";
    out += "frames " + std::to_string(_frames.size()) + "\n";
    for (size_t frame = 0; frame < _frames.size(); ++frame) {
        out += "frame ";
        AppendNumber(out, _frames[frame].step);
        out += '\n';
        for (size_t i = _frames[frame].firstEvent; i < EventsEnd(frame); ++i) {
            const Event& event = _events[i];
            if (event.kind == Event::Kind::Key) {
                out += "key " + std::string(engine::KeyName(event.key)) + (event.down ? " down\n" : " up\n");
                continue;
            }
            if (event.kind == Event::Kind::Axis) {
                out += "axis " + std::string(engine::AxisName(event.axis)) + " ";
                AppendNumber(out, event.value);
                out += '\n';
                continue;
            }
            out += "pointer " + std::to_string(event.pointer.pointerId) + " " +
                   std::string(PhaseNames[static_cast<size_t>(event.pointer.phase)]) + " ";
            AppendNumber(out, event.pointer.position.x);
            out += ' ';
            AppendNumber(out, event.pointer.position.y);
            out += '\n';
        }
    }
    out += "end\n";
    return out;
}

// Writes a temporary file beside the target and renames it into place, so a failed write leaves an
// earlier recording as it was. The process id in the name keeps two running games from writing to
// the same temporary.
bool InputRecording::Save(const fs::path& file) const {
    fs::path temporary = file;
    temporary += ".tmp-" + std::to_string(::getpid());
    std::string text = Text();
    FILE* out = std::fopen(temporary.c_str(), "wb");
    // The chain stops at the first failure, so a null file is never written to. The data is synced
    // before the rename, so the final name is not given to contents still waiting to be written.
    bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
                   ::fsync(::fileno(out)) == 0;
    // Closes even after a failed write, and a failing close counts as a failed write too.
    if (out && std::fclose(out) != 0) written = false;
    std::error_code error;
    if (written) fs::rename(temporary, file, error);
    if (!written || error) {
        // Clears away the temporary; the outcome overwrites the rename's error, which has already
        // been tested.
        fs::remove(temporary, error);
        std::fprintf(stderr, "siegeball: cannot write the input recording %s\n", file.c_str());
        return false;
    }
    return true;
}

InputRecording InputRecording::Load(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error))
        throw std::runtime_error(file.string() + ": not a readable input recording (missing or not a regular file)");
    // When the size cannot be read, file_size returns the largest possible value, so that case is
    // refused here as well.
    if (fs::file_size(file, error) > MaxFileBytes)
        throw std::runtime_error(file.string() + ": the file is larger than the limit of " + std::to_string(MaxFileBytes) + " bytes");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be opened");
    LineReader lines(file, in);

    auto magic = lines.Next("the header");
    if (magic.size() != 2 || magic[0] != Magic) lines.Fail("not an input recording (it must begin with 'siegeball-input 1')");
    // An unreadable number gives an empty optional, which never equals the version, so it fails
    // here too.
    if (Number<int>(magic[1]) != FormatVersion)
        lines.Fail("format version '" + std::string(magic[1]) + "', this game reads version " + std::to_string(FormatVersion));
    Start start;
    start.gameVersion = lines.Field("version");
    // Checked before the rest is read, so a recording of another version is reported as that and
    // not as some later mismatch.
    if (start.gameVersion != GameVersion)
        lines.Fail("recorded by version " + start.gameVersion + " of the game; this is version " + GameVersion +
                   ", which plays back only its own recordings");
    start.scene = lines.Field("scene");
    std::optional<uint32_t> seed = Number<uint32_t>(lines.Field("seed"));
    if (!seed) lines.Fail("the seed must be a whole number from 0 to 4294967295");
    start.seed = *seed;
    std::string_view level = lines.Field("level");
    if (level != "none") {
        start.savedLevel = Number<int>(level);
        if (!start.savedLevel) lines.Fail("the level must be a whole number or 'none'");
    }
    std::optional<size_t> frameCount = Number<size_t>(lines.Field("frames"));
    // The shortest frame line, "frame 0" with its line end, takes 8 bytes, so a file within the
    // size limit cannot hold more frames than this.
    if (!frameCount || *frameCount > MaxFileBytes / 8) lines.Fail("the frame count must be a whole number");

    InputRecording recording(std::move(start));
    // Ends only at "end" or by throwing: Next fails when the file runs out, so a cut-off file is
    // never taken for a whole one.
    while (true) {
        auto words = lines.Next("a frame, an event or 'end'");
        if (words.size() == 1 && words[0] == "end") break;
        if (words.empty()) lines.Fail("an empty line");
        if (words[0] == "frame") {
            std::optional<double> step = words.size() == 2 ? Number<double>(words[1]) : std::nullopt;
            if (!step || *step < 0) lines.Fail("expected 'frame STEP' with a finite step of 0 s or more, got '" + lines.Line() + "'");
            recording.BeginFrame(*step);
            continue;
        }
        // The Applied methods silently drop events that come before a frame, so such a line has to
        // be refused here.
        if (recording._frames.empty()) lines.Fail("an event before the first frame");
        if (words[0] == "key") {
            std::optional<KeyCode> key = words.size() == 3 ? engine::KeyFromName(words[1]) : std::nullopt;
            if (!key || (words[2] != "down" && words[2] != "up"))
                lines.Fail("expected 'key NAME down|up' with a known key, got '" + lines.Line() + "'");
            recording.KeyApplied(*key, words[2] == "down");
            continue;
        }
        if (words[0] == "axis") {
            std::optional<engine::GamepadAxis> axis = words.size() == 3 ? engine::AxisFromName(words[1]) : std::nullopt;
            // With the wrong number of words each field stays empty, so the one check below covers
            // both a bad count and a bad value.
            std::optional<float> value = words.size() == 3 ? Number<float>(words[2]) : std::nullopt;
            if (!axis || !value || *value < -1 || *value > 1)
                lines.Fail("expected 'axis NAME VALUE' with a known axis and a value from -1 to 1, got '" + lines.Line() + "'");
            recording.AxisApplied(*axis, *value);
            continue;
        }
        if (words[0] == "pointer") {
            std::optional<int> id = words.size() == 5 ? Number<int>(words[1]) : std::nullopt;
            std::optional<size_t> phase = words.size() == 5 ? IndexOf(PhaseNames, words[2]) : std::nullopt;
            std::optional<float> x = words.size() == 5 ? Number<float>(words[3]) : std::nullopt;
            std::optional<float> y = words.size() == 5 ? Number<float>(words[4]) : std::nullopt;
            if (!id || !phase || !x || !y)
                lines.Fail("expected 'pointer ID down|move|up X Y' with finite numbers, got '" + lines.Line() + "'");
            recording.PointerApplied({*id, static_cast<PointerPhase>(*phase), {*x, *y}});
            continue;
        }
        lines.Fail("unknown line '" + lines.Line() + "'");
    }
    // Catches whole frame lines lost or added in the middle, which leave every remaining line
    // valid.
    if (recording.FrameCount() != *frameCount)
        lines.Fail("the file holds " + std::to_string(recording.FrameCount()) + " frames, its header says " +
                   std::to_string(*frameCount));
    // Even a blank line counts as text here; the line end after "end" does not, as getline finds
    // no further line behind it.
    if (lines.More()) lines.Fail("text after 'end'");
    return recording;
}

}  // namespace app
