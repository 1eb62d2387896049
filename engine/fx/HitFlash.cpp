/*
 * Blends mesh colours towards FlashColor and back. Flash starts the countdown, Update runs it
 * down, and Show always blends from the colours stored by Awake, so repeated flashes do not drift.
 */
#include "engine/fx/HitFlash.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void HitFlash::Register(TypeRegistry& types) {
    types.Component<HitFlash>("HitFlash")
        .Field("FlashColor", &HitFlash::FlashColor)
        .Field("Duration", &HitFlash::Duration)
        .Method("Flash", &HitFlash::Flash);
}

void HitFlash::Awake() {
    _meshes.clear();
    for (MeshRenderer* renderer : GetSceneObject().GetComponentsInChildren<MeshRenderer>(true))
        _meshes.push_back({renderer, renderer->material.color});
}

void HitFlash::Flash() {
    _left = Duration;
    Show(1);
}

void HitFlash::Update() {
    if (_left <= 0) return;
    _left -= Time::DeltaTime();
    // With Duration 0.18 and 0.09 left the amount is 0.5, which Show squares to 0.25. The last
    // step passes exactly 0, restoring the stored colours.
    Show(Duration > 0 && _left > 0 ? _left / Duration : 0);
}

void HitFlash::OnDisable() {
    if (_left <= 0) return;
    _left = 0;
    // Puts the colours back now, since the countdown is cleared and Update would no longer do it.
    Show(0);
}

void HitFlash::Show(float amount) {
    // Squared, so the flash is bright for a moment and then quickly lets the colours return.
    float glow = amount * amount;
    for (const Lit& lit : _meshes)
        if (MeshRenderer* renderer = lit.renderer.Get()) {
            Color color = Color::Lerp(lit.color, FlashColor, glow);
            color.a = lit.color.a;
            renderer->material.color = color;
        }
}

}  // namespace engine
