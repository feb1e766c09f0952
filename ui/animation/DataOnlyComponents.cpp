// The stored fields of the data-only components.
#include "ui/animation/DataOnlyComponents.h"

#include "engine/content/JsonTraits.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/Text.h"

namespace vurn {

// Each component names its stored fields here and does nothing else with them; the handles are
// left for other code to follow.
void SetDifficultyColor::DescribeFields(engine::FieldList<SetDifficultyColor>& f) {
    f.Add("images", &SetDifficultyColor::images);
    f.Add("texts", &SetDifficultyColor::texts);
    f.Add("proTexts", &SetDifficultyColor::proTexts);
}

// The nested struct describes its own two handles, which lets BeatButton below list each whole
// effect as one field.
void BeatButton::MeshRendererAndTransform::DescribeFields(engine::FieldList<MeshRendererAndTransform>& f) {
    f.Add("renderer", &MeshRendererAndTransform::renderer);
    f.Add("transform", &MeshRendererAndTransform::transform);
}

// Both effects share one struct type, so a handle added to that struct appears in the top and
// bottom effect alike.
void BeatButton::DescribeFields(engine::FieldList<BeatButton>& f) {
    f.Add("topPulseOutEffect", &BeatButton::topPulseOutEffect);
    f.Add("bottomPulseOutEffect", &BeatButton::bottomPulseOutEffect);
}

} // namespace vurn
