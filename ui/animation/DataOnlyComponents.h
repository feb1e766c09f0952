#pragma once
// Components that only carry scene values for others to read, and the
// inspector marks of hidden and bit-mask fields.

#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class MeshRenderer;
class RichTextUI;
class Text;
class Transform;
}

namespace vurn {

// The field is not shown in the scene editor.
class HiddenAttribute : public engine::PropertyAttribute {};
// The field (an integer) is edited as a bit mask.
class BitMaskAttribute : public engine::PropertyAttribute {};

// The graphics a difficulty's colour is put on.
class SetDifficultyColor : public engine::MonoBehaviour {
public:
    std::vector<engine::Handle<engine::Image>> images;
    std::vector<engine::Handle<engine::Text>> texts;
    std::vector<engine::Handle<engine::RichTextUI>> proTexts;

    static void DescribeFields(engine::FieldList<SetDifficultyColor>& f);
};

// The pulse effects of a beat pad.
class BeatButton : public engine::MonoBehaviour {
public:
    struct MeshRendererAndTransform {
        engine::Handle<engine::MeshRenderer> renderer;
        engine::Handle<engine::Transform> transform;

        static void DescribeFields(engine::FieldList<MeshRendererAndTransform>& f);
    };

    MeshRendererAndTransform topPulseOutEffect;
    MeshRendererAndTransform bottomPulseOutEffect;

    static void DescribeFields(engine::FieldList<BeatButton>& f);
};

namespace detail {
inline const engine::RegisterType<SetDifficultyColor, engine::MonoBehaviour> setDifficultyColorRegistration{
    "vurn::SetDifficultyColor"};
inline const engine::RegisterType<BeatButton, engine::MonoBehaviour> beatButtonRegistration{"vurn::BeatButton"};
} // namespace detail

} // namespace vurn
