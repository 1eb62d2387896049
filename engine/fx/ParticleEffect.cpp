/*
 * Simulates a particle emitter on the CPU. Advance runs one frame: it ages, moves and recolours
 * the live particles and drops the expired ones, then works out how many new ones the rate and the
 * bursts owe for the time passed and has Emit create them. Two flags steer this: _playing says the
 * effect is running, _emitting that its cycle still produces particles, so a one-shot effect
 * counts as playing until its last particle has gone. Particles are stored in world or emitter
 * space, as WorldSpace says.
 */
#include "engine/fx/ParticleEffect.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleBurst::Register(TypeRegistry& types) {
    types.Struct<ParticleBurst>("ParticleBurst").Field("Time", &ParticleBurst::Time).Field("Count", &ParticleBurst::Count);
}

void ParticleEffect::Register(TypeRegistry& types) {
    types.Enum<ParticleShape>("ParticleShape", {{"Sphere", ParticleShape::Sphere}, {"Cone", ParticleShape::Cone}});
    types.Enum<ParticleLook>("ParticleLook", {{"Dot", ParticleLook::Dot}, {"Ring", ParticleLook::Ring}});
    types.Component<ParticleEffect>("ParticleEffect")
        .Field("PlayOnAwake", &ParticleEffect::PlayOnAwake)
        .Field("Loop", &ParticleEffect::Loop)
        .Field("Duration", &ParticleEffect::Duration)
        .Field("Rate", &ParticleEffect::Rate)
        .Field("Bursts", &ParticleEffect::Bursts)
        .Field("StartLifetime", &ParticleEffect::StartLifetime)
        .Field("StartSpeed", &ParticleEffect::StartSpeed)
        .Field("StartSize", &ParticleEffect::StartSize)
        .Field("EndSizeScale", &ParticleEffect::EndSizeScale)
        .Field("Variation", &ParticleEffect::Variation)
        .Field("StartColor", &ParticleEffect::StartColor)
        .Field("EndColor", &ParticleEffect::EndColor)
        .Field("Gravity", &ParticleEffect::Gravity)
        .Field("Shape", &ParticleEffect::Shape)
        .Field("ShapeRadius", &ParticleEffect::ShapeRadius)
        .Field("ShapeAngle", &ParticleEffect::ShapeAngle)
        .Field("Look", &ParticleEffect::Look)
        .Field("Stretch", &ParticleEffect::Stretch)
        .Field("Flat", &ParticleEffect::Flat)
        .Field("Essential", &ParticleEffect::Essential)
        .Field("WorldSpace", &ParticleEffect::WorldSpace)
        .Field("MaxParticles", &ParticleEffect::MaxParticles)
        .Field("EmissionEnabled", &ParticleEffect::_emissionEnabled);
}

// A negative MaxParticles would become a huge size_t, hence the floor of 0.
void ParticleEffect::Awake() { _particles.reserve(static_cast<size_t>(std::max(MaxParticles, 0))); }

void ParticleEffect::OnEnable() {
    if (PlayOnAwake) Play();
}

// Advance goes on ageing particles after Stop, so Clear is what leaves none over for the next
// enable.
void ParticleEffect::OnDisable() {
    Stop();
    Clear();
}

void ParticleEffect::Play() {
    if (_playing) return;
    _playing = _emitting = true;
    // Particles left from an earlier run stay; only the clock and the fraction owed start over.
    _time = 0;
    _rateCarry = 0;
}

void ParticleEffect::Stop() { _playing = _emitting = false; }

void ParticleEffect::Clear() { _particles.clear(); }

Vector3 ParticleEffect::WorldPosition(const Particle& particle) const {
    return WorldSpace ? particle.position : GetTransform().TransformPoint(particle.position);
}

Vector3 ParticleEffect::WorldVelocity(const Particle& particle) const {
    return WorldSpace ? particle.velocity : GetTransform().TransformDirection(particle.velocity);
}

void ParticleEffect::Advance(float deltaTime, float detail) {
    Vector3 fall = Vector3::Down() * (Gravity * deltaTime);
    // Gravity pulls along the world's Y, so for local particles it is turned into the emitter's
    // space each frame.
    if (!WorldSpace) fall = GetTransform().InverseTransformDirection(fall);
    for (Particle& particle : _particles) {
        particle.age += deltaTime;
        particle.velocity += fall;
        particle.position += particle.velocity * deltaTime;
        // Emit gives each particle a lifetime of at least 1e-3, so this does not divide by zero.
        float life = Mathf::Clamp01(particle.age / particle.lifetime);
        particle.color = Color::Lerp(StartColor, EndColor, life);
        // Half way through its life a particle has made 1 - 0.5 * 0.5 = 0.75 of its size change.
        float grown = 1 - (1 - life) * (1 - life);  // out-quad: a ring bursts out, then slows
        particle.size = particle.startSize * Mathf::LerpUnclamped(1, EndSizeScale, grown);
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    // Particles of a stopped effect have been moved and aged above; only the emission ends here.
    if (!_playing) return;

    float before = _time;
    _time += deltaTime;
    bool cycles = Loop && Duration > 0;
    if (_emitting && _emissionEnabled) {
        float share = Essential ? 1.0f : Mathf::Clamp01(detail);
        // A one-shot effect is paid only for the part of the frame inside Duration: from 4.9 to
        // 5.1 with a Duration of 5 that is 0.1 seconds.
        float emitted = cycles ? deltaTime : std::min(_time, Duration) - std::min(before, Duration);
        _rateCarry += Rate * emitted * share;
        // Whole particles go out now and the rest waits: a Rate of 10 at 60 frames a second owes
        // 0.167 a frame, so one appears about every sixth frame.
        int fromRate = static_cast<int>(_rateCarry);
        _rateCarry -= static_cast<float>(fromRate);
        int fromBursts = BurstsBetween(before, _time);
        Emit(fromRate + static_cast<int>(std::lround(static_cast<float>(fromBursts) * share)));
    }
    // Wrapped only after BurstsBetween, which needs the unwrapped end to see a cycle boundary
    // being crossed.
    if (cycles) _time = std::fmod(_time, Duration);
    else if (_time >= Duration) _emitting = false;
    if (!_emitting && _particles.empty()) _playing = false;
}

// Counts burst particles due in [from, to). With the end left out, a moment that falls on a frame
// boundary is counted once, by the later frame.
int ParticleEffect::BurstsBetween(float from, float to) const {
    int count = 0;
    for (const ParticleBurst& burst : Bursts) {
        if (Loop && Duration > 0) {
            // Every cycle k whose burst moment burst.Time + k * Duration lies in [from, to).
            if (burst.Time >= Duration) continue;
            // With a Duration of 5 and a burst at 1, the frame from 4.9 to 6.1 gives first =
            // ceil(0.78) = 1 and last = ceil(1.02) - 1 = 1: one burst, in cycle 1.
            int first = Mathf::CeilToInt((from - burst.Time) / Duration);
            int last = Mathf::CeilToInt((to - burst.Time) / Duration) - 1;
            if (last >= first) count += (last - first + 1) * burst.Count;
        } else if (burst.Time >= from && burst.Time < to && burst.Time <= Duration) {
            count += burst.Count;
        }
    }
    return count;
}

void ParticleEffect::Emit(int count) {
    // Particles over the limit are dropped, not owed to a later frame. A count below zero, after
    // MaxParticles was lowered, emits nothing.
    count = std::min(count, MaxParticles - ParticleCount());
    const Transform& transform = GetTransform();
    float spread = std::tan(ShapeAngle * Mathf::Deg2Rad);
    RandomStream& random = Random::Cosmetic();
    auto varied = [&](float value) { return Variation > 0 ? value * (1 - Variation * random.Value()) : value; };
    for (int i = 0; i < count; ++i) {
        Vector3 position;
        Vector3 direction;
        if (Shape == ParticleShape::Sphere) {
            direction = random.OnUnitSphere();
            // The cube root spreads the points evenly through the ball's volume: a draw of 0.125
            // lands at half the radius.
            position = direction * (ShapeRadius * std::cbrt(random.Value()));
        } else {
            // A point of the disc leaves at an angle that grows towards the rim.
            Vector2 disc = random.InsideUnitCircle();
            position = Vector3(disc.x * ShapeRadius, disc.y * ShapeRadius, 0);
            // With a ShapeAngle of 25, a rim point leaves at 25 degrees and one half way out at
            // about 13.
            direction = Vector3(disc.x * spread, disc.y * spread, 1).Normalized();
        }
        if (WorldSpace) {
            position = transform.TransformPoint(position);
            direction = transform.TransformDirection(direction);
        }
        float size = varied(StartSize);
        // The one size drawn serves as both start size and current size, while speed and lifetime
        // get draws of their own.
        _particles.push_back(Particle{position, direction * varied(StartSpeed), 0, std::max(varied(StartLifetime), 1e-3f), size, size,
                                      StartColor});
    }
}

}  // namespace engine
