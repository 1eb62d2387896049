/*
 * Runs a looping timeline of effects and moves an orbiter beside it. Update advances the clock,
 * fires the cues whose moment lies in the step just taken and wraps the clock at Period. Fire acts
 * on whichever references a cue has set, so one cue can trigger several effects at once.
 */
#include "game/tools/EffectsLineup.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/ObjectPool.h"  // PooledObject.h reads its pool inline
#include "game/core/PooledObject.h"
#include "game/table/Bumper.h"
#include "game/table/PinballButton.h"
#include "game/units/Projectile.h"
#include "game/units/Unit.h"

#include <cmath>

namespace game {

void LineupCue::Register(engine::TypeRegistry& types) {
    types.Struct<LineupCue>("LineupCue")
        .Field("At", &LineupCue::At)
        .Field("Effect", &LineupCue::Effect)
        .Field("Spot", &LineupCue::Spot)
        .Field("PoppedBumper", &LineupCue::PoppedBumper)
        .Field("Target", &LineupCue::Target)
        .Field("Unclick", &LineupCue::Unclick)
        .Field("Arrow", &LineupCue::Arrow)
        .Field("ArrowTarget", &LineupCue::ArrowTarget);
}

void EffectsLineup::Register(engine::TypeRegistry& types) {
    LineupCue::Register(types);
    types.Component<EffectsLineup>("EffectsLineup")
        .Field("Period", &EffectsLineup::Period)
        .Field("Cues", &EffectsLineup::Cues)
        .Field("Orbiter", &EffectsLineup::Orbiter)
        .Field("OrbitRadius", &EffectsLineup::OrbitRadius)
        .Field("OrbitSpeed", &EffectsLineup::OrbitSpeed);
}

void EffectsLineup::Start() {
    if (Orbiter) _orbitCentre = Orbiter->Position();
    // With a step of 0.02 the first window in Update runs from -0.02 to 0, which takes in a cue at
    // 0.
    _time = -engine::Time::DeltaTime();  // cues at 0 fire on the first frame
}

void EffectsLineup::Update() {
    float deltaTime = engine::Time::DeltaTime();
    float before = _time;
    _time += deltaTime;
    // The window leaves out its start and includes its end, so a cue on a frame boundary fires in
    // one frame, not two.
    for (const LineupCue& cue : Cues)
        if (cue.At > before && cue.At <= _time) Fire(cue);
    if (Period > 0 && _time >= Period) {
        // Subtracting Period keeps the overshoot, so cycles do not drift: 3.01 with Period 3
        // becomes 0.01, and the cues from 0 to 0.01 fire below. With a Period of 0 or less the
        // clock does not wrap.
        _time -= Period;
        for (const LineupCue& cue : Cues)
            if (cue.At <= _time) Fire(cue);  // the start of the next cycle, in the same frame
    }
    if (engine::Transform* orbiter = Orbiter.Get()) {
        _orbitAngle = std::fmod(_orbitAngle + OrbitSpeed * deltaTime, 6.2831853f);
        // Taking the radius off x puts the start position on the circle: angle 0 gives
        // _orbitCentre itself, and with radius 3 half a turn lies 6 units to its negative x.
        orbiter->SetPosition(_orbitCentre + engine::Vector3(std::cos(_orbitAngle), 0, std::sin(_orbitAngle)) * OrbitRadius -
                             engine::Vector3(OrbitRadius, 0, 0));
    }
}

void EffectsLineup::Fire(const LineupCue& cue) {
    engine::Transform* spot = cue.Spot.Get();
    if (PooledObject* effect = cue.Effect.Get(); effect && spot) {
        engine::Transform& placed = effect->GetPooledInstance<PooledObject>()->GetTransform();
        placed.SetPositionAndRotation(spot->Position(), spot->Rotation());
    }
    if (Bumper* bumper = cue.PoppedBumper.Get()) bumper->VisualOnHit();
    if (PinballButton* target = cue.Target.Get()) {
        if (cue.Unclick) target->VisiblesOnUnClick();
        else target->VisiblesOnClick();
    }
    // An arrow needs both a spot and a target unit; if one is missing, nothing is shot.
    if (Projectile* arrow = cue.Arrow.Get(); arrow && spot && cue.ArrowTarget)
        Projectile::Launch(arrow, *this, spot->Position(), *cue.ArrowTarget, "lineupArrows");
}

}  // namespace game
