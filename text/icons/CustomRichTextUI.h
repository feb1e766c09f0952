#pragma once
// The game's interface rich text: a font by name and icons from the shared
// icon texture (CustomRichTextHelper).
#include "engine/ui/RichTextUI.h"
#include "text/icons/CustomRichTextOf.h"

namespace vurn {

class CustomRichTextUI : public CustomRichTextOf<engine::RichTextUI> {
public:
    // The graphic's resolution scale.
    float SpriteResolutionScale() const override;

    static void DescribeFields(engine::FieldList<CustomRichTextUI>& f) { DescribeSharedFields(f); }

protected:
    void UpdateGeometry() override;
};

namespace detail {
inline const engine::RegisterType<CustomRichTextUI, engine::RichTextUI> customRichTextUIRegistration{
    "vurn::CustomRichTextUI"};
} // namespace detail

} // namespace vurn
