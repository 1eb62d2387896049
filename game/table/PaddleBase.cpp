#include "game/table/PaddleBase.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/Tags.h"

namespace game {

void PaddleBase::Start() {
    if (!Rb) Rb = GetComponent<engine::Rigidbody>();
    OnStart();
}

void PaddleBase::OnCollisionExit(const engine::Collision& collision) {
    if (collision.GetSceneObject().CompareTag(Tags::BALL)) _particleTimer.Check();
}

void PaddleBase::Register(engine::TypeRegistry& types) {
    types.Component<PaddleBase>("PaddleBase")
        .Field("Rb", &PaddleBase::Rb)
        .Field("IsLeftPaddle", &PaddleBase::IsLeftPaddle)
        .Method("SetInput", &PaddleBase::SetInput);
}

}  // namespace game
