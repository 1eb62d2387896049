/*
 * Weighs each living soldier and boss by its attack against the way it has left to the base, then
 * answers questions about where they stand. Look rebuilds the list and its total, and the other
 * methods only read them, so they describe the battle as of the last Look. Distances between
 * threats and to a given point are measured flat, without height, while the way to the base uses
 * full positions.
 */
#include "app/siegeball/ThreatPicker.h"

#include "engine/nav/NavAgent.h"
#include "engine/runtime/ComponentIndex.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/level/LevelManager.h"
#include "game/units/BossUnit.h"
#include "game/units/EnemyUnit.h"
#include "game/units/KamikazeUnit.h"
#include "game/units/UnitAction.h"
#include "game/units/UnitsFormationBase.h"
#include "game/units/UnitsPath.h"

#include <algorithm>

namespace app {

using engine::Vector3;

namespace {

constexpr float BossWeight = 3.0f;
// A kamikaze near the base costs its whole square at once.
constexpr float KamikazeNearBaseWeight = 2.0f;
// Far soldiers still count, a little.
constexpr float WayOffset = 6.0f;

// The way left along the soldier's path from where it stands, then on to the base.
float WayLeft(const game::EnemyUnit& soldier, const Vector3& position, const Vector3& base) {
    // A soldier without a formation or a usable path, or whose formation has reached the path's
    // end, is measured straight to the base.
    const game::UnitsFormationBase* formation = soldier.Formation.Get();
    const game::UnitsPath* path = formation ? formation->Path.Get() : nullptr;
    if (!path || path->Points.empty() || formation->GetAction() == game::UnitAction::PathEnd)
        return Vector3::Distance(position, base);
    const int last = path->LastIndex();
    // The index is clamped to the path's points. With last = 3 and next = 2, the way is position
    // to point 2, point 2 to point 3, then point 3 to the base.
    int next = std::min(std::max(formation->ActualPathPoint, 0), last);
    float way = Vector3::Distance(position, path->GetPosition(next));
    for (; next < last; ++next) way += Vector3::Distance(path->GetPosition(next), path->GetPosition(next + 1));
    return way + Vector3::Distance(path->GetPosition(last), base);
}

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

}  // namespace

void ThreatPicker::Look() {
    _threats.clear();
    _total = 0;
    const game::LevelManager* level = game::LevelManager::instance.Get();
    // Without a level or a base the list stays empty and the total 0, so Aim and NearestBoss find
    // nothing.
    if (!level || !level->BaseHealth) return;
    const Vector3 base = level->BaseHealth->Position();
    for (const game::EnemyUnit* soldier : engine::EnabledComponents<game::EnemyUnit>()) {
        if (soldier->IsDead) continue;
        Threat threat;
        threat.position = soldier->GetTransform().Position();
        if (const auto* agent = soldier->GetComponent<engine::NavAgent>()) threat.velocity = Flat(agent->Velocity());
        threat.remaining = WayLeft(*soldier, threat.position, base);
        // An attack below 1 counts as 1, so every soldier keeps some weight, and the offset stops
        // the weight from soaring close to the base. Attack 2 with 4 units left gives 2 / (4 + 6)
        // = 0.2, doubled to 0.4 for a kamikaze.
        threat.weight = static_cast<float>(std::max(soldier->Attack, 1)) / (threat.remaining + WayOffset);
        if (dynamic_cast<const game::KamikazeUnit*>(soldier) && threat.remaining < UrgentWay)
            threat.weight *= KamikazeNearBaseWeight;
        _threats.push_back(threat);
    }
    for (const game::BossUnit* boss : engine::EnabledComponents<game::BossUnit>()) {
        if (boss->IsDead) continue;
        Threat threat;
        threat.position = boss->GetTransform().Position();
        if (const auto* agent = boss->GetComponent<engine::NavAgent>()) threat.velocity = Flat(agent->Velocity());
        // A boss is measured in a straight line, not along a path.
        threat.remaining = Vector3::Distance(threat.position, base);
        threat.weight = BossWeight * static_cast<float>(std::max(boss->Attack, 1)) / (threat.remaining + WayOffset);
        threat.boss = true;
        _threats.push_back(threat);
    }
    for (const Threat& threat : _threats) _total += threat.weight;
}

std::optional<Vector3> ThreatPicker::Aim(float aboveZ, float lead) const {
    std::optional<Vector3> best;
    float bestWeight = 0;
    // Each threat is tried as the centre of a cluster. The aboveZ limit applies to the centre
    // alone, so neighbours below it still add their weight and pull the aim towards them.
    for (const Threat& centre : _threats) {
        if (centre.position.z < aboveZ) continue;
        float weight = 0;
        Vector3 middle;
        for (const Threat& other : _threats) {
            if (Vector3::Distance(Flat(centre.position), Flat(other.position)) > ClusterRadius) continue;
            weight += other.weight;
            // Clusters are formed from present positions, and the lead shifts only the point aimed
            // at. The result is a weighted mean: weights 0.2 at x = 0 and 0.6 at x = 4 give x = 3.
            middle += (other.position + other.velocity * lead) * other.weight;
        }
        if (weight > bestWeight) {
            bestWeight = weight;
            best = middle * (1.0f / weight);
        }
    }
    return best;
}

// The pointer leads into the list, so it must not be kept past the next Look.
const ThreatPicker::Threat* ThreatPicker::NearestBoss(float aboveZ) const {
    const Threat* nearest = nullptr;
    for (const Threat& threat : _threats)
        if (threat.boss && threat.position.z > aboveZ && (!nearest || threat.remaining < nearest->remaining))
            nearest = &threat;
    return nearest;
}

int ThreatPicker::SoldiersNear(const Vector3& point, float radius, bool& urgent) const {
    int count = 0;
    // The caller's value is overwritten first, so urgent speaks only for the soldiers counted in
    // this call.
    urgent = false;
    for (const Threat& threat : _threats) {
        if (threat.boss || Vector3::Distance(Flat(threat.position), Flat(point)) > radius) continue;
        ++count;
        urgent = urgent || threat.remaining < UrgentWay;
    }
    return count;
}

}  // namespace app
