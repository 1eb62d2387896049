#pragma once
// One recorded level, as the heatmap generator reads it and the play recorder writes it: the
// level's name, the sampled positions of the balls in play and the points where they struck
// something. On disk one JSON object:
//   {"LevelName": "Level_01", "BallPositions": [{"x": 1, "y": 0.5, "z": 3}, …], "BallCollisions": […]}
#include "engine/math/Vector3.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct SerializedLevelData {
    /// Record files are refused beyond this size before they are parsed.
    static constexpr std::uintmax_t MaxFileBytes = 256u << 20;

    std::string LevelName;
    std::vector<engine::Vector3> BallPositions;
    std::vector<engine::Vector3> BallCollisions;

    /// Reads a record file (a regular file within MaxFileBytes). Throws engine::AssetError naming
    /// the file and the JSON path when it is missing, not JSON, not an object with exactly the
    /// three keys, or holds a point that is not {"x", "y", "z"} with numbers.
    static SerializedLevelData Read(const std::filesystem::path& file);
    /// The same for a record's text; `fileName` names it in errors.
    static SerializedLevelData Parse(std::string_view text, const std::string& fileName);

    /// The record as one line of JSON, numbers in their shortest exact form.
    std::string ToJson() const;
    /// Replaces `file` atomically (a temporary file of this process, flushed, renamed over it),
    /// so an interrupted save leaves the previous file. False, with the reason logged, on failure.
    bool Save(const std::filesystem::path& file) const;
};

}  // namespace game
