#include "game/table/BallPool.h"

#include "engine/fx/ParticleEffect.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/table/BallRotator.h"

namespace game {

void BallPool::Reserve(const engine::SceneObject& prefab, int count) {
    _spares.reserve(static_cast<size_t>(count));
    // Made active once, so that what a ball's components prepare when they wake is ready.
    while (Spares() < count) Give(engine::Instantiate(prefab, engine::Vector3::Zero(), engine::Quaternion::Identity()));
}

engine::SceneObject& BallPool::Take(const engine::SceneObject& prefab, const engine::Vector3& position,
                                    engine::Transform* parent) {
    while (!_spares.empty()) {
        engine::SceneObject* ball = _spares.back().Get();
        _spares.pop_back();
        if (!ball) continue;  // removed behind the pool's back (its scene unloading)
        ball->GetTransform().SetParent(parent, false);
        ball->GetTransform().SetPositionAndRotation(position, engine::Quaternion::Identity());
        Clean(*ball, prefab);
        ball->SetActive(true);
        for (engine::ParticleEffect* effect : _effects) effect->Clear();  // after any replay on waking
        return *ball;
    }
    return engine::Instantiate(prefab, position, engine::Quaternion::Identity(), parent);
}

void BallPool::Give(engine::SceneObject& ball) {
    ball.SetActive(false);
    ball.Renew();
    for (const auto& component : ball.Components()) component->Renew();
    _spares.emplace_back(&ball);
}

// Undoes what play does to a ball: the drain's untagging, a tunnel's trail, speed and spin (its
// trail renderer starts empty whenever it is switched on).
void BallPool::Clean(engine::SceneObject& ball, const engine::SceneObject& prefab) {
    ball.SetTag(prefab.Tag());
    ball.SetLayer(prefab.Layer());
    ball.GetTransform().SetLocalScale(prefab.GetTransform().LocalScale());
    if (auto* body = ball.GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(engine::Vector3::Zero());
        body->SetAngularVelocity(engine::Vector3::Zero());
        if (const auto* original = prefab.GetComponent<engine::Rigidbody>()) body->SetIsKinematic(original->IsKinematic());
    }
    if (auto* rotator = ball.GetComponent<BallRotator>()) rotator->TunelParticleToggle(false);
    ball.GetComponentsInChildren(_effects, true);
}

}  // namespace game
