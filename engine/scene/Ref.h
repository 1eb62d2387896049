#pragma once
// A handle to an object that reads as empty once the object has been destroyed: calls through
// a Ref to a removed object are never made, and nothing dangles.
#include "engine/scene/Object.h"

#include <type_traits>

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _handle(object ? object->Handle() : ObjectHandle{}) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The object, or nullptr if it is gone (or was never set).
    T* Get() const {
        Object* object = Object::Resolve(_handle);
        // Slots are reused only with a new generation, so a live slot holds the same object.
        return static_cast<T*>(object);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    /// True when the Ref was set to an object, alive or not.
    bool WasSet() const { return _handle.slot != 0; }
    ObjectHandle Handle() const { return _handle; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    ObjectHandle _handle;
};

}  // namespace engine
