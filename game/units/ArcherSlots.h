#pragma once
// What both kinds of archer post share: a number of slots, each empty or holding the archer
// placed in it. Filling a slot instantiates the assets configuration's archer template as a
// child of the post; a full post logs "ArcherPost Add: FULL {used}/{slots}" and adds nothing.
// When the game runs every slot starts empty, also for archers placed at authoring time: those
// stay where they were put and only leave their post when they die.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class TypeRegistry;
}

namespace game {

class NPC_Archer;

class ArcherSlots : public engine::Component {
public:
    /// Number of slots, 1 to 15 when authored.
    int32_t numberOfSlots = 1;
    /// The archer in each slot, or empty.
    std::vector<engine::Ref<NPC_Archer>> archers;

    int32_t SlotsUsed() const { return slotsUsed; }

    void Awake() override;

    static void Register(engine::TypeRegistry& types);

protected:
    /// The first empty slot (0 when every slot is taken), or nothing when the post is full,
    /// which is logged. A post read from a file may list fewer slots than it has: the list grows.
    std::optional<size_t> FreeSlot();
    /// A new archer at `position` in `slot`.
    NPC_Archer& PlaceArcher(size_t slot, const engine::Vector3& position);
    /// Empties every slot holding `archer` and removes it; `log` names each removal.
    void ClearSlotsOf(NPC_Archer* archer, bool log);

    /// Kept in files, so that an authoring tool that loads a post knows how full it is.
    int32_t slotsUsed = 0;
};

}  // namespace game
