/*
 * Runs a bubble that pops up for a moment. Awake works out the side from the object's world X,
 * Start turns the box by it and hides the bubble, and Show then brings it up and schedules its
 * hiding.
 */
#include "game/units/FireInfo.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

void FireInfo::Awake() {
    // An X of exactly 0 counts as the right half.
    dir = GetTransform().Position().x < 0;
    if (reverseDialogDirection) dir = !dir;
}

void FireInfo::Start() {
    if (engine::Transform* box = dialogBoxSprite.Get()) {
        const engine::Vector3 scale = box->LocalScale();
        // The sign is applied to the authored X scale, so this must run once: a second pass would
        // turn a flipped box back.
        box->SetLocalScale({dir ? scale.x : -scale.x, scale.y, 1});
    }
    SetVisible(false);
}

void FireInfo::Show() {
    SetVisible(true);
    engine::Tween::DelayedCall(SHOW_TIME, [this] { SetVisible(false); }, true).SetTarget(*this);
}

void FireInfo::SetVisible(bool visible) {
    if (engine::Transform* root = visuals.Get()) root->GetSceneObject().SetActive(visible);
}

void FireInfo::Register(engine::TypeRegistry& types) {
    types.Component<FireInfo>("FireInfo")
        .Field("visuals", &FireInfo::visuals)
        .Field("dialogBoxSprite", &FireInfo::dialogBoxSprite)
        .Field("reverseDialogDirection", &FireInfo::reverseDialogDirection)
        .Method("Show", &FireInfo::Show);
}

}  // namespace game
