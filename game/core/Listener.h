#pragma once
// The type-erased core of every event-bus listener: what it is bound to, which operation it calls,
// and how to call it. The bus stores listeners of every signature in one list type; Func<R, Args...>
// adds the typed constructors and call operator on top and holds no data of its own.
//
// Identity is the pair (bound object, operation): two listeners built separately from the same
// object and the same member function (or the same free function, or the same owner and key for a
// stateful function) compare equal, which is how an unsubscribe finds the matching subscribe.
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "game/core/ListenerSignature.h"

namespace game {

template <typename R, typename... Args>
class Func;

class Listener {
public:
    bool operator==(const Listener& other) const;

    const ListenerSignature& Signature() const { return *_signature; }

    /// Calls the listener; R and Args must be the listener's own signature.
    template <typename R, typename... Args>
    R Invoke(Args... args) const {
        return reinterpret_cast<Invoker<R, Args...>>(_invoker)(*this, std::forward<Args>(args)...);
    }

protected:
    template <typename R, typename... Args>
    using Invoker = R (*)(const Listener&, Args...);

    /// `operation` is a member-function pointer, a function pointer or an identity key; only its
    /// bytes are kept, and they are only ever read back as the type they were written as.
    template <typename Operation, typename R, typename... Args>
    Listener(void* object, Operation operation, Invoker<R, Args...> invoker,
             std::shared_ptr<void> state = nullptr)
        : _object(object),
          _operationType(&typeid(Operation)),
          _sameOperation(&SameOperation<Operation>),
          _invoker(reinterpret_cast<ErasedInvoker>(invoker)),
          _state(std::move(state)),
          _signature(&ListenerSignature::Of<R(Args...)>()) {
        static_assert(sizeof(Operation) <= sizeof(OperationBytes));
        static_assert(std::is_trivially_copyable_v<Operation>);
        std::memcpy(_operation.bytes, &operation, sizeof(Operation));
    }

    /// The operation of a stateful listener: the identity its owner gave it.
    struct IdentityKey {
        std::size_t value;
        bool operator==(const IdentityKey&) const = default;
    };

private:
    template <typename R, typename... Args>
    friend class Func;

    template <typename Operation>
    Operation GetOperation() const {
        return Unpack<Operation>(_operation);
    }
    void* Object() const { return _object; }
    void* State() const { return _state.get(); }

    // Wide enough for a member-function pointer of any class (two words in the Itanium ABI).
    struct OperationBytes {
        alignas(void*) unsigned char bytes[2 * sizeof(void*)];
    };
    // The one function-pointer type every other converts to and back from without a warning.
    using ErasedInvoker = void (*)();

    template <typename Operation>
    static Operation Unpack(const OperationBytes& stored) {
        Operation operation;
        std::memcpy(&operation, stored.bytes, sizeof(Operation));
        return operation;
    }
    template <typename Operation>
    static bool SameOperation(const OperationBytes& a, const OperationBytes& b) {
        return Unpack<Operation>(a) == Unpack<Operation>(b);
    }

    void* _object;
    OperationBytes _operation{};
    const std::type_info* _operationType;
    bool (*_sameOperation)(const OperationBytes&, const OperationBytes&);
    ErasedInvoker _invoker;
    std::shared_ptr<void> _state;  // the callable of a stateful listener, shared by its copies
    const ListenerSignature* _signature;
};

}  // namespace game
