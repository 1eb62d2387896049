// A layout group stacks a menu's buttons in its rectangle instead of leaving them on top of
// each other.
#include "engine/ui/LayoutGroup.h"
#include "tests/engine/ui/UIFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Case {
    LayoutDirection direction;
    int columns;
    // Bottom-left corners of the first three children, in canvas units.
    Vector2 expected[3];
};

}  // namespace

TEST(LayoutGroup, PlacesActiveChildrenFromTheTopLeftInSiblingOrder) {
    const Case cases[] = {
        {LayoutDirection::Vertical, 0, {{110, 1580}, {110, 1450}, {110, 1320}}},
        {LayoutDirection::Horizontal, 0, {{110, 1580}, {420, 1580}, {730, 1580}}},
        {LayoutDirection::Grid, 2, {{110, 1580}, {420, 1580}, {110, 1450}}},
    };
    for (const Case& c : cases) {
        ui_fixture::UIWorld ui;
        // A 1000 x 800 panel whose top-left corner is at (100, 1700); padding 10 x 20.
        SceneObject& panel = ui.Widget("Panel", {100, 900}, {1000, 800});
        auto& layout = *panel.AddComponent<LayoutGroup>();
        layout.Direction = c.direction;
        layout.Columns = c.columns;
        layout.CellSize = {300, 100};
        layout.Spacing = {10, 30};
        layout.Padding = {10, 20};
        SceneObject& hidden = ui.Widget("Hidden", {0, 0}, {1, 1}, &panel);
        hidden.SetActive(false);
        std::vector<RectTransform*> items;
        for (int i = 0; i < 3; ++i) items.push_back(ui.Widget("Item", {0, 0}, {1, 1}, &panel).GetComponent<RectTransform>());
        ui.world.Frame(2);
        for (int i = 0; i < 3; ++i) {
            Rect rect = items[static_cast<size_t>(i)]->Rect();
            EXPECT_NEAR(rect.x, c.expected[i].x, 1e-3f) << "item " << i;
            EXPECT_NEAR(rect.y, c.expected[i].y, 1e-3f) << "item " << i;
            EXPECT_NEAR(rect.width, 300, 1e-3f);
        }
    }
}
