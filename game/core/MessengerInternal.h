#pragma once
// The event bus's one process-wide table: event name -> the ordered listeners of that event.
// The table lives from its first use to the end of the process and is never cleared; it holds an
// entry exactly while the entry's list is non-empty. All listeners of an event share one signature
// (see ListenerSignature) and a broadcast must use that same signature. Main thread only.
//
// A broadcast calls a snapshot of the list taken when it starts: listeners may subscribe,
// unsubscribe and broadcast (also the same event) while being called. The snapshot is shared, not
// copied: a broadcast holds a reference to the event's current list, and a change made while any
// broadcast holds it writes a fresh copy into the table. So a broadcast costs one lookup plus one
// call per listener and allocates nothing; only a change made during a broadcast copies the list.
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/core/Listener.h"
#include "game/core/ListenerSignature.h"
#include "game/core/MessengerMode.h"

namespace game {

class MessengerInternal {
public:
    /// Raised by subscribe and unsubscribe.
    class ListenerException : public std::exception {
    public:
        explicit ListenerException(std::string message) : _message(std::move(message)) {}
        const char* what() const noexcept override { return _message.c_str(); }

    private:
        std::string _message;
    };

    /// Raised by broadcast.
    class BroadcastException : public std::exception {
    public:
        explicit BroadcastException(std::string message) : _message(std::move(message)) {}
        const char* what() const noexcept override { return _message.c_str(); }

    private:
        std::string _message;
    };

    /// The mode of every broadcast that names none; the game never changes it.
    static constexpr MessengerMode DEFAULT_MODE = MessengerMode::DONT_REQUIRE_LISTENER;

    MessengerInternal() = delete;

    /// Appends `callback` to the event's list (a second registration if it is already there).
    static void AddListener(std::string_view eventType, const Listener& callback);
    /// Removes the most recent registration equal to `handler`; none equal changes nothing.
    static void RemoveListener(std::string_view eventType, const Listener& handler);

    /// A copy of the event's listeners typed as T (a Func), in subscription order; empty when the
    /// event has no entry. Raises the signature-mismatch BroadcastException when T differs.
    template <typename T>
    static std::vector<T> GetInvocationList(std::string_view eventType) {
        std::vector<T> list;
        if (const ListenerList* listeners = Find(eventType)) {
            CheckBroadcastSignature(eventType, **listeners, ListenerSignature::Of<typename T::Type>());
            list.reserve((*listeners)->size());
            for (const Listener& listener : **listeners) list.push_back(T(listener));
        }
        return list;
    }

    /// Calls `invoke(listener)` for each listener of the event, which must have `signature`.
    template <typename Invoke>
    static void Broadcast(std::string_view eventType, MessengerMode mode,
                          const ListenerSignature& signature, Invoke&& invoke) {
        const ListenerList* current = OnBroadcasting(eventType, mode);
        if (current == nullptr) return;
        CheckBroadcastSignature(eventType, **current, signature);
        const ListenerList snapshot = *current;
        for (const Listener& listener : *snapshot) invoke(listener);
    }

    static BroadcastException CreateBroadcastSignatureException(std::string_view eventType);

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    // Shared with the broadcasts running over it; never changed while shared (see Writable).
    using ListenerList = std::shared_ptr<std::vector<Listener>>;
    using EventTable = std::unordered_map<std::string, ListenerList, NameHash, std::equal_to<>>;

    static EventTable& GetEventTable();
    static const ListenerList* Find(std::string_view eventType);
    static std::vector<Listener>& Writable(ListenerList& listeners);

    static EventTable::iterator OnListenerAdding(std::string_view eventType,
                                                 const Listener& listenerBeingAdded);
    static EventTable::iterator OnListenerRemoving(std::string_view eventType,
                                                   const Listener& listenerBeingRemoved);
    static void OnListenerRemoved(EventTable::iterator entry);
    /// The event's listeners, or nullptr when it has no entry (raised on in REQUIRE_LISTENER).
    static const ListenerList* OnBroadcasting(std::string_view eventType, MessengerMode mode);
    static void CheckBroadcastSignature(std::string_view eventType,
                                        const std::vector<Listener>& listeners,
                                        const ListenerSignature& signature);
};

}  // namespace game
