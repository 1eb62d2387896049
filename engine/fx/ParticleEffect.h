#pragma once
// A simple CPU particle emitter. Playing, it emits Rate particles per second and its bursts
// over each cycle of Duration seconds (again and again when it loops); each particle starts at a
// random point of the emitter's shape, flies outwards at StartSpeed, falls with Gravity, fades
// from StartColor to EndColor and grows (or shrinks) from StartSize to StartSize * EndSizeScale
// over its lifetime, quickly at first. Stopping it, or switching its emission off, only ends the
// emission: live particles finish their lives.
//
// Random numbers come from the cosmetic stream (Random::Cosmetic()), never the game's shared one,
// and how many particles an effect emits follows the effects' detail level (EffectsSystem):
// an Essential effect (a blast's flash and ring, what keeps a hit readable) emits all of its
// particles at every level, any other a share of them (none at level 0).
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class TypeRegistry;

enum class ParticleShape {
    Sphere,  // from inside a ball of ShapeRadius, outwards from its centre
    Cone     // from a disc of ShapeRadius, along the object's forward axis, spreading by ShapeAngle
};

/// The picture each particle is drawn with, white, tinted by its colour.
enum class ParticleLook {
    Dot,  // a soft round dot
    Ring  // a soft ring (a shock wave)
};

/// `Count` particles at once when a cycle reaches `Time` seconds.
struct ParticleBurst {
    float Time = 0;
    int Count = 0;

    static void Register(TypeRegistry& types);
};

struct Particle {
    Vector3 position;  // in world space, or local to the emitter unless WorldSpace
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float size = 1;
    Color color;
};

class ParticleEffect : public Component {
public:
    bool PlayOnAwake = true;
    bool Loop = true;
    /// Seconds of one emission cycle.
    float Duration = 5;
    /// Particles per second while emitting.
    float Rate = 10;
    std::vector<ParticleBurst> Bursts;
    float StartLifetime = 1;
    float StartSpeed = 5;
    float StartSize = 1;
    /// A particle's size at the end of its life, as a share of its start size.
    float EndSizeScale = 1;
    /// 0..1: each particle's speed, lifetime and size are each cut by up to this share, at random.
    float Variation = 0;
    Color StartColor = Color::White();
    Color EndColor = Color::White();
    /// Downward acceleration (world -Y), units per second squared.
    float Gravity = 0;
    ParticleShape Shape = ParticleShape::Cone;
    float ShapeRadius = 0;
    /// Degrees between the cone's axis and the direction of a particle from its rim.
    float ShapeAngle = 25;
    ParticleLook Look = ParticleLook::Dot;
    /// Seconds of flight drawn behind a moving particle: above 0 it becomes a streak along its
    /// velocity as seen by the camera (sparks, debris).
    float Stretch = 0;
    /// Drawn lying flat on the ground (facing world up) instead of facing the camera.
    bool Flat = false;
    /// Emits all of its particles whatever the effects' detail level.
    bool Essential = false;
    /// Particles stay where they were emitted when the emitter moves; else they move with it.
    bool WorldSpace = false;
    int MaxParticles = 1000;

    /// Starts a new cycle; does nothing while already playing.
    void Play();
    /// Ends the emission; live particles finish their lives.
    void Stop();
    /// Removes every live particle.
    void Clear();
    /// From Play until Stop; a non-looping effect also until its cycle is over and its last particle gone.
    bool IsPlaying() const { return _playing; }
    /// Playing or still showing particles.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    bool EmissionEnabled() const { return _emissionEnabled; }
    void SetEmissionEnabled(bool enabled) { _emissionEnabled = enabled; }
    /// Seconds since Play, within the current cycle.
    float PlaybackTime() const { return _time; }

    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    /// The live particles, oldest first; the buffer is reused from frame to frame.
    const std::vector<Particle>& Particles() const { return _particles; }
    Vector3 WorldPosition(const Particle& particle) const;
    /// The particle's velocity in world space.
    Vector3 WorldVelocity(const Particle& particle) const;

    /// One frame of `deltaTime` seconds at an effects detail level of `detail` (0..1); the
    /// effects system calls it.
    void Advance(float deltaTime, float detail = 1);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Register(TypeRegistry& types);

private:
    int BurstsBetween(float from, float to) const;
    void Emit(int count);

    std::vector<Particle> _particles;
    float _time = 0;
    float _rateCarry = 0;  // fraction of a particle owed by the rate
    bool _playing = false;
    bool _emitting = false;
    bool _emissionEnabled = true;
};

}  // namespace engine
