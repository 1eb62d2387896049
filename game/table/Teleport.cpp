/*
 * Moves a ball in stages chained by delayed calls: TeleportBall hides it, Teleportation puts it
 * back and launches it, and OnActivate reopens the teleport. The busy flag is raised in the first
 * stage and dropped after the last, so currentBall belongs to a single trip at a time.
 */
#include "game/table/Teleport.h"

#include "engine/fx/ParticleEffect.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/core/GameplayConfiguration.h"
#include "game/core/SoundPlayer.h"
#include "game/table/TableCounters.h"

namespace game {

bool Teleport::TeleportBall(engine::SceneObject* ball) {
    if (teleportReadyToUse || !ball) return false;
    currentBall = ball;
    teleportReadyToUse = true;
    ball->SetActive(false);
    if (inTeleportParticleSystem) inTeleportParticleSystem->Play();
    engine::Tween::DelayedCall(teleportTime, [this] { Teleportation(); }, true).SetTarget(*this);
    SoundPlayer::Play(Sound::Ball_TeleportIn);
    engine::Engine::Current().Summary().Add(TableCounters::TELEPORTS);
    return true;
}

void Teleport::Teleportation() {
    if (currentBall && teleportOutSpawnTransform) {
        const engine::Vector3 exit = teleportOutSpawnTransform->Position();
        // Only x and z come from the exit, so the marker's own height does not matter: an exit at
        // (3, 2, 5) with BallPositionY 0.5 gives (3, 0.5, 5).
        currentBall->GetTransform().SetPosition(
            engine::Vector3(exit.x, GameplayConfiguration::instance()->BallPositionY, exit.z));
        currentBall->SetActive(true);
        if (auto* body = currentBall->GetComponent<engine::Rigidbody>()) {
            // The old motion is cleared so the launch depends on the impulse alone; otherwise the
            // entry velocity would add to it.
            body->SetVelocity(engine::Vector3::Zero());
            body->AddForce(teleportOutSpawnTransform->Right() * outForce, engine::ForceMode::Impulse);
        }
        SoundPlayer::Play(Sound::Ball_TeleportOut);
    }
    // A time of 0 reopens the teleport within this call. With the defaults, 1 s hidden and 3 s of
    // waiting, it is busy for about 4 s from the entry.
    if (teleportReactivateTime != 0) {
        engine::Tween::DelayedCall(teleportReactivateTime, [this] { OnActivate(); }, true).SetTarget(*this);
    } else {
        teleportReadyToUse = false;
    }
}

void Teleport::OnActivate() { teleportReadyToUse = false; }

void Teleport::Register(engine::TypeRegistry& types) {
    types.Component<Teleport>("Teleport")
        .Field("teleportOutSpawnTransform", &Teleport::teleportOutSpawnTransform)
        .Field("outForce", &Teleport::outForce)
        .Field("teleportTime", &Teleport::teleportTime)
        .Field("teleportReactivateTime", &Teleport::teleportReactivateTime)
        .Field("inTeleportParticleSystem", &Teleport::inTeleportParticleSystem)
        .Method("Teleportation", &Teleport::Teleportation)
        .Method("OnActivate", &Teleport::OnActivate);
}

}  // namespace game
