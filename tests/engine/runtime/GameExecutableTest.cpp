/*
 * Starts the built game through the shell as a separate process and judges it by what a caller
 * sees: exit code, standard output and standard error. One run must end with a parsable summary,
 * the other must fail on a broken scene and name the place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The exit code stays -1 when the pipe cannot be opened or the command does not exit normally.
struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs the built game with `arguments`, its data folder in a fresh temporary folder.
class GameExecutableTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "siegeball-run-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so the folder's name is read from
        // `pattern` only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    // `arguments` reaches the shell unquoted, so one string can hold several options; callers must
    // quote paths in it themselves. Errors go to a file because popen reads only one stream.
    RunResult Run(const std::string& arguments) {
        fs::path errors = folder / "stderr.txt";
        std::string command = std::string("'") + SIEGEBALL_BINARY + "' " + arguments + " --data-dir '" + (folder / "data").string() +
                              "' 2>'" + errors.string() + "'";
        RunResult result;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return result;
        char buffer[4096];
        // Output is read to its end before pclose, otherwise a game filling the pipe would block
        // and never exit.
        for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, read);
        int status = ::pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errors);
        std::stringstream text;
        text << in.rdbuf();
        result.err = text.str();
        return result;
    }

    fs::path folder;
};

TEST_F(GameExecutableTest, AHeadlessRunEndsWithASummaryLine) {
    RunResult run = Run("--headless --scene Launch --frames 120");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    size_t at = run.out.find("summary {");
    ASSERT_NE(at, std::string::npos) << run.out;
    // Skips the 8 characters of "summary " and stops before the newline: found at 100 with the
    // newline at 150, it takes 42 characters from 108.
    std::string line = run.out.substr(at + 8, run.out.find('\n', at) - at - 8);
    nlohmann::json summary = nlohmann::json::parse(line);
    EXPECT_EQ(summary["frames"], 120);
}

TEST_F(GameExecutableTest, AFaultyScenePreventsTheRunAndIsReportedWithItsPlace) {
    const std::string assets = SIEGEBALL_TEST_FIXTURES "/badscene";
    RunResult run = Run("--headless --frames 5 --assets '" + assets + "'");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_THAT(run.err, HasSubstr(assets + "/scenes/Launch.scene.json: objects[1].transform.position[1]: expected a number"));
    EXPECT_THAT(run.out, ::testing::Not(HasSubstr("summary")));
}

}  // namespace
