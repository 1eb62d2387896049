#pragma once
// Runs the game's own executable headless, as a player's machine would, for scenario tests.
#include <nlohmann/json.hpp>

#include <string>

namespace testing_support {

struct GameRunResult {
    int exitCode = -1;
    /// The JSON of the "summary" line, or null when it printed none.
    nlohmann::json summary;
    /// Everything it printed on standard output.
    std::string output;
    std::string errorOutput;
};

/// Runs `siegeball --headless` with `arguments` (and a data folder of its own, removed
/// afterwards) and returns how it ended.
GameRunResult RunGame(const std::string& arguments);

/// RunGame's summary alone.
nlohmann::json RunGameSummary(const std::string& arguments);

/// A count of the summary; 0 when it has none.
inline long SummaryCount(const nlohmann::json& summary, const char* key) { return summary.value(key, 0L); }

}  // namespace testing_support
