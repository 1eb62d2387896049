#pragma once
// A group of archers that a table target calls to a volley: `Activate` sets every archer of the
// group shooting explosive arrows, shows the speech bubble and plays the volley's one sound, and
// `ActiveTime` seconds later "Deatcivate" stops them. Each activation schedules its own stop, so
// activating again during a volley does not lengthen it. The archers start inactive in the scene
// and keep their explosive arrows once they have had them.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
class TypeRegistry;
}

namespace game {

class FireInfo;
class NPC_Archer;

class ActivableArchersGroup : public engine::Component {
public:
    /// The archers of the volley.
    std::vector<engine::Ref<NPC_Archer>> Archers;
    /// Length of a volley, in seconds.
    float ActiveTime = 5.0f;

    void Activate();
    void Deatcivate();

    void Awake() override;

    static void Register(engine::TypeRegistry& types);

private:
    /// The first active bubble on the group's object or below it.
    engine::Ref<FireInfo> fireInfo;
};

}  // namespace game
