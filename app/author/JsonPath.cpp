/*
 * Builds paths by copying: Key and Index return a longer path and leave their own as it was, so
 * one parent path can serve a loop over its children. ToString and In then walk the steps from the
 * root.
 */
#include "app/author/JsonPath.h"

#include <nlohmann/json.hpp>

namespace author {

JsonPath JsonPath::Key(std::string key) const {
    JsonPath path = *this;
    path._steps.emplace_back(std::move(key));
    return path;
}

JsonPath JsonPath::Index(size_t index) const {
    JsonPath path = *this;
    path._steps.emplace_back(index);
    return path;
}

std::string JsonPath::ToString() const {
    std::string text;
    for (const Step& step : _steps) {
        if (const auto* key = std::get_if<std::string>(&step)) {
            if (!text.empty()) text += '.';
            text += *key;
        } else {
            text += '[' + std::to_string(std::get<size_t>(step)) + ']';
        }
    }
    return text;
}

// The result is a reference into the document, which must outlive it; a missing key or index
// throws from at().
const nlohmann::ordered_json& JsonPath::In(const nlohmann::ordered_json& document) const {
    const nlohmann::ordered_json* at = &document;
    for (const Step& step : _steps) {
        if (const auto* key = std::get_if<std::string>(&step)) at = &at->at(*key);
        else at = &at->at(std::get<size_t>(step));
    }
    return *at;
}

}  // namespace author
