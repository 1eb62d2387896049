/*
 * Finds which table targets are still worth hitting and what each would bring. Look walks the
 * enabled buttons, asks Grants about the calls bound to each and keeps the position and reward of
 * those that pay. Nearest searches only that list, so it answers for the moment of the last Look
 * and finds nothing before the first.
 */
#include "app/siegeball/RewardTargets.h"

#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventList.h"
#include "game/table/BallSpawner.h"
#include "game/table/PinballButton.h"
#include "game/table/PinballButtonGroup.h"
#include "game/units/ActivatableSuperTower.h"

namespace app {

namespace {

// What one of the scene's calls grants now, if anything.
std::optional<RewardTargets::Reward> Grants(const engine::EventList::PersistentCall& call) {
    if (!call.component || !call.target) return std::nullopt;
    // The reward is chosen by the component type's name, compared as exact text, so renaming one
    // of these types means changing it here as well.
    const std::string& type = call.component->Name();
    if (type == "BallSpawner") {
        const auto* spawner = call.target->GetComponent<game::BallSpawner>();
        if (spawner && spawner->Ball) return RewardTargets::Reward::ExtraBall;
    } else if (type == "ActivableArchersGroup") {
        // Unlike the other two rewards, this one depends on no state of the target.
        return RewardTargets::Reward::Volley;
    } else if (type == "ActivatableSuperTower") {
        const auto* tower = call.target->GetComponent<game::ActivatableSuperTower>();
        if (tower && !tower->Activated()) return RewardTargets::Reward::Tower;
    }
    return std::nullopt;
}

}  // namespace

void RewardTargets::Look() {
    _ready.clear();
    for (const game::PinballButton* button : engine::EnabledComponents<game::PinballButton>()) {
        if (button->IsClicked) continue;
        // For a grouped button the group's event is read in place of the button's own, whose calls
        // are then ignored.
        const game::PinballButtonGroup* group = button->Group.Get();
        const engine::EventList& event = group ? group->AllButtonsClickedEvent : button->OnClickEvent;
        for (const engine::EventList::PersistentCall& call : event.PersistentCalls())
            if (std::optional<Reward> reward = Grants(call)) {
                // The first call that grants something decides, so a button enters the list at
                // most once even when several of its calls would pay.
                _ready.push_back({button->GetTransform().Position(), *reward});
                break;
            }
    }
}

// Of two targets equally far away, the one listed first is kept, because a later one must be
// strictly nearer to replace it.
std::optional<engine::Vector3> RewardTargets::Nearest(Reward reward, const engine::Vector3& from) const {
    std::optional<engine::Vector3> best;
    for (const Target& target : _ready)
        if (target.reward == reward && (!best || engine::Vector3::Distance(target.position, from) <
                                                     engine::Vector3::Distance(*best, from)))
            best = target.position;
    return best;
}

}  // namespace app
