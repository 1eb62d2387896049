// Pointer routing through the input system: the topmost raycast target takes the pointer, the
// drag threshold separates clicks from drags, a held widget keeps its pointer wherever it goes,
// and pointers are independent. Headless: 540 x 960 pixels, one pixel is two canvas units, and
// the drag threshold is 5 pixels.
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UIFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using ui_fixture::PointerRecorder;
using ui_fixture::UIWorld;
using Events = std::vector<std::string>;

// Sends pointer events to overlapping, separate and nested widgets and compares what each recorder
// heard, in order, or what a button did. Pointer positions are in pixels while widget rectangles
// are in canvas units, so double a position before comparing it with a rectangle. The path tested
// is hit test, capture on press, then move and release to the holder, with a click only under
// further conditions. Most tests use the Down, Move and Up helpers; Inject queues several events
// for one explicit frame.
TEST(PointerRouting, TheTopmostRaycastTargetTakesThePointer) {
    UIWorld ui;
    PointerRecorder& back = ui.Target("Back", {0, 0}, {1080, 1920});
    PointerRecorder& front = ui.Target("Front", {100, 100}, {200, 200});
    SceneObject& overlayObject = ui.world.CreateObject("Overlay");
    auto* overlay = overlayObject.AddComponent<Canvas>();
    overlay->SortingOrder = -1;
    // Under covers the same square as Front on another canvas. The press at pixel (100, 100) is
    // unit (200, 200), inside all three widgets, so the order alone decides.
    PointerRecorder& under = ui.Target("Under", {100, 100}, {200, 200}, &overlayObject);

    // Presses (100, 100) and tells which recorder got the press.
    auto pressedBy = [&] {
        // The old events must go first, since the check below takes events[0] as the start of this
        // press.
        for (PointerRecorder* r : {&back, &front, &under}) r->events.clear();
        ui.Down({100, 100});
        ui.Up({100, 100});
        for (PointerRecorder* r : {&back, &front, &under})
            if (!r->events.empty() && r->events[0] == "down") return r->GetSceneObject().Name();
        return std::string("nobody");
    };
    EXPECT_EQ(pressedBy(), "Front");  // later in the hierarchy draws on top
    overlay->SortingOrder = 1;
    EXPECT_EQ(pressedBy(), "Under");  // a higher sorting order wins over the hierarchy
    overlay->SortingOrder = -1;

    // Each of the ways to let the pointer through is tried alone. The earlier switch is turned
    // back on first, or the next check would pass because of the wrong one.
    front.GetComponent<Image>()->RaycastTarget = false;
    EXPECT_EQ(pressedBy(), "Back");
    front.GetComponent<Image>()->RaycastTarget = true;
    front.GetSceneObject().SetActive(false);
    EXPECT_EQ(pressedBy(), "Back");
    front.GetSceneObject().SetActive(true);
    front.GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(pressedBy(), "Back");
    front.GetComponent<Image>()->SetEnabled(true);
    front.GetSceneObject().AddComponent<Panel>()->BlocksRaycasts = false;
    EXPECT_EQ(pressedBy(), "Back");
    // Only the last press is left here, because pressedBy clears the events each time.
    EXPECT_EQ(back.events, (Events{"down", "up", "click"}));
}

TEST(PointerRouting, EventsOnNoWidgetPassToTheWorld) {
    UIWorld ui;
    // 200 units are 100 pixels, so (300, 300) misses the widget and (50, 50) hits it.
    ui.Target("Button", {0, 0}, {200, 200});
    ui.Down({300, 300});
    ASSERT_EQ(Input::System().WorldPointerEvents().size(), 1u);
    EXPECT_EQ(Input::System().WorldPointerEvents()[0].phase, PointerPhase::Down);
    ui.Move({50, 50});  // over the widget now, but the pointer went down on the world
    // Still one, not two: the list holds the latest events and does not pile up over frames.
    EXPECT_EQ(Input::System().WorldPointerEvents().size(), 1u);

    // The world keeps this pointer until its release, so it must be let go before a new press can
    // reach the widget.
    ui.Up({50, 50});
    ui.Down({50, 50});
    EXPECT_TRUE(Input::System().WorldPointerEvents().empty());
}

TEST(PointerRouting, MovesWithinTheDragThresholdClickAndLongerOnesDrag) {
    struct Case {
        float move;  // pixels to the right before the release
        Events expected;
    } cases[] = {
        {0, {"down", "up", "click"}},
        {3, {"down", "up", "click"}},
        {5, {"down", "up", "click"}},  // exactly the threshold is not beyond it
        {20, {"down", "begin", "drag", "up", "end"}},
    };
    for (const Case& c : cases) {
        UIWorld ui;
        // The cases below are chosen around this value, so a changed threshold shows up here
        // first.
        EXPECT_FLOAT_EQ(UISystem::Find()->DragThresholdPixels(), 5.0f);
        PointerRecorder& target = ui.Target("Panel", {0, 0}, {1080, 1000});
        ui.Down({100, 100});
        ui.Move({100 + c.move, 100});
        ui.Up({100 + c.move, 100});
        EXPECT_EQ(target.events, c.expected) << "move of " << c.move << " pixels";
    }
}

TEST(PointerRouting, DragEventsCarryPositionsAndDeltas) {
    UIWorld ui;
    PointerRecorder& target = ui.Target("Throw Panel", {0, 0}, {1080, 1000});
    ui.Down({100, 100}, 7);
    ui.Move({100, 130}, 7);
    ui.Move({110, 135}, 7);
    ui.Up({110, 135}, 7);
    ASSERT_EQ(target.events, (Events{"down", "begin", "drag", "drag", "up", "end"}));
    // `data` runs parallel to `events`, so index 3 is the second "drag".
    const PointerEventData& second = target.data[3];
    EXPECT_EQ(second.pointerId, 7);
    EXPECT_EQ(second.position, Vector2(110, 135));
    EXPECT_EQ(second.pressPosition, Vector2(100, 100));
    // The delta counts from the previous move, (110 - 100, 135 - 130), not from the press, which
    // would give (10, 35).
    EXPECT_EQ(second.delta, Vector2(10, 5));
    EXPECT_TRUE(second.dragging);
    EXPECT_FALSE(target.data[0].dragging);
}

TEST(PointerRouting, AHeldWidgetKeepsItsPointerWhenItSlidesOff) {
    UIWorld ui;
    PointerRecorder& left = ui.Target("Left", {0, 0}, {400, 400});
    PointerRecorder& right = ui.Target("Right", {600, 0}, {400, 400});
    ui.Down({100, 100});
    // Pixel 400 is unit 800, within Right's 600 to 1000, yet Right hears nothing because Left took
    // the press.
    ui.Move({400, 100});  // over the right button
    ui.Up({400, 100});
    EXPECT_EQ(left.events, (Events{"down", "begin", "drag", "up", "end"}));
    EXPECT_TRUE(right.events.empty());

    // Released just outside a small widget, within the threshold: a release, not a click.
    PointerRecorder& small = ui.Target("Small", {800, 1000}, {6, 6});
    // The press is at unit (803, 1003), inside the 6 unit square, and the release at x = 811,
    // outside it. The 4 pixel move is within the threshold, so it is the place of the release that
    // prevents the click.
    ui.Down({401.5f, 501.5f});
    ui.Up({405.5f, 501.5f});
    EXPECT_EQ(small.events, (Events{"down", "up"}));
}

TEST(PointerRouting, PointersAreIndependent) {
    UIWorld ui;
    PointerRecorder& left = ui.Target("Left Flipper Button", {0, 0}, {400, 400});
    PointerRecorder& right = ui.Target("Right Flipper Button", {680, 0}, {400, 400});
    PointerRecorder& field = ui.Target("Throw Panel", {0, 800}, {1080, 800});
    ui.Inject(1, PointerPhase::Down, {50, 50});
    ui.Inject(2, PointerPhase::Down, {500, 50});
    ui.Inject(3, PointerPhase::Down, {270, 500});
    ui.Inject(3, PointerPhase::Move, {270, 450});
    // One frame handles three presses and a move from different pointers, so nothing may assume a
    // single pointer per frame.
    ui.world.Frame();
    EXPECT_EQ(UISystem::Find()->CapturedPointerCount(), 3);
    // Releasing pointer 1 must leave the other two held, so Right has only its "down" and the
    // field's drag stays open.
    ui.Up({50, 50}, 1);
    EXPECT_EQ(left.events, (Events{"down", "up", "click"}));
    EXPECT_EQ(right.events, (Events{"down"}));
    EXPECT_EQ(field.events, (Events{"down", "begin", "drag"}));
    ui.Up({500, 50}, 2);
    ui.Up({270, 450}, 3);
    EXPECT_EQ(right.events, (Events{"down", "up", "click"}));
    EXPECT_EQ(field.events, (Events{"down", "begin", "drag", "up", "end"}));
    EXPECT_EQ(UISystem::Find()->CapturedPointerCount(), 0);
}

TEST(PointerRouting, ButtonsClickTintAndObeyTheirSwitches) {
    UIWorld ui;
    SceneObject& panel = ui.Widget("Win Panel", {0, 0}, {1080, 1920});
    SceneObject& object = ui.Widget("Next Button", {100, 100}, {400, 200}, &panel);
    Image& image = *object.AddComponent<Image>();
    Button& button = *object.AddComponent<Button>();
    // The label takes the pointer for the button above it.
    SceneObject& label = ui.Widget("Label", {0, 0}, {400, 200}, &object);
    label.AddComponent<Text>()->RaycastTarget = true;
    int clicks = 0;
    button.OnClick.AddListener([&] { ++clicks; });

    ui.Down({100, 100});
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(image.Tint(), button.PressedColor);
    ui.Up({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.Tint(), button.NormalColor);

    // 50 pixels is far beyond the threshold of 5, though the pointer is still over the button at
    // unit (300, 200).
    ui.Down({100, 100});
    ui.Move({150, 100});
    ui.Up({150, 100});
    EXPECT_EQ(clicks, 1);  // a drag is no click

    button.Interactable = false;
    // The field is set directly, and the tint is read only after a frame has run.
    ui.world.Frame();
    EXPECT_EQ(image.Tint(), button.DisabledColor);
    ui.Down({100, 100});
    ui.Up({100, 100});
    EXPECT_EQ(clicks, 1);

    button.Interactable = true;
    // The button's own switch is on again, so only the panel on its parent can stop the click.
    // IsInteractable takes both into account, and is false here although button.Interactable is
    // true.
    panel.AddComponent<Panel>()->Interactable = false;
    ui.Down({100, 100});
    ui.Up({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.IsInteractable());
}
