#pragma once
// The archer post on an object, whichever of the two kinds it is: a post that lines its slots up
// (ArchersPost) or one that stands each slot's archer at a marker (ArcherPostTransform).
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Component;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {
class ArcherPostTransform;
class ArcherSlots;
class ArchersPost;
class NPC_Archer;
}  // namespace game

namespace author {

class PostComponent {
public:
    /// The (first) post on `object`; nothing when it has none.
    static std::optional<PostComponent> On(const engine::SceneObject& object);
    /// How many posts the object carries: the tool edits objects with one.
    static int CountOn(const engine::SceneObject& object);

    engine::Component& Component() const;
    /// The type's name, for messages.
    const char* TypeName() const;
    bool HasMarkers() const { return _markers != nullptr; }

    int32_t NumberOfSlots() const;
    int32_t SlotsUsed() const;
    const std::vector<engine::Ref<game::NPC_Archer>>& Archers() const;
    /// Empty for a post without markers.
    std::vector<engine::Ref<engine::Transform>> Markers() const;
    /// Where the archer of a slot stands (a post with markers: the marker, if there is one).
    std::optional<engine::Vector3> SlotPosition(int32_t slot) const;

    void AddArcher() const;
    void RemoveArcher(game::NPC_Archer* archer) const;
    /// Only on a post with markers.
    void CraeteTransforms() const;

private:
    game::ArcherSlots* _slots = nullptr;  // what both kinds share
    game::ArchersPost* _line = nullptr;
    game::ArcherPostTransform* _markers = nullptr;
};

}  // namespace author
