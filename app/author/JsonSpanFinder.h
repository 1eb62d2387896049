#pragma once
// Finds where a value is written in the text of a JSON file (comments allowed), so that one
// value can be replaced and every other byte of the file kept: its layout, its comments.
#include "app/author/JsonPath.h"

#include <cstddef>
#include <string_view>

namespace author {

class JsonSpanFinder {
public:
    struct Span {
        size_t begin;  // the value's first character
        size_t end;    // one past its last
    };

    /// `text` must be JSON the parser has accepted; it is not copied.
    explicit JsonSpanFinder(std::string_view text) : _text(text) {}

    /// The span of the value at `path`; throws std::logic_error when there is none.
    Span Find(const JsonPath& path) const;

private:
    size_t SkipSpace(size_t at) const;
    size_t SkipString(size_t at) const;
    size_t SkipValue(size_t at) const;
    size_t Member(size_t at, const std::string& key) const;
    size_t Item(size_t at, size_t index) const;
    char At(size_t at) const;

    std::string_view _text;
};

}  // namespace author
