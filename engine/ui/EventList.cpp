/*
 * Turns the calls of a scene file into type and method pointers at load and runs them, followed by
 * the run-time listeners, on Invoke. Read builds the calls through ReadCall, which reports a bad
 * name through the LoadContext, so Invoke looks up no names and only has to find the component on
 * the target. Remap points the calls of a cloned list at cloned objects. Changes to the listeners
 * during a call are held in _added and _cleared until the outermost Invoke ends.
 */
#include "engine/ui/EventList.h"

#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>

namespace engine {
namespace {

// Takes the first component whose type is the given one or derives from it. Components that have
// no type information or are about to be destroyed are passed over, so a later match can still be
// found.
Component* FindComponent(const SceneObject& object, const TypeInfo& type) {
    for (const auto& component : object.Components()) {
        const TypeInfo* actual = component->Type();
        if (actual && actual->IsA(type) && !component->IsDestroyPending()) return component.get();
    }
    return nullptr;
}

std::string_view KindName(MethodArgKind kind) {
    switch (kind) {
        case MethodArgKind::Bool: return "a bool";
        case MethodArgKind::Int: return "an int";
        case MethodArgKind::Float: return "a float";
        case MethodArgKind::String: return "a string";
        case MethodArgKind::Object: return "an object";
        case MethodArgKind::None: break;
    }
    return "no";
}

constexpr std::array<std::string_view, 4> CallKeys = {"target", "component", "method", "argument"};

// Relies on Fail not returning: operator[] on a const Json must not be given a key that the object
// lacks.
const Json& Required(const Json& entry, const char* key, LoadContext& context) {
    if (!entry.contains(key)) context.Fail(std::string("missing field '") + key + "' of a call");
    return entry[key];
}

// The order of the steps matters: the method is looked up in the component's type, and the method
// then decides whether an argument must be there and of which kind.
EventList::PersistentCall ReadCall(const Json& entry, LoadContext& context) {
    context.Expect(entry, Json::value_t::object, "a call {\"target\", \"component\", \"method\"}");
    // Unknown keys are refused, so a misspelt "argument" is reported by its own name instead of
    // being ignored.
    for (const auto& [key, value] : entry.items())
        if (std::find(CallKeys.begin(), CallKeys.end(), key) == CallKeys.end()) {
            auto scope = context.Key(key);
            context.Fail("unknown key '" + key + "' of a call (target, component, method, argument)");
        }
    EventList::PersistentCall call;
    {
        const Json& target = Required(entry, "target", context);
        auto scope = context.Key("target");
        // The cast gives null both for a null reference and for something that is not a
        // SceneObject, so one check covers both.
        auto* object = dynamic_cast<SceneObject*>(detail::ReadReference(target, context, typeid(SceneObject), TypeKind::Component));
        if (!object) context.Fail("a call needs a target object");
        call.target = object;
    }
    {
        const Json& component = Required(entry, "component", context);
        auto scope = context.Key("component");
        context.Expect(component, Json::value_t::string, "a component type name");
        call.component = context.Types().Find(component.get<std::string>());
        if (!call.component || call.component->Kind() != TypeKind::Component)
            context.Fail("unknown component type '" + component.get<std::string>() + "'");
    }
    {
        const Json& method = Required(entry, "method", context);
        auto scope = context.Key("method");
        context.Expect(method, Json::value_t::string, "a method name");
        call.method = call.component->FindMethod(method.get<std::string>());
        if (!call.method) context.Fail("unknown method '" + method.get<std::string>() + "' of " + call.component->Name());
    }
    std::string describe = "method '" + call.method->name + "' of " + call.component->Name();
    MethodArgKind kind = call.method->argument;
    if (kind == MethodArgKind::None) {
        if (entry.contains("argument")) {
            auto scope = context.Key("argument");
            context.Fail(describe + " takes no argument");
        }
        return call;
    }
    if (!entry.contains("argument")) context.Fail(describe + " takes " + std::string(KindName(kind)) + " argument");
    const Json& argument = entry["argument"];
    auto scope = context.Key("argument");
    switch (kind) {
        case MethodArgKind::Bool:
            context.Expect(argument, Json::value_t::boolean, "a boolean");
            call.argument = argument.get<bool>();
            break;
        // The bounds are those of int itself, so the cast cannot change the value.
        case MethodArgKind::Int: call.argument = static_cast<int>(detail::ReadInteger(argument, context, INT_MIN, INT_MAX)); break;
        case MethodArgKind::Float: call.argument = detail::ReadFloat(argument, context); break;
        case MethodArgKind::String:
            context.Expect(argument, Json::value_t::string, "a string");
            call.argument = argument.get<std::string>();
            break;
        case MethodArgKind::Object:
            // Kept as a Ref beside the MethodArg, so Remap can redirect it to a clone and Invoke
            // resolves it when the call is made.
            call.objectArgument = detail::ReadReference(argument, context, typeid(Object), TypeKind::Asset);
            break;
        case MethodArgKind::None: break;
    }
    return call;
}

}  // namespace

void EventList::Invoke() {
    for (size_t i = 0; i < _calls.size(); ++i) {
        const PersistentCall& call = _calls[i];
        SceneObject* target = call.target.Get();
        if (!target) continue;
        Component* component = FindComponent(*target, *call.component);
        if (!component) continue;
        // Only the target and its component decide whether a call is skipped. The object argument
        // is passed on as Get returns it, so a method that takes one must cope with null.
        if (call.method->argument == MethodArgKind::Object) call.method->invoke(*component, MethodArg(std::in_place_type<Object*>, call.objectArgument.Get()));
        else call.method->invoke(*component, call.argument);
    }
    // Nothing can be pending here: changes are only put off while listeners run, and the list is
    // not empty then.
    if (_listeners.empty()) return;
    // Adds and removals wait for the outermost call to end: the vector neither grows nor
    // shrinks under the listener that is running. A call made by a listener sees the list as it
    // stands then, less what waits to be added.
    ++_invoking;
    // _cleared is tested once, before the loop: a nested call made after a removal runs no
    // listeners, while the call already under way finishes its round.
    if (!_cleared)
        for (size_t i = 0, count = _listeners.size(); i < count; ++i) _listeners[i]();
    if (--_invoking > 0) return;
    // Clearing comes before appending, or the new listeners would go too. With listeners A and B,
    // if A removes all and adds C, B still runs and the list then holds C alone.
    if (_cleared) _listeners.clear();
    _cleared = false;
    for (auto& listener : _added) _listeners.push_back(std::move(listener));
    _added.clear();
}

void EventList::AddListener(std::function<void()> listener) {
    if (_invoking > 0) _added.push_back(std::move(listener));
    else _listeners.push_back(std::move(listener));
}

void EventList::RemoveAllListeners() {
    if (_invoking > 0) {
        _cleared = true;
        // Additions waiting from earlier in the same call are removed as well; those made after
        // this point survive.
        _added.clear();
    } else {
        _listeners.clear();
    }
}

// Counts as if the waiting changes were already made: with two listeners, a removal and then one
// addition during a call give 0 + 1 = 1.
int EventList::ListenerCount() const {
    return static_cast<int>((_cleared ? 0 : _listeners.size()) + _added.size());
}

// The calls are gathered in a local vector and moved in only after the last entry is read, so the
// field never holds half a list. Run-time listeners are left alone.
void Serializer<EventList>::Read(const Json& value, EventList& field, LoadContext& context) {
    context.Expect(value, Json::value_t::array, "an array of calls");
    std::vector<EventList::PersistentCall> calls;
    for (size_t i = 0; i < value.size(); ++i) {
        auto scope = context.Index(i);
        calls.push_back(ReadCall(value[i], context));
    }
    field._calls = std::move(calls);
}

// A reference is changed only when the table has a clone for it. A button cloned together with its
// target calls the cloned target; one whose target was not cloned keeps calling the original.
void Serializer<EventList>::Remap(EventList& field, const RemapTable& table) {
    for (EventList::PersistentCall& call : field._calls) {
        if (Object* clone = table.Find(call.target.Get())) call.target = dynamic_cast<SceneObject*>(clone);
        if (Object* clone = table.Find(call.objectArgument.Get())) call.objectArgument = clone;
    }
}

}  // namespace engine
