#pragma once
// Plays the game's hit and blast effects side by side, again and again, for the showcase: each
// cue fires at its moment of every Period-second cycle and does what its fields name: places a
// pooled effect at its spot (a blast, a hit circle), pops and flashes a bumper, clicks or
// unclicks a target's visuals, or shoots an arrow from its spot at a target unit. An orbiter
// (a ball with its trail) circles OrbitRadius round its start at OrbitSpeed radians a second.
// Everything comes from the real prefabs and their pools, so the lineup shows what the game shows.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class Bumper;
class PinballButton;
class PooledObject;
class Projectile;
class Unit;

struct LineupCue {
    /// Seconds into each cycle.
    float At = 0;
    engine::Ref<PooledObject> Effect;
    engine::Ref<engine::Transform> Spot;
    engine::Ref<Bumper> PoppedBumper;
    engine::Ref<PinballButton> Target;
    /// With Target: unclick it instead.
    bool Unclick = false;
    engine::Ref<Projectile> Arrow;
    engine::Ref<Unit> ArrowTarget;

    static void Register(engine::TypeRegistry& types);
};

class EffectsLineup : public engine::Component {
public:
    float Period = 3;
    std::vector<LineupCue> Cues;
    engine::Ref<engine::Transform> Orbiter;
    float OrbitRadius = 3;
    float OrbitSpeed = 12;

    void Start() override;
    void Update() override;

    static void Register(engine::TypeRegistry& types);

private:
    void Fire(const LineupCue& cue);

    float _time = 0;  // seconds into the current cycle
    float _orbitAngle = 0;
    engine::Vector3 _orbitCentre;
};

}  // namespace game
