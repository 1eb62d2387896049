/*
 * Turns a failed check on a JSON value into an AssetError that names the file and the place. The
 * place is joined from the segments that open Scope objects have pushed, so Fail has to run while
 * the scopes of the faulty value are still alive.
 */
#include "engine/reflect/LoadContext.h"

namespace engine {

// Key segments start with a dot and index segments do not: ".objects", "[0]" and ".name" join to
// ".objects[0].name", and the first dot is dropped. With no scope open the path is empty.
std::string LoadContext::Path() const {
    std::string path;
    for (const std::string& segment : _path) path += segment;
    if (!path.empty() && path[0] == '.') path.erase(0, 1);
    return path;
}

void LoadContext::Fail(const std::string& message) const { throw AssetError(_file, Path(), message); }

void LoadContext::Expect(const Json& value, Json::value_t type, std::string_view expected) const {
    bool matches = value.type() == type;
    // Integers are numbers too, and unsigned integers are integers.
    if (type == Json::value_t::number_float) matches = value.is_number();
    if (type == Json::value_t::number_integer) matches = value.is_number_integer();
    if (!matches) FailType(value, expected);
}

void LoadContext::FailType(const Json& value, std::string_view expected) const {
    Fail("expected " + std::string(expected) + ", got " + std::string(JsonTypeName(value)));
}

std::string_view JsonTypeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

}  // namespace engine
