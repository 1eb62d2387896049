// The game's command line and the end-of-run state hash, through the game's own executable.
#include "tests/support/GameRun.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using testing_support::RunGame;

// The expected message holds the value in one pair of quotes, so the quotes put around it on the
// command line must be gone by the time the game reads it. They are there to keep the empty value
// as an argument of its own.
TEST(RunOptionsTest, RunLengthOutOfRangeOrNotANumberIsRefusedWithAShortMessage) {
    const char* frames = "siegeball: --frames must be a whole number of at least 1 (got '{}')\n";
    const char* seconds = "siegeball: --seconds must be a finite number greater than 0 (got '{}')\n";
    // The twenty nines make about 1e20, beyond a 64-bit integer, so an overflow must be refused
    // rather than wrapped or clamped.
    for (std::string value : {"0", "-3", "abc", "2.5", "99999999999999999999", ""}) {
        SCOPED_TRACE(value);
        auto result = RunGame("--frames '" + value + "'");
        EXPECT_EQ(result.exitCode, 2);
        // The format is a run-time pointer, which fmt accepts only through fmt::runtime.
        EXPECT_EQ(result.errorOutput, fmt::format(fmt::runtime(frames), value));
        EXPECT_TRUE(result.summary.is_null());
    }
    // "nan" fails any comparison, so a bare test for "not above 0" would let it in; "1e400" is
    // beyond the largest double, about 1.8e308; "5s" starts as a number but has text left over.
    for (std::string value : {"nan", "inf", "-inf", "0", "-1", "1e400", "ten", "5s"}) {
        SCOPED_TRACE(value);
        auto result = RunGame("--seconds '" + value + "'");
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.errorOutput, fmt::format(fmt::runtime(seconds), value));
    }
}

TEST(RunOptionsTest, SmallestRunLengthsAreAccepted) {
    auto byFrames = RunGame("--scene Level_01 --frames 1");
    EXPECT_EQ(byFrames.exitCode, 0);
    EXPECT_EQ(byFrames.summary.value("frames", -1), 1);
    auto bySeconds = RunGame("--scene Level_01 --seconds 1e-3");
    EXPECT_EQ(bySeconds.exitCode, 0);
    // A thousandth of a second is shorter than a frame, yet one frame must run rather than none.
    EXPECT_EQ(bySeconds.summary.value("frames", -1), 1);
}

TEST(RunOptionsTest, SameLevelSeedAndInputEndInTheSameStateAndAnotherSeedDoesNot) {
    const std::string run = "--scene Level_01 --autoplay --seconds 20 --seed ";
    auto first = RunGame(run + "7");
    auto second = RunGame(run + "7");
    auto other = RunGame(run + "8");
    ASSERT_EQ(first.exitCode, 0) << first.errorOutput;
    const std::string hash = first.summary.value("stateHash", "");
    // A missing hash reads as an empty string, and two empty strings would pass the comparison
    // below, so the length is asserted first.
    ASSERT_EQ(hash.size(), 16u);
    EXPECT_EQ(second.summary.value("stateHash", ""), hash);
    // The summaries are compared whole, so a field that varies between equal runs, such as
    // wall-clock time, would break this test.
    EXPECT_EQ(second.summary, first.summary);
    EXPECT_NE(other.summary.value("stateHash", ""), hash);
}

}  // namespace

// Forks the game with its output sent to files, polls stderr up to 400 times at 50 ms (about 20
// s), then sends SIGINT and reads the exit status and the summary.
TEST(RunOptionsTest, CtrlCEndsAHeadlessRunCleanlyWithItsSummary) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of one another's folder.
    fs::path folder = fs::temp_directory_path() / ("siegeball-interrupt-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::path out = folder / "stdout.txt", err = folder / "stderr.txt";
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The streams are redirected before execl because the new program inherits the open
        // descriptors.
        std::freopen(out.c_str(), "w", stdout);
        std::freopen(err.c_str(), "w", stderr);
        std::string data = (folder / "data").string();
        ::execl(SIEGEBALL_BINARY, SIEGEBALL_BINARY, "--headless", "--seconds", "100000", "--data-dir", data.c_str(), nullptr);
        // Reached only when execl fails. _Exit ends the copy of the test process without running
        // its exit handlers, and 127 then fails the check for exit code 0.
        std::_Exit(127);
    }
    // Once the game has opened its first scene (it logs as it does), a Ctrl-C.
    for (int wait = 0; wait < 400 && (!fs::exists(err) || fs::file_size(err) == 0); ++wait) ::usleep(50'000);
    ::kill(child, SIGINT);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal instead of cleanly";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_NE(text.find("summary {"), std::string::npos) << text;
    // Skipping the 8 characters of "summary " leaves the text at the opening brace. The parser
    // rejects anything but white space after the object, so the summary must be the last thing on
    // stdout.
    nlohmann::json summary = nlohmann::json::parse(text.substr(text.find("summary ") + 8));
    // The default of 1e9 makes a summary without the field fail.
    EXPECT_LT(summary.value("seconds", 1e9), 100000.0) << "stopped long before its length";
    fs::remove_all(folder);
}
