#pragma once
// A list of calls made when something happens (a button is clicked, a pointer goes down).
// Persistent calls come from the scene file: a target object, a component type on it and a
// registered method of that type, with an optional argument, all checked by name when the file
// loads. Listeners are added in code at run time. Invoke calls the persistent calls in order,
// then the listeners; a call whose target object is gone (or lacks the component) is skipped.
// A listener may add or remove listeners (a menu rebuilding itself): the call goes on through
// the listeners as they stood when it began, and the changes take effect when it ends, so no
// listener moves or dies while it runs and a call allocates nothing.
// Copying an event list (cloning its component) copies the persistent calls only: run-time
// listeners stay with the list they were added to.
#include "engine/reflect/Serializer.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <vector>

namespace engine {

class EventList {
public:
    struct PersistentCall {
        Ref<SceneObject> target;
        const TypeInfo* component = nullptr;
        const MethodInfo* method = nullptr;
        MethodArg argument;          // bool, int, float or string arguments
        Ref<Object> objectArgument;  // object arguments
    };

    EventList() = default;
    EventList(const EventList& other) : _calls(other._calls) {}
    EventList& operator=(const EventList& other) {
        _calls = other._calls;
        return *this;
    }
    EventList(EventList&&) = default;
    EventList& operator=(EventList&&) = default;

    void AddListener(std::function<void()> listener);
    /// Removes the run-time listeners; the scene's persistent calls stay.
    void RemoveAllListeners();
    void Invoke();

    const std::vector<PersistentCall>& PersistentCalls() const { return _calls; }
    /// The listeners the next call will make.
    int ListenerCount() const;

private:
    friend struct Serializer<EventList>;

    std::vector<PersistentCall> _calls;
    std::vector<std::function<void()>> _listeners;
    // While a call runs: listeners added meanwhile, and whether the list was emptied.
    std::vector<std::function<void()>> _added;
    bool _cleared = false;
    int _invoking = 0;  // calls running (a listener may call the list again)
};

/// [{"target": {"ref": "id"}, "component": "InputManager", "method": "OnLeftDown"},
///  {"target": …, "component": …, "method": "SetLevel", "argument": 3}]
template <>
struct Serializer<EventList> {
    static void Read(const Json& value, EventList& field, LoadContext& context);
    static void Remap(EventList& field, const RemapTable& table);
};

}  // namespace engine
