#include "game/units/ArcherPostTransform.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/AssetsConfiguration.h"
#include "game/core/TransformEx.h"
#include "game/units/NPC_Archer.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

void ArcherPostTransform::Awake() {
    archers.assign(static_cast<size_t>(numberOfSlots), nullptr);
    slotsUsed = 0;
}

void ArcherPostTransform::AddArcher() {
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
    const size_t slot = static_cast<size_t>(index);
    engine::Transform* marker = slot < archersTransforms.size() ? archersTransforms[slot].Get() : nullptr;
    if (!marker) {
        engine::LogWarning("ArcherPostTransform on '{}': no marker for slot {}", GetSceneObject().Name(), index);
        return;
    }
    engine::SceneObject& placed = engine::Instantiate(*AssetsConfiguration::instance()->Archer_prefab,
                                                      marker->Position(), engine::Quaternion::Identity(),
                                                      &GetTransform());
    NPC_Archer* archer = placed.GetComponent<NPC_Archer>();
    archers[slot] = archer;
    archer->MyPostTransform = this;
    ++slotsUsed;
}

void ArcherPostTransform::CraeteTransforms() {
    engine::Transform& transform = GetTransform();
    archersTransforms.assign(static_cast<size_t>(numberOfSlots), nullptr);
    TransformEx::DestroyImmediateAllChildren(transform);
    const engine::Vector3 direction = transform.TransformDirection(transform.Right());
    engine::Scene& scene = *GetSceneObject().GetScene();
    for (int32_t i = 0; i < numberOfSlots; ++i) {
        engine::Transform& marker = scene.CreateObject(fmt::format("Archer_{0}", i)).GetTransform();
        marker.SetPosition(transform.Position() + direction * static_cast<float>(i));
        marker.SetParent(&transform, true);
        archersTransforms[static_cast<size_t>(i)] = &marker;
    }
}

void ArcherPostTransform::RemoveArcher(NPC_Archer* archerToRemove) {
    if (!archerToRemove) return;
    const size_t slots = std::min(archers.size(), static_cast<size_t>(numberOfSlots));
    for (size_t i = 0; i < slots; ++i) {
        if (archers[i] != archerToRemove) continue;
        archerToRemove->RemoveFromScene();
        archers[i] = nullptr;
        --slotsUsed;
    }
}

void ArcherPostTransform::Register(engine::TypeRegistry& types) {
    types.Component<ArcherPostTransform>("ArcherPostTransform")
        .Field("numberOfSlots", &ArcherPostTransform::numberOfSlots)
        .Field("slotsUsed", &ArcherPostTransform::slotsUsed)
        .Field("archers", &ArcherPostTransform::archers)
        .Field("archersTransforms", &ArcherPostTransform::archersTransforms)
        .Method("AddArcher", &ArcherPostTransform::AddArcher)
        .Method("CraeteTransforms", &ArcherPostTransform::CraeteTransforms)
        .Method("RemoveArcher", &ArcherPostTransform::RemoveArcher);
}

}  // namespace game
