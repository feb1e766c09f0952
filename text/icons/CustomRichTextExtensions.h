#pragma once
// The text setter the translated texts use: Arabic text is shaped, put in
// right-to-left order and flagged; any other text clears the flag.
#include <string_view>

#include "engine/Fwd.h"

namespace vurn {

class CustomRichTextExtensions {
public:
    static void SetTextWithOptionalRTLFix(engine::RichTextBase& text, std::string_view newText);
};

} // namespace vurn
