#pragma once
// The game's log. Every line goes to every registered sink; without sinks it goes to stderr
// (stdout stays free for the run summary that scripts read).
#include <fmt/format.h>

#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view line);
    /// Formats the line on the stack (lines up to 500 characters allocate nothing) and writes it.
    template <typename... Args>
    static void Write(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
        fmt::memory_buffer line;
        fmt::format_to(std::back_inserter(line), format, std::forward<Args>(args)...);
        Write(level, std::string_view(line.data(), line.size()));
    }

    /// Adds a sink and returns its handle for RemoveSink. While any sink is installed the
    /// default stderr output is replaced (tests keep runs quiet), unless echo is on.
    static int AddSink(Sink sink);
    static void RemoveSink(int handle);
    /// Lines written at LogLevel::Error since the start of the run.
    static int ErrorCount();
    /// Keeps writing to stderr even while sinks are installed.
    static void SetEcho(bool echo);

private:
    struct State {
        std::vector<std::pair<int, Sink>> sinks;  // handle 0: removed while a line was written
        std::vector<std::pair<int, Sink>> added;  // added while a line was written
        int writing = 0;
        int nextHandle = 1;
        int errors = 0;
        bool echo = false;
    };
    static State& GetState();
};

inline void LogInfo(std::string_view line) { Log::Write(LogLevel::Info, line); }
inline void LogWarning(std::string_view line) { Log::Write(LogLevel::Warning, line); }
inline void LogError(std::string_view line) { Log::Write(LogLevel::Error, line); }

template <typename... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    Log::Write(LogLevel::Info, format, std::forward<Args>(args)...);
}
template <typename... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    Log::Write(LogLevel::Warning, format, std::forward<Args>(args)...);
}
template <typename... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    Log::Write(LogLevel::Error, format, std::forward<Args>(args)...);
}

/// Collects log lines for as long as it lives (tests assert exact texts with it).
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    std::vector<std::string> Texts() const;
    std::vector<std::string> Errors() const;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    int _handle;
};

}  // namespace engine
