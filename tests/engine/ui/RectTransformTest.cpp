// Layout: the canvas scale, rectangles from anchors, pivot and size under a parent, the
// Transform's scale around the pivot, and screen rectangles of both kinds of canvas.
#include "engine/render/Camera.h"
#include "tests/engine/ui/UIFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using ui_fixture::UIWorld;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

}  // namespace

TEST(CanvasScale, BlendsWidthAndHeightRatiosOfThePortraitReference) {
    EXPECT_FLOAT_EQ(Canvas::ScaleFor(540, 960), 0.5f);
    EXPECT_FLOAT_EQ(Canvas::ScaleFor(1080, 1920), 1.0f);
    // A square window: width ratio 1, height ratio 0.5625, geometric mean 0.75.
    EXPECT_FLOAT_EQ(Canvas::ScaleFor(1080, 1080), 0.75f);
    EXPECT_FLOAT_EQ(Canvas::ScaleFor(1080, 1080, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(Canvas::ScaleFor(1080, 1080, 1.0f), 0.5625f);

    UIWorld ui;
    EXPECT_FLOAT_EQ(ui.canvas->ScaleFactor(), 0.5f);
    ExpectRect(ui.canvas->CanvasRect(), {0, 0, 1080, 1920});
}

TEST(RectTransformLayout, AnchorsPivotAndSizeUnderAParent) {
    UIWorld ui;
    SceneObject& parent = ui.Widget("Parent", {100, 200}, {400, 300});
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    } cases[] = {
        // Centred in the parent.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 325, 100, 50}},
        // Stretched with a 10-unit margin all round.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 210, 380, 280}},
        // In the top-right corner, 10 units in.
        {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {440, 440, 50, 50}},
        // A strip along the bottom edge, 5 units up.
        {{0, 0}, {1, 0}, {0, 0}, {0, 5}, {0, 40}, {100, 205, 400, 40}},
        // Pivot at the right: the position places the right edge.
        {{0, 0.5f}, {0, 0.5f}, {1, 0.5f}, {60, 0}, {50, 20}, {110, 340, 50, 20}},
    };
    for (const Case& c : cases) {
        SceneObject& child = ui.Widget("Child", {}, {}, &parent);
        auto* rect = child.GetComponent<RectTransform>();
        rect->AnchorMin = c.anchorMin;
        rect->AnchorMax = c.anchorMax;
        rect->Pivot = c.pivot;
        rect->AnchoredPosition = c.position;
        rect->SizeDelta = c.size;
        ExpectRect(rect->Rect(), c.expected);
        ExpectRect(rect->ScreenRect(), {c.expected.x / 2, c.expected.y / 2, c.expected.width / 2, c.expected.height / 2});
    }
}

TEST(RectTransformLayout, LocalScaleGrowsTheRectAndItsChildrenAroundThePivot) {
    UIWorld ui;
    SceneObject& parent = ui.Widget("Message", {100, 200}, {400, 300});
    parent.GetComponent<RectTransform>()->Pivot = {0.5f, 0.5f};
    parent.GetComponent<RectTransform>()->AnchoredPosition = {300, 350};  // the same rect, pivot in its centre
    SceneObject& child = ui.Widget("Label", {}, {100, 50}, &parent);
    auto* label = child.GetComponent<RectTransform>();
    label->AnchorMin = label->AnchorMax = label->Pivot = {0.5f, 0.5f};
    ExpectRect(label->Rect(), {250, 325, 100, 50});

    parent.GetTransform().SetLocalScale({2, 2, 1});
    ExpectRect(parent.GetComponent<RectTransform>()->Rect(), {-100, 50, 800, 600});
    ExpectRect(label->Rect(), {200, 300, 200, 100});

    parent.GetTransform().SetLocalScale({1, 1, 1});
    child.GetTransform().SetLocalScale({1.1f, 1.1f, 1});
    ExpectRect(label->Rect(), {245, 322.5f, 110, 55});
}

TEST(RectTransformLayout, WorldSpaceCanvasIsARectangleInTheScene) {
    UIWorld ui;
    SceneObject& cameraObject = ui.world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>()->OrthographicSize = 10;  // 48 pixels per world unit

    SceneObject& bar = ui.world.CreateObject("Health Bar");
    bar.GetTransform().SetPosition({2, 3, 0});
    bar.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});  // 100 canvas units per world unit
    auto* rect = bar.AddComponent<RectTransform>();
    rect->SizeDelta = {200, 50};
    auto* canvas = bar.AddComponent<Canvas>();
    canvas->RenderMode = CanvasRenderMode::WorldSpace;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    ExpectRect(rect->Rect(), {-100, -25, 200, 50});

    // 2 x 0.5 world units centred on (2, 3): the screen centre is (270, 480).
    ExpectRect(rect->ScreenRect(), {270 + 2 * 48 - 48, 480 + 3 * 48 - 12, 96, 24});
}
