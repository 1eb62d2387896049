#pragma once
// The look of a unit, on the object that holds its model (a soldier's or a boss's `Visual`, the
// base's chest, an archer's model): the feet its walk swings, a short tint when it is hit, a
// fade, and the cosmetic corpse a soldier's model is handed to when it dies. Nothing here touches
// the unit's body, collider or agent: a dying soldier's model leaves on a pooled UnitCorpse and
// comes back home when that is done, while the soldier's gameplay goes on as before.
//
// Animators reach it by Float tracks: "Flash" (0 to 1, towards FlashColor) and "Fade" (alpha).
#include "engine/anim/AnimatedFloatTarget.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/units/UnitCorpse.h"

#include <vector>

namespace engine {
class MeshRenderer;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class UnitFigure : public engine::Component, public engine::AnimatedFloatTarget {
public:
    static constexpr float FLASH_SECONDS = 0.18f;

    /// The feet the walk swings forward and back (either may be empty).
    engine::Ref<engine::Transform> LeftFoot;
    engine::Ref<engine::Transform> RightFoot;
    /// Each foot's swing either way, in the model's own units.
    float Stride = 0.3f;
    /// Ground walked per cycle of both feet, in scene units.
    float StepLength = 1.6f;
    /// Degrees the model twists either way with its leading foot.
    float Sway = 6.0f;
    /// Lift as the feet pass each other.
    float Bob = 0.12f;
    /// What a hit tints the model towards.
    engine::Color FlashColor = engine::Color::White();
    /// The pooled template of the corpse that takes the model when the unit dies; none: the
    /// model stays on the unit.
    engine::Ref<UnitCorpse> Corpse;
    /// Looks outside the model that fall with it if they are showing (a shield bearer's shield,
    /// whose look sits on the shield's own object); they flash and fade with the model.
    std::vector<engine::Ref<engine::Transform>> Carried;

    /// A short tint towards FlashColor, fading by itself.
    void Flash();
    /// Hands the model to a corpse from the pool: thrown along `knock` (a ball's velocity) when
    /// it is not zero, else falling over backwards. Does nothing without a corpse template or
    /// when the model is already away.
    void Die(const engine::Vector3& knock);
    /// Brings the model back from its corpse now, if it is away (the unit is going back to its
    /// pool).
    void Reclaim();
    /// Whether a corpse holds the model.
    bool IsAway() const { return static_cast<bool>(_corpse); }

    /// 1: as made; 0: gone. The renderers turn transparent below 1.
    void SetFade(float alpha);
    void SetAnimatedFloat(std::string_view property, float value) override;
    /// Called by the corpse once it is done: the model goes back to its unit in its resting pose,
    /// untinted, or is removed if the unit is gone.
    void ComeHome();

    void Awake() override;
    void Update() override;

    static void Register(engine::TypeRegistry& types);

private:
    struct Part {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::Color color;
        bool transparent = false;
    };
    struct Away {  // a carried look on the corpse, and where it goes back to
        engine::Ref<engine::Transform> look;
        engine::Ref<engine::Transform> home;
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    void AddParts(engine::SceneObject& root);
    void Apply();

    std::vector<Part> _parts;
    std::vector<Away> _away;  // reserved for every carried look
    engine::Ref<engine::Transform> _home;
    engine::Vector3 _restPosition;
    engine::Quaternion _restRotation;
    engine::Vector3 _restScale{1, 1, 1};
    engine::Ref<UnitCorpse> _corpse;
    float _flash = 0;      // 0..1 towards FlashColor
    float _flashLeft = 0;  // seconds of the timed flash
    float _alpha = 1;
};

}  // namespace game
