#pragma once
// Sends the log to two streams while it lives: information to `out`, warnings and errors to
// `err` (the command-line tools print the game's own messages this way).
#include "engine/log/Log.h"

#include <ostream>
#include <string_view>

namespace engine {

class LogToStreams {
public:
    LogToStreams(std::ostream& out, std::ostream& err)
        : _handle(Log::AddSink([&out, &err](LogLevel level, std::string_view line) {
              (level == LogLevel::Info ? out : err) << line << "\n";
          })) {}
    ~LogToStreams() { Log::RemoveSink(_handle); }
    LogToStreams(const LogToStreams&) = delete;
    LogToStreams& operator=(const LogToStreams&) = delete;

private:
    int _handle;
};

}  // namespace engine
