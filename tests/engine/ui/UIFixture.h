#pragma once
// A headless world with a screen-space canvas (540 x 960 pixels, so 1080 x 1920 canvas units:
// one screen pixel is two canvas units), widgets placed by their bottom-left corner and size in
// canvas units, and pointers pressed, moved and released through the input system.
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <vector>

namespace ui_fixture {

/// Writes down every pointer event it receives, e.g. "down", "drag", "up", "click".
class PointerRecorder : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    std::vector<std::string> events;
    std::vector<engine::PointerEventData> data;

    void OnPointerDown(const engine::PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(const engine::PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(const engine::PointerEventData& d) override { Note("click", d); }
    void OnBeginDrag(const engine::PointerEventData& d) override { Note("begin", d); }
    void OnDrag(const engine::PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(const engine::PointerEventData& d) override { Note("end", d); }

private:
    void Note(const char* event, const engine::PointerEventData& d) {
        events.emplace_back(event);
        data.push_back(d);
    }
};

class UIWorld {
public:
    UIWorld() : world({.registerGame = false}) {
        canvasObject = &world.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }

    /// An object under `parent` laid out from its bottom-left corner (canvas units).
    engine::SceneObject& Widget(const std::string& name, engine::Vector2 min, engine::Vector2 size, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = world.CreateObject(name);
        object.GetTransform().SetParent(&(parent ? *parent : *canvasObject).GetTransform(), false);
        auto* rect = object.AddComponent<engine::RectTransform>();
        rect->AnchorMin = rect->AnchorMax = rect->Pivot = {0, 0};
        rect->AnchoredPosition = min;
        rect->SizeDelta = size;
        return object;
    }
    /// A widget with an image (a raycast target) and a recorder.
    PointerRecorder& Target(const std::string& name, engine::Vector2 min, engine::Vector2 size, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = Widget(name, min, size, parent);
        object.AddComponent<engine::Image>();
        return *object.AddComponent<PointerRecorder>();
    }

    /// Queues a pointer event at a screen pixel; it is delivered in the next frame.
    void Inject(int id, engine::PointerPhase phase, engine::Vector2 pixel) {
        engine::Input::System().InjectPointer({id, phase, pixel});
    }
    void Down(engine::Vector2 pixel, int id = 0) { Send(id, engine::PointerPhase::Down, pixel); }
    void Move(engine::Vector2 pixel, int id = 0) { Send(id, engine::PointerPhase::Move, pixel); }
    void Up(engine::Vector2 pixel, int id = 0) { Send(id, engine::PointerPhase::Up, pixel); }

    testing_support::TestWorld world;
    engine::SceneObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;

private:
    void Send(int id, engine::PointerPhase phase, engine::Vector2 pixel) {
        Inject(id, phase, pixel);
        world.Frame();
    }
};

}  // namespace ui_fixture
