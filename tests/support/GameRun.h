#pragma once
// Runs the game's own executable headless, as a player's machine would, for scenario tests.
#include <nlohmann/json.hpp>

#include <string>

namespace testing_support {

/// Runs `siegeball --headless` with `arguments` (and a data folder of its own, removed
/// afterwards) and returns the JSON of its "summary" line, or null when it printed none.
nlohmann::json RunGameSummary(const std::string& arguments);

}  // namespace testing_support
