#pragma once
// An authoring tool that places archers at markers: `CraeteTransforms` clears the post and makes
// one marker per slot, "Archer_0", "Archer_1"…, a unit apart along the post's slot direction,
// which can then be moved one by one; `AddArcher` puts a new archer (the assets configuration's
// archer template) at the marker of the first empty slot. A dying archer gives its slot back
// through `RemoveArcher`. Like the plain post it works on a scene that is loaded but not running.
#include "engine/scene/Ref.h"
#include "game/units/ArcherSlots.h"

#include <vector>

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class NPC_Archer;

class ArcherPostTransform : public ArcherSlots {
public:
    /// Where each slot's archer stands.
    std::vector<engine::Ref<engine::Transform>> archersTransforms;

    /// A new archer at the marker of the first empty slot; a full post logs and adds nothing.
    void AddArcher();
    /// Removes every child, archers included, and makes a fresh marker for each slot. The
    /// slots themselves are left as they are.
    void CraeteTransforms();
    /// Empties every slot that holds `archerToRemove` and removes the archer.
    void RemoveArcher(NPC_Archer* archerToRemove);

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
