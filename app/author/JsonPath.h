#pragma once
// A place in a JSON document: the keys and indices from its root, written the way the loader's
// messages write them ("objects[1].children[0]").
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace author {

class JsonPath {
public:
    using Step = std::variant<std::string, size_t>;

    JsonPath Key(std::string key) const;
    JsonPath Index(size_t index) const;

    const std::vector<Step>& Steps() const { return _steps; }
    bool IsRoot() const { return _steps.empty(); }
    /// "objects[1].children[0]"; empty for the root.
    std::string ToString() const;

    /// The value at this place (which must exist).
    const nlohmann::ordered_json& In(const nlohmann::ordered_json& document) const;

private:
    std::vector<Step> _steps;
};

}  // namespace author
