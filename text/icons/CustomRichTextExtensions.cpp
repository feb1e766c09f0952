// The right-to-left aware text setter.
#include "text/icons/CustomRichTextExtensions.h"

#include <string>
#include <vector>

#include "engine/text/RichTextBase.h"
#include "engine/text/RightToLeftText.h"
#include "engine/text/Utf8.h"

namespace vurn {

namespace {
// One shaper and builder for every text, kept warm (main thread only).
struct RightToLeftBuilder {
    RightToLeftBuilder() {
        shaped.reserve(2048);
        reversed.reserve(2048);
    }
    engine::RightToLeftText shaper;
    std::string shaped;
    std::string reversed;
    std::vector<char32_t> codePoints;
};

RightToLeftBuilder& Builder() {
    static RightToLeftBuilder builder;
    return builder;
}
} // namespace

void CustomRichTextExtensions::SetTextWithOptionalRTLFix(engine::RichTextBase& text, std::string_view newText) {
    if (!engine::RightToLeftText::ContainsArabic(newText)) {
        text.SetIsRightToLeftText(false);
        text.SetText(newText);
        return;
    }
    RightToLeftBuilder& b = Builder();
    engine::RightToLeftOptions options;
    options.farsi = true;
    options.keepTags = true;
    options.preserveNumbers = true;
    b.shaper.Fix(newText, b.shaped, options);
    // Reversed by code point, so the component reading it from the end gets the shaped order.
    engine::utf8::Decode(b.shaped, b.codePoints);
    b.reversed.clear();
    for (auto it = b.codePoints.rbegin(); it != b.codePoints.rend(); ++it) engine::utf8::Append(*it, b.reversed);
    text.SetIsRightToLeftText(true);
    text.SetText(b.reversed);
}

} // namespace vurn
