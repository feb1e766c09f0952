/*
 * Declares a component that receives a TimePayload through ITimeReactiveObject and carries the
 * settings and state for posing an engine::Animation from it. The public settings give the time
 * rule, offset, scale, wrap mode and clip, while the underscored fields hold what has to last
 * between updates, such as the blend source, the earlier time and the clips in use. Clips and the
 * animation are held through handles, but the per-clip time map is keyed by raw clip pointer.
 */
#pragma once
// Poses a legacy animation at a time derived from the music, with an optional
// cross-fade source, clip events as the time passes them and unused clips retired.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "framework/game/TimeReactiveObjectSystem.h"
#include "render/track/TrackAnimationTimeScale.h"

namespace vurn {

class TrackAnimation : public engine::MonoBehaviour, public ITimeReactiveObject {
public:
    struct ClipInUse {
        std::string Name;
        int LastUsedOnFrame = 0;
    };

    // Fed to TrackAnimationTime, the defaults of these fields leave the payload's bar time
    // unchanged: (0 + BarTime) * 1.
    float timeScale = 1.0f;
    float barOffset = 0.0f;
    float CustomTime = 0.0f;
    TrackAnimationTimeScale timeScaleType = TrackAnimationTimeScale::Bar;
    bool triggerAnimationEvents = false;
    float animationTriggerEventsTimeFrameThreshold = 0.2f;
    engine::WrapMode wrapMode = engine::WrapMode::Default;
    engine::Handle<engine::AnimationClip> clip;

    engine::Handle<engine::AnimationClip> _blendFromClip;
    std::string _blendClipName;
    float _blendAmount = 0.0f;
    std::string _clipName;
    float _timeWas = 0.0f;
    std::vector<engine::AnimationEvent> _animationEvents;
    bool _hasAppliedClips = false;
    // Empty until known.
    std::vector<std::string> _clipNames;
    // Kept apart from _clipNames because an empty list alone cannot tell "not looked up yet" from
    // "looked up, and there are none".
    bool _clipNamesKnown = false;
    std::vector<ClipInUse> _clipsInUse;
    // Per-clip times used under the CustomTime rule.
    std::unordered_map<const engine::AnimationClip*, float> CustomTimeForClip;
    engine::Handle<engine::Animation> _animation;

    void SetClip(engine::AnimationClip* newClip);
    void BlendClips(engine::AnimationClip* fromClip, engine::AnimationClip* toClip, float blendAmount);
    void SetBlendFromClip(engine::AnimationClip* fromClip, float blendAmount);
    void HookUpAnimation();
    void Sample();
    void UpdateTimeReactiveObject(TimePayload timePayload) override;
    void ClipWasUsedThisFrame(const std::string& clipName);

    static void DescribeFields(engine::FieldList<TrackAnimation>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RecreateIfStatesWentMissing();
    bool ApplyClips();
    bool RetireUnusedClips();
    void TriggerAnimationEvents(float t);
    void UpdateAnimationState(float t);
};

namespace detail {
// Being an inline variable, this is one object however many sources include the header, so the
// type is registered once.
inline const engine::RegisterType<TrackAnimation, engine::MonoBehaviour> trackAnimationType{"vurn::TrackAnimation"};
} // namespace detail

} // namespace vurn
