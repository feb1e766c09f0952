// The game's interface rich text.
#include "text/icons/CustomRichTextUI.h"

#include "engine/content/Json.h"
#include "text/icons/SceneObjectsToRenderTexture.h"

namespace vurn {

// Takes the icon scale from the shared texture's system, and after each geometry update
// regenerates the mesh if the icons were repacked since it was made.
float CustomRichTextUI::SpriteResolutionScale() const {
    return SceneObjectsToRenderTexture::GetResolutionScale(this);
}

void CustomRichTextUI::UpdateGeometry() {
    engine::RichTextUI::UpdateGeometry();
    helper.UpdateIfNeeded();
}

} // namespace vurn
