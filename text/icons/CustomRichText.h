#pragma once
// The game's world rich text: a font by name and icons from the shared icon
// texture (CustomRichTextHelper), at two texture pixels per local unit.
#include "engine/text/RichTextMesh.h"
#include "text/icons/CustomRichTextOf.h"

namespace vurn {

class CustomRichText : public CustomRichTextOf<engine::RichTextMesh> {
public:
    float SpriteResolutionScale() const override { return 2.0f; }

    static void DescribeFields(engine::FieldList<CustomRichText>& f) { DescribeSharedFields(f); }
};

namespace detail {
inline const engine::RegisterType<CustomRichText, engine::RichTextMesh> customRichTextRegistration{
    "vurn::CustomRichText"};
} // namespace detail

} // namespace vurn
