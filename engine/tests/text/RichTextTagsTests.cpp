// Tests of reading rich-text tags, their numbers and colours, and of the alignment codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/RichTextTags.h"
#include "engine/text/TextOptions.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Feeds tables of short texts to the tag, number and colour readers, then takes the alignment
// codes apart and puts them together again. The readers work on code points, so CodePoints decodes
// each text first, and the ranges they return index that decoded vector. Part turns such a range
// back into UTF-8 to compare it with the table. Rows marked as refused are checked for the refusal
// alone, so their remaining columns are placeholders.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    utf8::Decode(text, out);
    return out;
}

// Start and length count code points, not bytes. A range of length 0 gives an empty string, which
// is how a tag without a value matches the "" in the table.
std::string Part(const std::vector<char32_t>& text, RichTextRange r) {
    std::string out;
    for (int k = 0; k < r.length; ++k) utf8::Append(text[static_cast<std::size_t>(r.start + k)], out);
    return out;
}

TEST(RichTextTagTest, ReadsNamesValuesAndAttributesOrRefuses) {
    struct Case {
        const char* text;
        bool ok;
        bool closing;
        const char* name;
        const char* value;
        // Counts the name=value pairs after the tag's own value: the sprite row with name and tint
        // has 2.
        int attributes;
    };
    // Quotes are dropped from a value, and a > inside them does not end the tag, so the link row
    // reads a > b. An unclosed quote therefore leaves the tag without an end. An empty value, an
    // attribute without a value and a fifth attribute also refuse the whole tag.
    const Case cases[] = {
        {"<b>", true, false, "b", "", 0},
        {"</color>", true, true, "color", "", 0},
        {"<size=50%>", true, false, "size", "50%", 0},
        {"<color=#FF8000AA>", true, false, "color", "#FF8000AA", 0},
        {"<link=\"a > b\">", true, false, "link", "a > b", 0},
        {"<sprite=\"TourSprites\" name=\"Coin\" tint=1>", true, false, "sprite", "TourSprites", 2},
        {"<sprite name='x'>", true, false, "sprite", "", 1},
        {"<b", false, false, "", "", 0},
        {"<>", false, false, "", "", 0},
        {"<=3>", false, false, "", "", 0},
        {"<a<b>", false, false, "", "", 0},
        {"<link=\"open>", false, false, "", "", 0},
        {"<size=>", false, false, "", "", 0},
        {"<sprite name>", false, false, "", "", 0},
        {"<x a=1 b=2 c=3 d=4 e=5>", false, false, "", "", 0},
    };
    for (const Case& c : cases) {
        const auto text = CodePoints(c.text);
        RichTextTag tag;
        ASSERT_EQ(ReadRichTextTag(text, 0, tag), c.ok) << c.text;
        if (!c.ok) continue;
        // The end is the index just past the closing bracket, 3 for <b>, where reading of the text
        // can go on.
        EXPECT_EQ(tag.end, static_cast<int>(text.size())) << c.text;
        EXPECT_EQ(tag.closing, c.closing) << c.text;
        EXPECT_EQ(Part(text, tag.name), c.name) << c.text;
        EXPECT_EQ(Part(text, tag.value), c.value) << c.text;
        EXPECT_EQ(tag.attributeCount, c.attributes) << c.text;
    }
    const auto text = CodePoints("<sprite=\"S\" NAME=\"Coin\" tint=1>");
    RichTextTag tag;
    ASSERT_TRUE(ReadRichTextTag(text, 0, tag));
    RichTextRange value;
    ASSERT_TRUE(FindRichTextAttribute(text, tag, "name", value));  // names ignore case
    EXPECT_EQ(Part(text, value), "Coin");
    // An attribute that the tag does not carry is reported by the return value.
    EXPECT_FALSE(FindRichTextAttribute(text, tag, "index", value));
}

TEST(RichTextTagTest, NumbersTakeAUnitAndColoursAHexOrAName) {
    struct Number {
        const char* text;
        bool ok;
        float value;
        RichTextUnit unit;
    };
    // A percentage keeps its written number, 50 and not 0.5, and the unit tells the caller how to
    // apply it. An unknown unit or a second decimal point refuses the whole text, so 3pt does not
    // read as 3.
    const Number numbers[] = {
        {"0.8em", true, 0.8f, RichTextUnit::Em}, {"24", true, 24.0f, RichTextUnit::None},
        {"50%", true, 50.0f, RichTextUnit::Percent}, {"12.5px", true, 12.5f, RichTextUnit::Pixels},
        {"-3", true, -3.0f, RichTextUnit::None}, {"em", false, 0, RichTextUnit::None},
        {"3pt", false, 0, RichTextUnit::None},  {"1.2.3", false, 0, RichTextUnit::None},
    };
    for (const Number& n : numbers) {
        const auto text = CodePoints(n.text);
        float value = 0.0f;
        RichTextUnit unit = RichTextUnit::None;
        ASSERT_EQ(ReadRichTextNumber(text, RichTextRange{0, static_cast<int>(text.size())}, value, unit), n.ok) << n.text;
        if (!n.ok) continue;
        EXPECT_FLOAT_EQ(value, n.value) << n.text;
        EXPECT_EQ(unit, n.unit) << n.text;
    }
    struct Colour {
        const char* text;
        bool ok;
        Color32 color;
    };
    // In the short forms each digit is doubled: #F80 is FF 88 00, or 255, 136, 0, and the fourth
    // digit of #F808 gives an alpha of 136. Without alpha digits the colour is opaque. Names
    // ignore case but must match in full, so reddish is not red.
    const Colour colours[] = {
        {"#FF8000", true, {255, 128, 0, 255}}, {"#ff800040", true, {255, 128, 0, 64}},
        {"#F80", true, {255, 136, 0, 255}},    {"#F808", true, {255, 136, 0, 136}},
        {"red", true, {255, 0, 0, 255}},       {"White", true, {255, 255, 255, 255}},
        {"#GG0000", false, {}},                {"#12345", false, {}},
        {"reddish", false, {}},
    };
    for (const Colour& c : colours) {
        const auto text = CodePoints(c.text);
        Color32 color;
        ASSERT_EQ(ReadRichTextColor(text, RichTextRange{0, static_cast<int>(text.size())}, color), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(color, c.color) << c.text;
        }
    }
}

TEST(TextAlignmentTest, EveryCodeIsOneHorizontalAndOneVerticalOptionWithAName) {
    const auto table = EnumTable<TextAlignmentOptions>();
    // Stops here if a name is added or lost. Without the count an empty table would pass, as the
    // loop would check nothing.
    ASSERT_EQ(table.size(), 36u);
    for (const auto& entry : table) {
        const auto code = static_cast<std::int32_t>(entry.value);
        EXPECT_EQ(Combine(HorizontalOf(entry.value), VerticalOf(entry.value)), entry.value) << entry.name;
        // A plain sum gives the code back only if the two parts do not overlap: 514 is 512 for the
        // middle plus 2 for the centre.
        EXPECT_EQ(static_cast<std::int32_t>(HorizontalOf(entry.value)) + static_cast<std::int32_t>(VerticalOf(entry.value)),
                  code)
            << entry.name;
        TextAlignmentOptions back{};
        // The name must lead back to the same value, which fails if two entries share a name.
        EXPECT_TRUE(EnumFromName(entry.name, back));
        EXPECT_EQ(back, entry.value);
    }
    struct Case {
        std::int32_t code;
        const char* name;
        HorizontalAlignmentOptions h;
        VerticalAlignmentOptions v;
    };
    // The horizontal part is in the low byte and the vertical part above it: 1028 is 1024 + 4,
    // bottom and right, and 544 is 512 + 32.
    const Case cases[] = {
        {257, "TopLeft", HorizontalAlignmentOptions::Left, VerticalAlignmentOptions::Top},
        {514, "Center", HorizontalAlignmentOptions::Center, VerticalAlignmentOptions::Middle},
        {1028, "BottomRight", HorizontalAlignmentOptions::Right, VerticalAlignmentOptions::Bottom},
        {2056, "BaselineJustified", HorizontalAlignmentOptions::Justified, VerticalAlignmentOptions::Baseline},
        {4098, "Midline", HorizontalAlignmentOptions::Center, VerticalAlignmentOptions::Geometry},
        {8200, "CaplineJustified", HorizontalAlignmentOptions::Justified, VerticalAlignmentOptions::Capline},
        {544, "CenterGeoAligned", HorizontalAlignmentOptions::Geometry, VerticalAlignmentOptions::Middle},
    };
    for (const Case& c : cases) {
        const auto a = static_cast<TextAlignmentOptions>(c.code);
        EXPECT_EQ(EnumToName(a), c.name);
        EXPECT_EQ(HorizontalOf(a), c.h) << c.name;
        EXPECT_EQ(VerticalOf(a), c.v) << c.name;
    }
    // A code without a valid part reads as left / top.
    EXPECT_EQ(HorizontalOf(static_cast<TextAlignmentOptions>(3 + 512)), HorizontalAlignmentOptions::Left);
    // 768 is 256 + 512, two vertical bits at once. That is no single option, so the result is the
    // fallback and not the nearest match. The 3 above is the same case for the horizontal part, 1
    // + 2.
    EXPECT_EQ(VerticalOf(static_cast<TextAlignmentOptions>(2 + 768)), VerticalAlignmentOptions::Top);
    EXPECT_EQ(EnumToName(FontStyles::Highlight), "Highlight");
    EXPECT_EQ(EnumToName(TextOverflowModes::Truncate), "Truncate");
}

} // namespace
} // namespace engine
