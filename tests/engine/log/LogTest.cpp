// The log's sinks: a sink that adds or removes sinks while a line goes out neither disturbs that
// line nor is lost for the next; formatted lines arrive whole, long ones too.
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Log, SinksChangedWhileALineIsWrittenTakeEffectForTheNext) {
    std::vector<std::string> heard;
    int late = 0;
    int self = 0;
    self = Log::AddSink([&](LogLevel, std::string_view line) {
        heard.push_back("first " + std::string(line));
        if (late != 0) return;
        Log::RemoveSink(self);
        late = Log::AddSink([&](LogLevel, std::string_view text) { heard.push_back("late " + std::string(text)); });
    });
    const int second = Log::AddSink([&](LogLevel, std::string_view line) { heard.push_back("second " + std::string(line)); });

    LogInfo("one {}", 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first one 1", "second one 1"}));
    heard.clear();
    const std::string longText(700, 'x');  // longer than the line's room on the stack
    LogWarning("two {}", longText);
    EXPECT_EQ(heard, (std::vector<std::string>{"second two " + longText, "late two " + longText}));
    Log::RemoveSink(second);
    Log::RemoveSink(late);
}

}  // namespace
}  // namespace engine
