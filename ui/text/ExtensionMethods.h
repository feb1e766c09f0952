#pragma once
// Fades an interface text's colour to a tint and back.

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Graphic;
}

namespace vurn {

class ExtensionMethods {
public:
    // Added on demand beside the text it fades; removes itself when done.
    class LerpTextColor : public engine::MonoBehaviour {
    public:
        engine::Handle<engine::Graphic> text;
        // Seconds left.
        float timer = 0.0f;
        float time = 0.0f;
        engine::Color tintColor = engine::Color::white;
        engine::Color startingColor = engine::Color::white;
        engine::AnimationCurve animateCurve;

        void Animate(engine::Graphic& target, engine::Color colour, float duration, const engine::AnimationCurve& curve);
        void Complete();

        static void DescribeFields(engine::FieldList<LerpTextColor>& f);

    protected:
        void Update() override;
    };

    static LerpTextColor* LerpColor(engine::Graphic& text, engine::Color colour, float time,
                                    const engine::AnimationCurve& curve);
};

namespace detail {
inline const engine::RegisterType<ExtensionMethods::LerpTextColor, engine::MonoBehaviour> lerpTextColorRegistration{
    "vurn::ExtensionMethods.LerpTextColor"};
} // namespace detail

} // namespace vurn
