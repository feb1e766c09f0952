#pragma once
// A glyph beside a binding's input text, offset by its own width.
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace vurn {

class InputIndicationGlyph : public engine::MonoBehaviour {
public:
    float offsetForThisGlyph = 12.5f;

    static void DescribeFields(engine::FieldList<InputIndicationGlyph>& f) {
        f.Add("offsetForThisGlyph", &InputIndicationGlyph::offsetForThisGlyph);
    }
};

namespace detail {
inline const engine::RegisterType<InputIndicationGlyph, engine::MonoBehaviour> inputIndicationGlyphRegistration{
    "vurn::InputIndicationGlyph"};
} // namespace detail

} // namespace vurn
