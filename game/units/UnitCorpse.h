#pragma once
// The cosmetic body of a fallen soldier: a pooled carrier that takes the soldier's model (its
// UnitFigure) at the moment of death and plays the fall on it, apart from the soldier's own
// physics body, which goes on as the battle needs it. Thrown by a ball, the model flies along
// the ball's way, tumbling head over heels and spinning, and lands lying; any other death tips
// it over backwards. Either way it flashes as it is struck, lies still, fades out and, after
// LIFETIME (shorter than the soldier's own two seconds before its pool takes it back), goes home
// to its soldier while the carrier returns to its pool. A corpse is no Unit: nothing in the
// battle counts or targets it.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/core/PooledObject.h"

namespace engine {
class TypeRegistry;
}

namespace game {

class UnitFigure;

class UnitCorpse : public PooledObject {
public:
    static constexpr float LIFETIME = 1.8f;
    static constexpr float FADE_START = 1.05f;

    /// Takes `figure`'s model where it stands; `knock` (a ball's velocity) throws it, zero tips
    /// it over.
    void Carry(UnitFigure& figure, const engine::Vector3& knock);
    /// Ends the fall now: the model goes home and the carrier back to its pool.
    void Finish();

    float Age() const { return _age; }

    void Awake() override;
    void Update() override;

    static void Register(engine::TypeRegistry& types);

private:
    void Pose();

    engine::Ref<UnitFigure> _figure;
    engine::Vector3 _start;
    engine::Vector3 _direction{0, 0, 1};  // on the ground, along the fall
    engine::Quaternion _startRotation;
    float _distance = 0;    // slid along _direction by the landing
    float _height = 0;      // top of the throw's arc
    float _flight = 0;      // seconds to the landing
    float _tumble = 90;     // degrees about the axis across the fall
    float _spin = 0;        // degrees about the vertical
    float _age = 0;
};

}  // namespace game
