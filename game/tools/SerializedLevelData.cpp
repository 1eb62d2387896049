/*
 * Converts level records between JSON text and point lists. Read loads the file and hands its text
 * to Parse, which checks the structure strictly and lets ReadPoints convert both lists; Save
 * writes the text that ToJson builds. Bad input is reported by throwing an AssetError with the
 * file and the place in the JSON, while a failed write is reported by returning false.
 */
#include "game/tools/SerializedLevelData.h"

#include "engine/assets/AssetFile.h"
#include "engine/log/Log.h"
#include "engine/reflect/AssetError.h"
#include "engine/reflect/JsonReader.h"
#include "game/tools/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <iterator>

namespace game {

namespace {

namespace fs = std::filesystem;
using engine::AssetError;
using nlohmann::json;

const char* Described(const json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "an object";
        case json::value_t::array: return "an array";
        case json::value_t::string: return "a string";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::discarded: return "nothing";
        // Signed, unsigned and floating-point numbers are separate types in nlohmann json, and all
        // three end up here.
        default: return "a number";
    }
}

// Points are objects of exactly "x", "y" and "z", each a number.
std::vector<engine::Vector3> ReadPoints(const json& list, const std::string& file, const std::string& path) {
    if (!list.is_array()) throw AssetError(file, path, std::string("expected a list of points, got ") + Described(list));
    std::vector<engine::Vector3> points;
    points.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const json& point = list[i];
        // Gives errors an exact place: a bad y in the fourth position is reported at
        // BallPositions[3].y.
        std::string at = path + "[" + std::to_string(i) + "]";
        if (!point.is_object())
            throw AssetError(file, at, std::string("expected a point {\"x\", \"y\", \"z\"}, got ") + Described(point));
        for (const auto& [key, value] : point.items())
            if (key != "x" && key != "y" && key != "z") throw AssetError(file, at + "." + key, "unknown key (a point has x, y and z)");
        float xyz[3];
        const char* names[3] = {"x", "y", "z"};
        for (int axis = 0; axis < 3; ++axis) {
            auto found = point.find(names[axis]);
            if (found == point.end()) throw AssetError(file, at, std::string("the point has no \"") + names[axis] + "\"");
            if (!found->is_number())
                throw AssetError(file, at + "." + names[axis], std::string("expected a number, got ") + Described(*found));
            double value = found->get<double>();
            // The check follows the narrowing because 1e39 is a finite double but becomes infinity
            // as a float.
            if (!std::isfinite(static_cast<float>(value)))
                throw AssetError(file, at + "." + names[axis], "the number is beyond a float's range");
            xyz[axis] = static_cast<float>(value);
        }
        points.push_back({xyz[0], xyz[1], xyz[2]});
    }
    return points;
}

void AppendPoints(std::string& out, const std::vector<engine::Vector3>& points) {
    out += '[';
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) out += ',';
        // Doubled braces are fmt's escape for literal ones. A non-finite value would be written as
        // nan or inf, which Parse cannot read back, so callers must keep such points out.
        fmt::format_to(std::back_inserter(out), "{{\"x\":{},\"y\":{},\"z\":{}}}", points[i].x, points[i].y, points[i].z);
    }
    out += ']';
}

}  // namespace

SerializedLevelData SerializedLevelData::Parse(std::string_view text, const std::string& fileName) {
    json root;
    try {
        root = engine::JsonReader::Parse(text);
    } catch (const engine::JsonReadError& error) {
        // The reader knows only the position in the text, so the file name is added here.
        throw AssetError(fileName, error.JsonPath(), error.Message());
    }
    if (!root.is_object())
        throw AssetError(fileName, "", std::string("not a level record: expected an object, got ") + Described(root));
    // This loop refuses extra keys and the next one missing keys. Together they guarantee that the
    // lookups below find their entries; on a non-const object, operator[] would otherwise insert a
    // null.
    for (const auto& [key, value] : root.items())
        if (key != "LevelName" && key != "BallPositions" && key != "BallCollisions")
            throw AssetError(fileName, key, "unknown key (a level record has LevelName, BallPositions and BallCollisions)");
    for (const char* key : {"LevelName", "BallPositions", "BallCollisions"})
        if (!root.contains(key)) throw AssetError(fileName, "", std::string("not a level record: it has no \"") + key + "\"");
    SerializedLevelData data;
    const json& name = root["LevelName"];
    if (!name.is_string()) throw AssetError(fileName, "LevelName", std::string("expected a string, got ") + Described(name));
    data.LevelName = name.get<std::string>();
    data.BallPositions = ReadPoints(root["BallPositions"], fileName, "BallPositions");
    data.BallCollisions = ReadPoints(root["BallCollisions"], fileName, "BallCollisions");
    return data;
}

// Only loading sits inside the try block. Parse runs after it, so its errors keep their JSON path
// instead of being wrapped again with an empty one.
SerializedLevelData SerializedLevelData::Read(const fs::path& file) {
    std::string text;
    try {
        text = engine::AssetFile::Read(file, MaxFileBytes);
    } catch (const std::runtime_error& error) {
        throw AssetError(file.string(), "", error.what());
    }
    return Parse(text, file.string());
}

std::string SerializedLevelData::ToJson() const {
    std::string out;
    // An estimate to limit reallocation, not a limit: the punctuation of a point takes 17
    // characters with its comma, which leaves 23 for three numbers.
    out.reserve(64 + (BallPositions.size() + BallCollisions.size()) * 40);
    // The name goes through the JSON library so that quotes, backslashes and control characters
    // are escaped.
    out += "{\"LevelName\":" + json(LevelName).dump() + ",\"BallPositions\":";
    AppendPoints(out, BallPositions);
    out += ",\"BallCollisions\":";
    AppendPoints(out, BallCollisions);
    out += "}\n";
    return out;
}

bool SerializedLevelData::Save(const fs::path& file) const {
    if (AtomicFile::Write(file, ToJson())) return true;
    engine::LogError("The level record {} could not be written", file.string());
    return false;
}

}  // namespace game
