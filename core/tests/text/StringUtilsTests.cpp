// Tests of the text helpers and the banned-word search.
#include "core/text/BadWords.h"
#include "core/text/StringUtils.h"
#include "core/text/TextResources.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vurn {
// The tests check the splitting, comparing, formatting and classifying of text, and the search for
// banned words in a list loaded as a resource. Small helpers collect the split results as owned
// strings, so that they can be compared as lists. Many cases use characters of several UTF-8
// bytes, written as escapes, to show that code points are handled and not bytes. The word list and
// its loader are shared by the whole process, so that fixture drops the list whenever it changes
// the loader. The key codes are a small stand-alone set for the test of readable key names.
enum class Key { LeftArrow = 276, Alpha1 = 49, F12 = 293, A = 97 };
} // namespace vurn

// This gives the key codes the names that the pretty-printing test expects to see spaced. A
// specialization has to be declared before the first use that would instantiate the general
// template.
template <>
struct engine::EnumNames<vurn::Key> {
    using Key = vurn::Key;
    static constexpr EnumEntry<Key> table[] = {
        {Key::LeftArrow, "LeftArrow"}, {Key::Alpha1, "Alpha1"}, {Key::F12, "F12"}, {Key::A, "A"}};
};

namespace {
using namespace vurn;
using Pair = std::pair<std::string, std::string>;

// Each entry holds a line and the break that ended it; both are copied into strings here.
std::vector<Pair> Lines(std::string_view text) {
    std::vector<Pair> out;
    for (const auto& entry : StringUtils::SplitLines(text)) {
        auto [line, separator] = entry;
        out.emplace_back(line, separator);
    }
    return out;
}

std::vector<std::string> Pieces(std::string_view text, char32_t separator) {
    std::vector<std::string> out;
    for (std::string_view piece : StringUtils::SplitWithChar(text, separator)) out.emplace_back(piece);
    return out;
}

// A carriage return followed by a line feed is one break, but in the opposite order they are two,
// with an empty line between. A break at the very end adds no further empty line.
TEST(StringUtils, SplitLinesKeepsEachLineBreak) {
    EXPECT_EQ(Lines("a\r\nb\n\nc\r"),
              (std::vector<Pair>{{"a", "\r\n"}, {"b", "\n"}, {"", "\n"}, {"c", "\r"}}));
    EXPECT_EQ(Lines("\n\r"), (std::vector<Pair>{{"", "\n"}, {"", "\r"}}));
    EXPECT_EQ(Lines("x"), (std::vector<Pair>{{"x", ""}}));
    EXPECT_TRUE(Lines("").empty());

    // The enumerator walks views of the text it was given and allocates nothing.
    const std::string text = "one\ntwo";
    auto lines = StringUtils::SplitLines(text);
    ASSERT_TRUE(lines.MoveNext());
    // Equal data pointers prove that the line points into the original text, so that text must
    // outlive the walk.
    EXPECT_EQ(lines.Current().Line().data(), text.data());
    std::string_view asLine = lines.Current();
    EXPECT_EQ(asLine, "one");
}

TEST(StringUtils, SplitWithChar) {
    // Empty pieces at the start and in the middle are kept, but the one after a trailing separator
    // is not.
    EXPECT_EQ(Pieces(",a,,b,", U','), (std::vector<std::string>{"", "a", "", "b"}));
    EXPECT_EQ(Pieces("x\ty", U'\t'), (std::vector<std::string>{"x", "y"}));
    // This separator takes two bytes in UTF-8, so it must be matched as a whole character.
    EXPECT_EQ(Pieces("\xe4\xb8\x80\xc2\xb7\xe4\xba\x8c", U'\u00B7'),
              (std::vector<std::string>{"\xe4\xb8\x80", "\xe4\xba\x8c"}));
    EXPECT_TRUE(Pieces("", U',').empty());
}

// kitten becomes sitting by replacing k with s and e with i and adding g, which makes 3. Case
// counts as a difference, so abc and ABC differ in all three places. The two characters of the
// last case differ in two of their three bytes, so counting bytes would give 2 and not 1.
TEST(StringUtils, EditDistance) {
    struct Case {
        const char* a;
        const char* b;
        int distance;
    };
    for (const Case& c : {Case{"kitten", "sitting", 3}, Case{"", "abc", 3}, Case{"abc", "ABC", 3},
                          Case{"abc", "", 3}, Case{"same", "same", 0},
                          // One code point each, whatever their UTF-8 length.
                          Case{"\xe6\x97\xa5", "\xe6\x9c\x88", 1}})
        EXPECT_EQ(StringUtils::LevenshteinDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
}

TEST(StringUtils, CachedTextsAndOrdinals) {
    // Any number is brought into the range of one digit: -3 wraps round to 7, and 42 keeps its
    // last digit.
    EXPECT_EQ(StringUtils::GetTextForDigit(-3), "7");
    EXPECT_EQ(StringUtils::GetTextForDigit(42), "2");
    // 999 is the last number within the range in the method's name. 1000 and -1 lie outside it and
    // must still be written correctly.
    EXPECT_EQ(StringUtils::GetTextForNumberBelow1000(999), "999");
    EXPECT_EQ(StringUtils::GetTextForNumberBelow1000(1000), "1000");
    EXPECT_EQ(StringUtils::GetTextForNumberBelow1000(-1), "-1");
    EXPECT_EQ(StringUtils::GetStringForCharacter(U'\u00E9'), "\xc3\xa9");
    EXPECT_EQ(StringUtils::GetStringForCharacter(U'\u4E2D'), "\xe4\xb8\xad");
    // Uncached texts meeting in one expression, such as a currency sign and an amount, stay apart.
    EXPECT_EQ(StringUtils::GetStringForCharacter(U'\u20AC') + StringUtils::GetTextForNumberBelow1000(1500) + "/" +
                  StringUtils::GetTextForNumberBelow1000(2000),
              "\xe2\x82\xac" "1500/2000");

    // Zero and negative numbers get no ending. 11, 12 and 13 take th despite their last digit, and
    // so do 111 and 112, so the last two digits decide; 122 ends in 22 and takes nd.
    const std::pair<int, const char*> ordinals[] = {{0, "0"},       {-4, "-4"},     {1, "1st"},    {2, "2nd"},
                                                    {3, "3rd"},     {4, "4th"},     {11, "11th"},  {12, "12th"},
                                                    {13, "13th"},   {21, "21st"},   {111, "111th"}, {112, "112th"},
                                                    {122, "122nd"}};
    for (const auto& [number, text] : ordinals) EXPECT_EQ(StringUtils::ToOrdinalString(number), text);
}

// If the uncached texts came from one shared buffer, or from a small set used in turn, the twenty
// later calls would overwrite them. A const reference is fine for a text returned by value, as it
// extends that value's life.
TEST(StringUtils, UncachedTextsHeldByTheCallerSurviveLaterCalls) {
    const std::string& number = StringUtils::GetTextForNumberBelow1000(1500);
    const std::string& character = StringUtils::GetStringForCharacter(U'\u20AC');
    for (int i = 0; i < 20; ++i) {
        (void)StringUtils::GetTextForNumberBelow1000(5000 + i);
        (void)StringUtils::GetStringForCharacter(U'\u4E00' + static_cast<char32_t>(i));
    }
    EXPECT_EQ(number, "1500");
    EXPECT_EQ(character, "\xe2\x82\xac");
}

// The longer inputs come back with a space at the end, while the single letter and the empty text
// are unchanged. Alpha1 is split before its digit, but F12 stays in one piece.
TEST(StringUtils, SpacingOfCamelCaseAndKeyNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"LeftArrow", "Left Arrow "}, {"Alpha1", "Alpha 1 "}, {"F12", "F12 "}, {"A", "A"}, {"", ""}};
    for (const auto& [from, to] : cases) EXPECT_EQ(StringUtils::GetSpacedStringFromCamelcaseString(from), to);
    EXPECT_EQ(StringUtils::GetPrettyStringForKeyCode(Key::LeftArrow), "Left Arrow ");
    // Equal addresses mean that the text for a key is kept and handed out again, not built on each
    // call.
    EXPECT_EQ(&StringUtils::GetPrettyStringForKeyCode(Key::LeftArrow),
              &StringUtils::GetPrettyStringForKeyCode(Key::LeftArrow));
}

TEST(StringUtils, SmallTests) {
    EXPECT_EQ(StringUtils::CompareTrimmedIgnoreCase("  Abc ", "aBC"), 0);
    EXPECT_LT(StringUtils::CompareTrimmedIgnoreCase("abc", "abd"), 0);
    EXPECT_GT(StringUtils::CompareTrimmedIgnoreCase("abcd", "ABC"), 0);
    // The leading character is the wide ideographic space, and the accented letters differ only in
    // case, so both trimming and case folding reach beyond ASCII.
    EXPECT_EQ(StringUtils::CompareTrimmedIgnoreCase("\xe3\x80\x80\xc3\xa9t\xc3\xa9", "\xc3\x89T\xc3\x89"), 0);
    // The prefix is trimmed as well; with its trailing blank kept, it would not match Hello.
    EXPECT_TRUE(StringUtils::StartsWithTrimmedIgnoreCase(" Hello", "he "));
    EXPECT_FALSE(StringUtils::StartsWithTrimmedIgnoreCase("he", "hello"));

    EXPECT_TRUE(StringUtils::ContainsArabic("abc \xd8\xb3"));
    EXPECT_FALSE(StringUtils::ContainsArabic("abc"));
    // An index equal to the length is already invalid, and an invalid index gives true whatever
    // the character is.
    EXPECT_TRUE(StringUtils::CharacterIsInvalidOrThis("ab", 2, 'x'));
    EXPECT_TRUE(StringUtils::CharacterIsInvalidOrThis("ab", -1, 'x'));
    EXPECT_TRUE(StringUtils::CharacterIsInvalidOrThis("ab", 1, 'b'));
    EXPECT_FALSE(StringUtils::CharacterIsInvalidOrThis("ab", 0, 'b'));
}

class BadWordsTest : public ::testing::Test {
protected:
    // The list is captured by value, since the loader runs later, when this call has returned. An
    // empty optional stands for a missing resource, and other names are reported missing too.
    void Use(std::optional<std::string> list) {
        TextResources::SetLoader([list](std::string_view name) {
            return name == "banned-google-english" ? list : std::nullopt;
        });
        // Without this, a list loaded earlier would go on being used and the new loader would not
        // be asked.
        BadWords::Unload();
    }
    // Both the loader and the list loaded through it are dropped, so the next test starts from the
    // default resources.
    void TearDown() override {
        TextResources::SetLoader({});
        BadWords::Unload();
    }
};

// This test sets no loader, so the default one has to find the list. A word inside a longer word
// counts, and a different case does not match.
TEST_F(BadWordsTest, ShippedListIsFoundAndMatchesSubstrings) {
    EXPECT_TRUE(BadWords::ContainsBadWord("oh darn it"));
    EXPECT_TRUE(BadWords::ContainsBadWord("heckle"));
    EXPECT_FALSE(BadWords::ContainsBadWord("Darn"));
    EXPECT_FALSE(BadWords::ContainsBadWord(""));
}

TEST_F(BadWordsTest, EmptyEntriesAreIgnored) {
    // The list has an empty entry between the two commas and another after the last. An empty
    // string is contained in every text, so keeping either would flag the harmless one below.
    Use("bad,, worse,");
    EXPECT_FALSE(BadWords::ContainsBadWord("fine text"));
    // The blank after a comma belongs to the separator.
    EXPECT_TRUE(BadWords::ContainsBadWord("noworse"));
}

TEST_F(BadWordsTest, MissingResourceIsRetriedOnTheNextCall) {
    Use(std::nullopt);
    EXPECT_FALSE(BadWords::ContainsBadWord("bad"));
    // The loader is replaced without unloading, so the word can only be found if the failed load
    // before was not remembered as an empty list.
    TextResources::SetLoader([](std::string_view) { return std::optional<std::string>("bad"); });
    EXPECT_TRUE(BadWords::ContainsBadWord("bad"));
}

} // namespace
