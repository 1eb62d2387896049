/*
 * Scans JSON text by position, without building a tree, to find the characters a value takes up.
 * Find goes down one path step at a time, with Member or Item moving from a container's opening
 * bracket to the wanted value, and SkipValue passing over the ones before it. Positions handed
 * between these methods stand on a token, so each move past one is followed by SkipSpace, which
 * also passes comments.
 */
#include "app/author/JsonSpanFinder.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace author {

char JsonSpanFinder::At(size_t at) const {
    if (at >= _text.size()) throw std::logic_error("unexpected end of the JSON text");
    return _text[at];
}

size_t JsonSpanFinder::SkipSpace(size_t at) const {
    while (at < _text.size()) {
        char c = _text[at];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++at;
        } else if (_text.substr(at, 2) == "//") {
            size_t end = _text.find('\n', at);
            at = end == std::string_view::npos ? _text.size() : end + 1;
        } else if (_text.substr(at, 2) == "/*") {
            size_t end = _text.find("*/", at + 2);
            at = end == std::string_view::npos ? _text.size() : end + 2;
        } else {
            break;
        }
    }
    return at;
}

// Starts on the opening quote and returns the position after the closing one. A backslash takes
// the next character with it, so an escaped quote does not end the string.
size_t JsonSpanFinder::SkipString(size_t at) const {
    for (++at; At(at) != '"'; ++at)
        if (_text[at] == '\\') ++at;
    return at + 1;
}

size_t JsonSpanFinder::SkipValue(size_t at) const {
    char c = At(at);
    if (c == '"') return SkipString(at);
    if (c != '{' && c != '[') {
        while (at < _text.size() && std::string_view(",]} \t\r\n/").find(_text[at]) == std::string_view::npos) ++at;
        return at;
    }
    // The text is valid, so counting brackets of both kinds finds the matching one.
    int depth = 0;
    // Strings and comments are passed over whole, since brackets inside them must not change the
    // depth.
    do {
        at = SkipSpace(at);
        c = At(at);
        if (c == '"') {
            at = SkipString(at);
            continue;
        }
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') --depth;
        ++at;
    } while (depth > 0);
    return at;
}

size_t JsonSpanFinder::Member(size_t at, const std::string& key) const {
    if (At(at) != '{') throw std::logic_error("expected an object in the JSON text");
    at = SkipSpace(at + 1);
    while (At(at) != '}') {
        size_t keyEnd = SkipString(at);
        // The key is parsed, not compared as written, so that one spelled with escapes still
        // matches.
        std::string name = nlohmann::json::parse(_text.substr(at, keyEnd - at)).get<std::string>();
        at = SkipSpace(keyEnd);
        at = SkipSpace(at + 1);  // the colon
        if (name == key) return at;
        at = SkipSpace(SkipValue(at));
        if (At(at) == ',') at = SkipSpace(at + 1);
    }
    throw std::logic_error("no key '" + key + "' in the JSON text");
}

size_t JsonSpanFinder::Item(size_t at, size_t index) const {
    if (At(at) != '[') throw std::logic_error("expected an array in the JSON text");
    at = SkipSpace(at + 1);
    for (size_t i = 0; At(at) != ']'; ++i) {
        if (i == index) return at;
        at = SkipSpace(SkipValue(at));
        if (At(at) == ',') at = SkipSpace(at + 1);
    }
    throw std::logic_error("no item " + std::to_string(index) + " in the JSON text");
}

JsonSpanFinder::Span JsonSpanFinder::Find(const JsonPath& path) const {
    size_t at = SkipSpace(0);
    for (const JsonPath::Step& step : path.Steps()) {
        if (const auto* key = std::get_if<std::string>(&step)) at = Member(at, *key);
        else at = Item(at, std::get<size_t>(step));
    }
    return {at, SkipValue(at)};
}

}  // namespace author
