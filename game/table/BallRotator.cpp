/*
 * Drives a ball's look and sound from its rigidbody: each frame the velocity sets the model's spin
 * and the dust, and hard contacts play a sound. Tunnel trail and pausing are switched from outside
 * through the two public methods.
 */
#include "game/table/BallRotator.h"

#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Sound.h"
#include "game/core/Tags.h"
#include "game/core/SoundPlayer.h"

namespace game {

namespace {

constexpr float DustSpeed = 5.0f;
constexpr float WallHitSpeed = 30.0f;

}  // namespace

void BallRotator::Start() {
    _rb = GetComponent<engine::Rigidbody>();
    if (TunelParticle) TunelParticle->SetEmissionEnabled(false);
}

// Needs the body found by Start. The spin axis lies flat and at right angles to the motion: a
// velocity of (0, 0, 10) rotates the model by (10, 0, 0).
void BallRotator::Update() {
    engine::Vector3 v = _rb->Velocity();
    if (DustParticle) DustParticle->SetEmissionEnabled(v.Magnitude() > DustSpeed);
    // Once per frame and not scaled by the frame time: the spin reads as speed.
    if (Visual) Visual->Rotate({v.z, 0, -v.x});
}

void BallRotator::OnCollisionEnter(const engine::Collision& collision) {
    // Every contact takes the sound's slot, whatever it touched.
    if (!_soundTimer.Check()) return;
    // The speed must exceed the limit, so a contact at exactly 30 is silent.
    if (collision.relativeVelocity.Magnitude() <= WallHitSpeed) return;
    engine::SceneObject& other = collision.GetSceneObject();
    if (!other.CompareTag(Tags::WALL) && !other.CompareTag(Tags::FLIPPER)) return;
    SoundPlayer::Play(Sound::Ball_HitWall);
}

void BallRotator::TunelParticleToggle(bool on) {
    if (TunelParticle) TunelParticle->SetEmissionEnabled(on);
}

void BallRotator::PauseBall(bool pause) {
    if (!_rb) _rb = GetComponent<engine::Rigidbody>();  // paused before its first frame
    if (pause) {
        // The old speed is not stored, so a ball let go again starts from rest and moves only by
        // what acts on it then.
        _rb->SetVelocity(engine::Vector3::Zero());
        _rb->SetIsKinematic(true);
    } else {
        _rb->SetIsKinematic(false);
    }
}

void BallRotator::Register(engine::TypeRegistry& types) {
    types.Component<BallRotator>("BallRotator")
        .Field("Visual", &BallRotator::Visual)
        .Field("DustParticle", &BallRotator::DustParticle)
        .Field("TunelParticle", &BallRotator::TunelParticle)
        .Method("TunelParticleToggle", &BallRotator::TunelParticleToggle)
        .Method("PauseBall", &BallRotator::PauseBall);
}

}  // namespace game
