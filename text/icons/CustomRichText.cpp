// The game's world rich text.
#include "text/icons/CustomRichText.h"

#include "engine/content/Json.h"

namespace vurn {

// Joins the engine's world text to the icon helper: in each life-cycle call the engine's step runs
// first and the helper's follows.
CustomRichText::CustomRichText() : helper(*this, *this, *this) {}

void CustomRichText::SetFontName(const std::string& value) {
    // An unchanged name returns early, so the font is not looked up and applied again.
    if (value == fontName) return;
    fontName = value;
    (void)helper.ApplyFont();
}

void CustomRichText::Awake() {
    engine::RichTextMesh::Awake();
    helper.Awake();
}

void CustomRichText::OnEnable() {
    engine::RichTextMesh::OnEnable();
    helper.UpdateReferences();
}

void CustomRichText::OnDisable() {
    engine::RichTextMesh::OnDisable();
    helper.UpdateReferences();
}

} // namespace vurn
