#pragma once
// A group switch for an interface subtree: Alpha (0..1) multiplies the alpha of everything drawn
// on its object and below (a message panel fading in and out); BlocksRaycasts off lets the
// pointer pass through the subtree; Interactable off turns its buttons off. Panels nest: their
// alphas multiply and either switch off anywhere above wins. Draws nothing itself (put an Image
// on the same object for a background). Animators set "Alpha".
#include "engine/anim/AnimatedFloatTarget.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneObject;
class TypeRegistry;

class Panel : public Component, public AnimatedFloatTarget {
public:
    float Alpha = 1;
    bool BlocksRaycasts = true;
    bool Interactable = true;

    static void Register(TypeRegistry& types);

    /// Whether every enabled panel at or above `object` lets its buttons work.
    static bool IsInteractableAt(const SceneObject& object);

    void SetAnimatedFloat(std::string_view property, float value) override;
};

}  // namespace engine
