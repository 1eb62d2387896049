#include "engine/runtime/RunSummary.h"

namespace engine {

void RunSummary::Add(std::string_view key, long amount) {
    // Found by the view itself: a counter added to during play allocates no key.
    auto it = _values.find(key);
    if (it == _values.end()) {
        _values[std::string(key)] = amount;
        return;
    }
    *it = (it->is_number_integer() ? it->get<long>() : 0L) + amount;
}

void RunSummary::Set(std::string_view key, nlohmann::json value) { _values[std::string(key)] = std::move(value); }

long RunSummary::Count(std::string_view key) const {
    auto it = _values.find(key);
    return it != _values.end() && it->is_number_integer() ? it->get<long>() : 0;
}

}  // namespace engine
