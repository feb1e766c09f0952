// RightToLeftText: tags set aside, then per paragraph FriBidi's levels and
// Arabic shaping, and the letters written out from the right.
#include "engine/text/RightToLeftText.h"

#include <fribidi.h>

#include <algorithm>
#include <span>

#include "engine/text/BidiReorder.h"
#include "engine/text/RichTextTags.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Converts logical text into right-to-left reading order. Fix decodes it, moves tags into m_tags
// and the remaining characters into m_letters, then passes each paragraph to FixParagraph, which
// shapes the letters in place and appends the result to out. Paragraphs must therefore be handled
// in order. m_letters, m_order and Tag::before use positions in the whole text, while the FriBidi
// buffers start at 0 for each paragraph.
constexpr char32_t kFill = 0xFEFF;  // what a joined ligature leaves in its second letter's place

bool IsWhiteSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

} // namespace

bool RightToLeftText::ContainsArabic(std::string_view text) {
    // U+0600-U+06FF are encoded as D8 80 .. DB BF.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        // A lead byte counts only with a continuation byte after it, so one cut off at the end of
        // the text is ignored.
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0xD8 && b <= 0xDB && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) return true;
    }
    return false;
}

void RightToLeftText::Fix(std::string_view logical, std::string& out, const RightToLeftOptions& options) {
    out.clear();
    utf8::Decode(logical, m_codePoints);
    m_letters.clear();
    m_tags.clear();
    const std::span<const char32_t> text(m_codePoints);
    for (std::size_t i = 0; i < m_codePoints.size();) {
        char32_t c = m_codePoints[i];
        RichTextTag tag;
        if (options.keepTags && c == U'<' && ReadRichTextTag(text, static_cast<int>(i), tag)) {
            // The letter count so far is the index of the next letter: in "a<b>c" the tag is {1,
            // 4, 1}. These values never decrease, which the binary search in writeTags relies on.
            m_tags.push_back(Tag{i, static_cast<std::size_t>(tag.end), m_letters.size()});
            i = static_cast<std::size_t>(tag.end);
            continue;
        }
        // '5' becomes U+06F5 with farsi, otherwise U+0665. Digits inside kept tags never get here.
        if (!options.preserveNumbers && c >= U'0' && c <= U'9') c = (options.farsi ? 0x06F0 : 0x0660) + (c - U'0');
        m_letters.push_back(c);
        ++i;
    }
    // The <= gives empty text, or text ending in '\n', a last empty paragraph, so that tags
    // standing there are still written.
    for (std::size_t start = 0; start <= m_letters.size();) {
        std::size_t end = start;
        while (end < m_letters.size() && m_letters[end] != U'\n') ++end;
        FixParagraph(start, end, out);
        if (end < m_letters.size()) out.push_back('\n');
        start = end + 1;
    }
}

void RightToLeftText::FixParagraph(std::size_t start, std::size_t end, std::string& out) {
    const auto writeTags = [&](std::size_t before) {
        auto it = std::lower_bound(m_tags.begin(), m_tags.end(), before,
                                   [](const Tag& t, std::size_t b) { return t.before < b; });
        for (; it != m_tags.end() && it->before == before; ++it)
            for (std::size_t k = it->start; k < it->end; ++k) utf8::Append(m_codePoints[k], out);
    };
    const auto len = static_cast<FriBidiStrIndex>(end - start);
    if (len > 0) {
        auto* letters = reinterpret_cast<FriBidiChar*>(m_letters.data() + start);
        m_types.resize(static_cast<std::size_t>(len));
        m_brackets.resize(static_cast<std::size_t>(len));
        m_levels.resize(static_cast<std::size_t>(len));
        m_joining.resize(static_cast<std::size_t>(len));
        fribidi_get_bidi_types(letters, len, m_types.data());
        fribidi_get_bracket_types(letters, len, m_types.data(), m_brackets.data());
        FriBidiParType direction = FRIBIDI_PAR_RTL;
        // A result of 0 means failure; level 1 throughout then treats the paragraph as plain
        // right-to-left text.
        if (fribidi_get_par_embedding_levels_ex(m_types.data(), m_brackets.data(), len, &direction, m_levels.data()) == 0)
            std::fill(m_levels.begin(), m_levels.end(), static_cast<signed char>(1));
        fribidi_get_joining_types(letters, len, m_joining.data());
        // Joining must come before shaping, which picks the presentation forms from the updated
        // m_joining.
        fribidi_join_arabic(m_types.data(), len, m_levels.data(), m_joining.data());
        fribidi_shape(FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAGS_ARABIC, m_levels.data(), len, m_joining.data(), letters);
        m_order.resize(static_cast<std::size_t>(len));
        for (int k = 0; k < len; ++k) m_order[static_cast<std::size_t>(k)] = static_cast<int>(start) + k;
        // Trailing white space takes the paragraph's level (rule L1).
        for (std::size_t k = static_cast<std::size_t>(len); k-- > 0 && IsWhiteSpace(m_letters[start + k]);) m_levels[k] = 1;
        ReorderByLevels(m_order, m_levels);
        // Right to left: the visual order from its right end.
        for (std::size_t j = m_order.size(); j-- > 0;) {
            const auto index = static_cast<std::size_t>(m_order[j]);
            // Written before the kFill test, so a tag in front of a letter absorbed by a ligature
            // is not lost.
            writeTags(index);
            if (m_letters[index] != kFill) utf8::Append(m_letters[index], out);
        }
    }
    // Tags after the last letter have before == end; this puts them ahead of the '\n' that Fix
    // appends.
    writeTags(end);
}

} // namespace engine
