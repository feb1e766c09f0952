// SpinVisualState: the spin particle, the floating score and the target animation of a spin section.
#include <algorithm>

#include "chart/PlayableTrackData.h"
#include "engine/animation/Animation.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "judging/Wheel.h"
#include "play/GameplayVariables.h"
#include "play/PlayState.h"
#include "play/PlayStateHelpers.h"
#include "play/Track.h"
#include "render/feedback/TrackGameplayFeedbackObjects.h"
#include "render/particles/ParticlesPool.h"
#include "render/visuals/NoteVisualState.h"
#include "render/visuals/TrackGameplayVisuals.h"
#include "render/visuals/VisualStateHelpers.h"

namespace vurn {
namespace {

using SpinState = SpinSectionState::State;

// Draws one spin section's feedback from judging results that Update reads afresh on each call.
// Once the section is passed and scoring, Update starts the score counter, spawns one wheel
// particle and, near the end, has CreateTargetAnimation place a pooled target on the wheel.
// UpdateTargetAnimation then scrubs that target by track time and keeps this state alive past the
// section end until the kill time. Flags on the state make each effect start once, and Destroy
// releases whatever is still held.
FeedbackPool* TargetPool() {
    Track* track = Track::Instance();
    return track ? TrackGameplayFeedbackObjects::GetFeedbackPool(track->spinEffectTargetAnimationTemplate.Get())
                 : nullptr;
}

// The target's instance goes back to its pool (the pooled form of destroying it).
void ReleaseTarget(SpinVisualState::TargetAnimation& target) {
    engine::Animation* animation = target.animation.Get();
    FeedbackPool* pool = TargetPool();
    // The target keeps only its animation, not its pool index, so the instance is found by
    // comparing pointers. Without an animation or a pool only the reference is dropped, which
    // makes a second release do nothing.
    if (animation && pool)
        for (int i = 0; i < pool->instances.Length; ++i)
            if (pool->instances.GetElementRefOrDefault(i).animation.Get() == animation) pool->DeactivateInstance(i);
    target.animation.Reset();
}

} // namespace

void SpinVisualState::Init(PlayState& playState, int _noteIndex) {
    NoteVisualState::Init(playState, _noteIndex);
    const PlayableTrackData* chart = playState.trackData();
    // The index is -1 without a chart or when the note lies outside the table.
    sectionIndex = chart ? visuals::TableEntry(chart->SpinnerSectionIndexForNoteIndex(), _noteIndex) : -1;
}

void SpinVisualState::Update(PlayState& playState) {
    const auto renderable = PlayStateHelpers::GetRenderableSpinSectionAndState(&playState, sectionIndex);
    const PlayableTrackData* chart = playState.trackData();
    if (!renderable || !chart) return;
    const SpinnerSection& section = renderable->spinSection;
    const SpinSectionState& spin = renderable->spinSectionState;
    const float t = playState.currentTrackTime;
    const float start = section.startsAtTime;
    const float end = section.endsAtTime;
    const bool failed = spin.failed();
    // Asks to be kept only up to the section end; after that the target animation alone asks, from
    // UpdateTargetAnimation.
    if (t <= end) RequireThisFrame();

    float passedAt = spin.firstPassedAtTime;
    // A pass judged before the section begins counts from the start, but never from later than the
    // gameplay time. With start 10 and a pass at 9.8, gameplay time 10.5 gives 10, while gameplay
    // time 9.9 gives 9.9. A value of 0 means not passed and is left alone.
    if (passedAt > 0.0f) passedAt = std::max(passedAt, std::min(playState.currentGameplayTime(), start));
    const bool scoring = passedAt > 0.0f && t >= passedAt && !failed;

    const Wheel* wheel = playState.wheel.Get();
    const float feedback = wheel ? wheel->wheelState.spinFeedbackAmount : 0.0f;
    // Zero stands for no positive feedback yet, so a failure clears the time and the branch below
    // sets it at most once until then.
    if (failed) {
        firstReceivedPositiveFeedbackAtTime = 0.0f;
    } else if (firstReceivedPositiveFeedbackAtTime == 0.0f) {
        const float moved = feedback - prevSpinFeedbackAmount;
        // The feedback has to move in the section's direction: a change of -0.1 with direction -1
        // matches, +0.1 does not. The moved != 0 test is needed because a still wheel would
        // otherwise match a negative direction. A spin begun this frame in the right direction
        // also counts.
        const bool wentItsWay = (moved != 0.0f && (moved > 0.0f) == (section.direction > 0)) ||
                                (wheel && wheel->wheelState.spinStartedThisFrame == section.direction);
        const bool waiting = spin.state == SpinState::WaitingOnFirstSpinTest || spin.state == SpinState::Stopped;
        // Either the pass has been reached in track time, or the section is not passed yet and the
        // wheel already turns the right way while judging waits for a spin.
        if ((passedAt > 0.0f && t >= passedAt) ||
            (passedAt == 0.0f && t >= playState.currentGameplayTime() && waiting && wentItsWay))
            firstReceivedPositiveFeedbackAtTime = t;
    }
    // Stored on failed frames too, so the next difference covers one update only.
    prevSpinFeedbackAmount = feedback;

    const Note closing = chart->GetNote(section.endsWithTimedNote);
    // An index of 0 or less counts as no closing note, and then no target is shown.
    const bool closingHasColor = section.endsWithTimedNote > 0 && closing.HasColor();
    if (scoring) {
        if (!hasCreatedInitialFeedback) {
            hasCreatedInitialFeedback = true;
            scoreOverTimeEffect = SectionScoreCounter::Start(
                playState, visuals::Color(renderable->note.NoteColor(), GameplayColorType::SpinUIColor));
        }
        if (!hasSetTargetTimes && closingHasColor) {
            hasSetTargetTimes = true;
            // The target runs over the last two beats and may linger for 2 after the end. At a
            // steady 120 beats per minute, an end at 30 gives a start at 29 and a kill time of 32.
            targetAnimation.startAtTime = chart->GetTimeOffsetByBeats(end, -2.0f);
            targetAnimation.killAtTime = end + 2.0f;
        }
        if (!hasSpawnedParticle && TrackGameplayVisuals::ParticlesAllowed(playState)) {
            // Set before spawning, so an empty handle is not retried. While particles are
            // disallowed the flag stays false and later frames try again.
            hasSpawnedParticle = true;
            // The lifetime covers the whole section plus 1, even for a late pass: a section from
            // 10 to 14 gives 5.
            particle = visuals::SpawnAtWheel(playState,
                                             section.direction > 0 ? &ParticleReferences::spinLeftParticle
                                                                   : &ParticleReferences::spinRightParticle,
                                             renderable->note.NoteColor(), 0.0f, end - start + 1.0f);
        }
        const GameplayVariables* variables = GameplayVariables::Instance();
        const bool show = variables && variables->spins.showTargetAnimation;
        // No flag guards this step: if the pool yields nothing usable, the animation stays empty
        // and the next scoring frame inside the window tries again.
        if (show && !targetAnimation.animation.Get() && !failed && targetAnimation.startAtTime > 0.0f &&
            targetAnimation.startAtTime < t && t <= targetAnimation.killAtTime && closingHasColor && wheel)
            CreateTargetAnimation(playState, closing, section.direction);
    }

    // Dropping the handle leaves the particles already out to the lifetime given at the spawn, and
    // Destroy no longer cuts them off.
    if ((t > end || spin.state == SpinState::Stopped) && !particle.IsEmpty()) {
        visuals::StopEmission(particle);
        particle = {};
    }
    if (scoreOverTimeEffect.Exists()) {
        scoreOverTimeEffect.SetCount(spin.totalScoreGiven);
        if (t > end || failed) scoreOverTimeEffect.PopWithScore(spin.totalScoreGiven);
    }
    // Runs after the creation above, so a new target is posed in the same frame.
    UpdateTargetAnimation(playState, t, end, failed);
}

void SpinVisualState::CreateTargetAnimation(PlayState& playState, const Note& closing, int direction) {
    FeedbackPool* pool = TargetPool();
    Wheel* wheel = playState.wheel.Get();
    const FeedbackPool::Instance instance = pool && wheel ? pool->GetNewInstance() : FeedbackPool::Instance{};
    engine::GameObject* object = instance.sceneObject.Get();
    engine::Animation* animation = instance.animation.Get();
    if (!object || !animation) {
        // A taken instance that lacks its object or animation goes straight back, or it would stay
        // active with no owner. The default instance made without a pool or wheel has nothing to
        // return.
        if (pool && instance.isActive) pool->DeactivateInstance(instance.index);
        return;
    }
    engine::Transform* transform = object->transform();
    transform->SetParent(wheel->transform(), false);
    const int layer = playState.particleLayer();
    std::vector<engine::Transform*>& all = m_transforms;
    all.clear();
    // Inactive children are included, so parts that the clip switches on later are on the right
    // layer too. The list is a member so its storage is reused.
    object->GetComponentsInChildren(all, true);
    for (engine::Transform* t : all) t->gameObject()->SetLayer(layer);
    // The closing note's centre on the screen; a whole-bar note sits at the centre.
    const float angle =
        closing.GetIsWholeBarNote(true) ? 0.0f : static_cast<float>(closing.column) * wheel->columnOffsetAngle();
    // Turns the top of the unit circle by the angle: column 2 with an offset of 15 gives 30
    // degrees, about (-0.5, 0.87).
    transform->SetLocalPosition(engine::Quaternion::Euler(0.0f, 0.0f, angle) * engine::Vector3(0.0f, 1.0f, 0.0f));
    // A positive direction mirrors the target in x. The direction is used as the scale itself, so
    // its size matters as well as its sign.
    transform->SetLocalScale(engine::Vector3(static_cast<float>(-direction), 1.0f, 1.0f));
    targetAnimation.animation = animation;
    targetAnimation.clipName.clear();
    // Takes the first clip only. Its speed is 0 because UpdateTargetAnimation sets the time by
    // hand, which ties the pose to the track time rather than to the engine's clock.
    for (auto it = animation->begin(); it != animation->end(); ++it) {
        targetAnimation.clipName = it->name();
        it->enabled = true;
        it->weight = 1.0f;
        it->speed = 0.0f;
        break;
    }
}

void SpinVisualState::UpdateTargetAnimation(PlayState& /*playState*/, float t, float end, bool failed) {
    engine::Animation* animation = targetAnimation.animation.Get();
    if (!animation) return;
    if (t > end || failed) {
        engine::Transform* transform = animation->transform();
        // Detached with its world pose kept, the target stops following the wheel and holds its
        // last pose until the kill time.
        if (transform->parent()) transform->SetParent(nullptr, true);
    } else if (engine::AnimationState* state = (*animation)[targetAnimation.clipName]) {
        const float span = end - targetAnimation.startAtTime;
        // With a start at 29 and an end at 30, time 29.25 gives 0.25. An empty span shows the
        // final pose instead of dividing by zero.
        state->SetNormalizedTime(span > 0.0f ? std::clamp((t - targetAnimation.startAtTime) / span, 0.0f, 1.0f) : 1.0f);
        animation->Sample();
    }
    if (t > targetAnimation.killAtTime) {
        ReleaseTarget(targetAnimation);
        return;
    }
    // Past the section end this request is what keeps the state, and so the lingering target, from
    // being cleared.
    RequireThisFrame();
}

void SpinVisualState::Destroy(PlayState& playState) {
    // The handle is still held only when the state goes before the section ended or stopped, and
    // then the particle is cut at once.
    if (ParticlesPool* pool = TrackGameplayVisuals::GetParticlesPool(playState); pool && !particle.IsEmpty())
        pool->RemoveImmediately(particle);
    particle = {};
    ReleaseTarget(targetAnimation);
    scoreOverTimeEffect.StopAnimation();
}

} // namespace vurn
