#pragma once
// What happened during a run, printed at its end as one line "summary {json}" for scripts and
// tests: counters that components add to, and values they set.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

class RunSummary {
public:
    void Add(std::string_view key, long amount = 1);
    void Set(std::string_view key, nlohmann::json value);
    long Count(std::string_view key) const;
    const nlohmann::json& Values() const { return _values; }
    std::string Line() const { return "summary " + _values.dump(); }

private:
    nlohmann::json _values = nlohmann::json::object();
};

}  // namespace engine
