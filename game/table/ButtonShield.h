#pragma once
// The animated shield of a target, showing from which side the ball hit. Shields on the left
// half of the table (world x below 0) swap the front and back animations.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class TypeRegistry;
}  // namespace engine

namespace game {

class ButtonShield : public engine::Component {
public:
    static constexpr const char* frontHitParam = "FrontHit";
    static constexpr const char* backHitParam = "BackHit";
    static constexpr const char* unclickParam = "Unclick";

    bool revertDirection = false;

    void FrontHit();
    void BackHit();
    void Unclick();
    void Hit(bool frontHit);

    void Awake() override;

    static void Register(engine::TypeRegistry& types);

private:
    void SetTrigger(const char* name);

    engine::Ref<engine::Animator> animator;
};

}  // namespace game
