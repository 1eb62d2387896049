#include "tests/support/GameRun.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace testing_support {

nlohmann::json RunGameSummary(const std::string& arguments) {
    static int runs = 0;
    std::filesystem::path data = std::filesystem::temp_directory_path() /
                                 ("siegeball-run-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
    std::filesystem::remove_all(data);
    std::string command = std::string(SIEGEBALL_BINARY) + " --headless --data-dir " + data.string() + " " + arguments +
                          " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    nlohmann::json summary;
    std::array<char, 1 << 16> line{};
    while (pipe && std::fgets(line.data(), static_cast<int>(line.size()), pipe.get())) {
        std::string text(line.data());
        if (text.starts_with("summary ")) summary = nlohmann::json::parse(text.substr(8));
    }
    std::filesystem::remove_all(data);
    return summary;
}

}  // namespace testing_support
