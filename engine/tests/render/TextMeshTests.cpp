// Tests of fonts and text meshes.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/RecordingRenderBackend.h"
#include "engine/tests/render/RenderTestSupport.h"
#include "engine/text/TextMesh.h"

namespace engine::testing {
namespace {

// Checks UTF-8 decoding, the refusal of bad font data, the layout of glyph quads and the drawing
// of text from a font's atlas. The first two need no fixture. The text mesh tests share a font
// loaded from this path and skip where the file is absent, and the drawing test needs OpenGL as
// well.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(Utf8Test, DecodesCodePointsAndReplacesMalformedBytes) {
    // Sequences of one, two, three and four bytes, in that order.
    EXPECT_EQ(DecodeUtf8("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5"), U"A\u00E9\u20AC\U0001F3B5");
    // The literal is split because b is a hex digit and would otherwise join the \xFF escape. The
    // cut-off sequence at the end gives one replacement for each of its two bytes.
    EXPECT_EQ(DecodeUtf8("a\xFF" "b\xE2\x82"), U"a\uFFFDb\uFFFD\uFFFD");
}

TEST(FontTest, RefusesBytesThatAreNoFont) {
    const std::uint8_t junk[] = {1, 2, 3, 4};
    EXPECT_EQ(Font::FromBytes("junk", junk).status.error, ErrorCode::BadData);
}

class TextMeshTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A skip during set-up also keeps the test body from running.
        if (!std::filesystem::exists(kFontPath)) GTEST_SKIP() << "no DejaVu font on this machine";
        auto loaded = Font::Load(kFontPath, 32);
        ASSERT_TRUE(loaded.Ok()) << loaded.status.message;
        font = std::move(loaded.value);
    }
    // SetFont is given a raw pointer, so the fixture owns the font and keeps it past the end of
    // the test body.
    std::unique_ptr<Font> font;
};

TEST_F(TextMeshTest, LaysOutOneQuadPerVisibleGlyphAndAnchors) {
    auto* text = Make("text")->AddComponent<TextMesh>();
    text->SetFont(font.get());
    text->SetText("Hi there\nok");
    EXPECT_EQ(text->sharedMaterial(), font->material());
    Mesh* mesh = text->GetMesh();
    // "Hi", "there" and "ok" make 2 + 5 + 2 = 9 glyphs of four vertices each. The line break adds
    // no quad either.
    EXPECT_EQ(mesh->vertexCount(), 4 * 9);  // the space has no quad
    EXPECT_LT(mesh->bounds().max().y, 0.5f);  // upper left: the text hangs below the origin
    EXPECT_GT(mesh->bounds().min().x, -0.1f);
    text->anchor = TextAnchor::MiddleCenter;
    text->SetText("Hi there");
    mesh = text->GetMesh();
    EXPECT_NEAR(mesh->bounds().center.x, 0.0f, 0.3f);
    // Laying out the text above has already brought this glyph into the font.
    ASSERT_NE(font->GetGlyph(U'H'), nullptr);
    EXPECT_EQ(font->GetGlyph(U'\u4E00'), nullptr);  // never asked for
    EXPECT_FALSE(font->RequestCharactersInTexture(U"\U000E0001"));  // not in the font
}

TEST_F(TextMeshTest, TextIsDrawnFromTheGlyphAtlas) {
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    auto* text = Make("text")->AddComponent<TextMesh>();
    text->SetFont(font.get());
    text->anchor = TextAnchor::MiddleCenter;
    text->characterSize = 0.5f;
    text->SetText("VURN");
    RenderTexture rt(64, 32);
    Camera* cam = MakeOrthoCamera(&rt, 2.0f);
    cam->Render();
    int lit = 0;
    for (const Color& c : Read(&rt)) lit += c.r > 0.5f ? 1 : 0;
    // The bounds are loose so that small differences in rasterising do not matter. Over 30 of the
    // 2048 pixels means glyphs were drawn, and under 1024 means the target was not flooded.
    EXPECT_GT(lit, 30);
    EXPECT_LT(lit, 64 * 32 / 2);
}

} // namespace
} // namespace engine::testing
