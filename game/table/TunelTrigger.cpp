/*
 * Filters what touches one end of a tunnel and offers accepted balls to the Tunel above it. A
 * contact must carry the ball tag, have a rigidbody moving the accepted way and be taken by the
 * tunnel before the table element counts as reached.
 */
#include "game/table/TunelTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/Tags.h"
#include "game/table/EntryDirection.h"
#include "game/table/Tunel.h"

namespace game {

bool TunelTrigger::CheckBallAndTriggerDirection(engine::Rigidbody* rigid) {
    return rigid && tunelTriggerDirecion && EntryDirection::IsAccepted(*rigid, *tunelTriggerDirecion, acceptedAngle);
}

void TunelTrigger::EnableCollider(bool v) {
    if (coll) coll->SetEnabled(v);
}

void TunelTrigger::OnEnable() {
    const Tunel* tunel = GetComponentInParent<Tunel>();
    // The In end registers with either kind of tunnel. OnDisable calls Disable without this test,
    // so it can run for an end that was not enabled here.
    if (tunel && (tunelDirection == TunelDirection::In || tunel->twoDirections)) _element.Enable(*this);
}

void TunelTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::BALL)) return;
    engine::Rigidbody* ball = other.AttachedRigidbody();
    if (!CheckBallAndTriggerDirection(ball)) return;
    Tunel* tunel = GetComponentInParent<Tunel>();
    // Reached waits for the tunnel's yes, so a ball it refuses is not counted.
    if (tunel && tunel->BallInTrigger(ball, tunelDirection)) _element.Reached();
}

void TunelTrigger::Register(engine::TypeRegistry& types) {
    types.Enum<TunelDirection>("TunelDirection", {{"In", TunelDirection::In}, {"Out", TunelDirection::Out}});
    types.Component<TunelTrigger>("TunelTrigger")
        .Field("tunelDirection", &TunelTrigger::tunelDirection)
        .Field("coll", &TunelTrigger::coll)
        .Field("tunelTriggerDirecion", &TunelTrigger::tunelTriggerDirecion)
        .Field("acceptedAngle", &TunelTrigger::acceptedAngle)
        .Method("EnableCollider", &TunelTrigger::EnableCollider);
}

}  // namespace game
