// TrackEffect: fever-time effects by the chart's settings and the section-change sequence.
#include "render/effects/TrackEffect.h"

#include <algorithm>

#include "engine/ProcessInstance.h"
#include "engine/content/Json.h"

#include "chart/FeverTimeData.h"
#include "chart/PlayableTrackData.h"
#include "chart/PlayableTrackDataSection.h"
#include "chart/TrackData.h"
#include "chart/TrackDataAssetReference.h"
#include "core/time/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "render/effects/AtmosphereController.h"
#include "render/track/TrackRenderer.h"

namespace vurn {

// Accepts null, so callers can pass an unset handle's result directly. The search starts at the
// system's own object and includes inactive children.
void PlayWithChildren(engine::ParticleSystem* system) {
    if (!system) return;
    for (engine::ParticleSystem* each : system->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        each->Play();
}

void PlayOrStopParticle(engine::ParticleSystem* system, bool play) {
    // Acts only on a change, so it can be called every frame without restarting a running effect.
    // Only the given system's state is compared, not that of its children.
    if (!system || system->isPlaying() == play) return;
    if (play) {
        PlayWithChildren(system);
        return;
    }
    for (engine::ParticleSystem* each : system->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        each->Stop();
}

void TrackEffect::DescribeFields(engine::FieldList<TrackEffect>& f) {
    f.Add("feverTimeEffect_strap", &TrackEffect::feverTimeEffect_strap);
    f.Add("feverTimeEffect_halo_name", &TrackEffect::feverTimeEffect_halo_name);
    f.Add("feverTimeEffect_halo_speed_current", &TrackEffect::feverTimeEffect_halo_speed_current);
    f.Add("feverTimeEffect_halo_speed_target", &TrackEffect::feverTimeEffect_halo_speed_target);
    f.Add("feverTimeEffect_halo_speed_changeTime", &TrackEffect::feverTimeEffect_halo_speed_changeTime);
    f.Add("sectionChangeEffectsList", &TrackEffect::sectionChangeEffectsList);
    f.Add("scEffectInterval", &TrackEffect::scEffectInterval);
    f.Add("trackBackgroundChangeDuration", &TrackEffect::trackBackgroundChangeDuration);
}

void TrackEffect::Awake() {
    if (feverTimeEffect_halo_name.empty()) return;
    if (engine::GameObject* halo = engine::GameObject::Find(feverTimeEffect_halo_name))
        feverTimeEffect_halo = halo->GetComponentInChildren<engine::ParticleSystem>(true);
}

// The bonus section's duration.
void TrackEffect::Start() { sceUnlockTime = 3.0f; }

// The chart asset of the play state's current section, when that segment has one loaded.
static const TrackData* CurrentSegmentChart(const PlayState& playState) {
    const PlayableTrackData* chart = playState.trackData();
    if (!chart) return nullptr;
    const auto& sections = chart->TrackDataSections();
    const int i = playState.currentTrackDataSection;
    // Covers an index below zero as well as one past the end, so the lookup below stays in range.
    if (i < 0 || i >= static_cast<int>(sections.size())) return nullptr;
    const auto& reference = sections[static_cast<std::size_t>(i)].segment.trackDataRef;
    return reference ? reference->assetWithoutLoading() : nullptr;
}

void TrackEffect::UpdateCurrentTrackCustomName(const Track* track) {
    // Outside play the last name is kept.
    if (!track || !track->IsInGameState(Track::TrackGameState::PlayingTrack)) return;
    for (const auto& playState : track->playStates) {
        // Play states without health are passed over. If several remain, the last one with a
        // loaded chart decides the name.
        if (!playState || playState->health() <= 0) continue;
        if (const TrackData* data = CurrentSegmentChart(*playState))
            if (_currentTrackCustomName != data->customName) _currentTrackCustomName = data->customName;
    }
}

void TrackEffect::Update() {
    UpdateCurrentTrackCustomName(Track::Instance());
    const float dt = Time::deltaTime();
    // Eases towards the target by a share of the remaining gap, so
    // feverTimeEffect_halo_speed_changeTime acts as a rate and a larger one is faster. From 0
    // towards 10 at rate 5 with frames of 0.02, the speed goes to 1, then 1.9.
    feverTimeEffect_halo_speed_current +=
        (feverTimeEffect_halo_speed_target - feverTimeEffect_halo_speed_current) * dt * feverTimeEffect_halo_speed_changeTime;
    // An index of -1 means no sequence is running; otherwise it is the next effect to play.
    if (currentScEffectIndex >= 0) {
        if (currentScEffectIndex < static_cast<int>(sectionChangeEffectsList.size())) {
            // Counting down and playing take separate frames: with an interval of 0.5 and frames
            // of 0.25, effects play on frames 1, 4 and 7.
            if (scEffectTimer > 0.0f) {
                scEffectTimer -= dt;
            } else {
                scEffectTimer = scEffectInterval;
                PlayWithChildren(sectionChangeEffectsList[static_cast<std::size_t>(currentScEffectIndex)].Get());
                ++currentScEffectIndex;
            }
        }
        // Checked after the increment, so the sequence ends in the frame that plays its last
        // effect. An empty list ends here at once.
        if (currentScEffectIndex >= static_cast<int>(sectionChangeEffectsList.size())) {
            scEffectTimer = 0.0f;
            currentScEffectIndex = -1;
        }
    }
    // Runs whether or not a sequence is active, so the lock is measured from the sequence's start.
    if (sceUnlockTimer > 0.0f) sceUnlockTimer = std::max(0.0f, sceUnlockTimer - dt);
}

void TrackEffect::PlaySectionChangeEffect() {
    // Refuses a call while effects are still playing out or the lock lasts, whichever is longer.
    // With a lock of 3 seconds, a 2 second sequence can start again after 3.
    if (currentScEffectIndex >= 0 || sceUnlockTimer > 0.0f) return;
    // A zero timer makes the first effect play in the next Update, without waiting an interval.
    scEffectTimer = 0.0f;
    currentScEffectIndex = 0;
    sceUnlockTimer = sceUnlockTime;
}

void TrackEffect::ChangeTrackSideColor() {
    PlayWithChildren(feverTimeEffect_strap.Get());
    // The section change is a method of TrackRenderer, not reached through the interface; with
    // another renderer, or none, only the strap plays.
    if (auto* renderer = dynamic_cast<TrackRenderer*>(engine::ProcessInstance<ITrackRenderer>::Get()))
        renderer->PlayChangeSectionEffect(trackBackgroundChangeDuration);
}

// Gathers the live game state into a Frame, and the other overload decides from that. Only the
// first play state's checkpoint is passed on, whatever the others have reached.
void TrackEffect::UpdateTrackEffect(const PlayableTrackData* trackData, float currentTime, const Track* track) {
    Frame frame;
    if (trackData) frame.section = &trackData->GetTrackDataSectionForTime(currentTime);
    frame.currentTime = currentTime;
    frame.playingTrackContainer = track && track->IsInGameState(Track::TrackGameState::PlayingTrack);
    if (const PlayState* first = track ? track->FirstPlayState() : nullptr)
        frame.firstPlayStateCheckpoint = first->currentCheckpoint;
    UpdateTrackEffect(frame);
}

void TrackEffect::UpdateTrackEffect(const Frame& frame) {
    // A controller set on this object goes ahead of the scene's registered one.
    AtmosphereController* controller = atmosphere.Get() ? atmosphere.Get() : AtmosphereController::Instance();
    if (!controller || !controller->feverTimeEffect_goldenFog_normal.Get() ||
        !controller->feverTimeEffect_goldenFog_hard.Get())
        return;
    // Worked out afresh each call; the early return above leaves the previous value standing.
    _isInFeverTime = false;
    bool burst = false;
    bool play = false;
    if (frame.section && frame.playingTrackContainer) {
        const float t = frame.currentTime;
        const PlayableTrackDataSection& section = *frame.section;
        if (const FeverTimeData* fever = section.feverTimeData.Get())
            for (const FeverTimeSetting& setting : fever->feverTimeSettings) {
                // Setting times count from their section: a section at 60 with a setting at 8 of
                // length 4 is active from 68 to 72, both ends included.
                const float start = section.startTime + setting.startTime;
                if (!(start <= t && t <= start + setting.length)) continue;
                _isInFeverTime = true;
                // The loop goes on after a match, so overlapping settings can ask for both
                // effects. Burst ignores the checkpoint, while Spark needs one from 0 to 2.
                if (setting.effectType == FeverTimeEffectType::Burst) burst = true;
                else if (setting.effectType == FeverTimeEffectType::Spark)
                    play = play || (frame.firstPlayStateCheckpoint >= 0 && frame.firstPlayStateCheckpoint <= 2);
            }
    }
    // The explosion starts again whenever it has run out while a Burst setting is active, and
    // nothing here stops it.
    if (burst)
        if (engine::ParticleSystem* explosion = hudFeverTimeExplosion.Get(); explosion && !explosion->isPlaying())
            PlayWithChildren(explosion);
    // Passing false once no Spark setting applies is what stops the fog and dust.
    PlayOrStopParticle(controller->feverTimeEffect_goldenFog_normal.Get(), play);
    PlayOrStopParticle(controller->feverTimeEffect_dust.Get(), play);
}

} // namespace vurn
