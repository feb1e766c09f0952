// NoteVisualState: the base's frame retention, the score counter, and the scratch and checkpoint states.
#include "render/visuals/NoteVisualState.h"

#include "render/hud/HudComponents.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chart/PlayableTrackData.h"
#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "framework/game/SoundEffectAssets.h"
#include "judging/Wheel.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "render/feedback/TrackGameplayFeedbackObjects.h"
#include "render/hud/HudComponents.h"
#include "render/visuals/TrackGameplayVisuals.h"
#include "render/visuals/VisualStateHelpers.h"

namespace vurn {
namespace {

// Made before any frame, so looking a sound up allocates nothing.
const std::string kBuildupSound = "bonusSectionBuildupSound";
const std::string kEndSound = "bonusSectionEndSound";

SoundEffect Named(const std::string& name) {
    const SoundEffectAssets* assets = SoundEffectAssets::Instance();
    // With no sound assets this gives an empty effect, so callers need no check of their own
    // before playing it.
    return assets ? assets->GetSoundEffect(name) : SoundEffect{};
}

} // namespace

// ---- The score counter ----

SectionScoreCounter SectionScoreCounter::Start(const PlayState& playState, engine::Color color) {
    SectionScoreCounter effect;
    const Track* track = Track::Instance();
    // Without a track the template is null; if no animation comes back, the returned counter
    // reports Exists as false and its other calls only store numbers.
    engine::GameObject* feedbackTemplate = track ? track->scoreOverTimeFeedbackObject.Get() : nullptr;
    effect.animation = TrackGameplayFeedbackObjects::PlayFeedbackAnimation(playState, feedbackTemplate, "InScoreSection");
    effect.color = color;
    if (engine::Animation* a = effect.animation.Get()) {
        effect.effect = a->gameObject()->GetComponent<ScoreOverTimeEffect>();
        if (ScoreOverTimeEffect* popUp = effect.effect.Get()) popUp->SetColor(color);
    }
    return effect;
}

void SectionScoreCounter::SetCount(int value) {
    // Kept even when there is no pop-up to show it.
    count = value;
    if (ScoreOverTimeEffect* popUp = effect.Get()) popUp->SetCount(value);
}

void SectionScoreCounter::PopWithScore(int finalScore) {
    count = score = finalScore;
    // Stays true after the counter is let go, which lets an owner tell a popped counter from one
    // that never started.
    gotScore = true;
    if (ScoreOverTimeEffect* popUp = effect.Get()) popUp->SetScore(finalScore);
    // Released so that a later SetCount can't overwrite the final score on screen.
    effect.Reset();
    if (engine::Animation* a = animation.Get()) {
        // The section clip is stopped first, so that it doesn't go on playing beside "GotScore".
        a->Stop();
        a->Play("GotScore");
    }
    // Let go: the feedback pool takes the instance back once "GotScore" ends.
    animation.Reset();
}

// Ends the counter without the "GotScore" clip and leaves gotScore as it was. After PopWithScore
// the handle is already empty, so this does not cut that clip off.
void SectionScoreCounter::StopAnimation() {
    if (engine::Animation* a = animation.Get()) a->Stop();
    animation.Reset();
    effect.Reset();
}

// ---- Base ----

void NoteVisualState::Init(PlayState& /*playState*/, int _noteIndex) { noteIndex = _noteIndex; }

// Holds for the current frame only, so Update has to call it again each frame to keep the state.
void NoteVisualState::RequireThisFrame() { requiredOnFrame = Time::frameCount(); }

// A request made in frame 100 holds in 100 and lapses in 101. The initial -1 means not required
// until something asks.
bool NoteVisualState::IsRequiredThisFrame() const { return requiredOnFrame >= Time::frameCount(); }

// ---- Scratch ----

void ScratchVisualState::Init(PlayState& playState, int _noteIndex) {
    NoteVisualState::Init(playState, _noteIndex);
    const PlayableTrackData* chart = playState.trackData();
    // The table maps the start note to its section; without a chart the index is -1.
    sectionIndex = chart ? visuals::TableEntry(chart->ScratchSectionIndexForNoteIndex(), _noteIndex) : -1;
}

void ScratchVisualState::Update(PlayState& playState) {
    const PlayableTrackData* chart = playState.trackData();
    const ScratchSection* section = chart ? visuals::At(chart->ScratchSections(), sectionIndex) : nullptr;
    const ScratchSectionState* state = visuals::At(playState.scratchSectionStates(), sectionIndex);
    if (!section || !state) return;
    // Only whole points are shown: 12.9 appears as 12.
    const int score = static_cast<int>(std::floor(state->totalScore));
    const float t = playState.currentTrackTime;
    if (t >= section->startsAtTime && (state->hasExited || state->failed)) {
        // PopWithScore empties the animation handle, so the confirm effect and the pop happen once
        // even if this branch runs again.
        if (scoreOverTimeEffect.Exists()) {
            // The confirm effect is for a section that was left without failing; a failed one
            // still pops its score.
            if (state->hasExited && !state->failed)
                visuals::SpawnAtWheel(playState, &ParticleReferences::scratchConfirm, NoteColorType::Scratch, 0.0f);
            scoreOverTimeEffect.PopWithScore(score);
        }
        // Leaves without RequireThisFrame, so an ended section no longer asks to be kept.
        return;
    }
    // The counter waits for the first whole point. If Start yields no animation it is tried again
    // next frame, while gotScore stops a popped counter from starting anew.
    if (score > 0 && !scoreOverTimeEffect.Exists() && !scoreOverTimeEffect.gotScore)
        scoreOverTimeEffect = SectionScoreCounter::Start(
            playState, visuals::Color(NoteColorType::Scratch, GameplayColorType::ScratchUIScore));
    scoreOverTimeEffect.SetCount(score);
    RequireThisFrame();
}

void ScratchVisualState::Destroy(PlayState& /*playState*/) { scoreOverTimeEffect.StopAnimation(); }

// ---- Checkpoint ----

float CheckpointVisualState::StepCutoff(float cutoff, float target, float dt) {
    // A negative dt counts as 0, keeping the clamp limits below in order. A dt of 0.016 allows 160
    // Hz, so 22000 heading for 1000 becomes 21840; the full sweep takes 2.1 seconds.
    const float most = kCutoffSpeed * std::max(dt, 0.0f);
    // The outer clamp also pulls in a starting cutoff that lies outside the range.
    return std::clamp(cutoff + std::clamp(target - cutoff, -most, most), kMinCutoff, kMaxCutoff);
}

void CheckpointVisualState::Init(PlayState& playState, int _noteIndex) {
    NoteVisualState::Init(playState, _noteIndex);
    const PlayableTrackData* chart = playState.trackData();
    sectionIndex = chart ? visuals::TableEntry(chart->CheckpointSectionIndexForNoteIndex(), _noteIndex) : -1;
}

void CheckpointVisualState::Update(PlayState& playState) {
    const PlayableTrackData* chart = playState.trackData();
    const CheckpointSection* section = chart ? visuals::At(chart->Checkpoints().CheckpointSections, sectionIndex) : nullptr;
    const CheckpointSectionState* state = visuals::At(playState.checkpointSectionStates(), sectionIndex);
    const NoteState* note = visuals::At(playState.noteStates(), noteIndex);
    if (!section || !state || !note) return;

    // The loop sounds after the note's time has passed and while the bonus is below full strength;
    // when either stops holding, the branch below ends it.
    if (state->bonusStrength < 1.0f && note->clearType == NoteClearType::PassedTime) {
        // The held handle keeps the loop from being started again each frame; if Play gives no
        // source, the next frame tries again.
        if (!buildupSound.Get()) {
            if (engine::AudioSource* source = Named(kBuildupSound).Play(1.0f)) {
                source->SetLoop(true);
                buildupSound = source;
                auto* filter = source->gameObject()->GetComponent<engine::AudioLowPassFilter>();
                // An existing filter is reused, since ending the loop only disables the component
                // and leaves it on the object.
                if (!filter) filter = source->gameObject()->AddComponent<engine::AudioLowPassFilter>();
                // Starts fully open, so the sweep comes down from the top instead of from a cutoff
                // left by earlier use.
                filter->SetCutoffFrequency(kMaxCutoff);
                filter->SetEnabled(true);
                buildupLowPassFilter = filter;
            }
        }
    } else if (engine::AudioSource* source = buildupSound.Get()) {
        (void)Named(kEndSound).Play(1.0f);
        source->Stop();
        // Clearing the handle makes the end sound play once, as this branch needs a live source.
        buildupSound.Reset();
        if (engine::AudioLowPassFilter* filter = buildupLowPassFilter.Get()) filter->SetEnabled(false);
    }

    if (engine::AudioLowPassFilter* filter = buildupLowPassFilter.Get()) {
        const Wheel* wheel = playState.wheel.Get();
        // The square root lifts small shakes: 0.25 becomes 0.5. Negative intensities count as 0,
        // which keeps the root defined.
        const float shake = wheel ? std::sqrt(std::max(wheel->WheelShakeIntensity(), 0.0f)) : 0.0f;
        // Stays 1 up to the bonus time, then falls to 0 over half a second; a quarter second after
        // it is 0.5.
        const float fade = std::clamp(1.0f - 2.0f * (playState.currentTrackTime - section->bonusTime), 0.0f, 1.0f);
        // The stronger of shake and fade opens the filter: 0.5 gives a target of 11500 Hz. Shaking
        // the wheel therefore keeps the sound bright after the fade has ended.
        const float target = kMinCutoff + (kMaxCutoff - kMinCutoff) * std::clamp(std::max(shake, fade), 0.0f, 1.0f);
        filter->SetCutoffFrequency(StepCutoff(filter->cutoffFrequency(), target, Time::deltaTime()));
    }
    // Once the note is done with, the state stops asking to be kept.
    if (!note->IsDoneWith()) RequireThisFrame();
}

// Stops the loop without the end sound that Update plays, and disables the filter so that it
// doesn't go on muffling the source's object.
void CheckpointVisualState::Destroy(PlayState& /*playState*/) {
    if (engine::AudioSource* source = buildupSound.Get()) source->Stop();
    buildupSound.Reset();
    if (engine::AudioLowPassFilter* filter = buildupLowPassFilter.Get()) filter->SetEnabled(false);
    buildupLowPassFilter.Reset();
}

} // namespace vurn
