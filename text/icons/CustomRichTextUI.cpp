// The game's interface rich text.
#include "text/icons/CustomRichTextUI.h"

#include "engine/content/Json.h"
#include "text/icons/SceneObjectsToRenderTexture.h"

namespace vurn {

CustomRichTextUI::CustomRichTextUI() : helper(*this, *this, *this) {}

void CustomRichTextUI::SetFontName(const std::string& value) {
    if (value == fontName) return;
    fontName = value;
    (void)helper.ApplyFont();
}

float CustomRichTextUI::SpriteResolutionScale() const {
    return SceneObjectsToRenderTexture::GetResolutionScale(this);
}

void CustomRichTextUI::Awake() {
    engine::RichTextUI::Awake();
    helper.Awake();
}

void CustomRichTextUI::OnEnable() {
    engine::RichTextUI::OnEnable();
    helper.UpdateReferences();
}

void CustomRichTextUI::OnDisable() {
    engine::RichTextUI::OnDisable();
    helper.UpdateReferences();
}

void CustomRichTextUI::UpdateGeometry() {
    engine::RichTextUI::UpdateGeometry();
    helper.UpdateIfNeeded();
}

} // namespace vurn
