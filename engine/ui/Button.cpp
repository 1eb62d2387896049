/*
 * Derives the Image's tint in one place, ApplyTint, from the pressed and selected flags and the
 * interactable state. Pointer and focus events set a flag and tint at once, and Update tints
 * again. A pointer click goes through Press like a press from code, so both ask IsInteractable
 * before OnClick runs.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"

namespace engine {

void Button::Register(TypeRegistry& types) {
    types.Component<Button>("Button")
        .Field("OnClick", &Button::OnClick)
        .Field("Interactable", &Button::Interactable)
        .Field("NormalColor", &Button::NormalColor)
        .Field("PressedColor", &Button::PressedColor)
        .Field("DisabledColor", &Button::DisabledColor)
        .Field("SelectedColor", &Button::SelectedColor);
}

bool Button::IsInteractable() const { return Interactable && Panel::IsInteractableAt(GetSceneObject()); }

// The first match wins: a button that is held and has the focus shows PressedColor, and one that
// cannot be used shows DisabledColor whatever its flags say.
void Button::ApplyTint() {
    if (Image* image = GetComponent<Image>())
        image->SetTint(!IsInteractable() ? DisabledColor
                       : _pressed        ? PressedColor
                       : _selected       ? SelectedColor
                                         : NormalColor);
}

void Button::SetSelected(bool selected) {
    _selected = selected;
    ApplyTint();
}

void Button::Press() {
    if (IsInteractable()) OnClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) {
    _pressed = IsInteractable();
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::OnEnable() { ApplyTint(); }

// Both flags are dropped, so OnEnable tints a returning button as neither held nor focused.
void Button::OnDisable() {
    _pressed = false;
    _selected = false;
    if (Image* image = GetComponent<Image>()) image->SetTint(Color::White());
}

// Interactable switches of the button or its panels may change at any time.
void Button::Update() { ApplyTint(); }

}  // namespace engine
