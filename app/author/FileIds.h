#pragma once
// The ids of a file's objects, for giving new objects ids no other object of the file has.
#include "app/author/JsonPath.h"

#include <nlohmann/json_fwd.hpp>

#include <set>
#include <string>
#include <string_view>

namespace author {

class FileIds {
public:
    /// Every id written on an object entry of the file, except those at and below `leftOut`
    /// (the entry about to be rewritten).
    FileIds(const nlohmann::ordered_json& document, bool prefabFile, const JsonPath& leftOut);

    /// Counts the ids of an entry and its children as taken.
    void TakeAll(const nlohmann::ordered_json& entry);
    /// `wanted`, or `wanted-2`, `wanted-3`… if it is taken; the result is taken from now on.
    std::string Claim(const std::string& wanted);

    /// An id made from an object's name: "Left Post" gives "left-post".
    static std::string FromName(std::string_view name);

private:
    void Collect(const nlohmann::ordered_json& entry, const JsonPath& path, const JsonPath* leftOut);

    std::set<std::string, std::less<>> _taken;
};

}  // namespace author
