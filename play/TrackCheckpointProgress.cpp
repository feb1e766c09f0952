// What the conductor does with a frame's misses (health, shield, the tutorial
// rewind, invalidated regions, the music's reaction) and how a song's
// checkpoints award medals, bonuses and refills.
#include <algorithm>
#include <limits>

#include "chart/PlayableTrackData.h"
#include "chart/metadata/MetadataHandle.h"
#include "core/math/MathUtils.h"
#include "core/threading/ProfilerBlock.h"
#include "core/time/Time.h"
#include "framework/assets/DebugOptions.h"
#include "framework/game/SoundEffectAssets.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "play/GameplayVariables.h"
#include "play/PlayState.h"
#include "play/SoundEffectPlayer.h"
#include "play/Track.h"
#include "play/TrackShared.h"
#include "play/TrackRulesHooks.h"
#include "play/TrackSceneHooks.h"

namespace vurn {

namespace {

using trackshared::Analytics;

using trackshared::kLowest;

// Hands out the installed tuning values, or a default-constructed set when none is installed. The
// defaults are built on first need and kept for the life of the process, so the returned reference
// stays valid. Ask again for each use, since a later call may return the installed set instead.
const GameplayVariables& Tuning() {
    if (const GameplayVariables* variables = GameplayVariables::Instance()) return *variables;
    static const GameplayVariables* defaults = new GameplayVariables();
    return *defaults;
}

// Takes a pointer to member, so a caller can name a sound before knowing whether the assets exist.
// Without the assets or the player, the call stays silent.
void PlaySound(SoundEffect SoundEffectAssets::*sound) {
    const SoundEffectAssets* assets = SoundEffectAssets::Instance();
    SoundEffectPlayer* player = SoundEffectPlayer::Instance();
    if (assets && player) player->PlayOneShot(assets->*sound, 1);
}

// Returns the loss as a positive amount, which HandleError negates before applying it. The rules
// hook decides when it is set; otherwise each note costs the first entry of the tuning list, and
// an empty list costs nothing.
int HealthLossForNote(PlayState& playState, int noteIndex) {
    if (TrackRulesHooks::getHealthLossForNote) return TrackRulesHooks::getHealthLossForNote(playState, noteIndex);
    const auto& losses = Tuning().healthLossPerNormalNote;
    return losses.empty() ? 0 : losses.front();
}

// Tells whether each note of an inclusive range is done with. A negative minimum is raised to 0,
// and a range with nothing left in it counts as scored. An index past the state list counts as not
// done: range 5 to 7 with 7 states fails at index 7.
bool HasScoredNoteRange(PlayState& playState, IntRange range) {
    if (TrackRulesHooks::hasScoredNoteRange) return TrackRulesHooks::hasScoredNoteRange(playState, range.min, range.max);
    const auto& states = playState.noteStates();
    for (int i = std::max(range.min, 0); i <= range.max; ++i)
        if (i >= static_cast<int>(states.size()) || !states[static_cast<std::size_t>(i)].IsDoneWith()) return false;
    return true;
}

// Without the hook the bar takes no time to rise or fall, which shifts the refill window in
// UpdateBonusSections accordingly.
float HealthBarUpTime() { return TrackRulesHooks::healthBarUpTime ? TrackRulesHooks::healthBarUpTime() : 0.0f; }
float HealthBarDownTime() { return TrackRulesHooks::healthBarDownTime ? TrackRulesHooks::healthBarDownTime() : 0.0f; }

// The clearing of notes is on unless the player's setting reads 0, so a missing settings object
// leaves it on.
bool ClearNotesAfterConsecutiveMisses() {
    const PlayerSettingsData* settings = PlayerSettingsData::Instance();
    return !settings || PlayerValueHelper::GetValue(settings->ClearNotesAfterConsecutiveMisses, 1) != 0;
}

} // namespace

// Decides whether a play can cost the player anything. Each test can only refuse: debug switch and
// tuning first, then editor and game state, then what the chart is and how it was set up. A play
// without a chart passes the track type test as None and is judged by the default play type.
bool Track::GetAllowFailureForPlayState(const PlayState& playState) const {
    if (!DebugOptions::AllowFailure || !Tuning().allowFailure) return false;
    if (IsInEditMode() || !IsInGameState(TrackGameState::PlayingTrack)) return false;
    // The chart and its setup parameters are read once (no copy); none gives the defaults.
    const PlayableTrackData* chart = playState.trackData();
    const vurn::SetupParameters* parameters = chart ? &chart->Setup().setupParameters : nullptr;
    const PlayType playType = parameters ? parameters->playType : vurn::SetupParameters{}.playType;
    // Other play types are played without failure, whatever the tuning says.
    if (playType != PlayType::Standard && playType != PlayType::Career) return false;
    const TrackType trackType = chart ? chart->TrackType() : TrackType::None;
    if (trackType == TrackType::Calibration || trackType == TrackType::Tutorial) return false;
    const PreviewState preview = parameters ? parameters->previewState : PreviewState::NotPreview;
    // An override of 0 or more is a rewind running at that time.
    return preview == PreviewState::NotPreview && restartTrackContinueTimeOverride < 0;
}

// Works through the consequences of one frame's misses, listed in madeErrorOnNotes. The order
// matters: health changes first, because the later steps read the resulting health and the log of
// changes. Inside a tutorial rewind section the health, shield and region steps are skipped and
// the section is replayed instead.
void Track::HandleError(PlayState& playState, bool allowFailure) {
    const auto profile = ProfilerBlock::Start("Track.HandleError");
    // Copied once, so the later steps measure from the moment of the miss even after the rewind
    // has moved the gameplay time back.
    const float t = currentAudioTrackTime;
    const PlayableTrackData* chart = playState.trackData();
    // An index of -1 means that the miss lies outside the rewind sections, which also holds when
    // there is no chart. The steps below branch on this value.
    const int rewind = chart ? chart->GetRewindSectionIndex(t) : -1;
    // This flag mutes the loss sound and the camera shake; the health loss itself still happens.
    const bool damageFeedbackOff = disableDamageFeedback;

    // 1. Health, or the shield instead.
    if (rewind == -1 && allowFailure) {
        // The shield takes the whole frame: however many notes were missed together, it breaks
        // once and no health is lost. Clearing hasShield sends a later miss to the health branch,
        // unless a new shield has been given by then.
        if (playState.shieldIsEnabled && playState.hasShield) {
            playState.isInvincibleFromShieldLoss = true;
            playState.lostShieldAtTime = t;
            playState.hasShield = false;
            PlaySound(&SoundEffectAssets::loseShieldSound);
            if (TrackRulesHooks::addScoreWhenShieldBreak) TrackRulesHooks::addScoreWhenShieldBreak(playState);
            if (TrackRulesHooks::wheelShieldBreak) TrackRulesHooks::wheelShieldBreak(playState);
        } else {
            int lost = 0;
            // Each missed note is charged separately with its own time and mechanic, and the
            // results are added up so that the feedback below is given once for the frame.
            for (const int noteIndex : playState.madeErrorOnNotes) {
                const Note note = chart ? chart->GetNote(noteIndex) : Note{};
                lost += playState.ChangeHealth(-HealthLossForNote(playState, noteIndex), t, note.time,
                                               note.GetMechanicForNote());
            }
            if (lost > 0 && TrackRulesHooks::healthLossFeedback) TrackRulesHooks::healthLossFeedback(playState, lost);
            // The hit is large when the loss exceeds a quarter of the maximum, in whole numbers:
            // with a maximum of 10 the quarter is 2, so a loss of 3 is large and a loss of 2 is
            // small.
            if (TrackRulesHooks::trackDamageAnimation)
                TrackRulesHooks::trackDamageAnimation(
                    playState, lost > playState.MaxHealth() / 4 ? "TrackTakeHitLrg" : "TrackTakeHitSml");
        }
    }
    // 2. Feedback.
    if (rewind == -1) {
        if (allowFailure && !damageFeedbackOff) PlaySound(&SoundEffectAssets::loseHealthSound);
        if (TrackRulesHooks::hudScreenTrigger) TrackRulesHooks::hudScreenTrigger(playState, "TakeHIt");
    }
    // 3.
    if (!chart || !IsPlayingMusicForContext(MusicContext::Game)) return;
    // Read after the health step, so a miss that has just used up the last health counts. Previews
    // are not treated as dead.
    const bool dead = playState.previewState() == PreviewState::NotPreview && playState.health() < 1;

    // 5. Tutorial rewind: the section plays back to its start.
    if (rewind >= 0) StartTutorialRewind(playState, rewind);

    // 6. Notes ahead are taken away after heavy recent losses.
    if (rewind == -1 && !dead) {
        const GameplayVariables& tuning = Tuning();
        bool applies = false;
        if (tuning.invalidateRegionsOnFailedNote && ClearNotesAfterConsecutiveMisses()) {
            // The log is stamped with unscaled time, so the recent past is measured on it too.
            const float now = Time::unscaledTime();
            int recentLoss = 0;
            // Walks the log from the newest entry back and stops at the first one that is too old,
            // which relies on entries being in time order. Gains count as 0 and do not offset
            // losses: 8 to 6, 6 to 7 and 7 to 4 add up to 2 + 0 + 3 = 5.
            for (auto it = playState.healthChanges().rbegin();
                 it != playState.healthChanges().rend() && now - it->timeOfHealthChange < tuning.invalidateRegionTime;
                 ++it)
                recentLoss += std::max(it->fromHealth - it->toHealth, 0);
            applies = recentLoss >= tuning.invalidateRegionHealthThreshold;
        }
        if (applies) {
            // The invalid stretch starts from now and is pushed out to the latest missed note, so
            // a note that was hit early and wrongly is covered as well.
            playState.invalidUntilTime = t;
            for (const int noteIndex : playState.madeErrorOnNotes)
                playState.invalidUntilTime = std::max(playState.invalidUntilTime, chart->GetNote(noteIndex).time);
            // The length of one beat in seconds at this point of the song. A result of 0 or less
            // would spoil the division below, so the tempo part is then left out.
            const float beat = chart->GetTimeOffsetByBeats(t, 1) - t;
            if (beat > 0)
                playState.invalidUntilTime += 60.0f / beat * tuning.GetBPMToInvalidate(playState.currentCheckpoint);
            // The fixed part comes on top of the tempo part. With a beat of 0.5 seconds the tempo
            // is 60 / 0.5 = 120, so a checkpoint factor of 0.01 and 1 fixed second extend the
            // stretch by 1.2 + 1 = 2.2 seconds.
            playState.invalidUntilTime += tuning.GetSecondsToInvalidate(playState.currentCheckpoint);
            InvalidateNotes(playState, true, true, false);
            if (TrackRulesHooks::aidWithTargetingNextNote) TrackRulesHooks::aidWithTargetingNextNote(playState, false);
        }
    }

    // 7. Miss particles.
    if (TrackRulesHooks::spawnParticle) {
        for (const int noteIndex : playState.madeErrorOnNotes) {
            const Note note = chart->GetNote(noteIndex);
            using P = TrackRulesHooks::Particle;
            // Outside a rewind, drum hits and spinners have a miss particle and other notes get
            // none.
            bool has = true;
            P particle = P::DrumMiss;
            if (note.IsDrumHit()) particle = P::DrumMiss;
            else if (note.IsSpinner()) particle = note.SpinDirection() > 0 ? P::SpinLeftFail : P::SpinRightFail;
            else has = false;
            // In a tutorial section each missed note shows the same particle, including the kinds
            // that have none otherwise.
            if (rewind >= 0) {
                particle = P::TutorialMiss;
                has = true;
            }
            if (has) TrackRulesHooks::spawnParticle(playState, particle, noteIndex);
        }
    }
    // 8.
    if (rewind == -1 && Time::frameCount() >= DisableParticlesUntilFrame && !damageFeedbackOff &&
        TrackRulesHooks::cameraShake)
        TrackRulesHooks::cameraShake(playState, "Failed");

    // 9. The music bends down, or dulls for a moment.
    if (musicEffectOnHit == MusicEffectOnHit::PitchDown || playState.health() < 1 || rewind >= 0) {
        // The fade is given in beats and converted at the current position, so it lasts longer in
        // a slow passage than in a fast one.
        const float fade = chart->GetTimeOffsetByBeats(t, beatsSpentDoingRewind) - t;
        for (const auto& container : inUseAudioMusicContainers) {
            // Containers that already belong to another context are left alone, so a fade in
            // progress is not started again by a further miss.
            if (container->musicContext != MusicContext::Game) continue;
            // The context is changed before the stop at the end of this method, which is addressed
            // to the Game context.
            container->musicContext = MusicContext::GameRewind;
            container->fadeStartDSPTime = SmoothedDspTime;
            container->fadeDuration = fade;
        }
    } else if (musicEffectOnHit == MusicEffectOnHit::VolumeWithFilter && !playState.IsCalibration()) {
        // Each miss adds its share of the full health to the effect. With a maximum of 8, two
        // notes costing 1 each add 0.25. A maximum of 0 adds nothing and avoids a division by
        // zero.
        const int maxHealth = playState.MaxHealth();
        if (maxHealth > 0)
            for (const int noteIndex : playState.madeErrorOnNotes)
                musicEffectPower += static_cast<float>(HealthLossForNote(playState, noteIndex)) / maxHealth;
        // The power builds up over successive misses, so it is capped at 1 here.
        musicEffectPower = MathUtils::Clamp01(musicEffectPower);
    }
    // 10.
    if (rewind >= 0) StopAllClipsForContext(MusicContext::Game);
}

// Puts a tutorial section back to its beginning: gameplay time is moved to the section's start,
// and the notes and section states behind that point are reopened. HandleError calls it with the
// section found at the moment of the miss. An index out of range changes nothing.
void Track::StartTutorialRewind(PlayState& playState, int rewindIndex) {
    const PlayableTrackData* chart = playState.trackData();
    if (!chart || !playState.score()) return;
    const auto& rewinds = chart->RewindSections();
    if (rewindIndex < 0 || rewindIndex >= static_cast<int>(rewinds.size())) return;
    playState.isDoingRewind = true;
    // The play state holds its own copy, so the running values set below do not alter the chart.
    playState.rewindSection = rewinds[static_cast<std::size_t>(rewindIndex)];
    playState.rewindSection.rewindTimer = -0.75f;
    playState.rewindSection.rewindVelocity = 1;
    playState.rewindSection.rewindDuration = rewindDuration;
    if (TrackDataSectionState* section = playState.EditTrackDataSectionState(playState.currentTrackDataSection))
        ++section->rewinds;
    playState.madeErrorAtTime = kLowest;
    playState.normalNoteLeniencyValidAfterTime = 0;
    const float start = playState.rewindSection.startTime;
    // The time is set back before the notes are reopened, so their new states belong to the
    // earlier time.
    playState.SetGameplayTime(start);

    const int last = chart->GetLastNoteIndexBeforeTime(playState.rewindSection.endTime);
    for (int i = std::min(last, static_cast<int>(playState.noteStates().size())) - 1; i >= 0; --i) {
        const Note note = chart->GetNote(i);
        // Notes are visited backwards in time order, so the first one more than a second before
        // the start ends the walk.
        if (note.time < start - 1.0f) break;
        playState.noteVisualStates.erase(i);
        // Looks up which section a note belongs to. A note outside the table gives -1, and each
        // use below tests the returned state for null before clearing it.
        const auto index = [&](const std::vector<int>& table) {
            return i < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(i)] : -1;
        };
        // A note that marks a section clears that section's state as well as its own, so the
        // replay starts with no progress left from the failed attempt.
        if (note.IsTutorialStart()) {
            if (auto* s = playState.EditTutorialSectionState(index(chart->TutorialStartSectionIndexForNoteIndex())))
                *s = {};
        } else if (note.IsFreestyleSection()) {
            if (auto* s = playState.EditFreestyleSectionState(index(chart->FreestyleSectionIndexForNoteIndex())))
                *s = {};
        } else if (note.IsCheckpoint()) {
            if (auto* s = playState.EditCheckpointSectionState(index(chart->CheckpointSectionIndexForNoteIndex())))
                *s = {};
        } else if (note.IsSpinner()) {
            if (auto* s = playState.EditSpinSectionState(index(chart->SpinnerSectionIndexForNoteIndex()))) *s = {};
        } else if (note.IsScratchSection()) {
            if (auto* s = playState.EditScratchSectionState(index(chart->ScratchSectionIndexForNoteIndex()))) *s = {};
        }
        NoteState state{};
        // Notes from just before the section are closed so they cannot be missed again, while
        // those inside it are opened. With a start of 30, a note at 29.5 is invalidated, one at
        // 30.2 is playable again and one at 28.9 has already ended the loop.
        if (note.time < start - 0.01f) {
            InvalidateNote(playState, state, i);
        } else {
            // The mark of finished notes is pulled back to the earliest reopened note. Left where
            // it was, it would still declare these notes done.
            playState.doneWithAllNotesBefore = std::min(playState.doneWithAllNotesBefore, i);
        }
        playState.SetNoteState(i, state);
    }
}

// Follows the furthest gameplay time through the checkpoints. Each pass gives the current
// checkpoint what is due and returns while it is still running; once it has ended, the loop goes
// on to the next, so a long frame can cross several. The flags in the section state keep the
// one-time awards from repeating.
void Track::UpdateCheckpointProgress(PlayState& playState, int& multiplierWas) {
    const PlayableTrackData* chart = playState.trackData();
    if (!chart || !playState.score()) return;
    const auto& sections = chart->CheckpointSections();
    const float g = playState.maxReachedGameplayTime;
    const int count = static_cast<int>(sections.size());
    // Recognised by the type of the setup's user data. The bonus sections, with their gradual
    // refill, are run for this kind of play alone; a missing setup gives false.
    const bool standardPlay = dynamic_cast<const StandardPlayableTrackSetupUserData*>(
                                  playState.TrackDataSetup() ? playState.TrackDataSetup()->userData.get() : nullptr) !=
                              nullptr;
    while (playState.currentCheckpoint >= 0 && playState.currentCheckpoint < count) {
        const int index = playState.currentCheckpoint;
        const CheckpointSection& section = sections[static_cast<std::size_t>(index)];
        CheckpointSectionState* state = playState.EditCheckpointSectionState(index);
        if (!state) return;

        // The sound leads the end of the notes by half a second, and the flag keeps later frames
        // from playing it again.
        if (!state->hasPlayedEndSound && g >= section.playableNotesEndTime - 0.5f) {
            PlaySound(&SoundEffectAssets::checkpointFinishedSound);
            state->hasPlayedEndSound = true;
        }
        // Time medals give at most 2; finishing the notes alive gives the rest.
        state->medals = std::max(state->medals, std::min(section.GetMedalForTime(g), 2));

        if (!state->hasReachedEndOfNotes && g > section.playableNotesEndTime &&
            HasScoredNoteRange(playState, section.lastScorableNoteIndices) && playState.health() >= 1) {
            // Tells the text and bonus hooks where their animation stands relative to the bonus
            // time of this section.
            const float barOffset = -section.bonusTime - medalBurstAnimationOffset + 0.3f;
            int result = 3;
            // Finishing alive earns 3 medals, and finishing with full health earns 4 and the score
            // bonus. The health is judged here, before the refill of the bonus section can raise
            // it.
            if (playState.health() >= playState.MaxHealth()) {
                playState.AddScoreChange(section.fullHealthBonus, 1, section.lastScorableNoteIndex);
                if (TrackRulesHooks::fullHealthBonus)
                    TrackRulesHooks::fullHealthBonus(true, barOffset, section.fullHealthBonus);
                result = 4;
            } else if (TrackRulesHooks::fullHealthBonus) {
                TrackRulesHooks::fullHealthBonus(false, 0, 0);
            }
            if (TrackRulesHooks::checkpointPassText) TrackRulesHooks::checkpointPassText(index, barOffset);
            // The product is formed in 64 bits, since a score above about 21 million times 100 no
            // longer fits an int. The percentage is cut to a whole number: 45,500 of 60,000 gives
            // 75. A section with no possible score keeps its accuracy unchanged.
            if (section.maxPossibleScoreWithoutMultiplier > 0)
                state->finalAccuracy = static_cast<int>(static_cast<long long>(state->scoreWithoutMultiplier) * 100 /
                                                        section.maxPossibleScoreWithoutMultiplier);
            // Taken after the full health bonus has been added to the play.
            state->finalScore = playState.totalScore();
            // The larger count wins, so medals already held are not lowered.
            state->medals = std::max(result, state->medals);
            if (TrackRulesHooks::advancedCheckpoint) TrackRulesHooks::advancedCheckpoint(playState);
            state->medalsAppeareTime = g;
            state->medalResultState = CheckpointSectionState::MedalResultState::Showing;
            // Closes this block for the checkpoint; otherwise the bonus would be paid again on the
            // next frame.
            state->hasReachedEndOfNotes = true;
            if (TrackRulesHooks::hudMedalsTrigger) TrackRulesHooks::hudMedalsTrigger("Center");
        }
        if (state->medalResultState == CheckpointSectionState::MedalResultState::Showing &&
            g > section.bonusEndTime - 1.45f && TrackRulesHooks::hudMedalsTrigger)
            TrackRulesHooks::hudMedalsTrigger("OffScreen");

        if (standardPlay) UpdateBonusSections(playState);

        // The current checkpoint is still running, so the index stays and the next call resumes
        // here.
        if (g < section.endTime) return;

        // The checkpoint has ended.
        const bool last = index + 1 >= count;
        Analytics("difficultyEnd", &playState, last ? "success" : "continue");
        // Gives the caller the multiplier as it stands at the change of checkpoint.
        multiplierWas = playState.multiplier();
        ++playState.currentCheckpoint;
        if (!last) {
            // The amount passed is a whole bar and not the missing part. After the last checkpoint
            // there is no refill.
            if (playState.health() < playState.MaxHealth())
                playState.ChangeHealth(playState.MaxHealth(), currentAudioTrackTime, 0, TutorialMechanic::Checkpoint);
            ResetHudMedals();
            if (TrackRulesHooks::shakeScoreMultiplier) TrackRulesHooks::shakeScoreMultiplier();
        }
        // Runs after the index has moved on and before the start of the next checkpoint is
        // reported.
        UpdatePlayStateForTrackData();
        if (!last) Analytics("difficultyStart", &playState);
    }
}

// Runs the refill between checkpoints: it shows the tunnel, starts the bar animation once and
// raises the health along a line in time. All sections are visited on each call, and their own
// flags decide what is still to be done.
void Track::UpdateBonusSections(PlayState& playState) {
    const PlayableTrackData* chart = playState.trackData();
    if (!chart) return;
    const auto& sections = chart->CheckpointSections();
    // One bonus section per checkpoint; its tunnel decoration is optional.
    const std::size_t count = std::max(sections.size(), bonusTunnelObjects.size());
    for (std::size_t i = 0; i < count; ++i) {
        // When there are more tunnels than sections, the surplus ones are handled with an empty
        // section.
        const CheckpointSection section = i < sections.size() ? sections[i] : CheckpointSection{};
        const float h = playState.maxReachedGameplayTime;
        // Here `b` is the start of the bonus display, and the health fills between `s` and `e`.
        // With `b` at 100 and a bar rise of 0.5 seconds, `s` is 100 + 0.15 + 0.5 - 1 = 99.65. The
        // time the bar needs to leave is taken off the end.
        const float b = section.bonusTime + sectionChangeStartOffset + medalBurstAnimationOffset;
        const float s = b + 0.15f + HealthBarUpTime() - 1.0f;
        const float e = s + CheckpointSection::BonusSectionDuration - HealthBarDownTime();
        if (i < bonusTunnelObjects.size())
            if (engine::GameObject* tunnel = bonusTunnelObjects[i].Get())
                if (b - 1.0f < h && h < e - 1.5f) tunnel->SetActive(true);

        const int checkpoint = static_cast<int>(i);
        CheckpointSectionState* state = playState.EditCheckpointSectionState(checkpoint);
        // Checkpoints before the one this play began at were not played, so they give no refill.
        if (!state || checkpoint < playState.startedFromCheckpoint) continue;
        if (b < h && h < section.endTime - CheckpointSection::TimeAfterBonusSectionDuration + 10.0f &&
            !state->hasPlayedHealthBarAnim) {
            if (TrackRulesHooks::healthRestoreScaleEffect) TrackRulesHooks::healthRestoreScaleEffect(e - s);
            // The window above lasts for many frames, and this flag limits the animation to one
            // start.
            state->hasPlayedHealthBarAnim = true;
        }
        if (h > s && !state->hasFullyRestoredHealth) {
            const int maxHealth = playState.MaxHealth();
            // The target climbs from 1 at `s` to the maximum at `e`. With a maximum of 9, the
            // halfway point gives 5.
            const int target = MathUtils::RoundToInt(MathUtils::LinearMap(h, s, e, 1.0f, static_cast<float>(maxHealth)));
            // The bar is drawn filling from empty: a health above the curve is
            // brought down to it and rises with it (never below 1).
            const int gain = target - playState.health();
            if (gain >= 1) playState.ChangeHealth(gain, h, 0, TutorialMechanic::Checkpoint);
            else playState.health(target);
            // Once the bar is full the section stops steering the health, so later losses are no
            // longer overwritten by the curve.
            state->hasFullyRestoredHealth = playState.health() >= maxHealth;
        }
    }
}

// ---- Time properties ----

float Track::TrackDataLastNoteTime(const PlayableTrackData* chart) { return chart ? chart->LastNoteTime() : 0.0f; }
float Track::TrackDataSoundEndTime(const PlayableTrackData* chart) { return chart ? chart->SoundEndTime() : 0.0f; }
float Track::TrackDataGameplayEndTime(const PlayableTrackData* chart) {
    return chart ? chart->GameplayEndTime() : 0.0f;
}
float Track::chosenTrackLastNoteTime() const { return TrackDataLastNoteTime(FirstChart()); }
float Track::ChosenTrackSoundEndTime() const { return TrackDataSoundEndTime(FirstChart()); }
float Track::ChosenTrackGameplayEndTime() const { return TrackDataGameplayEndTime(FirstChart()); }
// A start beyond the end of the sound gives 0 and not a negative length.
float Track::chosenTrackDuration() const { return std::max(0.0f, ChosenTrackSoundEndTime() - chosenTrackStartTime()); }

float Track::currentCheckpointStartTime() const { return CurrentCheckpointSection().startTime; }
float Track::currentCheckpointEndTime() const { return CurrentCheckpointSection().endTime; }
float Track::currentCheckpointDuration() const {
    return std::max(0.0f, currentCheckpointEndTime() - currentCheckpointStartTime());
}
float Track::timeIntoCurrentCheckpoint() const {
    // Before the checkpoint begins, as in a lead-in, this stays at 0.
    return std::max(0.0f, currentRenderingTrackTime() - currentCheckpointStartTime());
}

// Returns a copy of the first player's section, or an empty section when there is no play, chart
// or checkpoint. The empty test also keeps the clamp's upper bound from falling below its lower
// one.
CheckpointSection Track::CurrentCheckpointSection() const {
    const PlayState* first = FirstPlayState();
    const PlayableTrackData* chart = FirstChart();
    if (!first || !chart || chart->CheckpointSections().empty()) return {};
    const auto& sections = chart->CheckpointSections();
    // After the last checkpoint the index equals the number of sections, so it is clamped: with 3
    // sections, index 3 still gives the last one.
    return sections[static_cast<std::size_t>(
        std::clamp(first->currentCheckpoint, 0, static_cast<int>(sections.size()) - 1))];
}

} // namespace vurn
