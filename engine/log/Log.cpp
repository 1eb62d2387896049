/*
 * Hands each log line to the registered sinks, which live in one shared state. A sink may itself
 * log, so `writing` counts nested Write calls; while it is above zero, AddSink and RemoveSink only
 * note their changes, in `added` or by zeroing a handle. The outermost Write then drops the zeroed
 * entries and moves the added ones in. LogCapture is such a sink, registered for its own lifetime.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

Log::State& Log::GetState() {
    static State state;
    return state;
}

void Log::Write(LogLevel level, std::string_view line) {
    State& state = GetState();
    if (level == LogLevel::Error) ++state.errors;
    if (state.sinks.empty() || state.echo) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
    // A sink may add or remove sinks while it runs: the list neither grows nor shrinks under it
    // (so a line allocates nothing); the changes are made once the line is out.
    ++state.writing;
    for (size_t i = 0, count = state.sinks.size(); i < count; ++i)
        if (state.sinks[i].first != 0) state.sinks[i].second(level, line);
    // A nested Write leaves the clean-up to the outermost one, whose loop is still indexing
    // `sinks`.
    if (--state.writing > 0) return;
    std::erase_if(state.sinks, [](const auto& entry) { return entry.first == 0; });
    for (auto& entry : state.added) state.sinks.push_back(std::move(entry));
    state.added.clear();
}

int Log::AddSink(Sink sink) {
    State& state = GetState();
    // Handles start at 1, which keeps 0 free as the mark for a removed sink.
    int handle = state.nextHandle++;
    (state.writing > 0 ? state.added : state.sinks).emplace_back(handle, std::move(sink));
    return handle;
}

void Log::RemoveSink(int handle) {
    State& state = GetState();
    // A sink added and removed during the same line is still waiting here and never reaches
    // `sinks`.
    std::erase_if(state.added, [handle](const auto& entry) { return entry.first == handle; });
    if (state.writing == 0) {
        std::erase_if(state.sinks, [handle](const auto& entry) { return entry.first == handle; });
        return;
    }
    // Erasing now would shift the entries under Write's loop and could destroy the function that
    // is running.
    for (auto& entry : state.sinks)
        if (entry.first == handle) entry.first = 0;
}

int Log::ErrorCount() { return GetState().errors; }

void Log::SetEcho(bool echo) { GetState().echo = echo; }

// The sink holds `this`, so the object must stay where it is until the destructor removes the
// sink.
LogCapture::LogCapture()
    : _handle(Log::AddSink([this](LogLevel level, std::string_view text) {
          _lines.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(_handle); }

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    for (const Line& line : _lines) texts.push_back(line.text);
    return texts;
}

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> texts;
    for (const Line& line : _lines)
        if (line.level == LogLevel::Error) texts.push_back(line.text);
    return texts;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts lines equal to the whole text; a line that merely contains it does not match.
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(),
                                          [text](const Line& line) { return line.text == text; }));
}

}  // namespace engine
