/*
 * Advances particles and trails and shakes a camera for the drawn picture only. ShakePicture
 * stores a request, AfterLateUpdate applies it and remembers both positions, and the next
 * PollInput puts the camera back.
 */
#include "engine/fx/EffectsSystem.h"

#include "engine/fx/ParticleEffect.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

void EffectsSystem::SetDetail(float detail) { _detail = Mathf::Clamp01(detail); }

void EffectsSystem::ShakePicture(Transform& camera, const Vector3& offset) {
    _asked = &camera;
    _offset = offset;
}

void EffectsSystem::PollInput() {
    // The squared limit of 1e-8 means the camera must be within 0.0001 units of where the shake
    // left it to be put back.
    Transform* camera = _shaken.Get();
    // Whatever moved the camera since (a scene load placing it) keeps its place.
    if (camera && (camera->Position() - _shakenPosition).SqrMagnitude() < 1e-8f) camera->SetPosition(_restPosition);
    _shaken = nullptr;
}

void EffectsSystem::Animate() {
    float deltaTime = Time::DeltaTime();
    for (ParticleEffect* effect : EnabledComponents<ParticleEffect>()) effect->Advance(deltaTime, _detail);
    for (TrailRenderer* trail : EnabledComponents<TrailRenderer>()) trail->Advance(deltaTime);
}

void EffectsSystem::AfterLateUpdate() {
    Transform* camera = _asked.Get();
    // A request is used up here, so a shake lasts one picture unless asked for again.
    _asked = nullptr;
    if (!camera) return;
    _shaken = camera;
    _restPosition = camera->Position();
    _shakenPosition = _restPosition + _offset;
    camera->SetPosition(_shakenPosition);
}

}  // namespace engine
