#pragma once
// The speech bubble over a volley of archers: hidden until `Show`, then visible for 0.75
// seconds of real time. Its box is mirrored so that it points towards the table's middle: kept
// as authored for a bubble on the left half (X < 0), flipped on the right half, or the other way
// round with `reverseDialogDirection`.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class FireInfo : public engine::Component {
public:
    /// Seconds of real time the bubble stays up.
    static constexpr float SHOW_TIME = 0.75f;

    /// Root of the bubble, shown and hidden.
    engine::Ref<engine::Transform> visuals;
    /// The box, mirrored by the side of the table.
    engine::Ref<engine::Transform> dialogBoxSprite;
    bool reverseDialogDirection = false;

    void Show();

    /// The box keeps its authored orientation.
    bool KeepsDirection() const { return dir; }

    void Awake() override;
    void Start() override;

    static void Register(engine::TypeRegistry& types);

private:
    void SetVisible(bool visible);

    bool dir = false;
};

}  // namespace game
