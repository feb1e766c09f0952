// ScrollMaterialUV: "_GradientTexture_ST" = (1, 1, shift, 0) every frame.
#include "render/effects/ScrollMaterialUV.h"

#include "engine/content/Json.h"

#include "core/time/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace vurn {

void ScrollMaterialUV::DescribeFields(engine::FieldList<ScrollMaterialUV>& f) {
    f.Add("speed", &ScrollMaterialUV::speed);
    f.Add("materials", &ScrollMaterialUV::materials);
}

void ScrollMaterialUV::Update() {
    static const int property = engine::Shader::PropertyToID("_GradientTexture_ST");
    // Decays per frame, not per second: after a quick move the shift reads -0.85, then -0.7225,
    // and about -0.2 by the tenth frame.
    offset *= 0.85f;
    // At speed 0.5, ten seconds of real time give 5 plus whatever is left of offset.
    const float v = offset + Time::realtimeSinceStartup() * speed;
    for (const auto& handle : materials)
        if (engine::Material* material = handle.Get(); material && material->HasProperty("_GradientTexture_ST"))
            material->SetVector(property, engine::Vector4(1.0f, 1.0f, v, 0.0f));
}

} // namespace vurn
