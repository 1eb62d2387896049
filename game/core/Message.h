#pragma once
// Names of the events on the event bus; each value is the constant's own name.
#include <string_view>

namespace game {

struct Message {
    Message() = delete;

    static constexpr std::string_view PreGameStateChange = "PreGameStateChange";
    static constexpr std::string_view PostGameStateChange = "PostGameStateChange";
    static constexpr std::string_view OnBallLost = "OnBallLost";
    static constexpr std::string_view OnEnemyDie = "OnEnemyDie";
    /// A soldier walked into the base (no arguments); its death is reported as OnEnemyDie too.
    static constexpr std::string_view OnEnemyReachedBase = "OnEnemyReachedBase";
    static constexpr std::string_view OnBallThrow = "OnBallThrow";
    static constexpr std::string_view OnBallThrowed = "OnBallThrowed";
    static constexpr std::string_view OnFlipperUsed = "OnFlipperUsed";
    static constexpr std::string_view LoadLevelFromLaunchingApp = "LoadLevelFromLaunchingApp";
};

}  // namespace game
