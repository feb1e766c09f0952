// The play rules for a frame's misses (health, shield, the tutorial rewind,
// invalidated regions, the music's reaction) and how a song's checkpoints
// award medals, bonuses and refills.
#include <algorithm>
#include <limits>

#include "chart/PlayableTrackData.h"
#include "chart/metadata/MetadataHandle.h"
#include "core/math/MathUtils.h"
#include "core/threading/ProfilerBlock.h"
#include "core/time/Time.h"
#include "core/debug/DebugOptions.h"
#include "framework/game/SoundEffectAssets.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "play/GameplayVariables.h"
#include "play/PlayState.h"
#include "play/SoundEffectPlayer.h"
#include "play/Track.h"
#include "play/TrackPlayRules.h"
#include "play/ITrackHud.h"
#include "play/ITrackJudgingRules.h"
#include "play/ITrackParticles.h"
#include "play/ITrackRenderer.h"
#include "play/ITrackStrip.h"
#include "play/ITrackTour.h"
#include "play/TrackShared.h"

namespace vurn {

namespace {

using trackshared::Analytics;
using trackshared::Layer;

using trackshared::kLowest;

// The sound is named by a pointer to member, so the asset is read only after the asset instance is
// known to exist. Without the assets or the player the sound is skipped.
void PlayRuleSound(SoundEffect SoundEffectAssets::*sound) {
    const SoundEffectAssets* assets = SoundEffectAssets::Instance();
    SoundEffectPlayer* player = SoundEffectPlayer::Instance();
    if (assets && player) player->PlayOneShot(assets->*sound, 1);
}

int HealthLossForNote(PlayState& playState, int noteIndex) {
    return Layer<ITrackJudgingRules>().GetHealthLossForNote(playState, noteIndex);
}

bool HasScoredNoteRange(PlayState& playState, IntRange range) {
    return Layer<ITrackJudgingRules>().HasScoredNoteRange(playState, range.min, range.max);
}

// Without settings the answer is true, and a setting that holds no value is read with 1 as its
// fallback. So clearing is on unless a stored 0 turns it off.
bool ClearNotesAfterConsecutiveMisses() {
    const PlayerSettingsData* settings = PlayerSettingsData::Instance();
    return !settings || PlayerValueHelper::GetValue(settings->ClearNotesAfterConsecutiveMisses, 1) != 0;
}

} // namespace

// Every condition must hold before a miss may cost health: the global switches, a running play
// outside edit mode, a standard or career chart that is neither calibration nor tutorial, no
// preview, and no rewind in progress. ContinueConfirm sets the override to a track time and its
// tween's end puts back -1, so a revival cannot fail again while time runs back.
bool TrackPlayRules::GetAllowFailureForPlayState(const PlayState& playState) const {
    if (!DebugOptions::AllowFailure || !GameplayVariables::Current().allowFailure) return false;
    if (m_track.IsInEditMode() || !m_track.IsInGameState(Track::TrackGameState::PlayingTrack)) return false;
    // The chart and its setup parameters are read once (no copy); none gives the defaults.
    const PlayableTrackData* chart = playState.trackData();
    const vurn::SetupParameters* parameters = chart ? &chart->Setup().setupParameters : nullptr;
    const PlayType playType = parameters ? parameters->playType : vurn::SetupParameters{}.playType;
    if (playType != PlayType::Standard && playType != PlayType::Career) return false;
    const TrackType trackType = chart ? chart->TrackType() : TrackType::None;
    if (trackType == TrackType::Calibration || trackType == TrackType::Tutorial) return false;
    const PreviewState preview = parameters ? parameters->previewState : PreviewState::NotPreview;
    // An override of 0 or more is a rewind running at that time.
    return preview == PreviewState::NotPreview && m_track.restartTrackContinueTimeOverride < 0;
}

// Works through the misses in madeErrorOnNotes as numbered steps. A rewind index of 0 or more
// means the miss fell in a tutorial rewind section: no health is lost and no notes ahead are
// invalidated, and the section is replayed instead. The track time is read once at the top, so the
// later steps still measure from the moment of the miss after StartTutorialRewind has moved the
// gameplay time.
void TrackPlayRules::HandleError(PlayState& playState, bool allowFailure) {
    const auto profile = ProfilerBlock::Start("Track.HandleError");
    const float t = m_track.currentAudioTrackTime;
    const PlayableTrackData* chart = playState.trackData();
    const int rewind = chart ? chart->GetRewindSectionIndex(t) : -1;
    const bool damageFeedbackOff = m_track.disableDamageFeedback;

    // 1. Health, or the shield instead.
    if (rewind == -1 && allowFailure) {
        // The shield absorbs all of this call's misses together: with three notes in
        // madeErrorOnNotes it breaks once and no health is taken.
        if (playState.shieldIsEnabled && playState.hasShield) {
            playState.isInvincibleFromShieldLoss = true;
            playState.lostShieldAtTime = t;
            playState.hasShield = false;
            PlayRuleSound(&SoundEffectAssets::loseShieldSound);
            ITrackJudgingRules& judging = Layer<ITrackJudgingRules>();
            judging.AddScoreWhenShieldBreak(playState);
            judging.WheelShieldBreak(playState);
        } else {
            // Adds up what ChangeHealth returns for the missed notes, so the feedback below
            // reflects the whole hit and not a single note.
            int lost = 0;
            for (const int noteIndex : playState.madeErrorOnNotes) {
                const Note note = chart ? chart->GetNote(noteIndex) : Note{};
                lost += playState.ChangeHealth(-HealthLossForNote(playState, noteIndex), t, note.time,
                                               note.GetMechanicForNote());
            }
            ITrackRenderer& renderer = Layer<ITrackRenderer>();
            if (lost > 0) renderer.HealthLossFeedback(playState, lost);
            // The quarter is an integer division: with a maximum of 10 the limit is 2, so a loss
            // of 3 plays the large animation and a loss of 2 the small one. A loss of 0 still
            // plays the small one.
            renderer.TrackDamageAnimation(playState,
                                          lost > playState.MaxHealth() / 4 ? "TrackTakeHitLrg" : "TrackTakeHitSml");
        }
    }
    // 2. Feedback.
    if (rewind == -1) {
        // The sound needs failure to be allowed, while the screen trigger below fires for a miss
        // in any play outside a rewind section.
        if (allowFailure && !damageFeedbackOff) PlayRuleSound(&SoundEffectAssets::loseHealthSound);
        Layer<ITrackHud>().HudScreenTrigger(playState, "TakeHIt");
    }
    // 3.
    if (!chart || !m_track.IsPlayingMusicForContext(Track::MusicContext::Game)) return;
    // The return above guarantees a chart, so the steps below use it without a check. A preview
    // never counts as dead here, whatever its health.
    const bool dead = playState.previewState() == PreviewState::NotPreview && playState.health() < 1;

    // 5. Tutorial rewind: the section plays back to its start.
    if (rewind >= 0) StartTutorialRewind(playState, rewind);

    // 6. Notes ahead are taken away after heavy recent losses.
    if (rewind == -1 && !dead) {
        const GameplayVariables& tuning = GameplayVariables::Current();
        bool applies = false;
        if (tuning.invalidateRegionsOnFailedNote && ClearNotesAfterConsecutiveMisses()) {
            // The log is stamped with unscaled time, so the recent past is measured on it too.
            const float now = Time::unscaledTime();
            // Walks the health log from its newest entry and stops at the first one outside the
            // window, which relies on entries being in time order. Gains count as 0 and do not
            // offset losses: with a threshold of 4, losses of 2 and 2 around a gain of 1 still
            // reach it.
            int recentLoss = 0;
            for (auto it = playState.healthChanges().rbegin();
                 it != playState.healthChanges().rend() && now - it->timeOfHealthChange < tuning.invalidateRegionTime;
                 ++it)
                recentLoss += std::max(it->fromHealth - it->toHealth, 0);
            applies = recentLoss >= tuning.invalidateRegionHealthThreshold;
        }
        if (applies) {
            // The blocked stretch starts from the current time or the latest missed note,
            // whichever is later, so a note missed slightly ahead of the clock lies inside it too.
            // The tempo and checkpoint amounts are added on top of that.
            playState.invalidUntilTime = t;
            for (const int noteIndex : playState.madeErrorOnNotes)
                playState.invalidUntilTime = std::max(playState.invalidUntilTime, chart->GetNote(noteIndex).time);
            // The length of one beat in seconds at this point of the song. At 0.5 s the factor
            // below is 60 / 0.5 = 120, so a faster passage lengthens the stretch more. A beat of
            // zero length adds nothing and avoids the division.
            const float beat = chart->GetTimeOffsetByBeats(t, 1) - t;
            if (beat > 0)
                playState.invalidUntilTime += 60.0f / beat * tuning.GetBPMToInvalidate(playState.currentCheckpoint);
            playState.invalidUntilTime += tuning.GetSecondsToInvalidate(playState.currentCheckpoint);
            // Must follow the final value of invalidUntilTime, which sets how far notes are taken
            // away. The targeting help comes after it, so that it works with the notes that
            // remain.
            InvalidateNotes(playState, true, true, false);
            Layer<ITrackJudgingRules>().AidWithTargetingNextNote(playState, false);
        }
    }

    // 7. Miss particles.
    if (ITrackParticles* particles = engine::ProcessInstance<ITrackParticles>::Get()) {
        for (const int noteIndex : playState.madeErrorOnNotes) {
            const Note note = chart->GetNote(noteIndex);
            using P = ITrackParticles::Particle;
            // Drum hits and spinners have their own miss particle, and a spinner's depends on the
            // sign of its direction. Other notes spawn nothing, except in a tutorial rewind, where
            // every missed note gets the tutorial particle whatever its kind.
            bool has = true;
            P particle = P::DrumMiss;
            if (note.IsDrumHit()) particle = P::DrumMiss;
            else if (note.IsSpinner()) particle = note.SpinDirection() > 0 ? P::SpinLeftFail : P::SpinRightFail;
            else has = false;
            if (rewind >= 0) {
                particle = P::TutorialMiss;
                has = true;
            }
            if (has) particles->SpawnParticle(playState, particle, noteIndex);
        }
    }
    // 8.
    if (rewind == -1 && Time::frameCount() >= Track::DisableParticlesUntilFrame && !damageFeedbackOff)
        Layer<ITrackRenderer>().CameraShake(playState, "Failed");

    // 9. The music bends down, or dulls for a moment.
    if (m_track.music().musicEffectOnHit == MusicEffectOnHit::PitchDown || playState.health() < 1 || rewind >= 0) {
        // The fade lasts as long as the rewind's beats do at this point of the song: 8 beats of
        // 0.5 s give 4 s.
        const float fade = chart->GetTimeOffsetByBeats(t, beatsSpentDoingRewind) - t;
        for (const auto& container : m_track.music().inUseAudioMusicContainers) {
            if (container->musicContext != Track::MusicContext::Game) continue;
            // Relabelling takes the container out of the game context, so the stop request for
            // that context at the end of this method is not aimed at it and the fade can play out.
            // IsFailComplete looks for this second context as well.
            container->musicContext = Track::MusicContext::GameRewind;
            container->fadeStartDSPTime = m_track.clock().SmoothedDspTime;
            container->fadeDuration = fade;
        }
    } else if (m_track.music().musicEffectOnHit == MusicEffectOnHit::VolumeWithFilter && !playState.IsCalibration()) {
        // Each missed note adds its share of full health to the effect: a loss of 2 out of 10 adds
        // 0.2. The sum carries over from earlier misses and is held within 0 to 1 after the loop.
        // A maximum of 0 is skipped to avoid dividing by it.
        const int maxHealth = playState.MaxHealth();
        if (maxHealth > 0)
            for (const int noteIndex : playState.madeErrorOnNotes)
                m_track.music().musicEffectPower += static_cast<float>(HealthLossForNote(playState, noteIndex)) / maxHealth;
        m_track.music().musicEffectPower = MathUtils::Clamp01(m_track.music().musicEffectPower);
    }
    // 10.
    if (rewind >= 0) m_track.StopAllClipsForContext(Track::MusicContext::Game);
}

// Puts the play back to the start of a tutorial section: the section is copied into the play
// state, the gameplay time is set to its start, and the notes are reset from its end backwards. An
// index outside the chart's list, or a play without chart or score, leaves everything as it was.
void TrackPlayRules::StartTutorialRewind(PlayState& playState, int rewindIndex) {
    const PlayableTrackData* chart = playState.trackData();
    if (!chart || !playState.score()) return;
    const auto& rewinds = chart->RewindSections();
    if (rewindIndex < 0 || rewindIndex >= static_cast<int>(rewinds.size())) return;
    playState.isDoingRewind = true;
    // A copy, so the timer, velocity and duration set below belong to this play and the chart's
    // own section stays unchanged.
    playState.rewindSection = rewinds[static_cast<std::size_t>(rewindIndex)];
    playState.rewindSection.rewindTimer = -0.75f;
    playState.rewindSection.rewindVelocity = 1;
    playState.rewindSection.rewindDuration = rewindDuration;
    if (TrackDataSectionState* section = playState.EditTrackDataSectionState(playState.currentTrackDataSection))
        ++section->rewinds;
    // Forgets the time of the miss that caused the rewind, so it does not count as a recent error
    // once the section plays again.
    playState.madeErrorAtTime = kLowest;
    playState.normalNoteLeniencyValidAfterTime = 0;
    const float start = playState.rewindSection.startTime;
    playState.SetGameplayTime(start);

    const int last = chart->GetLastNoteIndexBeforeTime(playState.rewindSection.endTime);
    // Goes backwards so that it can stop at the first note more than 1 s before the section, which
    // relies on notes being sorted by time. Limiting the index to the state count keeps it within
    // the states that exist.
    for (int i = std::min(last, static_cast<int>(playState.noteStates().size())) - 1; i >= 0; --i) {
        const Note note = chart->GetNote(i);
        if (note.time < start - 1.0f) break;
        Layer<ITrackRenderer>().ClearVisualState(playState, i);
        playState.noteVisualStates.erase(i);
        // Looks up a note's section number in one of the chart's tables. A note beyond the table's
        // end gives -1, and the callers check the returned state pointer before they write to it.
        const auto index = [&](const std::vector<int>& table) {
            return i < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(i)] : -1;
        };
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
        // Every visited note starts from a blank state. With a section start of 20 s, a note at
        // 19.5 s is invalidated so it cannot be played again, one at 20 s becomes playable, and
        // one at 18.9 s has already ended the loop. The 0.01 s margin keeps a note right on the
        // start playable despite rounding.
        NoteState state{};
        if (note.time < start - 0.01f) {
            InvalidateNote(playState, state, i);
        } else {
            // Lowers the mark below which notes count as finished. Left where it was, the notes
            // just made playable would still lie before it.
            playState.doneWithAllNotesBefore = std::min(playState.doneWithAllNotesBefore, i);
        }
        playState.SetNoteState(i, state);
    }
}

// Moves a play through its checkpoints: medals by time, then the award for finishing the notes
// alive, then the switch to the next checkpoint. The flags in the section state keep the end sound
// and the award to one occurrence. It is a loop because a large step in time can pass more than
// one checkpoint end in a single call.
void TrackPlayRules::UpdateCheckpointProgress(PlayState& playState, int& multiplierWas) {
    const PlayableTrackData* chart = playState.trackData();
    if (!chart || !playState.score()) return;
    const auto& sections = chart->CheckpointSections();
    // Uses the furthest time reached and not the current one, so going back in time does not take
    // a play back before a point it has already passed.
    const float g = playState.maxReachedGameplayTime;
    const int count = static_cast<int>(sections.size());
    SetupUserData* userData = playState.TrackDataSetup() ? playState.TrackDataSetup()->userData.get() : nullptr;
    const bool standardPlay = dynamic_cast<const StandardPlayableTrackSetupUserData*>(userData) != nullptr;
    auto* tour = dynamic_cast<IPlayableTrackSetupUserData*>(userData);
    while (playState.currentCheckpoint >= 0 && playState.currentCheckpoint < count) {
        const int index = playState.currentCheckpoint;
        const CheckpointSection& section = sections[static_cast<std::size_t>(index)];
        CheckpointSectionState* state = playState.EditCheckpointSectionState(index);
        if (!state) return;

        if (!state->hasPlayedEndSound && g >= section.playableNotesEndTime - 0.5f) {
            PlayRuleSound(&SoundEffectAssets::checkpointFinishedSound);
            state->hasPlayedEndSound = true;
        }
        // Time medals give at most 2; finishing the notes alive gives the rest.
        state->medals = std::max(state->medals, std::min(section.GetMedalForTime(g), 2));

        // The award needs the notes' end to be passed, the last scorable notes to be scored and
        // the player to be alive. Until all three hold, the test is repeated on later calls.
        if (!state->hasReachedEndOfNotes && g > section.playableNotesEndTime &&
            HasScoredNoteRange(playState, section.lastScorableNoteIndices) && playState.health() >= 1) {
            const float barOffset = -section.bonusTime - medalBurstAnimationOffset + 0.3f;
            // Finishing alive is worth 3, and 4 with full health. A play that had 2 from time
            // medals therefore rises to 3 or 4, and the maximum taken further down keeps a medal
            // from being lost.
            int result = 3;
            if (playState.health() >= playState.MaxHealth()) {
                playState.AddScoreChange(section.fullHealthBonus, 1, section.lastScorableNoteIndex);
                Layer<ITrackHud>().FullHealthBonus(true, barOffset, section.fullHealthBonus);
                result = 4;
            } else {
                Layer<ITrackHud>().FullHealthBonus(false, 0, 0);
            }
            Layer<ITrackHud>().CheckpointPassText(index, barOffset);
            // A whole percentage, rounded down: 857 of 1000 gives 85. The product is formed in 64
            // bits because a score above about 21 million times 100 would overflow a 32-bit int. A
            // section without a possible score keeps its earlier accuracy.
            if (section.maxPossibleScoreWithoutMultiplier > 0)
                state->finalAccuracy = static_cast<int>(static_cast<long long>(state->scoreWithoutMultiplier) * 100 /
                                                        section.maxPossibleScoreWithoutMultiplier);
            // Read after the full health bonus has been passed to AddScoreChange above, an order
            // to keep if the stored score is to follow the bonus.
            state->finalScore = playState.totalScore();
            state->medals = std::max(result, state->medals);
            if (tour) tour->AdvancedCheckpoint(playState);
            state->medalsAppeareTime = g;
            state->medalResultState = CheckpointSectionState::MedalResultState::Showing;
            state->hasReachedEndOfNotes = true;
            Layer<ITrackHud>().HudMedalsTrigger("Center");
        }
        if (state->medalResultState == CheckpointSectionState::MedalResultState::Showing &&
            g > section.bonusEndTime - 1.45f)
            Layer<ITrackHud>().HudMedalsTrigger("OffScreen");

        if (standardPlay) UpdateBonusSections(playState);

        // The normal way out: while the checkpoint is still running, nothing below may happen.
        // After the last one, currentCheckpoint equals the count and the loop no longer starts.
        if (g < section.endTime) return;

        // The checkpoint has ended.
        const bool last = index + 1 >= count;
        Analytics("difficultyEnd", &playState, last ? "success" : "continue");
        // Hands the caller the multiplier as it stood before the switch to the next checkpoint and
        // the refill below.
        multiplierWas = playState.multiplier();
        ++playState.currentCheckpoint;
        if (!last) {
            if (playState.health() < playState.MaxHealth())
                playState.ChangeHealth(playState.MaxHealth(), m_track.currentAudioTrackTime, 0,
                                       TutorialMechanic::Checkpoint);
            ResetHudMedals();
            Layer<ITrackHud>().ShakeScoreMultiplier();
        }
        // Comes after the index has moved on, so the track data is brought up to date for the new
        // checkpoint before its start is reported.
        UpdatePlayStateForTrackData();
        if (!last) Analytics("difficultyStart", &playState);
    }
}

// Animates the health refill of the bonus sections from the furthest gameplay time. It visits all
// sections on each call and relies on time windows and two flags in the section state, so that the
// bar animation starts once and the refill stops when health is full.
void TrackPlayRules::UpdateBonusSections(PlayState& playState) {
    const PlayableTrackData* chart = playState.trackData();
    if (!chart) return;
    const auto& sections = chart->CheckpointSections();
    // One bonus section per checkpoint; its tunnel decoration is optional.
    const std::size_t count = std::max(sections.size(), m_track.bonusTunnelObjects.size());
    for (std::size_t i = 0; i < count; ++i) {
        const CheckpointSection section = i < sections.size() ? sections[i] : CheckpointSection{};
        const float h = playState.maxReachedGameplayTime;
        const float b = section.bonusTime + sectionChangeStartOffset + medalBurstAnimationOffset;
        ITrackStrip& strip = Layer<ITrackStrip>();
        // The refill runs from s to e, leaving room for the bar to rise before it and to drop
        // after it. The same two times drive the bar effect's length and the health curve, so a
        // change here moves both.
        const float s = b + 0.15f + strip.HealthBarUpTime() - 1.0f;
        const float e = s + CheckpointSection::BonusSectionDuration - strip.HealthBarDownTime();
        if (i < m_track.bonusTunnelObjects.size())
            if (engine::GameObject* tunnel = m_track.bonusTunnelObjects[i].Get())
                if (b - 1.0f < h && h < e - 1.5f) tunnel->SetActive(true);

        const int checkpoint = static_cast<int>(i);
        CheckpointSectionState* state = playState.EditCheckpointSectionState(checkpoint);
        // Checkpoints before the one the play started from were not played, so they must not touch
        // its health.
        if (!state || checkpoint < playState.startedFromCheckpoint) continue;
        if (b < h && h < section.endTime - CheckpointSection::TimeAfterBonusSectionDuration + 10.0f &&
            !state->hasPlayedHealthBarAnim) {
            strip.HealthRestoreScaleEffect(e - s);
            state->hasPlayedHealthBarAnim = true;
        }
        if (h > s && !state->hasFullyRestoredHealth) {
            const int maxHealth = playState.MaxHealth();
            // With s = 100, e = 102 and a maximum of 5, time 101 gives 1 + 0.5 * 4 = 3. A health
            // of 5 is then set down to 3, and a health of 1 gets a gain of 2.
            const int target =
                MathUtils::RoundToInt(MathUtils::LinearMap(h, s, e, 1.0f, static_cast<float>(maxHealth)));
            // The bar is drawn filling from empty: a health above the curve is
            // brought down to it and rises with it (never below 1).
            const int gain = target - playState.health();
            if (gain >= 1) playState.ChangeHealth(gain, h, 0, TutorialMechanic::Checkpoint);
            else playState.health(target);
            // Once set, this flag ends the refill for the section. Without it, the curve would go
            // on overwriting health lost later.
            state->hasFullyRestoredHealth = playState.health() >= maxHealth;
        }
    }
}

// ---- Time properties ----

float TrackPlayRules::TrackDataLastNoteTime(const PlayableTrackData* chart) {
    return chart ? chart->LastNoteTime() : 0.0f;
}
float TrackPlayRules::TrackDataSoundEndTime(const PlayableTrackData* chart) {
    return chart ? chart->SoundEndTime() : 0.0f;
}
float TrackPlayRules::TrackDataGameplayEndTime(const PlayableTrackData* chart) {
    return chart ? chart->GameplayEndTime() : 0.0f;
}
float TrackPlayRules::chosenTrackLastNoteTime() const { return TrackDataLastNoteTime(m_track.FirstChart()); }
float TrackPlayRules::ChosenTrackSoundEndTime() const { return TrackDataSoundEndTime(m_track.FirstChart()); }
float TrackPlayRules::ChosenTrackGameplayEndTime() const { return TrackDataGameplayEndTime(m_track.FirstChart()); }
// A chosen start behind the sound's end gives 0: a start at 100 s in a song that ends at 90 s
// would otherwise give -10.
float TrackPlayRules::chosenTrackDuration() const {
    return std::max(0.0f, ChosenTrackSoundEndTime() - m_track.chosenTrackStartTime());
}

float TrackPlayRules::currentCheckpointStartTime() const { return CurrentCheckpointSection().startTime; }
float TrackPlayRules::currentCheckpointEndTime() const { return CurrentCheckpointSection().endTime; }
float TrackPlayRules::currentCheckpointDuration() const {
    return std::max(0.0f, currentCheckpointEndTime() - currentCheckpointStartTime());
}
float TrackPlayRules::timeIntoCurrentCheckpoint() const {
    return std::max(0.0f, m_track.currentRenderingTrackTime() - currentCheckpointStartTime());
}

// The section the first play is in, as a copy. Past the last checkpoint its index equals the
// count, so it is clamped: with 3 sections, index 3 gives the last one. Without a play, chart or
// sections it is a default section.
CheckpointSection TrackPlayRules::CurrentCheckpointSection() const {
    const PlayState* first = m_track.FirstPlayState();
    const PlayableTrackData* chart = m_track.FirstChart();
    if (!first || !chart || chart->CheckpointSections().empty()) return {};
    const auto& sections = chart->CheckpointSections();
    return sections[static_cast<std::size_t>(
        std::clamp(first->currentCheckpoint, 0, static_cast<int>(sections.size()) - 1))];
}

} // namespace vurn
