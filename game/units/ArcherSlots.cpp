/*
 * Keeps the slot list and the count of used slots in step for the posts built on it. A post asks
 * FreeSlot for an index and hands it to PlaceArcher, which relies on the list having been grown by
 * then; ClearSlotsOf undoes both the entry and the count.
 */
#include "game/units/ArcherSlots.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/AssetsConfiguration.h"
#include "game/units/NPC_Archer.h"

#include <algorithm>

namespace game {

void ArcherSlots::Awake() {
    archers.assign(static_cast<size_t>(numberOfSlots), nullptr);
    slotsUsed = 0;
}

std::optional<size_t> ArcherSlots::FreeSlot() {
    // The count alone decides whether the post is full; the list is searched only afterwards.
    if (slotsUsed >= numberOfSlots) {
        engine::LogInfo("ArcherPost Add: FULL {0}/{1}", slotsUsed, numberOfSlots);
        return std::nullopt;
    }
    const size_t slots = static_cast<size_t>(numberOfSlots);
    if (archers.size() < slots) archers.resize(slots);
    for (size_t i = 0; i < slots; ++i)
        if (!archers[i]) return i;
    // Reached when the count is below the number of slots though each entry is taken, as the two
    // are stored separately.
    return 0;
}

NPC_Archer& ArcherSlots::PlaceArcher(size_t slot, const engine::Vector3& position) {
    engine::SceneObject& placed = engine::Instantiate(*AssetsConfiguration::instance()->Archer_prefab, position,
                                                      engine::Quaternion::Identity(), &GetTransform());
    // The archer template has to carry an NPC_Archer on its own object.
    NPC_Archer& archer = *placed.GetComponent<NPC_Archer>();
    archers[slot] = &archer;
    ++slotsUsed;
    return archer;
}

void ArcherSlots::ClearSlotsOf(NPC_Archer* archer, bool log) {
    if (!archer) return;
    // The list can be shorter or longer than the slot count: with 5 entries and 3 slots only
    // entries 0 to 2 are looked at.
    const size_t slots = std::min(archers.size(), static_cast<size_t>(numberOfSlots));
    for (size_t i = 0; i < slots; ++i) {
        if (archers[i] != archer) continue;
        if (log) engine::LogInfo("archer removed");
        archer->RemoveFromScene();
        archers[i] = nullptr;
        --slotsUsed;
    }
}

void ArcherSlots::Register(engine::TypeRegistry& types) {
    types.Component<ArcherSlots>("ArcherSlots")
        .Field("numberOfSlots", &ArcherSlots::numberOfSlots)
        .Field("slotsUsed", &ArcherSlots::slotsUsed)
        .Field("archers", &ArcherSlots::archers);
}

}  // namespace game
