#pragma once
// An authoring tool that lines archers up in slots: slot i stands `archersDensity` x i from the
// post along its slot direction. `AddArcher` fills the first empty slot with a new archer (the
// assets configuration's archer template) as a child of the post; a dying archer gives its slot
// back through `RemoveArcher`.
//
// The tool works on a scene that is loaded but not running as well as in the game. When the
// game runs, the post starts with every slot empty, also for archers placed at authoring time:
// those stay where they were put and only leave their post when they die.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class TypeRegistry;
}

namespace game {

class NPC_Archer;

class ArchersPost : public engine::Component {
public:
    /// Number of slots, 1 to 15 when authored.
    int32_t numberOfSlots = 1;
    /// Spacing between neighbouring slots, 0 to 2 scene units when authored.
    float archersDensity = 1.0f;
    /// The archer in each slot, or empty.
    std::vector<engine::Ref<NPC_Archer>> archers;

    /// A new archer in the first empty slot; a full post logs and adds nothing.
    void AddArcher();
    /// Empties every slot that holds `archerToRemove` and removes the archer.
    void RemoveArcher(NPC_Archer* archerToRemove);

    int32_t SlotsUsed() const { return slotsUsed; }
    /// The line the slots stand on: the post's rotation applied twice to +X.
    engine::Vector3 SlotDirection() const;
    engine::Vector3 SlotPosition(int32_t index) const;

    void Awake() override;

    static void Register(engine::TypeRegistry& types);

private:
    int32_t slotsUsed = 0;
};

}  // namespace game
