/*
 * Tints and fades a unit's model and lends it to a corpse while the unit is dead. Flash, SetFade
 * and SetAnimatedFloat change two numbers, which Apply turns into material colours. Die hands the
 * model, with the active looks it carries, to a pooled UnitCorpse; the corpse's Finish calls
 * ComeHome, which puts each piece back and resets the tint. Reclaim forces that return early.
 */
#include "game/units/UnitFigure.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/units/UnitCorpse.h"

#include <algorithm>

namespace game {

// Switched on only while a timed flash runs, so a figure costs no update otherwise.
void UnitFigure::Awake() {
    AddParts(GetSceneObject());
    for (const auto& look : Carried)
        if (look) AddParts(look->GetSceneObject());
    // Die adds at most one entry per carried look, so this room is enough for any death.
    _away.reserve(Carried.size());
    const engine::Transform& transform = GetTransform();
    // The authored pose, which ComeHome writes back after the corpse has moved, turned and scaled
    // the model.
    _restPosition = transform.LocalPosition();
    _restRotation = transform.LocalRotation();
    _restScale = transform.LocalScale();
    SetEnabled(false);
}

void UnitFigure::AddParts(engine::SceneObject& root) {
    for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true))
        _parts.push_back({renderer, renderer->material.color, renderer->material.transparent});
}

void UnitFigure::Update() {
    _flashLeft = std::max(0.0f, _flashLeft - engine::Time::DeltaTime());
    _flash = _flashLeft / FLASH_SECONDS;
    Apply();
    // The exact comparison works because the time left is clamped to 0; Apply has by then drawn
    // the unflashed colours.
    if (_flashLeft == 0) SetEnabled(false);
}

void UnitFigure::Flash() {
    _flashLeft = FLASH_SECONDS;
    _flash = 1;
    Apply();
    SetEnabled(true);
}

void UnitFigure::SetFade(float alpha) {
    // The corpse calls this every frame, mostly with an unchanged 1, and is spared the pass over
    // the parts.
    if (alpha == _alpha) return;
    _alpha = alpha;
    Apply();
}

void UnitFigure::SetAnimatedFloat(std::string_view property, float value) {
    if (property == "Flash") {
        _flash = value;
        Apply();
    } else if (property == "Fade") {
        SetFade(value);
    }
}

void UnitFigure::Apply() {
    for (Part& part : _parts) {
        engine::MeshRenderer* renderer = part.renderer.Get();
        if (!renderer) continue;
        // Always mixed from the recorded colour, never the current one, so repeated flashes do not
        // drift. Alpha ignores FlashColor: a part of alpha 0.8 faded to 0.5 gets 0.4.
        engine::Color color = engine::Color::Lerp(part.color, FlashColor, _flash);
        color.a = part.color.a * _alpha;
        renderer->material.color = color;
        renderer->material.transparent = part.transparent || _alpha < 1;
    }
}

void UnitFigure::Die(const engine::Vector3& knock) {
    // While a corpse still holds the model a second death is ignored, which keeps the recorded
    // homes intact.
    if (!Corpse || _corpse) return;
    _home = GetTransform().Parent();
    for (const auto& carried : Carried) {
        engine::Transform* look = carried.Get();
        // Inactive looks stay with their parents; the others move under the model before Carry, so
        // that they fall with it.
        if (!look || !look->GetSceneObject().ActiveInHierarchy()) continue;
        _away.push_back({look, look->Parent(), look->LocalPosition(), look->LocalRotation()});
        look->SetParent(&GetTransform(), true);
    }
    UnitCorpse* corpse = Corpse->GetPooledInstance<UnitCorpse>();
    _corpse = corpse;
    corpse->Carry(*this, knock);
}

void UnitFigure::Reclaim() {
    if (UnitCorpse* corpse = _corpse.Get()) corpse->Finish();
}

void UnitFigure::ComeHome() {
    _corpse = nullptr;
    // The looks leave before the model's own home is checked, since destroying the model would
    // take along those still under it.
    for (const Away& away : _away) {
        engine::Transform* look = away.look.Get();
        if (!look) continue;
        if (engine::Transform* parent = away.home.Get()) {
            look->SetParent(parent, false);
            look->SetLocalPosition(away.position);
            look->SetLocalRotation(away.rotation);
        } else {
            engine::Destroy(&look->GetSceneObject());
        }
    }
    _away.clear();
    engine::Transform* home = _home.Get();
    if (!home) {
        engine::Destroy(&GetSceneObject());
        return;
    }
    engine::Transform& transform = GetTransform();
    transform.SetParent(home, false);
    transform.SetLocalPosition(_restPosition);
    transform.SetLocalRotation(_restRotation);
    transform.SetLocalScale(_restScale);
    // A flash still running must be cleared too, or the next life would begin tinted.
    _flash = _flashLeft = 0;
    _alpha = 1;
    Apply();
    SetEnabled(false);
}

void UnitFigure::Register(engine::TypeRegistry& types) {
    types.Component<UnitFigure>("UnitFigure")
        .Field("LeftFoot", &UnitFigure::LeftFoot)
        .Field("RightFoot", &UnitFigure::RightFoot)
        .Field("Stride", &UnitFigure::Stride)
        .Field("StepLength", &UnitFigure::StepLength)
        .Field("Sway", &UnitFigure::Sway)
        .Field("Bob", &UnitFigure::Bob)
        .Field("FlashColor", &UnitFigure::FlashColor)
        .Field("Corpse", &UnitFigure::Corpse)
        .Field("Carried", &UnitFigure::Carried)
        .Method("Flash", &UnitFigure::Flash);
}

}  // namespace game
