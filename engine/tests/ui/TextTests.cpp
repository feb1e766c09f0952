// Tests of plain interface text: glyph quads, alignment, wrapping, preferred sizes.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/tests/ui/UITestSupport.h"
#include "engine/text/Font.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

// Lays out text in a 400 x 200 rectangle and checks the glyph quads and preferred sizes that come
// out. The font is rasterised at 32 pixels and shown at 16, so the usual scale is one half.
// Preferred sizes are read directly after a setter, while the quads are read only after Step. On a
// machine without the font at this path the tests are skipped.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        // Skipping inside SetUp also keeps the test body from running, so the null `font` and
        // `text` are never used.
        if (!std::filesystem::exists(kFontPath)) GTEST_SKIP() << "no DejaVu font on this machine";
        auto loaded = Font::Load(kFontPath, 32);
        ASSERT_TRUE(loaded.Ok()) << loaded.status.message;
        font = std::move(loaded.value);
        canvas = MakeCanvas();
        text = MakeGraphic<Text>(canvas->transform(), Vector2(400, 200));
        // The text gets a plain pointer; the fixture's `font` keeps ownership.
        text->SetFont(font.get());
        text->SetFontSize(16);
    }
    // The glyph quads' bounds.
    Rect Bounds() const {
        const auto& v = text->canvasRenderer()->vertices();
        if (v.empty()) return Rect();
        // The limits start inside out, so the first vertex replaces all four. An empty list has
        // returned already and never yields these huge numbers.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const UIVertex& u : v) {
            x0 = std::min(x0, u.position.x);
            y0 = std::min(y0, u.position.y);
            x1 = std::max(x1, u.position.x);
            y1 = std::max(y1, u.position.y);
        }
        return Rect::MinMaxRect(x0, y0, x1, y1);
    }
    std::unique_ptr<Font> font;
    Canvas* canvas = nullptr;
    Text* text = nullptr;
};

TEST_F(TextTest, DrawsOneQuadPerVisibleGlyphWithTheFontAtlas) {
    text->SetText("Hi there");
    text->SetColor(Color::green);
    Step();
    const CanvasRenderer* r = text->canvasRenderer();
    EXPECT_EQ(r->vertices().size(), 7u * 4u);  // the space draws nothing
    EXPECT_EQ(r->GetTexture(), font->texture());
    EXPECT_EQ(r->vertices()[0].color, Color32(Color::green));
    // Half of the font's pixel size: the text's width is half the unscaled advance.
    const float half = text->preferredWidth();
    // At the font's own pixel size the scale is 1, so the width doubles and the height equals the
    // font's line height exactly.
    text->SetFontSize(32);
    EXPECT_NEAR(text->preferredWidth(), half * 2.0f, 1e-3f);
    EXPECT_NEAR(text->preferredHeight(), font->lineHeight(), 1e-3f);
}

TEST_F(TextTest, AlignmentPlacesTheLinesInTheRectangle) {
    text->SetText("Abc");
    struct Case {
        TextAnchor anchor;
        float across;  // 0 left .. 1 right
        float down;    // 0 top .. 1 bottom
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},   {TextAnchor::UpperCenter, 0.5f, 0}, {TextAnchor::UpperRight, 1, 0},
        {TextAnchor::MiddleLeft, 0, 0.5f}, {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1, 0.5f},
        {TextAnchor::LowerLeft, 0, 1},   {TextAnchor::LowerCenter, 0.5f, 1}, {TextAnchor::LowerRight, 1, 1},
    };
    text->SetAlignment(TextAnchor::UpperLeft);
    Step();
    // Later positions are compared with this one, so the glyphs' bearings cancel out and only the
    // shift from the alignment is left.
    const Rect home = Bounds();
    const float width = text->preferredWidth(), height = text->preferredHeight();
    for (const Case& c : cases) {
        text->SetAlignment(c.anchor);
        Step();
        const Rect b = Bounds();
        // The shift is the free width times the fraction: none at the left, half of 400 - width in
        // the centre, all of it at the right.
        EXPECT_NEAR(b.x - home.x, (400.0f - width) * c.across, 1e-3f) << int(c.anchor);
        // Here y grows upwards, so moving down lowers yMax; the subtraction is turned round to
        // keep the shift positive.
        EXPECT_NEAR(home.yMax() - b.yMax(), (200.0f - height) * c.down, 1e-3f) << int(c.anchor);
    }
    // The upper left glyph starts at the rectangle's left edge (less its bearing) and below its top.
    EXPECT_GE(home.x, -200.0f);
    EXPECT_LT(home.x, -195.0f);
    EXPECT_LE(home.yMax(), 100.0f);
}

TEST_F(TextTest, LongLinesWrapAtSpacesToTheWidth) {
    text->SetText("one two three four five six seven eight nine ten");
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    const float oneLine = text->preferredHeight();
    const float fullWidth = text->preferredWidth();
    text->rectTransform()->SetSizeDelta(Vector2(fullWidth * 0.4f, 200));
    // In overflow mode the narrower rectangle must not change the height.
    EXPECT_EQ(text->preferredHeight(), oneLine);
    text->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    // At 0.4 of the full width the text needs at least 1 / 0.4 = 2.5 lines, and breaking at spaces
    // makes that 3.
    EXPECT_NEAR(text->preferredHeight(), oneLine * 3.0f, 1e-3f);
    Step();
    EXPECT_LE(Bounds().width, fullWidth * 0.4f + 1e-3f);
    // Every visible glyph is still drawn: 39 letters.
    EXPECT_EQ(text->canvasRenderer()->vertices().size(), 39u * 4u);

    // A word longer than the width breaks inside it; a line break always breaks.
    text->SetText("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz\nx");
    // The 52 letters have no space to break at and need at least three lines at this width; the
    // `x` after the line break adds a fourth.
    EXPECT_GE(text->preferredHeight(), oneLine * 4.0f - 1e-3f);
    text->SetText("");
    Step();
    EXPECT_TRUE(text->canvasRenderer()->vertices().empty());
    EXPECT_EQ(text->preferredWidth(), 0.0f);
}

} // namespace
} // namespace engine::testing
