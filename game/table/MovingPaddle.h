#pragma once
// A paddle that slides MoveDistance along a direction when used (its forward direction, or
// MoveVevtor when OverrideMoveVector is set) and back to its rest position when released. A new
// stroke replaces the one still running. It is never locked while a ball waits on the slingshot;
// it simply receives no presses then.
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/table/PaddleBase.h"
#include "game/table/TableElements.h"

namespace game {

class PooledObject;

class MovingPaddle : public PaddleBase {
public:
    float MoveDistance = 1.0f;
    /// The burst shown when the paddle is pushed; may be empty. It stays on the paddle.
    engine::Ref<PooledObject> UseParticle;
    bool OverrideMoveVector = false;
    engine::Vector3 MoveVevtor;
    bool OverrideParticlePos = false;
    engine::Vector3 ParticlePos;

    void OnStart() override;
    void OnPaddleUse(bool use) override;

    void OnEnable() override { _element.Enable(*this); }
    void OnDisable() override { _element.Disable(*this); }
    /// A ball struck by the stroke or touching the paddle reached it.
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Register(engine::TypeRegistry& types);

private:
    void ShowUseParticle();

    engine::Vector3 DefaultPos;
    bool _isUsed = false;
    TableElement _element;
};

}  // namespace game
