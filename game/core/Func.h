#pragma once
// Typed event-bus listeners. Func<R, Args...> is a listener of signature R(Args...); Callback<Args...>
// is the one that returns nothing. Build them from
//   - an object and one of its member functions: Callback<bool>(this, &BallLostTrigger::OnBallThrow);
//   - a free function: Callback<>(&OnAnyEvent);
//   - an owner, a key and any callable: Callback<int>(this, 1, [this](int level) { ... });
//     the pair (owner, key) is its identity, so the callable itself need not be comparable.
// Member functions must have exactly the listener's parameter types; a member function of a base
// class may be bound to a derived object and is then bound to (and identified by) its base part.
#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "game/core/Listener.h"

namespace game {

class MessengerInternal;

template <typename R, typename... Args>
class Func : public Listener {
public:
    using Type = R(Args...);

    template <typename Object, typename Class>
        requires std::derived_from<Object, Class>
    Func(Object* object, R (Class::*method)(Args...))
        : Listener(static_cast<Class*>(object), method, &CallMember<Class, decltype(method)>) {}

    template <typename Object, typename Class>
        requires std::derived_from<Object, Class>
    Func(const Object* object, R (Class::*method)(Args...) const)
        : Listener(const_cast<Class*>(static_cast<const Class*>(object)), method,
                   &CallMember<const Class, decltype(method)>) {}

    explicit Func(R (*function)(Args...)) : Listener(nullptr, function, &CallFunction) {}

    template <typename Callable>
        requires std::is_invocable_r_v<R, Callable&, Args...>
    Func(const void* owner, std::size_t key, Callable callable)
        : Listener(const_cast<void*>(owner), IdentityKey{key}, &CallStateful<Callable>,
                   std::make_shared<Callable>(std::move(callable))) {}

    R operator()(Args... args) const { return Invoke<R, Args...>(std::forward<Args>(args)...); }

private:
    friend class MessengerInternal;

    // Retypes a listener whose signature the bus has checked to be R(Args...).
    explicit Func(const Listener& listener) : Listener(listener) {}

    template <typename Class, typename Method>
    static R CallMember(const Listener& self, Args... args) {
        Class* object = static_cast<Class*>(self.Object());
        return (object->*self.GetOperation<Method>())(std::forward<Args>(args)...);
    }
    static R CallFunction(const Listener& self, Args... args) {
        return self.GetOperation<R (*)(Args...)>()(std::forward<Args>(args)...);
    }
    template <typename Callable>
    static R CallStateful(const Listener& self, Args... args) {
        return static_cast<R>((*static_cast<Callable*>(self.State()))(std::forward<Args>(args)...));
    }
};

template <typename... Args>
using Callback = Func<void, Args...>;

}  // namespace game
