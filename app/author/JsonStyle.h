#pragma once
// Writes JSON the way the game's asset files are written by hand: a value stays on one line
// while it fits ({ "type": "Bumper", "Force": 12 }, [0, 1.5, 3]), otherwise its members or
// items go one to a line, indented by two spaces.
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>

namespace author {

class JsonStyle {
public:
    /// Lines are kept to this many columns where a value can be broken.
    static constexpr size_t Width = 110;

    /// The text of `value` starting at `column` of a line whose own indentation is `indent`:
    /// the caller has written what comes before it, and the lines after the first are indented
    /// by `indent` spaces and more.
    static std::string Format(const nlohmann::ordered_json& value, size_t indent, size_t column);

private:
    static std::string Inline(const nlohmann::ordered_json& value);
    static std::string Block(const nlohmann::ordered_json& value, size_t indent, size_t column);
};

}  // namespace author
