#include "game/units/Battlefield.h"

#include "game/core/ManagerInstance.h"

namespace game {

namespace {

// The registered battlefield lives exactly as long as the component that carries it.
struct Registered {
    engine::Ref<engine::Component> owner;
    Battlefield* field = nullptr;
};

Registered& Slot() {
    static Registered registered;
    return registered;
}

}  // namespace

Battlefield* Battlefield::Find() {
    Registered& registered = Slot();
    return registered.owner ? registered.field : nullptr;
}

Battlefield* Battlefield::Current() {
    Battlefield* field = Find();
    if (!field) ManagerInstance::ReportMissing("LevelManager");
    return field;
}

void Battlefield::Register(engine::Component& owner, Battlefield& field) {
    Slot() = {&owner, &field};
}

}  // namespace game
