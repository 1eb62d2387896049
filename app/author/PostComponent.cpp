/*
 * Gives the two kinds of post one interface by holding plain pointers to the component. On sets
 * _slots along with exactly one of _line and _markers; what both share is read through _slots, and
 * the rest picks the pointer that is set. Copies refer to the same component, so the const methods
 * can still change the post, and none may be used after the component is gone.
 */
#include "app/author/PostComponent.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/units/ArcherPostTransform.h"
#include "game/units/ArcherSlots.h"
#include "game/units/ArchersPost.h"
#include "game/units/NPC_Archer.h"

#include <cassert>

namespace author {

std::optional<PostComponent> PostComponent::On(const engine::SceneObject& object) {
    PostComponent post;
    post._line = object.GetComponent<game::ArchersPost>();
    if (!post._line) post._markers = object.GetComponent<game::ArcherPostTransform>();
    if (!post._line && !post._markers) return std::nullopt;
    // The cast gives both branches one type, as the two kinds are related only through
    // ArcherSlots.
    post._slots = post._line ? static_cast<game::ArcherSlots*>(post._line) : post._markers;
    return post;
}

// Asking for the shared base counts posts of both kinds together.
int PostComponent::CountOn(const engine::SceneObject& object) {
    return static_cast<int>(object.GetComponents<game::ArcherSlots>().size());
}

engine::Component& PostComponent::Component() const { return *_slots; }

const char* PostComponent::TypeName() const { return _line ? "ArchersPost" : "ArcherPostTransform"; }

int32_t PostComponent::NumberOfSlots() const { return _slots->numberOfSlots; }

int32_t PostComponent::SlotsUsed() const { return _slots->SlotsUsed(); }

const std::vector<engine::Ref<game::NPC_Archer>>& PostComponent::Archers() const { return _slots->archers; }

std::vector<engine::Ref<engine::Transform>> PostComponent::Markers() const {
    return _markers ? _markers->archersTransforms : std::vector<engine::Ref<engine::Transform>>{};
}

std::optional<engine::Vector3> PostComponent::SlotPosition(int32_t slot) const {
    if (_line) return _line->SlotPosition(slot);
    const auto& markers = _markers->archersTransforms;
    // The sign is checked before the cast, which would turn -1 into a huge index. A slot whose
    // marker is empty has no position either.
    if (slot < 0 || static_cast<size_t>(slot) >= markers.size() || !markers[static_cast<size_t>(slot)]) return std::nullopt;
    return markers[static_cast<size_t>(slot)]->Position();
}

void PostComponent::AddArcher() const {
    if (_line) _line->AddArcher();
    else _markers->AddArcher();
}

void PostComponent::RemoveArcher(game::NPC_Archer* archer) const {
    if (_line) _line->RemoveArcher(archer);
    else _markers->RemoveArcher(archer);
}

void PostComponent::CraeteTransforms() const {
    assert(_markers && "only a post with markers makes them");
    _markers->CraeteTransforms();
}

}  // namespace author
