#pragma once
// The checkpoint bonus region on the track canvases: placed, sized and driven by intensity.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
class RectTransform;
}

namespace vurn {

class BonusRegion : public engine::MonoBehaviour {
public:
    engine::Handle<engine::RectTransform> bonusRect;
    engine::Handle<engine::Animator> bonusAnimator;
    std::vector<engine::Handle<engine::ParticleSystem>> particleSystems;

    static constexpr int IntensityHash = engine::Animator::StringToHash("Intensity");
    static constexpr int IsFinishedHash = engine::Animator::StringToHash("IsFinished");

    void SetPosition(float positionOnTrack);
    // The rect's height and each particle shape's y scale.
    void SetSize(float size);
    // "Intensity", and "IsFinished" from 1 up.
    void SetIntensity(float intensity);

    static void DescribeFields(engine::FieldList<BonusRegion>& f);
};

namespace detail {
inline const engine::RegisterType<BonusRegion, engine::MonoBehaviour> bonusRegionType{"vurn::BonusRegion"};
} // namespace detail

} // namespace vurn
