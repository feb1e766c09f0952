// Tests of right-to-left text: Arabic joining and reading order from the
// fixer, the bidi order of the layout, and the right-to-left flag.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tests/text/RichTextTestSupport.h"
#include "engine/text/RightToLeftText.h"

namespace engine::testing {
namespace {

// "salam": seen, lam, alef, meem.
constexpr const char* kSalam = "\u0633\u0644\u0627\u0645";

std::u32string CodePointsOf(std::string_view text) {
    std::vector<char32_t> out;
    utf8::Decode(text, out);
    return std::u32string(out.begin(), out.end());
}

// What the game does with the fixer's result before it sets it: code points reversed.
std::string Reversed(std::string_view text) {
    std::u32string cps = CodePointsOf(text);
    std::reverse(cps.begin(), cps.end());
    std::string out;
    for (char32_t c : cps) utf8::Append(c, out);
    return out;
}

TEST(RightToLeftTextTest, JoinsArabicLettersIntoPresentationFormsInReadingOrder) {
    RightToLeftText fixer;
    std::string out;
    fixer.Fix(kSalam, out);
    // Initial seen, the lam-alef ligature (final), isolated meem: nothing left of the ligature's second letter.
    EXPECT_EQ(CodePointsOf(out), U"\uFEB3\uFEFC\uFEE1");
    // Numbers and Latin words are turned round, so that placed from the right they read left to right.
    fixer.Fix(std::string(kSalam) + " 123 ok", out);
    EXPECT_EQ(CodePointsOf(out), U"\uFEB3\uFEFC\uFEE1 321 ko");
    // Digits may become Arabic-Indic ones, Persian forms with farsi.
    fixer.Fix(std::string(kSalam) + " 12", out, RightToLeftOptions{false, true, false});
    EXPECT_EQ(CodePointsOf(out), U"\uFEB3\uFEFC\uFEE1 \u0662\u0661");
    fixer.Fix(std::string(kSalam) + " 12", out, RightToLeftOptions{true, true, false});
    EXPECT_EQ(CodePointsOf(out), U"\uFEB3\uFEFC\uFEE1 \u06F2\u06F1");
    // Brackets are mirrored in right-to-left runs: the opening one, first and rightmost, faces left.
    fixer.Fix(std::string("(") + kSalam + ")", out);
    EXPECT_EQ(CodePointsOf(out), U")\uFEB3\uFEFC\uFEE1(");
}

TEST(RightToLeftTextTest, TagsStayIntactBeforeTheLetterTheyPreceded) {
    RightToLeftText fixer;
    std::string out;
    fixer.Fix(std::string("<color=#FF0000>") + kSalam + "</color>\n\u0645<b>", out);
    EXPECT_EQ(CodePointsOf(out), U"<color=#FF0000>\uFEB3\uFEFC\uFEE1</color>\n\uFEE1<b>");
    // Without keepTags a tag is text like any other (and its brackets mirror).
    fixer.Fix(std::string("<b>") + kSalam, out, RightToLeftOptions{true, false, true});
    EXPECT_NE(CodePointsOf(out).find(U"b"), std::u32string::npos);
    EXPECT_EQ(CodePointsOf(out).find(U"<b>"), std::u32string::npos);
    EXPECT_TRUE(RightToLeftText::ContainsArabic(kSalam));
    EXPECT_FALSE(RightToLeftText::ContainsArabic("Hello \u4E2D\u6587 \u05D0"));
}

TEST_F(RichTextTest, LogicalArabicIsJoinedAndLaidOutFromTheRight) {
    Layout("\u0633");
    const float isolated = info.characterInfo[0].topRight.x - info.characterInfo[0].topLeft.x;
    Layout(kSalam);
    ASSERT_EQ(info.characterCount, 4);
    const auto& c = info.characterInfo;
    // Joined: the initial seen has no tail, so it is narrower than the isolated letter.
    EXPECT_LT(c[0].topRight.x - c[0].topLeft.x, isolated * 0.9f);
    // Read from the right: each letter left of the one before it.
    EXPECT_GT(c[0].origin, c[3].origin);
    EXPECT_GT(c[0].origin, c[1].origin);
    // Left-to-right words keep their order around a right-to-left one.
    Layout(std::string("ab ") + kSalam + " cd");
    const auto& m = info.characterInfo;
    EXPECT_LT(m[0].origin, m[1].origin);
    EXPECT_LT(m[1].origin, m[6].origin);
    EXPECT_GT(m[3].origin, m[6].origin);  // the first Arabic letter is the rightmost of them
    EXPECT_LT(m[6].origin, m[8].origin);
    EXPECT_LT(m[8].origin, m[9].origin);
}

TEST_F(RichTextTest, TheRightToLeftFlagReadsFromTheEndAndPlacesFromTheRight) {
    RightToLeftText fixer;
    std::string fixed;
    fixer.Fix(std::string(kSalam) + " 42", fixed);
    settings.rightToLeft = true;
    settings.rect = Rect(0, 0, 300, 0);
    settings.alignment = TextAlignmentOptions::TopRight;
    Layout(Reversed(fixed));
    ASSERT_EQ(info.characterCount, 6);
    const auto& c = info.characterInfo;
    // Characters in reading order: the seen first, and rightmost, at the right edge.
    EXPECT_EQ(c[0].character, U'\uFEB3');
    EXPECT_NEAR(c[0].origin + c[0].xAdvance, 300.0f, 1e-3f);
    for (int i = 1; i < 6; ++i) EXPECT_LT(c[static_cast<std::size_t>(i)].origin, c[static_cast<std::size_t>(i - 1)].origin);
    // The number still reads 42 from the left.
    EXPECT_EQ(c[4].character, U'2');
    EXPECT_EQ(c[5].character, U'4');
    EXPECT_LT(c[5].origin, c[4].origin);
    // Wrapped, the first line holds the start of the reading order.
    settings.rect = Rect(0, 0, settings.fontSize * 2.5f, 0);
    fixer.Fix(std::string(kSalam) + " " + kSalam + " " + kSalam, fixed);
    Layout(Reversed(fixed));
    ASSERT_GT(info.lineCount, 1);
    EXPECT_EQ(info.lineInfo[0].firstCharacterIndex, 0);
    EXPECT_EQ(c[0].lineNumber, 0);
}

} // namespace
} // namespace engine::testing
