// Input recordings through the game's own executable: a recorded run plays back to the same end
// state, and a recording that is broken or from another build is refused, naming the file and line.
#include "tests/support/GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing_support::RunGame;

// Starts the game's executable to record input, starts it again with --replay and compares the
// summaries, or the exit code and message when the replay must be refused. One test replays a full
// run, another edits copies of a good recording and expects each to be refused at a known line,
// and the last checks the command line. A test's files live in a folder made and removed around
// it, while the shared recording stays in memory for the whole process.
class InputReplayTest : public testing::Test {
protected:
    void SetUp() override {
        _folder = fs::temp_directory_path() / ("siegeball-replay-" + std::to_string(::getpid()));
        fs::create_directories(_folder);
    }
    void TearDown() override { fs::remove_all(_folder); }

    fs::path File(const std::string& name) const { return _folder / name; }

    static std::string Read(const fs::path& file) {
        // Binary mode keeps every byte, so offsets computed on the text match the file. A file
        // that cannot be opened reads as an empty string.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    /// A short bot run's recording, made once for every test of the suite.
    static const std::string& Recorded() {
        // The static runs its initialiser on the first call only, so later callers start no
        // further game. The file lies outside _folder, which a static method cannot reach.
        static std::string text = [] {
            fs::path file = fs::temp_directory_path() / ("siegeball-recorded-" + std::to_string(::getpid()));
            auto run = RunGame("--scene Level_01 --autoplay --seconds 12 --seed 3 --record-input " + file.string());
            // EXPECT, not ASSERT: a fatal check returns without a value, which does not compile in
            // a lambda that returns a string.
            EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
            std::string recorded = Read(file);
            fs::remove(file);
            return recorded;
        }();
        return text;
    }

    /// The 1-based number of the first line that starts with `prefix`.
    static int LineOf(const std::string& text, const std::string& prefix) {
        std::istringstream lines(text);
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number)
            if (line.starts_with(prefix)) return number;
        return -1;
    }

    fs::path _folder;
};

TEST_F(InputReplayTest, RecordedBotRunReplaysToTheSameEndState) {
    fs::path file = File("run.input");
    auto recorded = RunGame("--scene Level_02 --autoplay --seconds 20 --seed 11 --record-input " + file.string());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errorOutput;
    std::string text = Read(file);
    // The bot's drags and flips are in the file: a replay without them would end elsewhere.
    EXPECT_GT(LineOf(text, "pointer 0 down "), 0);
    EXPECT_GT(LineOf(text, "key "), 0);
    EXPECT_EQ(LineOf(text, "scene "), 3);
    EXPECT_NE(text.find("\nscene Level_02\nseed 11\n"), std::string::npos);
    EXPECT_GT(recorded.summary.value("thrown", 0), 0);

    // The file alone supplies scene, seed and length; the command line gives none of them.
    auto replayed = RunGame("--replay " + file.string());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.errorOutput;
    // The two defaults differ so that a hash absent from both summaries cannot pass as equal.
    EXPECT_EQ(replayed.summary.value("stateHash", ""), recorded.summary.value("stateHash", "?"));
    EXPECT_EQ(replayed.summary, recorded.summary);

    // Played back without the recorded input, the same scene and seed end elsewhere.
    auto idle = RunGame("--scene Level_02 --seconds 20 --seed 11");
    EXPECT_NE(idle.summary.value("stateHash", ""), recorded.summary.value("stateHash", ""));
}

TEST_F(InputReplayTest, BrokenOrForeignRecordingsAreRefusedNamingTheFileAndLine) {
    const std::string& good = Recorded();
    // The edits below search for these lines; without them they would change the wrong place or
    // throw.
    ASSERT_GT(LineOf(good, "pointer "), 0);
    ASSERT_GT(LineOf(good, "key "), 0);
    // Changes the first match only. A leading newline in the search text ties it to the start of a
    // line, and text put after the keyword joins the old value: "frames 720" would become "frames
    // 1720".
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const size_t pointerAt = good.find("\npointer ") + 1;
    const std::string firstPointer = good.substr(pointerAt, good.find('\n', pointerAt) - pointerAt);
    const int pointerLine = LineOf(good, "pointer ");
    // The recording ends in a newline, which the search steps over: for "a", newline, "end",
    // newline, 6 characters, it starts at 4, finds the newline at 1 and gives 2.
    const size_t lastLine = good.rfind('\n', good.size() - 2) + 1;  // where "end" begins
    // With "end" as the last line, its number is also the line count; once it is cut off, the
    // error names the line where it was due.
    const int lines = LineOf(good, "end");
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    // The edits leave the lines before them in place, so the expected line number can be taken
    // from the good text. The garbage string is given its length, 17, because it holds zero bytes
    // that would end it early, and its literal is split so that \x7f does not take the E as a
    // further hex digit.
    const Case cases[] = {
        {"another game version", replace("\nversion ", "\nversion 0.0.1-other-"), ": line 2: recorded by version 0.0.1-other-"},
        {"another format version", replace("siegeball-input 1", "siegeball-input 2"), ": line 1: format version '2', this game reads version 1"},
        {"truncated at a line", good.substr(0, lastLine), ": line " + std::to_string(lines) + ": the file ends early (truncated?)"},
        {"truncated in a line", good.substr(0, good.find(firstPointer) + 12), ": line " + std::to_string(pointerLine) + ": expected 'pointer ID"},
        {"garbage", std::string("\x7f" "ELF\x02\x01\x01\0\0\0garbage", 17), ": line 1: not an input recording"},
        {"empty", "", ": line 1: the file is empty"},
        {"a position that is no number", replace(firstPointer, "pointer 0 down nan 4"), ": line " + std::to_string(pointerLine) + ": expected 'pointer ID"},
        {"an axis beyond its range", replace(firstPointer, "axis LeftX 2"), ": line " + std::to_string(pointerLine) + ": expected 'axis NAME VALUE' with a known axis and a value from -1 to 1"},
        {"an unknown key", replace("\nkey ", "\nkey Tab"), ": line " + std::to_string(LineOf(good, "key ")) + ": expected 'key NAME down|up' with a known key"},
        {"a frame count that does not match", replace("\nframes ", "\nframes 1"), ": line " + std::to_string(lines) + ": the file holds "},
        {"text after the end", good + "frame 0.1\n", ": line " + std::to_string(lines + 1) + ": text after 'end'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = File("broken.input");
        Write(file, c.text);
        auto run = RunGame("--replay " + file.string());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.summary.is_null());
        EXPECT_NE(run.errorOutput.find("siegeball: cannot replay " + file.string() + c.message), std::string::npos)
            << run.errorOutput;
    }
    auto missing = RunGame("--replay " + File("none.input").string());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.errorOutput.find(File("none.input").string() + ": not a readable input recording"), std::string::npos);
}

TEST_F(InputReplayTest, ReplayBringsItsOwnStartAndVersionIsPrinted) {
    for (const char* option : {"--scene Level_01", "--seed 2", "--autoplay", "--frames 5", "--seconds 1", "--soak 1"}) {
        SCOPED_TRACE(option);
        // No x.input is made here, and a missing recording ends with 1 in the test above; code 2
        // therefore shows that the options are checked before the file is read.
        auto run = RunGame(std::string("--replay x.input ") + option);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.errorOutput.find("excludes"), std::string::npos) << run.errorOutput;
    }
    auto version = RunGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.output.starts_with("siegeball ")) << version.output;
}

}  // namespace
