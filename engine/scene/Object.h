#pragma once
// Base of everything the engine can destroy: scene objects, components and loaded assets.
// Every object owns a slot in a process-wide table; a slot's generation moves on when its
// object dies, which is how Ref<T> tells a live object from a removed one.
#include <cstdint>
#include <string>

namespace engine {

struct ObjectHandle {
    uint32_t slot = 0;  // 0 is never used: a default handle is empty
    uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    // A copy is a new object with its own slot and the same name.
    Object(const Object& other);
    Object& operator=(const Object& other);
    virtual ~Object();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    ObjectHandle Handle() const { return _handle; }
    uint32_t InstanceId() const { return _handle.slot; }

    /// Gives the object a new identity: every Ref and handle to it made so far reads empty, as
    /// for a destroyed object, while the object lives on (a pooled object handed out again).
    void Renew();

    /// The object a handle points to, or nullptr once that object has been destroyed.
    static Object* Resolve(ObjectHandle handle);

    /// Set by the engine when Destroy() was called and the removal is pending.
    bool IsDestroyPending() const { return _destroyPending; }

private:
    friend class DestroyQueue;
    std::string _name;
    ObjectHandle _handle;
    bool _destroyPending = false;
};

}  // namespace engine
