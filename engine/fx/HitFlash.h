#pragma once
// A flash of the object's meshes when it is hit: Flash() turns every mesh under the object to
// FlashColor at once, and they fade back to their own colours over Duration seconds. The meshes
// and their colours are taken when the object wakes, so a flash costs no search.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {

class MeshRenderer;
class TypeRegistry;

class HitFlash : public Component {
public:
    Color FlashColor = Color::White();
    float Duration = 0.18f;

    void Flash();
    bool IsFlashing() const { return _left > 0; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    static void Register(TypeRegistry& types);

private:
    void Show(float amount);

    struct Lit {
        Ref<MeshRenderer> renderer;
        Color color;  // its own
    };
    std::vector<Lit> _meshes;
    float _left = 0;  // seconds of the flash still to run
};

}  // namespace engine
