#include "engine/runtime/RunSummary.h"

#include <nlohmann/json.hpp>

namespace engine {

RunSummary::RunSummary() : _values(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

RunSummary::~RunSummary() = default;

void RunSummary::Add(std::string_view key, long amount) {
    // Found by the view itself: a counter added to during play allocates no key.
    auto it = _values->find(key);
    if (it == _values->end()) {
        (*_values)[std::string(key)] = amount;
        return;
    }
    *it = (it->is_number_integer() ? it->get<long>() : 0L) + amount;
}

void RunSummary::SetInteger(std::string_view key, long long value) { (*_values)[std::string(key)] = value; }

void RunSummary::SetReal(std::string_view key, double value) { (*_values)[std::string(key)] = value; }

void RunSummary::Set(std::string_view key, std::string_view text) {
    // A text set again (the outcome: "running", then "lost") is written over in place, so the
    // level's end allocates nothing.
    if (auto it = _values->find(key); it != _values->end() && it->is_string()) {
        it->get_ref<std::string&>().assign(text);
        return;
    }
    (*_values)[std::string(key)] = std::string(text);
}

long RunSummary::Count(std::string_view key) const {
    auto it = _values->find(key);
    return it != _values->end() && it->is_number_integer() ? it->get<long>() : 0;
}

bool RunSummary::Has(std::string_view key) const { return _values->find(key) != _values->end(); }

std::string RunSummary::Text(std::string_view key) const {
    auto it = _values->find(key);
    return it != _values->end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string RunSummary::Line() const { return "summary " + _values->dump(); }

}  // namespace engine
