#pragma once
// The table's targets as the expert bot sees them: which are still to be hit, and what hitting
// them (or the last of their group) brings: an extra ball (while the spawner holds one), a volley
// of the chest's guard, or a step of the super tower (until it stands). The reward is read from
// the calls the scene binds to the target or its group, so any table's targets are understood.
#include "engine/math/Vector3.h"

#include <optional>
#include <vector>

namespace app {

class RewardTargets {
public:
    enum class Reward { ExtraBall, Volley, Tower };

    /// Reads the targets as they stand.
    void Look();
    /// The target to hit for `reward` nearest `from`, if one is ready.
    std::optional<engine::Vector3> Nearest(Reward reward, const engine::Vector3& from) const;

private:
    struct Target {
        engine::Vector3 position;
        Reward reward;
    };
    std::vector<Target> _ready;
};

}  // namespace app
