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
    // Copy: a sink may add or remove sinks while it runs.
    auto sinks = state.sinks;
    for (auto& [handle, sink] : sinks) sink(level, line);
}

int Log::AddSink(Sink sink) {
    State& state = GetState();
    int handle = state.nextHandle++;
    state.sinks.emplace_back(handle, std::move(sink));
    return handle;
}

void Log::RemoveSink(int handle) {
    auto& sinks = GetState().sinks;
    std::erase_if(sinks, [handle](const auto& entry) { return entry.first == handle; });
}

int Log::ErrorCount() { return GetState().errors; }

void Log::SetEcho(bool echo) { GetState().echo = echo; }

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

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(),
                                          [text](const Line& line) { return line.text == text; }));
}

}  // namespace engine
