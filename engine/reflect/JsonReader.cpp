#include "engine/reflect/JsonReader.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

using Json = nlohmann::json;

/// One open object or array of the parse, for the JSON path and the keys seen so far.
struct Frame {
    bool array = false;
    size_t index = 0;        // arrays: the element being read
    std::string key;         // objects: the key being read
    std::set<std::string> keys;
};

std::string PathOf(const std::vector<Frame>& frames) {
    std::string path;
    for (const Frame& frame : frames) {
        if (frame.array) path += "[" + std::to_string(frame.index) + "]";
        else if (!frame.key.empty() || !frame.keys.empty()) path += (path.empty() ? "" : ".") + frame.key;
    }
    return path;
}

/// "line 3, column 7" from a byte offset (nlohmann counts the byte after the fault).
std::string PlaceOf(std::string_view text, size_t byte) {
    size_t end = byte > text.size() ? text.size() : byte;
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < end; ++i) {
        if (text[i] == '\n') ++line, column = 1;
        else ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

/// The library's reason without its "[json.exception...] parse error at line…:" prefix.
std::string ReasonOf(const std::string& what) {
    size_t at = what.find(": ");
    return at == std::string::npos ? what : what.substr(at + 2);
}

}  // namespace

nlohmann::json JsonReader::Parse(std::string_view text) {
    std::vector<Frame> frames;
    // The element just finished, in an array, moves its index on.
    auto finished = [&frames] {
        if (!frames.empty() && frames.back().array) ++frames.back().index;
    };
    Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start:
            if (frames.size() >= static_cast<size_t>(MaxDepth))
                throw JsonReadError(JsonReadError::Kind::TooDeep, PathOf(frames),
                                    "nested deeper than " + std::to_string(MaxDepth) + " levels");
            frames.push_back({event == Json::parse_event_t::array_start, 0, {}, {}});
            break;
        case Json::parse_event_t::key: {
            Frame& frame = frames.back();
            frame.key = parsed.get<std::string>();
            if (!frame.keys.insert(frame.key).second)
                throw JsonReadError(JsonReadError::Kind::DuplicateKey, PathOf(frames),
                                    "duplicate key '" + frame.key + "'");
            break;
        }
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
            frames.pop_back();
            finished();
            break;
        case Json::parse_event_t::value: finished(); break;
        }
        return true;
    };
    try {
        return Json::parse(text, watch, true, true);
    } catch (const Json::parse_error& error) {
        throw JsonReadError(JsonReadError::Kind::Syntax, "",
                            "invalid JSON at " + PlaceOf(text, error.byte) + ": " + ReasonOf(error.what()));
    } catch (const Json::out_of_range& error) {
        // The parser's only range error: a number beyond a double, in the value being read.
        std::string what = error.what();
        size_t quote = what.find('\'');
        std::string number = quote == std::string::npos ? "" : " " + what.substr(quote);
        throw JsonReadError(JsonReadError::Kind::NumberOutOfRange, PathOf(frames),
                            "the number" + number + " is out of range");
    }
}

}  // namespace engine
