#pragma once
// What happened during a run, printed at its end as one line "summary {json}" for scripts and
// tests: counters that components add to, and values they set. The JSON library stays out of
// this header (the engine's, included everywhere): values are set as numbers or text.
#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class RunSummary {
public:
    RunSummary();
    ~RunSummary();
    RunSummary(const RunSummary&) = delete;
    RunSummary& operator=(const RunSummary&) = delete;

    void Add(std::string_view key, long amount = 1);
    template <std::integral T> void Set(std::string_view key, T value) { SetInteger(key, static_cast<long long>(value)); }
    template <std::floating_point T> void Set(std::string_view key, T value) { SetReal(key, static_cast<double>(value)); }
    void Set(std::string_view key, std::string_view text);
    void Set(std::string_view key, const char* text) { Set(key, std::string_view(text)); }
    long Count(std::string_view key) const;
    bool Has(std::string_view key) const;
    /// The key's text, or "" when it holds none.
    std::string Text(std::string_view key) const;
    /// Every value (include <nlohmann/json.hpp> to read them).
    const nlohmann::json& Values() const { return *_values; }
    std::string Line() const;

private:
    void SetInteger(std::string_view key, long long value);
    void SetReal(std::string_view key, double value);

    std::unique_ptr<nlohmann::json> _values;
};

}  // namespace engine
