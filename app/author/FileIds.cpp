/*
 * Gathers the ids used in a file and hands out ones that are still free. A prefab is walked from
 * its single root, a scene from each entry of its objects array. Claim records what it gives out,
 * so two claims for the same id differ.
 */
#include "app/author/FileIds.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace author {

FileIds::FileIds(const nlohmann::ordered_json& document, bool prefabFile, const JsonPath& leftOut) {
    if (prefabFile) {
        Collect(document, JsonPath(), &leftOut);
        return;
    }
    const JsonPath objects = JsonPath().Key("objects");
    for (size_t i = 0; i < document.at("objects").size(); ++i) Collect(document["objects"][i], objects.Index(i), &leftOut);
}

void FileIds::Collect(const nlohmann::ordered_json& entry, const JsonPath& path, const JsonPath* leftOut) {
    // Returning here skips the children as well, so the ids of the whole entry about to be
    // rewritten are free to be used again.
    if (leftOut && path.Steps() == leftOut->Steps()) return;
    if (entry.contains("id") && entry["id"].is_string()) _taken.insert(entry["id"].get<std::string>());
    if (!entry.contains("children")) return;
    for (size_t i = 0; i < entry["children"].size(); ++i) Collect(entry["children"][i], path.Key("children").Index(i), leftOut);
}

void FileIds::TakeAll(const nlohmann::ordered_json& entry) { Collect(entry, JsonPath(), nullptr); }

std::string FileIds::Claim(const std::string& wanted) {
    std::string id = wanted;
    // If "tower" and "tower-2" are taken, n reaches 3 and the result is "tower-3".
    for (int n = 2; _taken.count(id); ++n) id = wanted + "-" + std::to_string(n);
    _taken.insert(id);
    return id;
}

std::string FileIds::FromName(std::string_view name) {
    std::string id;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        // A run of other characters becomes one dash, with none at either end: "Post (2)" gives
        // "post-2". A name without any letter or digit ends up as "object".
        if (std::isalnum(u)) id += static_cast<char>(std::tolower(u));
        else if (!id.empty() && id.back() != '-') id += '-';
    }
    while (!id.empty() && id.back() == '-') id.pop_back();
    return id.empty() ? "object" : id;
}

}  // namespace author
