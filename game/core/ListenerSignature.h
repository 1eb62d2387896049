#pragma once
// A listener's signature is its exact C++ function type, e.g. void(bool) for a callback taking a
// bool and int(bool) for a function of a bool returning an int. All listeners of one event share it.
#include <string>
#include <typeindex>

#include "game/core/TypeName.h"

namespace game {

struct ListenerSignature {
    std::type_index type;
    std::string name;  // printable, for the exception texts

    bool operator==(const ListenerSignature& other) const {
        return this == &other || type == other.type;
    }

    /// The one signature object of function type F (built on first use).
    template <typename F>
    static const ListenerSignature& Of() {
        static const ListenerSignature signature{typeid(F), TypeName<F>::Get()};
        return signature;
    }
};

}  // namespace game
