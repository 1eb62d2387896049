#pragma once
// The one parser of the engine's JSON files (assets, settings). Beyond the syntax it refuses
// a key repeated in one object (the last would silently win), nesting deeper than MaxDepth
// (checked while parsing, so no reader recurses without bound) and numbers beyond a double.
// Comments are allowed.
#include "engine/reflect/JsonReadError.h"

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace engine {

class JsonReader {
public:
    /// Objects and arrays nested deeper than this are refused.
    static constexpr int MaxDepth = 256;

    /// Throws JsonReadError naming the JSON path (or line and column) of the first fault.
    static nlohmann::json Parse(std::string_view text);
};

}  // namespace engine
