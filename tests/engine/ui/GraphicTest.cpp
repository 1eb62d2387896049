// What the canvases draw, headless: image fills, panel alphas, and text glyphs placed by
// alignment, wrapping and scale, rasterised once.
#include "engine/ui/Font.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using ui_fixture::UIWorld;

namespace {

// Paints a canvas into a draw list and compares the resulting quads, so fills, alphas and text
// layout are checked without a window. A UIWorld has to exist before a Painted is made, because
// the list takes its font from the running UISystem. Tests change a widget's fields and paint
// again, and each paint must reflect the values of that moment. Quad rectangles are in canvas
// units even though the default scale is half a pixel per unit. Tests that need glyphs skip
// themselves when the font is not installed.
class Painted {
public:
    explicit Painted(UIWorld& ui) : _ui(ui), _list(UISystem::Find()->GetFont()) {}

    // The reference points into the list that the next call paints into again, so read the quads
    // before painting once more. The tests rely on a paint replacing the earlier quads: they
    // expect the same small count after several paints.
    const std::vector<UIDrawList::Quad>& Paint(float pixelsPerUnit = 0.5f) {
        UISystem::Find()->Paint(*_ui.canvas, _list, pixelsPerUnit);
        return _list.Quads();
    }
    /// The bounds of every quad drawn.
    Rect Bounds(float pixelsPerUnit = 0.5f) {
        // With nothing drawn these starting values would reach the result, so the bounds mean
        // something only when at least one quad was painted.
        Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
        for (const UIDrawList::Quad& quad : Paint(pixelsPerUnit)) {
            min = Vector2::Min(min, quad.rect.Min());
            max = Vector2::Max(max, quad.rect.Max());
        }
        return Rect::FromMinMax(min, max);
    }

private:
    UIWorld& _ui;
    UIDrawList _list;
};

// Call this only after a UIWorld is made, since it goes through the running UISystem.
bool FontAvailable() { return UISystem::Find()->GetFont().Available(); }

}  // namespace

TEST(ImageFill, FillAmountIsClampedAndCutsTheImageFromItsOrigin) {
    UIWorld ui;
    Image& image = *ui.Widget("Health Bar", {100, 100}, {400, 50}).AddComponent<Image>();
    // Values beyond either end stop at it (1.5 becomes 1, -0.2 becomes 0), and one inside the
    // range is kept.
    for (auto [set, expected] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}}) {
        image.SetFillAmount(set);
        EXPECT_FLOAT_EQ(image.FillAmount(), expected);
    }

    Painted painted(ui);
    // A quarter of the 400 wide bar is 100. From the left it keeps x = 100; from the right it
    // starts at 100 + 400 - 100 = 400. The uv is cut by the same share, so the picture is cropped
    // and not squeezed. With method None the amount has no effect.
    struct Case {
        ImageFillMethod method;
        ImageFillOrigin origin;
        float fill;
        Rect rect, uv;
    } cases[] = {
        {ImageFillMethod::None, ImageFillOrigin::Left, 0.25f, {100, 100, 400, 50}, {0, 0, 1, 1}},
        {ImageFillMethod::Horizontal, ImageFillOrigin::Left, 0.25f, {100, 100, 100, 50}, {0, 0, 0.25f, 1}},
        {ImageFillMethod::Horizontal, ImageFillOrigin::Right, 0.25f, {400, 100, 100, 50}, {0.75f, 0, 0.25f, 1}},
        {ImageFillMethod::Horizontal, ImageFillOrigin::Left, 1.0f, {100, 100, 400, 50}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        image.FillMethod = c.method;
        image.FillOrigin = c.origin;
        image.SetFillAmount(c.fill);
        const auto& quads = painted.Paint();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].rect, c.rect);
        EXPECT_EQ(quads[0].uv, c.uv);
    }
    image.FillMethod = ImageFillMethod::Horizontal;
    image.SetFillAmount(0);
    // An empty fill gives no quad at all, not one of zero width.
    EXPECT_TRUE(painted.Paint().empty());
}

TEST(PanelAlpha, MultipliesTheAlphaOfItsSubtree) {
    UIWorld ui;
    SceneObject& outer = ui.Widget("Message Panel", {0, 0}, {1080, 1920});
    SceneObject& inner = ui.Widget("Inner", {0, 0}, {1080, 1920}, &outer);
    auto* outerPanel = outer.AddComponent<Panel>();
    inner.AddComponent<Panel>()->Alpha = 0.5f;
    ui.Widget("Deep", {0, 0}, {10, 10}, &inner).AddComponent<Image>()->ImageColor = Color(1, 0, 0, 0.8f);
    ui.Widget("Beside", {0, 0}, {10, 10}).AddComponent<Image>();

    Painted painted(ui);
    struct Case {
        // Deep's own 0.8 times the inner 0.5 gives 0.4, and an outer 0.5 halves that to 0.2. An
        // outer alpha of 2 counts as 1, or the result would be 0.8. A disabled panel does not
        // multiply, so its 0.5 leaves 0.4.
        float outerAlpha;
        bool outerEnabled;
        float deep;  // the alpha drawn inside both panels
    } cases[] = {{1, true, 0.4f}, {0.5f, true, 0.2f}, {2, true, 0.4f}, {0.5f, false, 0.4f}};
    for (const Case& c : cases) {
        outerPanel->Alpha = c.outerAlpha;
        outerPanel->SetEnabled(c.outerEnabled);
        const auto& quads = painted.Paint();
        ASSERT_EQ(quads.size(), 2u);
        // Quads follow the hierarchy: the first is "Deep", the second "Beside", which was added
        // last and lies outside both panels.
        EXPECT_FLOAT_EQ(quads[0].color.a, c.deep);
        // Red stays at 1, so the panels' alpha is not multiplied into the colour channels.
        EXPECT_FLOAT_EQ(quads[0].color.r, 1.0f);
        EXPECT_FLOAT_EQ(quads[1].color.a, 1.0f);  // outside the panels
    }
    outerPanel->SetEnabled(true);
    outerPanel->Alpha = 0;
    EXPECT_EQ(painted.Paint().size(), 1u);  // fully transparent: not drawn at all
}

TEST(TextLayout, AlignsGlyphsInsideTheRect) {
    UIWorld ui;
    if (!FontAvailable()) GTEST_SKIP() << "no DejaVuSans font installed";
    // The rect spans 100 to 900 across and 100 to 500 upwards. As y grows upwards, the text's top
    // edge is near 500 for the upper alignment, and its bottom edge near 100 for the lower one.
    Text& text = *ui.Widget("Points", {100, 100}, {800, 400}).AddComponent<Text>();
    text.SetText("Kills 12");
    text.FontSize = 60;
    Painted painted(ui);

    text.Alignment = TextAlignment::UpperLeft;
    Rect upperLeft = painted.Bounds();
    EXPECT_EQ(painted.Paint().size(), 7u);  // one quad per visible glyph, none for the space
    // The tolerances leave room for the gap between a glyph's ink and the edge of its line or
    // advance.
    EXPECT_NEAR(upperLeft.x, 100, 8);
    EXPECT_NEAR(upperLeft.y + upperLeft.height, 500, 20);

    text.Alignment = TextAlignment::MiddleCenter;
    Rect centred = painted.Bounds();
    EXPECT_NEAR(centred.Center().x, 500, 6);
    EXPECT_NEAR(centred.Center().y, 300, 12);
    EXPECT_NEAR(centred.width, upperLeft.width, 1e-3f);

    text.Alignment = TextAlignment::LowerRight;
    Rect lowerRight = painted.Bounds();
    EXPECT_NEAR(lowerRight.x + lowerRight.width, 900, 8);
    EXPECT_GT(lowerRight.y, 100);  // the descent stays inside the rect
    EXPECT_LT(lowerRight.y, 130);

    Vector2 preferred = text.PreferredSize();
    EXPECT_NEAR(preferred.x, upperLeft.width, 12);
    EXPECT_GT(preferred.y, 60);
}

TEST(TextLayout, WrapsAtSpacesAndGrowsWithItsScale) {
    UIWorld ui;
    if (!FontAvailable()) GTEST_SKIP() << "no DejaVuSans font installed";
    SceneObject& object = ui.Widget("Feedback", {140, 800}, {800, 400});
    auto* rect = object.GetComponent<RectTransform>();
    rect->Pivot = {0.5f, 0.5f};
    // The pivot is now the centre, so the position has to name the centre for the rect to stay in
    // place: 140 + 400 = 540 and 800 + 200 = 1000.
    rect->AnchoredPosition = {540, 1000};
    Text& text = *object.AddComponent<Text>();
    text.FontSize = 120;
    text.Alignment = TextAlignment::MiddleCenter;
    text.SetText("Boss Incoming!");
    Painted painted(ui);

    Rect wrapped = painted.Bounds();
    EXPECT_LE(wrapped.width, 800);
    EXPECT_GT(wrapped.height, 200);  // two lines
    // Without wrapping the line may run past the 800 wide rect.
    text.WordWrap = false;
    Rect single = painted.Bounds();
    EXPECT_GT(single.width, 800);
    EXPECT_LT(single.height, 160);
    // Measured by advances, a little wider than the ink of the first and last glyph.
    EXPECT_GE(text.PreferredSize().x, single.width);
    EXPECT_LT(text.PreferredSize().x, single.width * 1.05f);

    object.GetTransform().SetLocalScale({1.1f, 1.1f, 1});
    Rect grown = painted.Bounds();
    EXPECT_NEAR(grown.width, single.width * 1.1f, 1.0f);
    EXPECT_NEAR(grown.Center().x, single.Center().x, 1.0f);  // around the pivot
}

TEST(TextLayout, GlyphsAreRasterisedOnceAndReused) {
    UIWorld ui;
    if (!FontAvailable()) GTEST_SKIP() << "no DejaVuSans font installed";
    Text& text = *ui.Widget("Level", {0, 0}, {1080, 200}).AddComponent<Text>();
    text.SetText("Level 12");
    Painted painted(ui);
    const Texture2D* page = painted.Paint()[0].texture;
    ASSERT_NE(page, nullptr);
    // The version serves as a counter of changes to the atlas page: if it stands still, no glyph
    // was rasterised again.
    uint64_t version = page->Version();
    text.SetText("Level 21");  // the same glyphs
    painted.Paint();
    painted.Paint(0.5f);
    EXPECT_EQ(page->Version(), version);
    EXPECT_EQ(UISystem::Find()->GetFont().Atlas().PageCount(), 1);
    painted.Paint(1.0f);  // a new raster size adds glyphs to the same page
    EXPECT_GT(page->Version(), version);
    EXPECT_EQ(UISystem::Find()->GetFont().Atlas().PageCount(), 1);
}
