/*
 * Tells whether buttons may work at an object by climbing its parents, and takes animated values
 * for the alpha.
 */
#include "engine/ui/Panel.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Panel::Register(TypeRegistry& types) {
    types.Component<Panel>("Panel")
        .Field("Alpha", &Panel::Alpha)
        .Field("BlocksRaycasts", &Panel::BlocksRaycasts)
        .Field("Interactable", &Panel::Interactable);
}

// Walked without building component lists: buttons ask every frame.
bool Panel::IsInteractableAt(const SceneObject& object) {
    // Starts at the object itself; a disabled panel has no say.
    for (const SceneObject* at = &object; at; at = at->ParentObject())
        for (const auto& component : at->Components())
            if (const auto* panel = dynamic_cast<const Panel*>(component.get()); panel && panel->Enabled() && !panel->Interactable)
                return false;
    return true;
}

void Panel::SetAnimatedFloat(std::string_view property, float value) {
    // Other property names are ignored, and the value is stored without clamping.
    if (property == "Alpha") Alpha = value;
}

}  // namespace engine
