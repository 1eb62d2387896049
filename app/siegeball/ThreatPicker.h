#pragma once
// What the expert bot sees of the battle: every living soldier and boss, how near the base each
// is along its path, and how much it threatens the base (its attack, bosses weighted up, over the
// way it has left). It picks where to send the ball (the spot with the most threat round it) and
// counts the soldiers round a point for BOOM. The lists are kept buffers, read again each frame
// from the engine's index of enabled components.
#include "engine/math/Vector3.h"

#include <optional>
#include <vector>

namespace app {

class ThreatPicker {
public:
    struct Threat {
        engine::Vector3 position;
        engine::Vector3 velocity;
        float remaining = 0;  // the way left to the base, world units
        float weight = 0;     // threat to the base
        bool boss = false;
    };

    /// A soldier this near the base (along its path) is close to striking it.
    static constexpr float UrgentWay = 16.0f;
    /// Threats this near one another are struck by one pass of the ball.
    static constexpr float ClusterRadius = 4.0f;

    /// Reads the battle as it stands.
    void Look();

    const std::vector<Threat>& Threats() const { return _threats; }
    float TotalWeight() const { return _total; }
    /// The spot to send the ball at, `lead` seconds ahead of the marching soldiers: the
    /// middle of the most threatening cluster whose soldiers stand above `aboveZ`.
    std::optional<engine::Vector3> Aim(float aboveZ, float lead) const;
    /// The living boss nearest the base standing above `aboveZ`, if any.
    const Threat* NearestBoss(float aboveZ) const;
    /// Soldiers (not bosses: an explosion does not fell them) within `radius` of `point`;
    /// `urgent` tells whether any of them is near the base.
    int SoldiersNear(const engine::Vector3& point, float radius, bool& urgent) const;

private:
    std::vector<Threat> _threats;
    float _total = 0;
};

}  // namespace app
