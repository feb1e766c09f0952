// TrackAnimation: a legacy animation posed by music time, with cross-fades, clip events and retiring.
#include "render/track/TrackAnimation.h"

#include "engine/content/Json.h"
#include <algorithm>
#include <exception>

#include "core/scene/ComponentUtils.h"
#include "core/threading/ProfilerBlock.h"
#include "core/time/Time.h"
#include "engine/Log.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "framework/game/Game.h"

namespace vurn {

namespace {
// A clip not stamped for more than this many rendered frames leaves the component.
constexpr int kRetireAfterFrames = 2;
} // namespace

// Poses a legacy animation component at a time computed from the music instead of letting it play
// by itself. The clip setters only record what is wanted and clear a flag; the next update adds
// missing clips to the component, retires stale ones, fires the events passed since the last
// update and writes time and weight into each state. Enabling registers the object with the time
// reactive system and disabling removes it.
void TrackAnimation::SetClip(engine::AnimationClip* newClip) {
    if (newClip == clip.Get()) return;
    clip = newClip;
    HookUpAnimation();
}

// The amount is the weight of toClip: 0.25 shows a quarter of it and three quarters of fromClip.
// If either clip is null or both are the same, there is nothing to blend and the one present is
// shown alone.
void TrackAnimation::BlendClips(engine::AnimationClip* fromClip, engine::AnimationClip* toClip, float blendAmount) {
    if (fromClip && toClip && fromClip != toClip) {
        SetBlendFromClip(fromClip, blendAmount);
        SetClip(toClip);
        return;
    }
    SetBlendFromClip(nullptr, 1.0f);
    SetClip(toClip ? toClip : fromClip);
}

void TrackAnimation::SetBlendFromClip(engine::AnimationClip* fromClip, float blendAmount) {
    if (blendAmount >= 1.0f) fromClip = nullptr;
    // Only a new source clip needs applying again; a changed amount is picked up by the next pose.
    if (fromClip != _blendFromClip.Get()) {
        _blendFromClip = fromClip;
        _hasAppliedClips = false;
    }
    _blendAmount = blendAmount >= 1.0f ? 0.0f : blendAmount;
}

// A component is created only while this one is enabled. Until then the handle may stay empty, and
// updates return early.
void TrackAnimation::HookUpAnimation() {
    _hasAppliedClips = false;
    if (!_animation && enabled()) _animation = ComponentUtils::GetOrCreateComponent<engine::Animation>(
        engine::Handle<engine::GameObject>(gameObject()));
    if (engine::Animation* animation = _animation.Get()) {
        // Without a default clip or automatic play, the component starts nothing that would
        // compete with the music's time.
        animation->clip = nullptr;
        animation->SetEnabled(enabled());
        animation->playAutomatically = false;
    }
}

void TrackAnimation::Sample() {
    if (engine::Animation* animation = _animation.Get()) animation->Sample();
}

void TrackAnimation::ClipWasUsedThisFrame(const std::string& clipName) {
    const int frame = Time::renderedFrameCount();
    for (ClipInUse& used : _clipsInUse)
        if (used.Name == clipName) {
            used.LastUsedOnFrame = frame;
            return;
        }
    _clipsInUse.push_back({clipName, frame});
}

// Compares the remembered names with the component's states. One lost state is enough to replace
// the whole component, and nothing is checked until the names have been gathered once.
void TrackAnimation::RecreateIfStatesWentMissing() {
    engine::Animation* animation = _animation.Get();
    if (!animation || !_clipNamesKnown) return;
    const bool missing = std::any_of(_clipNames.begin(), _clipNames.end(),
                                     [&](const std::string& name) { return (*animation)[name] == nullptr; });
    if (!missing) return;
    // Destroyed at once, so the old component is gone before its successor is added in this same
    // frame.
    engine::DestroyImmediate(animation);
    engine::Animation* fresh = gameObject()->AddComponent<engine::Animation>();
    fresh->playAutomatically = false;
    _animation = fresh;
    // All of this described the old component. Clearing the applied flag makes ApplyClips add the
    // clips again later in this update.
    _clipNames.clear();
    _clipNamesKnown = false;
    _hasAppliedClips = false;
    _clipsInUse.clear();
}

// Needs a live component and clip, which the update checks first. It returns true only if a clip
// was added, which tells the caller to rebuild the name list.
bool TrackAnimation::ApplyClips() {
    if (_hasAppliedClips) return false;
    engine::Animation& animation = *_animation.Get();
    bool added = false;
    _clipName = clip->GetName();
    if (!animation[_clipName]) {
        animation.AddClip(clip.Get(), _clipName);
        added = true;
    }
    if (engine::AnimationClip* from = _blendFromClip.Get()) {
        _blendClipName = from->GetName();
        if (!animation[_blendClipName]) {
            animation.AddClip(from, _blendClipName);
            added = true;
        }
    } else {
        _blendClipName.clear();
    }
    _animationEvents = clip->events();
    _hasAppliedClips = true;
    return added;
}

bool TrackAnimation::RetireUnusedClips() {
    const int frame = Time::renderedFrameCount();
    engine::Animation& animation = *_animation.Get();
    bool retired = false;
    for (std::size_t i = 0; i < _clipsInUse.size();) {
        // A clip last used on frame 10 is kept on frame 12 and removed on frame 13.
        if (frame - _clipsInUse[i].LastUsedOnFrame > kRetireAfterFrames) {
            if (animation[_clipsInUse[i].Name]) animation.RemoveClip(_clipsInUse[i].Name);
            // The next entry moves into this index, so i must not advance here.
            _clipsInUse.erase(_clipsInUse.begin() + static_cast<std::ptrdiff_t>(i));
            retired = true;
        } else {
            ++i;
        }
    }
    return retired;
}

void TrackAnimation::TriggerAnimationEvents(float t) {
    // A jump as large as the threshold fires nothing, so a seek does not set off every event it
    // skips. A step backwards passes this test but finds no event in the window below.
    if (!triggerAnimationEvents || !(t - _timeWas < animationTriggerEventsTimeFrameThreshold)) return;
    for (const engine::AnimationEvent& event : _animationEvents) {
        // Open at the start and closed at the end: an event at 2.0 fires on the step from 1.9 to
        // 2.0 and not again on the one from 2.0 to 2.1.
        if (!(_timeWas < event.time && event.time <= t)) continue;
        // One failing receiver is logged and must not stop the remaining events or the pose.
        try {
            engine::SendAnimationEvent(*gameObject(), event);
        } catch (const std::exception& e) {
            engine::Log::Error("TrackAnimation: animation event " + event.functionName + " failed: " + e.what());
        }
    }
}

void TrackAnimation::UpdateAnimationState(float t) {
    engine::Animation& animation = *_animation.Get();
    const bool blending = _blendFromClip.Get() != nullptr;
    const float w = blending ? _blendAmount : 1.0f;
    float poseTime = t;
    if (timeScaleType == TrackAnimationTimeScale::CustomTime) {
        // Looked up by the shown clip alone; while blending, the source clip gets the same pose
        // time.
        auto entry = CustomTimeForClip.find(clip.Get());
        if (entry != CustomTimeForClip.end()) poseTime = entry->second;
    }
    for (const std::string& name : _clipNames) {
        engine::AnimationState* state = animation[name];
        if (!state) continue;
        const bool shown = name == _clipName;
        const bool source = blending && !shown && name == _blendClipName;
        // Clips waiting to be retired are still on the component, so they are switched off to keep
        // them out of the pose.
        if (!shown && !source) {
            state->enabled = false;
            state->weight = 0.0f;
            continue;
        }
        if (wrapMode != engine::WrapMode::Default) state->wrapMode = wrapMode;
        state->time = poseTime;
        state->enabled = true;
        // Speed 0 stops the engine from advancing the state past the time set here.
        state->speed = 0.0f;
        state->blendMode = engine::AnimationBlendMode::Blend;
        // The two weights add up to 1; without a blend, w is 1.
        state->weight = shown ? w : 1.0f - w;
    }
}

void TrackAnimation::UpdateTimeReactiveObject(TimePayload timePayload) {
    auto all = ProfilerBlock::Start("TrackAnimation.UpdateTimeReactiveObject");
    {
        auto block = ProfilerBlock::Start("Recreate Animator");
        RecreateIfStatesWentMissing();
    }
    if (!_animation || !clip) return;
    auto animate = ProfilerBlock::Start("Animate");
    bool changed = false;
    {
        auto block = ProfilerBlock::Start("ApplyClips");
        changed = ApplyClips();
    }
    {
        auto block = ProfilerBlock::Start("ClipWasUsedThisFrame");
        // Clips in use are stamped before the retiring step, so their age is 0 there and they
        // cannot be removed.
        ClipWasUsedThisFrame(_clipName);
        if (_blendFromClip) ClipWasUsedThisFrame(_blendClipName);
    }
    {
        auto block = ProfilerBlock::Start("RetireUnusedClip");
        // The call stands first so that it runs even when changed is already true.
        changed = RetireUnusedClips() || changed;
    }
    if (changed || !_clipNamesKnown) {
        auto block = ProfilerBlock::Start("RebuildClipNames");
        _clipNames.clear();
        for (const engine::AnimationState& state : *_animation.Get()) _clipNames.push_back(state.name());
        _clipNamesKnown = true;
        _animationEvents = clip->events();
    }
    float t = 0.0f;
    {
        auto block = ProfilerBlock::Start("Calculate Time");
        t = TrackAnimationTime(timeScaleType, timeScale, barOffset, CustomTime, timePayload);
    }
    {
        auto block = ProfilerBlock::Start("TriggerAnimationEvents");
        TriggerAnimationEvents(t);
    }
    {
        auto block = ProfilerBlock::Start("UpdateAnimationState");
        UpdateAnimationState(t);
    }
    // Stored last, because the event step needs the previous update's time as the start of its
    // window.
    _timeWas = t;
}

void TrackAnimation::Awake() {
    // Drops any reference already held, so that the hook-up finds or creates the component on this
    // object.
    _animation = nullptr;
    HookUpAnimation();
}

void TrackAnimation::OnEnable() {
    if (engine::Animation* animation = _animation.Get()) animation->SetEnabled(true);
    TimeReactiveObjectSystem* system = nullptr;
    // Without the system nothing is registered, and no updates come from it.
    if (Game::TryGetSystem(system)) system->AddTimeReactiveObject(this);
}

void TrackAnimation::OnDisable() {
    TimeReactiveObjectSystem* system = nullptr;
    if (Game::TryGetSystem(system)) system->RemoveTimeReactiveObject(this);
    if (engine::Animation* animation = _animation.Get()) animation->SetEnabled(false);
}

void TrackAnimation::DescribeFields(engine::FieldList<TrackAnimation>& f) {
    f.Add("timeScale", &TrackAnimation::timeScale);
    f.Add("barOffset", &TrackAnimation::barOffset);
    f.Add("CustomTime", &TrackAnimation::CustomTime);
    f.Add("timeScaleType", &TrackAnimation::timeScaleType);
    f.Add("triggerAnimationEvents", &TrackAnimation::triggerAnimationEvents);
    f.Add("animationTriggerEventsTimeFrameThreshold", &TrackAnimation::animationTriggerEventsTimeFrameThreshold);
    f.Add("wrapMode", &TrackAnimation::wrapMode);
    f.Add("clip", &TrackAnimation::clip);
}

} // namespace vurn
