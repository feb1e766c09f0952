// Tests of rich-text layout: tags, sizes, sprites, links, fallback fonts,
// wrapping, alignment and overflow, straight through the generator.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tests/text/RichTextTestSupport.h"

namespace engine::testing {
namespace {

// Lays out marked-up strings and checks the characters, lines, links, sprites and materials that
// come out. A test changes the fixture's settings, calls Layout, and then reads info, which holds
// the result of the latest call. Settings last from one Layout to the next within a test, so a
// later expectation rests on what was set earlier, and anything to be compared across layouts is
// copied out first. Counts are asserted before indexing where a wrong count would read past the
// end. Positions have y pointing up, and many expected lengths are multiples of the font size, the
// em.
TEST_F(RichTextTest, MonospaceGivesEveryCharacterTheSameAdvance) {
    Layout("<mspace=0.8em>1234</mspace>5");
    ASSERT_EQ(info.characterCount, 5);
    const float em = settings.fontSize;
    for (int i = 0; i < 4; ++i) {
        const RichTextCharacterInfo& ch = info.characterInfo[static_cast<std::size_t>(i)];
        EXPECT_TRUE(ch.isVisible);
        EXPECT_NEAR(ch.xAdvance, 0.8f * em, 1e-4f) << i;
        EXPECT_NEAR(ch.origin, 0.8f * em * static_cast<float>(i), 1e-3f) << i;
        // Each glyph sits in the middle of its fixed advance.
        EXPECT_NEAR(CenterX(ch) - ch.origin, 0.4f * em, 0.08f * em) << i;
    }
    EXPECT_LT(info.characterInfo[4].xAdvance, 0.8f * em);  // the tag closed
    // A bare number and px mean the same. The second tag is never closed and holds to the end of
    // the text, so all three characters advance by 12.
    Layout("<mspace=12>ab</mspace><mspace=12px>c");
    for (const RichTextCharacterInfo& ch : info.characterInfo) EXPECT_NEAR(ch.xAdvance, 12.0f, 1e-4f);
}

TEST_F(RichTextTest, ALineBreakTagAndAHalfSizeStartASmallerSecondLine) {
    Layout("b");
    // Copied as a number because the next Layout replaces info.
    const float fullHeight = Height(info.characterInfo[0]);
    Layout("A<br><size=50%>b</size>");
    ASSERT_EQ(info.lineCount, 2);
    // The br tag becomes one newline character at index 1, so the small b is at index 2.
    ASSERT_EQ(Characters(), "A\nb");
    const RichTextCharacterInfo& a = info.characterInfo[0];
    const RichTextCharacterInfo& b = info.characterInfo[2];
    EXPECT_EQ(a.lineNumber, 0);
    EXPECT_EQ(b.lineNumber, 1);
    EXPECT_FALSE(info.characterInfo[1].isVisible);
    EXPECT_FLOAT_EQ(b.pointSize, a.pointSize * 0.5f);
    EXPECT_NEAR(Height(b), fullHeight * 0.5f, fullHeight * 0.05f);
    EXPECT_LT(b.topLeft.y, a.bottomLeft.y);  // wholly below the first line
    EXPECT_NEAR(b.origin, a.origin, 1e-4f);
    // Absolute sizes, and sizes in ems of the current size.
    Layout("<size=40>x<size=0.5em>y");
    EXPECT_FLOAT_EQ(info.characterInfo[0].pointSize, 40.0f);
    EXPECT_FLOAT_EQ(info.characterInfo[1].pointSize, 20.0f);
}

TEST_F(RichTextTest, MalformedOrUnknownTagsAreDrawnAsText) {
    struct Case {
        const char* text;
        // What Characters() must give: the text left once the accepted tags are taken out.
        const char* drawn;
    };
    // A refused opening tag stays as text in full, yet a closing tag is taken out even with
    // nothing open, so the bad colour case loses only its end. In "<<b>>" the first bracket opens
    // no tag, the b tag inside is accepted, and "<>" remains. Tags that take no value, such as b
    // and br, are refused when given one.
    const Case cases[] = {
        {"<b", "<b"},
        {"a<>b", "a<>b"},
        {"<foo>x", "<foo>x"},
        {"<color=#GG0000>x</color>", "<color=#GG0000>x"},
        {"<size=abc>x", "<size=abc>x"},
        {"<size=-5>x", "<size=-5>x"},
        {"<mspace=5%>x", "<mspace=5%>x"},
        {"<b=1>x", "<b=1>x"},
        {"<br=2>", "<br=2>"},
        {"<sprite name=\"Nope\">", "<sprite name=\"Nope\">"},
        {"<sprite=\"Unknown\" name=\"Coin\">", "<sprite=\"Unknown\" name=\"Coin\">"},
        {"<sprite=7>", "<sprite=7>"},
        {"<<b>>", "<>"},
        {"</b></size></color></link>ok", "ok"},
        {"<link=\"open", "<link=\"open"},
    };
    for (const Case& c : cases) {
        Layout(c.text);
        EXPECT_EQ(Characters(), c.drawn) << c.text;
    }
    // Deep nesting past the stack, and a long run of bare brackets.
    std::string deep;
    // 120 opening tags with no closing ones. All must still be taken out as tags once the nesting
    // is too deep to store, which leaves x and the 600 brackets: 601 characters.
    for (int i = 0; i < 40; ++i) deep += "<size=10><color=red><b>";
    Layout(deep + "x" + std::string(600, '<'));
    EXPECT_EQ(info.characterCount, 601);
}

TEST_F(RichTextTest, StylesFromTagsAndFlags) {
    // Each letter appears with and without its tag, so a difference within a pair comes from the
    // style alone.
    Layout("<b>B</b>B<i>i</i>i");
    const auto& c = info.characterInfo;
    EXPECT_TRUE(c[0].bold);
    EXPECT_FALSE(c[1].bold);
    EXPECT_TRUE(c[2].italic);
    EXPECT_FALSE(c[3].italic);
    // The default font has a bold face: a wider glyph than the regular one.
    EXPECT_GT(c[0].xAdvance, c[1].xAdvance);
    // Synthetic italics lean the top of the glyph to the right.
    EXPECT_GT(c[2].topLeft.x - c[2].bottomLeft.x, 0.5f);
    EXPECT_NEAR(c[3].topLeft.x, c[3].bottomLeft.x, 1e-4f);
    // The case change reaches beyond ASCII, to accented Latin here and Cyrillic below.
    // Characters() reports the changed letters, and tags are still read as tags.
    settings.fontStyle = FontStyles::UpperCase;
    Layout("ab\u00E9\u0101<b>z</b>");
    EXPECT_EQ(Characters(), "AB\u00C9\u0100Z");
    // Flags combine, and the bold one works with no tag in the text.
    settings.fontStyle = FontStyles::LowerCase | FontStyles::Bold;
    Layout("AB\u00C9\u0416");
    EXPECT_EQ(Characters(), "ab\u00E9\u0436");
    EXPECT_TRUE(info.characterInfo[0].bold);
}

TEST_F(RichTextTest, ColoursStackAndTakeTheTextsAlpha) {
    settings.color = Color(1, 1, 1, 0.5f);
    // Closing blue returns to red and not to the text's colour, which needs a stack. The tags give
    // no alpha of their own, so each colour has the text's: 0.5 * 255 = 127.5, rounded to 128.
    Layout("a<color=#FF0000>b<color=\"blue\">c</color>d</color>e");
    const auto& c = info.characterInfo;
    EXPECT_EQ(c[0].color, Color32(255, 255, 255, 128));
    EXPECT_EQ(c[1].color, Color32(255, 0, 0, 128));
    EXPECT_EQ(c[2].color, Color32(0, 0, 255, 128));
    EXPECT_EQ(c[3].color, Color32(255, 0, 0, 128));
    EXPECT_EQ(c[4].color, Color32(255, 255, 255, 128));
}

TEST_F(RichTextTest, ASpriteDrawsItsQuadFromTheSheetTintedOrWhite) {
    settings.color = Color(1, 0, 0, 0.75f);
    // A sprite counts as one character, so x, Coin, y and Star make four. Only Coin is tinted and
    // takes the red; Star stays white but still has the text's alpha, 0.75 * 255 = 191.
    Layout("x<sprite=\"TourSprites\" name=\"Coin\" tint=1>y<sprite=\"TourSprites\" name=\"Star\">");
    ASSERT_EQ(info.characterCount, 4);
    EXPECT_EQ(info.spriteCount, 2);
    const RichTextCharacterInfo& coin = info.characterInfo[1];
    EXPECT_EQ(coin.elementType, RichTextElementType::Sprite);
    EXPECT_EQ(coin.spriteAsset, sprites.get());
    EXPECT_EQ(coin.spriteIndex, 0);
    // Sprites map back to the source text: the tag starts right after the x, at index 1.
    EXPECT_EQ(coin.sourceIndex, 1);
    EXPECT_TRUE(coin.isVisible);
    EXPECT_EQ(coin.color, Color32(255, 0, 0, 191));
    EXPECT_EQ(info.characterInfo[3].color, Color32(255, 255, 255, 191));
    // 32 pixels at 32 pixels an em: one em square, its top 28/32 em above the baseline.
    const float em = settings.fontSize;
    EXPECT_NEAR(coin.topRight.x - coin.topLeft.x, em, 1e-3f);
    EXPECT_NEAR(Height(coin), em, 1e-3f);
    EXPECT_NEAR(coin.topLeft.y - coin.baseLine, 28.0f / 32.0f * em, 1e-3f);
    EXPECT_NEAR(coin.xAdvance, em, 1e-3f);
    // Coin covers the left half of the sheet across its full height, and Star ends at the right
    // edge.
    EXPECT_EQ(coin.uvBottomLeft, Vector2(0.0f, 0.0f));
    EXPECT_EQ(coin.uvTopRight, Vector2(0.5f, 1.0f));
    EXPECT_EQ(info.characterInfo[3].uvTopRight, Vector2(1.0f, 1.0f));
    // The sheet is a material of its own, after the font's.
    ASSERT_EQ(info.materialCount, 2);
    EXPECT_EQ(coin.materialReferenceIndex, 1);
    EXPECT_EQ(info.materialReferences[1].spriteAsset, sprites.get());
    EXPECT_EQ(info.materialReferences[1].texture.Get(), sheet.get());
    EXPECT_EQ(info.characterInfo[0].materialReferenceIndex, 0);
    // The hook was asked once; the asset is remembered.
    Layout("<sprite=\"TourSprites\" index=1>");
    // Three tags over two layouts have named this sheet by now.
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(info.characterInfo[0].spriteIndex, 1);
}

TEST_F(RichTextTest, TheTextsOwnSpriteAssetAnswersNamesAndIndices) {
    settings.spriteAsset = sprites.get();
    // Three ways to reach the same asset: by sprite name, by bare index, and by the asset's own
    // name. The last must find the text's asset before it asks the hook, so requests stays 0.
    Layout("<sprite name=\"Star\"><sprite=0><sprite=\"TourSprites\" name=\"Coin\">");
    ASSERT_EQ(info.spriteCount, 3);
    EXPECT_EQ(info.characterInfo[0].spriteIndex, 1);
    EXPECT_EQ(info.characterInfo[1].spriteIndex, 0);
    EXPECT_EQ(info.characterInfo[2].spriteAsset, sprites.get());
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(sprites->FindSprite("Star"), 1);
    // The lookup of Star above has already run, so a name index built then would not know Gem. The
    // new entry follows Coin and Star and must be found at 2.
    sprites->spriteCharacterTable.push_back({"Gem", Rect(), Vector2(), 0.0f, 1.0f});
    EXPECT_EQ(sprites->FindSprite("Gem"), 2);  // the table was edited
    EXPECT_EQ(sprites->FindSprite("None"), -1);
}

TEST_F(RichTextTest, LinksAreReportedWithTheirCharactersAndFoundByPoint) {
    // The id may be quoted or bare. "Go " fills indices 0 to 2, so the first link starts at 3, and
    // its 7 characters include the space.
    Layout("Go <link=\"shop\">buy now</link> or <link=help>ask</link>");
    ASSERT_EQ(info.linkCount, 2);
    EXPECT_EQ(info.linkInfo[0].linkId, "shop");
    EXPECT_EQ(info.linkInfo[0].firstCharacterIndex, 3);
    EXPECT_EQ(info.linkInfo[0].characterCount, 7);
    EXPECT_EQ(info.linkInfo[1].linkId, "help");
    EXPECT_EQ(info.linkInfo[1].characterCount, 3);
    EXPECT_EQ(info.characterInfo[4].linkIndex, 0);
    EXPECT_EQ(info.characterInfo[0].linkIndex, -1);
    const RichTextCharacterInfo& u = info.characterInfo[4];
    // The middle of the glyph, slightly above the baseline, is a point surely inside the link's
    // character.
    EXPECT_EQ(info.FindLinkAt(Vector2(CenterX(u), u.baseLine + 2.0f)), 0);
    const RichTextCharacterInfo& k = info.characterInfo[info.characterInfo.size() - 1];
    EXPECT_EQ(info.FindLinkAt(Vector2(CenterX(k), k.baseLine + 2.0f)), 1);
    EXPECT_EQ(info.FindLinkAt(Vector2(CenterX(info.characterInfo[0]), u.baseLine + 2.0f)), -1);
    // An unclosed link ends with the text.
    Layout("a<link=\"x\">bc");
    ASSERT_EQ(info.linkCount, 1);
    EXPECT_EQ(info.linkInfo[0].characterCount, 2);
}

TEST_F(RichTextTest, ChineseComesFromTheFallbackFontAndWrapsBetweenCharacters) {
    // Five characters come from the main font and two from the fallback, so index 5 is the first
    // ideograph. Each face has its own atlas and thus its own material reference.
    Layout("Vurn \u4E2D\u6587");
    ASSERT_EQ(info.characterCount, 7);
    const RichTextCharacterInfo& zhong = info.characterInfo[5];
    EXPECT_TRUE(zhong.isVisible);
    ASSERT_EQ(info.materialCount, 2);
    EXPECT_EQ(zhong.materialReferenceIndex, 1);
    const FontFace* cjk = info.materialReferences[1].face;
    ASSERT_NE(cjk, nullptr);
    EXPECT_EQ(cjk->name(), "wqy-microhei.ttc");
    EXPECT_EQ(info.characterInfo[0].materialReferenceIndex, 0);
    // No spaces in Chinese: lines break between ideographs, never before a comma.
    settings.rect = Rect(0, 0, settings.fontSize * 3.2f, 0);
    Layout("\u4E2D\u6587\u4E2D\u6587\uFF0C\u4E2D\u6587");
    ASSERT_GE(info.lineCount, 2);
    for (const RichTextLineInfo& line : info.lineInfo) {
        EXPECT_LE(line.width, settings.rect.width + 1e-3f);
        EXPECT_NE(info.characterInfo[static_cast<std::size_t>(line.firstCharacterIndex)].character, U'\uFF0C');
    }
}

TEST_F(RichTextTest, WordsWrapAtSpacesInsideTheWidth) {
    settings.rect = Rect(0, 0, 120, 0);
    Layout("the quick brown fox jumps over the lazy dog");
    ASSERT_GT(info.lineCount, 2);
    for (const RichTextLineInfo& line : info.lineInfo) {
        EXPECT_LE(line.width, 120.0f + 1e-3f);
        const char32_t first = info.characterInfo[static_cast<std::size_t>(line.firstCharacterIndex)].character;
        // The space at which a line breaks must not open the next line.
        EXPECT_NE(first, U' ');
        // The text has no newline, so only the last line ends a paragraph. The address comparison
        // works because line is a reference into lineInfo, not a copy.
        EXPECT_EQ(line.endsParagraph, &line == &info.lineInfo.back());
    }
    EXPECT_EQ(info.wordCount, 9);
    // A word wider than the line breaks inside it; without wrapping one line.
    Layout("abcdefghijklmnopqrstuvwxyz");
    // With no space to break at, the word has to be split to stay within the width.
    EXPECT_GT(info.lineCount, 1);
    settings.wordWrapping = false;
    Layout("the quick brown fox jumps over the lazy dog");
    EXPECT_EQ(info.lineCount, 1);
    // The preferred width is what the text would need, so it may exceed the rectangle.
    EXPECT_GT(info.preferredSize.x, 120.0f);
}

TEST_F(RichTextTest, AlignmentPlacesTheBlockInTheRectangle) {
    // Centred on the origin: x runs from -100 to 100 and y from -50 to 50, so centred text must
    // come out around 0.
    settings.rect = Rect(-100, -50, 200, 100);
    struct Case {
        TextAlignmentOptions alignment;
        float across;  // 0 left .. 1 right
    };
    const Case cases[] = {
        {TextAlignmentOptions::TopLeft, 0.0f}, {TextAlignmentOptions::Top, 0.5f}, {TextAlignmentOptions::TopRight, 1.0f},
        {TextAlignmentOptions::Left, 0.0f},    {TextAlignmentOptions::Center, 0.5f}, {TextAlignmentOptions::Right, 1.0f},
        {TextAlignmentOptions::BottomLeft, 0.0f}, {TextAlignmentOptions::CenterGeoAligned, 0.5f},
    };
    for (const Case& c : cases) {
        settings.alignment = c.alignment;
        Layout("Hello");
        const RichTextLineInfo& line = info.lineInfo[0];
        const float left = info.characterInfo[0].origin;
        const float slack = 200.0f - line.width;
        // Geometry alignment centres the drawn glyphs and not the advances, so the origin does not
        // follow the slack formula and the bounds are checked instead.
        if (HorizontalOf(c.alignment) == HorizontalAlignmentOptions::Geometry)
            EXPECT_NEAR(info.textBounds.center().x, 0.0f, 1e-3f);
        else
            EXPECT_NEAR(left, -100.0f + slack * c.across, 1e-3f) << EnumToName(c.alignment);
    }
    // Returns a copy of the first line, so the result outlasts later calls. info still holds the
    // latest layout, which the midline check reads after ignoring the returned line.
    const auto verticalCase = [&](TextAlignmentOptions a) {
        settings.alignment = a;
        Layout("Hxg");
        return info.lineInfo[0];
    };
    EXPECT_NEAR(verticalCase(TextAlignmentOptions::TopLeft).ascender, 50.0f, 1e-3f);
    EXPECT_NEAR(verticalCase(TextAlignmentOptions::BottomLeft).descender, -50.0f, 1e-3f);
    // Left, Baseline, Midline and Capline differ in what they put at the rectangle's middle: the
    // centre of ascender and descender, the baseline, the centre of the drawn glyphs, or half the
    // height of a capital.
    const RichTextLineInfo middle = verticalCase(TextAlignmentOptions::Left);
    EXPECT_NEAR((middle.ascender + middle.descender) * 0.5f, 0.0f, 1e-3f);
    EXPECT_NEAR(verticalCase(TextAlignmentOptions::BaselineLeft).baseline, 0.0f, 1e-3f);
    verticalCase(TextAlignmentOptions::MidlineLeft);
    EXPECT_NEAR(info.textBounds.center().y, 0.0f, 1e-3f);
    const RichTextLineInfo cap = verticalCase(TextAlignmentOptions::CaplineLeft);
    // Face metrics are in ems, hence the font size. With capitals 14 high the baseline would have
    // to be at -7.
    const float capHeight = font->face()->metrics().capHeight * settings.fontSize;
    EXPECT_NEAR(cap.baseline + capHeight * 0.5f, 0.0f, 1e-3f);
    // A rectangle without size lays out from its point: centred on it.
    settings.rect = Rect();
    settings.alignment = TextAlignmentOptions::Center;
    Layout("Hello");
    EXPECT_NEAR(info.characterInfo[0].origin, -info.lineInfo[0].width * 0.5f, 1e-3f);
}

TEST_F(RichTextTest, JustifiedLinesFillTheWidthExceptTheLast) {
    settings.rect = Rect(0, 0, 150, 0);
    settings.alignment = TextAlignmentOptions::TopJustified;
    Layout("aa bb cc dd ee ff gg hh ii jj");
    ASSERT_GT(info.lineCount, 1);
    // Steps back over spaces at the end of the line, so the edge measured is that of the last
    // drawn letter.
    const auto lastOf = [&](const RichTextLineInfo& line) {
        int k = line.lastCharacterIndex;
        while (info.characterInfo[static_cast<std::size_t>(k)].character == U' ') --k;
        return info.characterInfo[static_cast<std::size_t>(k)];
    };
    const RichTextCharacterInfo end = lastOf(info.lineInfo[0]);
    // Origin plus advance is where the letter ends, and justification must bring that to the full
    // width of 150.
    EXPECT_NEAR(end.origin + end.xAdvance, 150.0f, 1e-2f);
    const RichTextCharacterInfo lastEnd = lastOf(info.lineInfo.back());
    // The last line keeps its natural spacing, so it must end clearly short of the edge.
    EXPECT_LT(lastEnd.origin + lastEnd.xAdvance, 149.0f);
}

TEST_F(RichTextTest, OverflowTruncatesOrEndsWithAnEllipsis) {
    const float lineHeight = font->face()->metrics().lineHeight * settings.fontSize;
    // Room for two whole lines but not for a third.
    settings.rect = Rect(0, 0, 100, lineHeight * 2.2f);
    const char* text = "one two three four five six seven eight";
    Layout(text);
    const int all = info.lineCount;
    // Without overflow handling the text must need more than two lines, or the cuts below would
    // prove nothing.
    ASSERT_GT(all, 2);
    settings.overflow = TextOverflowModes::Truncate;
    Layout(text);
    EXPECT_EQ(info.lineCount, 2);
    // Characters that were cut stay in characterInfo, made invisible and counted to the last kept
    // line, so indices still cover the whole text.
    EXPECT_FALSE(info.characterInfo.back().isVisible);
    EXPECT_EQ(info.characterInfo.back().lineNumber, 1);
    settings.overflow = TextOverflowModes::Ellipsis;
    Layout(text);
    EXPECT_EQ(info.lineCount, 2);
    // The ellipsis is the line's last character and counts in its width, so text has to give way
    // until both fit in 100.
    const RichTextLineInfo& last = info.lineInfo[1];
    EXPECT_EQ(info.characterInfo[static_cast<std::size_t>(last.lastCharacterIndex)].character, U'\u2026');
    EXPECT_LE(last.width, 100.0f + 1e-3f);
    // Unwrapped, a line too wide ends with the ellipsis at the width.
    settings.wordWrapping = false;
    // Zero height sets no limit here, so the width alone causes the cut.
    settings.rect = Rect(0, 0, 60, 0);
    Layout("abcdefghijkl");
    ASSERT_EQ(info.lineCount, 1);
    EXPECT_EQ(info.characterInfo[static_cast<std::size_t>(info.lineInfo[0].lastCharacterIndex)].character, U'\u2026');
    EXPECT_LE(info.lineInfo[0].width, 60.0f + 1e-3f);
    Layout("abc");
    EXPECT_EQ(Characters(), "abc");  // fits: nothing cut
}

TEST_F(RichTextTest, SpacingAddsHundredthsOfAnEm) {
    Layout("ab");
    const float plain = info.characterInfo[0].xAdvance;
    settings.characterSpacing = 10.0f;
    Layout("ab");
    // A setting of 10 adds 10 / 100 em, a tenth of the font size, to the advance.
    EXPECT_NEAR(info.characterInfo[0].xAdvance, plain + 0.1f * settings.fontSize, 1e-4f);
    settings.characterSpacing = 0.0f;
    Layout("a\nb");
    // The first baseline minus the second is positive because y points up.
    const float step = info.lineInfo[0].baseline - info.lineInfo[1].baseline;
    settings.lineSpacing = 50.0f;
    Layout("a\nb");
    // 50 hundredths of an em widen the step by half the font size.
    EXPECT_NEAR(info.lineInfo[0].baseline - info.lineInfo[1].baseline, step + 0.5f * settings.fontSize, 1e-3f);
    EXPECT_NEAR(step, font->face()->metrics().lineHeight * settings.fontSize, 1e-3f);
}

} // namespace
} // namespace engine::testing
