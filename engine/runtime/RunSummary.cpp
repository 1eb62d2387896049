#include "engine/runtime/RunSummary.h"

namespace engine {

void RunSummary::Add(std::string_view key, long amount) {
    nlohmann::json& value = _values[std::string(key)];
    value = (value.is_number_integer() ? value.get<long>() : 0L) + amount;
}

void RunSummary::Set(std::string_view key, nlohmann::json value) { _values[std::string(key)] = std::move(value); }

long RunSummary::Count(std::string_view key) const {
    auto it = _values.find(std::string(key));
    return it != _values.end() && it->is_number_integer() ? it->get<long>() : 0;
}

}  // namespace engine
