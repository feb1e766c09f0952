#pragma once
// Right-to-left text for a text component whose isRightToLeftText is set
// (RichTextBase). Fix takes text in logical order (as typed) and gives it in
// right-to-left reading order: the first character is the one drawn
// rightmost, Arabic letters are joined into their presentation forms
// (FriBidi's Arabic shaping), mirrored characters (brackets) are mirrored,
// and runs that read left to right (Latin words, numbers) are turned round so
// they still read left to right when the text is placed from the right. The
// game reverses the result and sets the component's right-to-left flag; the
// component reads it from the end again, so each line is laid out in this
// order from the right.
//
// Options: `preserveNumbers` keeps the digits 0-9 as they are, otherwise they
// become Arabic-Indic digits (Extended Arabic-Indic with `farsi`, the forms
// Persian uses); `keepTags` leaves rich-text tags as they are, out of the
// shaping and the reordering: each stays before the character it preceded in
// the logical text. Paragraphs (split at '\n') keep their order.
//
// One instance keeps its buffers, so fixing texts allocates nothing once warm
// beyond FriBidi's own bookkeeping. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RightToLeftOptions {
    bool farsi = true;
    bool keepTags = true;
    bool preserveNumbers = true;
};

class RightToLeftText {
public:
    // `out` is replaced (its storage reused).
    void Fix(std::string_view logical, std::string& out, const RightToLeftOptions& options = {});

    // Any character from U+0600 to U+06FF (the Arabic block).
    static bool ContainsArabic(std::string_view text);

private:
    void FixParagraph(std::size_t start, std::size_t end, std::string& out);

    std::vector<char32_t> m_codePoints;
    // The letters (tags left out) and, per tag, the letter it precedes.
    std::vector<char32_t> m_letters;
    struct Tag {
        std::size_t start = 0, end = 0;
        std::size_t before = 0;
    };
    std::vector<Tag> m_tags;
    std::vector<std::uint32_t> m_types;
    std::vector<std::uint32_t> m_brackets;
    std::vector<signed char> m_levels;
    std::vector<std::uint8_t> m_joining;
    std::vector<int> m_order;
};

} // namespace engine
