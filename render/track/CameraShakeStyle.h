#pragma once
// Named camera shakes: per-axis curves a shake adds up over its length.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"

namespace vurn {

struct CameraShakeStyle {
    struct Shake {
        engine::Vector3 direction;
        engine::AnimationCurve curve;
        static void DescribeFields(engine::FieldList<Shake>& f);
    };
    // Played by no code; its length counts towards the style's.
    struct ScreenFlash {
        engine::Gradient gradient;
        float length = 0.0f;
        static void DescribeFields(engine::FieldList<ScreenFlash>& f);
    };
    std::string name;
    std::vector<Shake> shakes;
    std::vector<ScreenFlash> screenFlashes;

    // The time of a curve's last key (0 without keys).
    static float EndTime(const engine::AnimationCurve& curve);
    // The latest end time of its curves and flashes.
    float totalLength() const;
    static void DescribeFields(engine::FieldList<CameraShakeStyle>& f);
};

// The authored list of shake styles of the camera rig.
class CameraShakeStyles : public engine::Asset {
public:
    std::vector<CameraShakeStyle> cameraShakeStyles;

    // The style of that name, or null.
    const CameraShakeStyle* Find(std::string_view name) const;
    static void DescribeFields(engine::FieldList<CameraShakeStyles>& f);
};

namespace detail {
inline const engine::RegisterType<CameraShakeStyles, engine::Asset> cameraShakeStylesType{"vurn::CameraShakeStyles"};
} // namespace detail

} // namespace vurn
