#pragma once
// Typed fronts of the event bus: Messenger<> broadcasts no arguments, Messenger<T>, Messenger<T, U>
// and Messenger<T, U, V> broadcast one to three. Listeners are Callback<Args...> (no result) or
// Func<TReturn, Args...> (a result per listener, handed to the broadcaster's returnCall):
//
//   Messenger<bool>::AddListener(Message::OnBallThrow, Callback<bool>(this, &BallLostTrigger::OnBallThrow));
//   Messenger<bool>::Broadcast(Message::OnBallThrow, true);
//   Messenger<bool>::RemoveListener(Message::OnBallThrow, Callback<bool>(this, &BallLostTrigger::OnBallThrow));
//
// A result broadcast names its result type: Messenger<bool>::Broadcast<int>(name, true, returnCall).
#include <concepts>
#include <string_view>
#include <utility>

#include "game/core/Func.h"
#include "game/core/ListenerSignature.h"
#include "game/core/MessengerInternal.h"
#include "game/core/MessengerMode.h"

namespace game {

template <typename... Args>
class Messenger {
    static_assert(sizeof...(Args) <= 3, "events carry at most three arguments");

public:
    Messenger() = delete;

    static void AddListener(std::string_view eventType, const Callback<Args...>& handler) {
        MessengerInternal::AddListener(eventType, handler);
    }
    template <typename TReturn>
    static void AddListener(std::string_view eventType, const Func<TReturn, Args...>& handler) {
        MessengerInternal::AddListener(eventType, handler);
    }

    static void RemoveListener(std::string_view eventType, const Callback<Args...>& handler) {
        MessengerInternal::RemoveListener(eventType, handler);
    }
    template <typename TReturn>
    static void RemoveListener(std::string_view eventType, const Func<TReturn, Args...>& handler) {
        MessengerInternal::RemoveListener(eventType, handler);
    }

    static void Broadcast(std::string_view eventType, Args... args) {
        Broadcast(eventType, std::forward<Args>(args)..., MessengerInternal::DEFAULT_MODE);
    }
    static void Broadcast(std::string_view eventType, Args... args, MessengerMode mode) {
        MessengerInternal::Broadcast(eventType, mode, ListenerSignature::Of<void(Args...)>(),
                                     [&](const Listener& listener) { listener.Invoke<void, Args...>(args...); });
    }

    template <typename TReturn, std::invocable<TReturn> ReturnCall>
    static void Broadcast(std::string_view eventType, Args... args, ReturnCall&& returnCall) {
        Broadcast<TReturn>(eventType, std::forward<Args>(args)..., std::forward<ReturnCall>(returnCall),
                           MessengerInternal::DEFAULT_MODE);
    }
    template <typename TReturn, std::invocable<TReturn> ReturnCall>
    static void Broadcast(std::string_view eventType, Args... args, ReturnCall&& returnCall,
                          MessengerMode mode) {
        MessengerInternal::Broadcast(eventType, mode, ListenerSignature::Of<TReturn(Args...)>(),
                                     [&](const Listener& listener) {
                                         returnCall(listener.Invoke<TReturn, Args...>(args...));
                                     });
    }
};

}  // namespace game
