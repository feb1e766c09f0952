#pragma once
// Scales its object uniformly by the screen's aspect ratio, mapped from a
// range of ratios onto a range of scales.
#include "core/collections/FloatRange.h"
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

namespace vurn {

class ScaleBetweenAspectRatios : public engine::MonoBehaviour {
public:
    struct Properties {
        FloatRange aspectRatios;
        FloatRange scales;

        // The scale at this aspect ratio, clamped to `scales`.
        float ScaleFor(float aspect) const;

        static void DescribeFields(engine::FieldList<Properties>& f) {
            f.Add("aspectRatios", &Properties::aspectRatios);
            f.Add("scales", &Properties::scales);
        }
    };

    Properties properties;

    static void DescribeFields(engine::FieldList<ScaleBetweenAspectRatios>& f) {
        f.Add("properties", &ScaleBetweenAspectRatios::properties);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::RectTransform> _trans;
};

namespace detail {
inline const engine::RegisterType<ScaleBetweenAspectRatios, engine::MonoBehaviour>
    scaleBetweenAspectRatiosRegistration{"vurn::ScaleBetweenAspectRatios"};
} // namespace detail

} // namespace vurn
