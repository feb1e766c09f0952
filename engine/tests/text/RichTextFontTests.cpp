// Tests of font assets: the built-in fonts and their fallbacks, safe font
// file names, faces that fail, and atlases that grow.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/content/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/LogCapture.h"
#include "engine/tests/text/RichTextTestSupport.h"

namespace engine::testing {
namespace {

TEST_F(RichTextTest, TheGamesFontsAreBuiltInWithTheChineseFallback) {
    for (const char* name : {"Fonts/Default", "Fonts/Number", "Fonts/Number_Outline"}) {
        auto* asset = Resources::Load<RichTextFontAsset>(name);
        ASSERT_NE(asset, nullptr) << name;
        ASSERT_NE(asset->face(), nullptr) << name;
        ASSERT_FALSE(asset->fallbacks().empty()) << name;
        RichTextFontAsset* cjk = asset->fallbacks()[0].Get();
        ASSERT_NE(cjk->face(), nullptr);
        EXPECT_TRUE(cjk->face()->HasCharacter(U'\u4E2D')) << name;
        EXPECT_FALSE(asset->face()->HasCharacter(U'\u4E2D')) << name;
    }
    // The world material draws the face's atlas.
    EXPECT_EQ(font->atlasMaterial()->GetTexture("_MainTex"), font->face()->atlas());
    EXPECT_TRUE(font->boldFace()->isBold());
    EXPECT_EQ(font->italicFace(), nullptr);
}

TEST_F(RichTextTest, FontFileNamesStayInTheFontsFolder) {
    const std::string folder = RichTextFontAsset::FontFolder();
    EXPECT_EQ(RichTextFontAsset::FontPath("DejaVuSans.ttf"), (std::filesystem::path(folder) / "DejaVuSans.ttf").string());
    EXPECT_FALSE(RichTextFontAsset::FontPath("sub/face.otf").empty());
    for (const char* bad : {"", "../secret.ttf", "a/../../b.ttf", "/etc/passwd", "./x.ttf", "a\\b.ttf"})
        EXPECT_TRUE(RichTextFontAsset::FontPath(bad).empty()) << bad;
    LogCapture log;
    RichTextFontAsset climbing("Climbing");
    climbing.fontFile = "../../../../etc/passwd";
    EXPECT_EQ(climbing.face(), nullptr);
    EXPECT_EQ(climbing.face(), nullptr);  // said once
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "refused"), 1);
    RichTextFontAsset missing("Missing");
    missing.fontFile = "NoSuchFont.ttf";
    EXPECT_EQ(missing.face(), nullptr);
    std::vector<std::uint8_t> bytes = {1, 2, 3, 4};
    EXPECT_EQ(FontFace::FromBytes("junk", bytes, 0, 32).status.error, ErrorCode::BadData);
    EXPECT_EQ(FontFace::FromBytes("tiny", bytes, 0, 1).status.error, ErrorCode::OutOfRange);
    // A text in a font without faces still lays out (from the default font's chain).
    settings.font = &missing;
    Layout("ok");
    EXPECT_EQ(info.visibleCharacterCount, 2);
}

TEST_F(RichTextTest, AFullAtlasGrowsAndOlderMeshesAreToldSo) {
    const std::filesystem::path path = std::filesystem::path(RichTextFontAsset::FontFolder()) / "wqy-microhei.ttc";
    auto loaded = FontFace::Load(path.string(), 0, 64);
    ASSERT_TRUE(loaded.Ok()) << loaded.status.message;
    FontFace& face = *loaded.value;
    const int size = face.atlasSize();
    const std::uint64_t generation = FontFace::atlasGeneration();
    const Texture2D* first = face.atlas();
    // 64-pixel ideographs: a 256-pixel atlas holds a dozen.
    for (char32_t c = 0x4E00; c < 0x4E00 + 40; ++c) ASSERT_NE(face.GetGlyph(face.GlyphIndex(c), false), nullptr);
    EXPECT_GT(face.atlasSize(), size);
    EXPECT_GT(FontFace::atlasGeneration(), generation);
    EXPECT_NE(face.atlas(), first);
    EXPECT_EQ(face.material()->GetTexture("_MainTex"), face.atlas());
    // Glyphs keep their pixels: the first one is still in the lower left.
    const FontAtlasGlyph* g = face.GetGlyph(face.GlyphIndex(0x4E00), false);
    EXPECT_LT(g->x, size);
    EXPECT_LT(g->y, size);
    // Bold glyphs are kept apart and are wider.
    const FontAtlasGlyph* bold = face.GetGlyph(face.GlyphIndex(0x4E00), true);
    EXPECT_NE(bold, g);
    EXPECT_GT(bold->width, g->width);
}

} // namespace
} // namespace engine::testing
