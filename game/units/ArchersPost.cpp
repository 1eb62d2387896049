#include "game/units/ArchersPost.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/AssetsConfiguration.h"
#include "game/units/NPC_Archer.h"

#include <algorithm>

namespace game {

void ArchersPost::Awake() {
    archers.assign(static_cast<size_t>(numberOfSlots), nullptr);
    slotsUsed = 0;
}

engine::Vector3 ArchersPost::SlotDirection() const {
    const engine::Transform& transform = GetTransform();
    return transform.TransformDirection(transform.Right());
}

engine::Vector3 ArchersPost::SlotPosition(int32_t index) const {
    return GetTransform().Position() + SlotDirection() * (archersDensity * static_cast<float>(index));
}

void ArchersPost::AddArcher() {
    if (slotsUsed >= numberOfSlots) {
        engine::LogInfo("ArcherPost Add: FULL {0}/{1}", slotsUsed, numberOfSlots);
        return;
    }
    // A post read from a file has as many slots as were written; it may hold fewer than it counts.
    if (archers.size() < static_cast<size_t>(numberOfSlots)) archers.resize(static_cast<size_t>(numberOfSlots));
    int32_t index = 0;
    for (int32_t i = 0; i < numberOfSlots; ++i) {
        if (!archers[static_cast<size_t>(i)]) {
            index = i;
            break;
        }
    }
    engine::SceneObject& placed = engine::Instantiate(*AssetsConfiguration::instance()->Archer_prefab,
                                                      SlotPosition(index), engine::Quaternion::Identity(),
                                                      &GetTransform());
    NPC_Archer* archer = placed.GetComponent<NPC_Archer>();
    archers[static_cast<size_t>(index)] = archer;
    archer->MyPost = this;
    ++slotsUsed;
}

void ArchersPost::RemoveArcher(NPC_Archer* archerToRemove) {
    engine::LogInfo("trty to removed");
    if (!archerToRemove) return;
    const size_t slots = std::min(archers.size(), static_cast<size_t>(numberOfSlots));
    for (size_t i = 0; i < slots; ++i) {
        if (archers[i] != archerToRemove) continue;
        engine::LogInfo("archer removed");
        archerToRemove->RemoveFromScene();
        archers[i] = nullptr;
        --slotsUsed;
    }
}

void ArchersPost::Register(engine::TypeRegistry& types) {
    types.Component<ArchersPost>("ArchersPost")
        .Field("numberOfSlots", &ArchersPost::numberOfSlots)
        .Field("slotsUsed", &ArchersPost::slotsUsed)
        .Field("archersDensity", &ArchersPost::archersDensity)
        .Field("archers", &ArchersPost::archers)
        .Method("AddArcher", &ArchersPost::AddArcher)
        .Method("RemoveArcher", &ArchersPost::RemoveArcher);
}

}  // namespace game
