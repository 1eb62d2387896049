/*
 * Guards and edits the event table. Subscribing and unsubscribing both run in three steps: a check
 * that finds the entry and throws on a mismatch, a change to the list made through Writable, and,
 * for removal, a cleanup that drops an emptied entry. The checks throw before a listener is added
 * or erased, so a rejected call leaves existing lists as they were. The broadcast template in the
 * header uses the lookup and signature checks here before it calls anyone.
 */
#include "game/core/MessengerInternal.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

// Built on the first call, so code that subscribes during static initialisation still finds a
// constructed table.
MessengerInternal::EventTable& MessengerInternal::GetEventTable() {
    static EventTable eventTable;
    return eventTable;
}

// Looks up by string_view without building a std::string. The pointer aims into the table and dies
// with the entry, which is why a broadcast copies the shared_ptr before calling listeners.
const MessengerInternal::ListenerList* MessengerInternal::Find(std::string_view eventType) {
    EventTable& table = GetEventTable();
    auto entry = table.find(eventType);
    return entry == table.end() ? nullptr : &entry->second;
}

// The table's own reference counts as one, so a count of 2 means one broadcast is walking the
// list. `listeners` must be the table's own pointer, because the copy is stored through it.
std::vector<Listener>& MessengerInternal::Writable(ListenerList& listeners) {
    // A broadcast running over this list holds it too; it keeps the old list, the table a copy.
    if (listeners.use_count() > 1) listeners = std::make_shared<std::vector<Listener>>(*listeners);
    return *listeners;
}

void MessengerInternal::AddListener(std::string_view eventType, const Listener& callback) {
    Writable(OnListenerAdding(eventType, callback)->second).push_back(callback);
}

void MessengerInternal::RemoveListener(std::string_view eventType, const Listener& handler) {
    auto entry = OnListenerRemoving(eventType, handler);
    const std::vector<Listener>& current = *entry->second;
    auto last = std::find(current.rbegin(), current.rend(), handler);
    if (last != current.rend()) {
        // An index outlives the copy Writable may make, where an iterator into the old vector
        // would not fit the new one. For [A, B, A] and handler A, the reverse search stops at the
        // last A and the index is 2.
        const auto index = std::distance(current.begin(), std::next(last).base());
        std::vector<Listener>& listeners = Writable(entry->second);
        listeners.erase(listeners.begin() + index);
    }
    OnListenerRemoved(entry);
}

MessengerInternal::EventTable::iterator MessengerInternal::OnListenerAdding(
    std::string_view eventType, const Listener& listenerBeingAdded) {
    EventTable& table = GetEventTable();
    auto entry = table.find(eventType);
    if (entry == table.end()) {
        // The new list is empty, so the check below passes and the first listener sets the event's
        // signature.
        entry = table.emplace(std::string(eventType), std::make_shared<std::vector<Listener>>()).first;
    }

    const std::vector<Listener>& listeners = *entry->second;
    // Comparing with the front is enough, since each later listener had to match it to get in.
    if (!listeners.empty() && listeners.front().Signature() != listenerBeingAdded.Signature()) {
        throw ListenerException(fmt::format(
            "Attempting to add listener with inconsistent signature for event type {0}. Current "
            "listeners have type {1} and listener being added has type {2}",
            eventType, listeners.front().Signature().name, listenerBeingAdded.Signature().name));
    }
    return entry;
}

MessengerInternal::EventTable::iterator MessengerInternal::OnListenerRemoving(
    std::string_view eventType, const Listener& listenerBeingRemoved) {
    EventTable& table = GetEventTable();
    auto entry = table.find(eventType);
    if (entry == table.end()) {
        throw ListenerException(fmt::format(
            "Attempting to remove listener for type {0} but Messenger doesn't know about this event type.",
            eventType));
    }

    const std::vector<Listener>& listeners = *entry->second;
    if (listeners.empty()) {
        throw ListenerException(fmt::format(
            "Attempting to remove listener with for event type {0} but current listener is null.",
            eventType));
    }
    if (listeners.front().Signature() != listenerBeingRemoved.Signature()) {
        throw ListenerException(fmt::format(
            "Attempting to remove listener with inconsistent signature for event type {0}. Current "
            "listeners have type {1} and listener being removed has type {2}",
            eventType, listeners.front().Signature().name, listenerBeingRemoved.Signature().name));
    }
    return entry;
}

void MessengerInternal::OnListenerRemoved(EventTable::iterator entry) {
    // A running broadcast keeps its snapshot alive after this. Once the entry is gone, the event
    // may be subscribed again with another signature.
    if (entry->second->empty()) GetEventTable().erase(entry);
}

const MessengerInternal::ListenerList* MessengerInternal::OnBroadcasting(std::string_view eventType,
                                                                        MessengerMode mode) {
    const ListenerList* listeners = Find(eventType);
    // A missing entry stands for no listeners, because emptied entries are erased.
    if (listeners == nullptr && mode == MessengerMode::REQUIRE_LISTENER) {
        throw BroadcastException(
            fmt::format("Broadcasting message {0} but no listener found.", eventType));
    }
    return listeners;
}

void MessengerInternal::CheckBroadcastSignature(std::string_view eventType,
                                                const std::vector<Listener>& listeners,
                                                const ListenerSignature& signature) {
    if (!listeners.empty() && listeners.front().Signature() != signature) {
        throw CreateBroadcastSignatureException(eventType);
    }
}

// Returns the exception instead of throwing it, so the caller writes the throw itself.
MessengerInternal::BroadcastException MessengerInternal::CreateBroadcastSignatureException(
    std::string_view eventType) {
    return BroadcastException(fmt::format(
        "Broadcasting message {0} but listeners have a different signature than the broadcaster.",
        eventType));
}

}  // namespace game
