#pragma once
// Feeds the fractional part of a music-derived time into an animator's "beat".
#include "engine/animation/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "framework/game/TimeReactiveObjectSystem.h"
#include "render/track/TrackAnimationTimeScale.h"

namespace vurn {

class TrackAnimator : public engine::MonoBehaviour, public ITimeReactiveObject {
public:
    float timeScale = 1.0f;
    float barOffset = 0.0f;
    float CustomTime = 0.0f;
    TrackAnimationTimeScale timeScaleType = TrackAnimationTimeScale::Bar;
    engine::Handle<engine::Animator> _animator;

    static constexpr int beatHash = engine::Animator::StringToHash("beat");

    // "beat" = the remainder of the computed time divided by 1 (its sign follows the time).
    void UpdateTimeReactiveObject(TimePayload timePayload) override;

    static void DescribeFields(engine::FieldList<TrackAnimator>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

namespace detail {
inline const engine::RegisterType<TrackAnimator, engine::MonoBehaviour> trackAnimatorType{"vurn::TrackAnimator"};
} // namespace detail

} // namespace vurn
