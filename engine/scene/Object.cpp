/*
 * Gives each object a slot in a shared table and resolves handles through it. Construction
 * acquires a slot and destruction releases it; a handle resolves only while its generation equals
 * the slot's.
 */
#include "engine/scene/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// The slot table outlives every object: a function-local static created on first use.
struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
    std::vector<uint32_t> freeSlots;

    ObjectHandle Acquire(Object* object) {
        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.emplace_back();
        }
        slots[index].object = object;
        return {index, slots[index].generation};
    }

    void Release(ObjectHandle handle) {
        Slot& slot = slots[handle.slot];
        slot.object = nullptr;
        // Outdates existing handles before the slot is reused: after slot 5 goes from generation 1
        // to 2, handle {5, 1} resolves to nullptr even with a new object there.
        ++slot.generation;
        freeSlots.push_back(handle.slot);
    }
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() : _handle(Table().Acquire(this)) {}

Object::Object(const Object& other) : _name(other._name), _handle(Table().Acquire(this)) {}

// Only the name is assigned; the object keeps its slot, so handles to it stay valid.
Object& Object::operator=(const Object& other) {
    _name = other._name;
    return *this;
}

Object::~Object() { Table().Release(_handle); }

void Object::Renew() {
    SlotTable& table = Table();
    // The freed slot is last in the free list and is taken straight back, so InstanceId stays the
    // same and only the generation rises.
    table.Release(_handle);
    _handle = table.Acquire(this);
}

Object* Object::Resolve(ObjectHandle handle) {
    SlotTable& table = Table();
    if (handle.slot == 0 || handle.slot >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[handle.slot];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace engine
