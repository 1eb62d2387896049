#pragma once
// Keeps a benchmark's log lines out of its report without storing them (as a capture would, an
// allocation per line the game itself, writing them to stderr, does not make).
#include "engine/log/Log.h"

#include <string_view>

namespace bench_support {

class QuietLog {
public:
    QuietLog() : _sink(engine::Log::AddSink([](engine::LogLevel, std::string_view) {})) {}
    ~QuietLog() { engine::Log::RemoveSink(_sink); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    int _sink;
};

}  // namespace bench_support
