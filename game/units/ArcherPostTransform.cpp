/*
 * Ties the slots of the base class to marker objects in the scene. CraeteTransforms has to run, or
 * the marker list be filled in, before AddArcher can place anything, because slot i takes its
 * position from entry i of that list. Each new archer is told which post it belongs to.
 */
#include "game/units/ArcherPostTransform.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/TransformEx.h"
#include "game/units/NPC_Archer.h"

#include <fmt/format.h>

namespace game {

void ArcherPostTransform::AddArcher() {
    std::optional<size_t> slot = FreeSlot();
    if (!slot) return;
    // The marker list may be shorter than the slot count or hold an empty entry; either way the
    // slot stays free and only a warning is logged.
    engine::Transform* marker = *slot < archersTransforms.size() ? archersTransforms[*slot].Get() : nullptr;
    if (!marker) {
        engine::LogWarning("ArcherPostTransform on '{}': no marker for slot {}", GetSceneObject().Name(), *slot);
        return;
    }
    PlaceArcher(*slot, marker->Position()).MyPostTransform = this;
}

void ArcherPostTransform::CraeteTransforms() {
    engine::Transform& transform = GetTransform();
    // Sized to the slots and emptied first, so the loop below can assign by index and no entry
    // refers to a marker about to be destroyed.
    archersTransforms.assign(static_cast<size_t>(numberOfSlots), nullptr);
    TransformEx::DestroyImmediateAllChildren(transform);
    const engine::Vector3 direction = transform.TransformDirection(transform.Right());
    engine::Scene& scene = *GetSceneObject().GetScene();
    for (int32_t i = 0; i < numberOfSlots; ++i) {
        engine::Transform& marker = scene.CreateObject(fmt::format("Archer_{0}", i)).GetTransform();
        // Marker 0 stands on the post itself and marker 2 two units along the direction.
        marker.SetPosition(transform.Position() + direction * static_cast<float>(i));
        marker.SetParent(&transform, true);
        archersTransforms[static_cast<size_t>(i)] = &marker;
    }
}

void ArcherPostTransform::RemoveArcher(NPC_Archer* archerToRemove) { ClearSlotsOf(archerToRemove, false); }

void ArcherPostTransform::Register(engine::TypeRegistry& types) {
    types.Component<ArcherPostTransform>("ArcherPostTransform")
        .Base<ArcherSlots>()
        .Field("archersTransforms", &ArcherPostTransform::archersTransforms)
        .Method("AddArcher", &ArcherPostTransform::AddArcher)
        .Method("CraeteTransforms", &ArcherPostTransform::CraeteTransforms)
        .Method("RemoveArcher", &ArcherPostTransform::RemoveArcher);
}

}  // namespace game
