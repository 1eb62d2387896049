#pragma once
// An authoring tool that lines archers up in slots: slot i stands `archersDensity` x i from the
// post along its slot direction. `AddArcher` fills the first empty slot with a new archer as a
// child of the post; a dying archer gives its slot back through `RemoveArcher`. It works on a
// scene that is loaded but not running as well as in the game.
#include "engine/math/Vector3.h"
#include "game/units/ArcherSlots.h"

#include <cstdint>

namespace engine {
class TypeRegistry;
}

namespace game {

class NPC_Archer;

class ArchersPost : public ArcherSlots {
public:
    /// Spacing between neighbouring slots, 0 to 2 scene units when authored.
    float archersDensity = 1.0f;

    /// A new archer in the first empty slot; a full post logs and adds nothing.
    void AddArcher();
    /// Empties every slot that holds `archerToRemove` and removes the archer.
    void RemoveArcher(NPC_Archer* archerToRemove);

    /// The line the slots stand on: the post's rotation applied twice to +X.
    engine::Vector3 SlotDirection() const;
    engine::Vector3 SlotPosition(int32_t index) const;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
