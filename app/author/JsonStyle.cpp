/*
 * Renders a value by first trying it on one line with Inline, and breaking it with Block only when
 * that is too wide. Block calls itself for each member or item, so an outer object can be spread
 * over lines while the small values in it stay whole.
 */
#include "app/author/JsonStyle.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace author {

std::string JsonStyle::Format(const nlohmann::ordered_json& value, size_t indent, size_t column) {
    return Block(value, indent, column);
}

std::string JsonStyle::Inline(const nlohmann::ordered_json& value) {
    if (value.is_object()) {
        if (value.empty()) return "{}";
        std::string text = "{ ";
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) text += ", ";
            first = false;
            // Dumping the key as a JSON string gives it its quotes and escapes.
            text += nlohmann::ordered_json(key).dump() + ": " + Inline(member);
        }
        return text + " }";
    }
    if (value.is_array()) {
        if (value.empty()) return "[]";
        // Numbers and names sit tight in their brackets, objects and lists get a space.
        bool plain = std::none_of(value.begin(), value.end(), [](const auto& item) { return item.is_structured(); });
        std::string text = plain ? "[" : "[ ";
        for (size_t i = 0; i < value.size(); ++i) text += (i ? ", " : "") + Inline(value[i]);
        return text + (plain ? "]" : " ]");
    }
    return value.dump();
}

std::string JsonStyle::Block(const nlohmann::ordered_json& value, size_t indent, size_t column) {
    // At column 100 a text of 9 characters still fits, as 100 + 9 + 1 is 110; one of 10 is broken.
    // Scalars and empty containers have nothing to break and stay whole at any width.
    std::string line = Inline(value);
    // One more column for the comma that may follow.
    if (!value.is_structured() || value.empty() || column + line.size() + 1 <= Width) return line;
    const std::string inner(indent + 2, ' ');
    std::string text;
    if (value.is_object()) {
        text = "{\n";
        size_t left = value.size();
        for (const auto& [key, member] : value.items()) {
            std::string name = nlohmann::ordered_json(key).dump() + ": ";
            // The member's value starts after its indentation and name: at indent 0, "a": takes 5
            // columns with its space, so the value starts at column 7.
            text += inner + name + Block(member, indent + 2, indent + 2 + name.size()) + (--left ? ",\n" : "\n");
        }
        return text + std::string(indent, ' ') + "}";
    }
    text = "[\n";
    for (size_t i = 0; i < value.size(); ++i)
        text += inner + Block(value[i], indent + 2, indent + 2) + (i + 1 < value.size() ? ",\n" : "\n");
    return text + std::string(indent, ' ') + "]";
}

}  // namespace author
