#pragma once
// A clickable widget: a pointer that goes down and up on it without moving beyond the drag
// threshold clicks it, which invokes OnClick. While held it tints the Image of its object with
// PressedColor (NormalColor otherwise, SelectedColor while a controller's focus is on it,
// DisabledColor when it cannot be used). It works only while Interactable and every panel above
// it is interactable.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventList.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class TypeRegistry;

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    EventList OnClick;
    bool Interactable = true;
    Color NormalColor = Color::White();
    Color PressedColor{0.78f, 0.78f, 0.78f, 1};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Color SelectedColor{1, 0.85f, 0.4f, 1};

    static void Register(TypeRegistry& types);

    /// Its own switch and every panel above it.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    /// The focus of menu navigation without a pointer (a controller's d-pad) is on it.
    void SetSelected(bool selected);
    bool IsSelected() const { return _selected; }
    /// What a click does, for a press that comes from no pointer: OnClick, if interactable.
    void Press();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ApplyTint();

    bool _pressed = false;
    bool _selected = false;
};

}  // namespace engine
