/*
 * Starts the game binary through a shell, collects what it prints, and picks the JSON out of its
 * summary line. Standard output arrives through a pipe while standard error goes to a file in the
 * run's temporary folder, which keeps the two apart.
 */
#include "tests/support/GameRun.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

GameRunResult RunGame(const std::string& arguments) {
    static std::atomic<int> runs = 0;  // runs may be made from several threads at once
    std::filesystem::path data = std::filesystem::temp_directory_path() /
                                 ("siegeball-run-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::filesystem::path errors = data / "stderr.txt";
    std::string command = std::string(SIEGEBALL_BINARY) + " --headless --data-dir " + (data / "data").string() + " " +
                          arguments + " 2>" + errors.string();
    GameRunResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 1 << 16> line{};
    while (pipe && std::fgets(line.data(), static_cast<int>(line.size()), pipe)) {
        std::string text(line.data());
        result.output += text;
        // The prefix "summary " is eight characters long, so the JSON starts at index 8; if
        // several such lines are printed, the last one wins.
        if (text.starts_with("summary ")) result.summary = nlohmann::json::parse(text.substr(8));
    }
    if (pipe) {
        // pclose waits for the command to end, so the error file is complete when it is read
        // below. A status without a normal exit gives -1.
        int status = ::pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::ifstream in(errors);
    result.errorOutput.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(data);
    return result;
}

nlohmann::json RunGameSummary(const std::string& arguments) { return RunGame(arguments).summary; }

}  // namespace testing_support
