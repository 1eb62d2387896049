#pragma once
// A clickable widget: a pointer that goes down and up on it without moving beyond the drag
// threshold clicks it, which invokes OnClick. While held it tints the Image of its object with
// PressedColor (NormalColor otherwise, DisabledColor when it cannot be used). It works only
// while Interactable and every panel above it is interactable.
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

    static void Register(TypeRegistry& types);

    /// Its own switch and every panel above it.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ApplyTint();

    bool _pressed = false;
};

}  // namespace engine
