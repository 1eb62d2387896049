/*
 * Computes slot positions from the post's transform instead of storing them, so moving or turning
 * the post affects archers added later through SlotPosition. Filling and clearing slots is left to
 * the base class.
 */
#include "game/units/ArchersPost.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "game/units/NPC_Archer.h"

namespace game {

engine::Vector3 ArchersPost::SlotDirection() const {
    const engine::Transform& transform = GetTransform();
    // A post turned 30 degrees about the vertical axis therefore lines its archers up at 60.
    return transform.TransformDirection(transform.Right());
}

engine::Vector3 ArchersPost::SlotPosition(int32_t index) const {
    // Slot 0 is the post's own position; with a density of 0.5 slot 3 is 1.5 units away.
    return GetTransform().Position() + SlotDirection() * (archersDensity * static_cast<float>(index));
}

void ArchersPost::AddArcher() {
    if (std::optional<size_t> slot = FreeSlot())
        PlaceArcher(*slot, SlotPosition(static_cast<int32_t>(*slot))).MyPost = this;
}

void ArchersPost::RemoveArcher(NPC_Archer* archerToRemove) {
    // Logged for each call, even if the archer holds no slot here.
    engine::LogInfo("trty to removed");
    ClearSlotsOf(archerToRemove, true);
}

void ArchersPost::Register(engine::TypeRegistry& types) {
    types.Component<ArchersPost>("ArchersPost")
        .Base<ArcherSlots>()
        .Field("archersDensity", &ArchersPost::archersDensity)
        .Method("AddArcher", &ArchersPost::AddArcher)
        .Method("RemoveArcher", &ArchersPost::RemoveArcher);
}

}  // namespace game
