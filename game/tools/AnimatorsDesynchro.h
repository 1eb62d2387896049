#pragma once
// Keeps copies of one animated object out of step: the animator, authored disabled, is switched
// on after a random delay of up to 5.2 s from the first frame, so a row of flags or trees does
// not sway as one. The delay comes from the cosmetic random stream: it never changes the game.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class TypeRegistry;
}  // namespace engine

namespace game {

class AnimatorsDesynchro : public engine::Component {
public:
    static constexpr float MAX_DELAY = 5.2f;

    engine::Ref<engine::Animator> _animator;

    void ActivateAnimator();

    void Start() override;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
