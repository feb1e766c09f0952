// The conductor's set-up and the life cycle of a play: what the game states
// call when a play is loaded, starts, stops, restarts or is edited.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "chart/PlayableTrackCheckpoints.h"
#include "chart/PlayableTrackDataSetup.h"
#include "chart/PlayableTrackData.h"
#include "chart/SplineTrackData.h"
#include "core/time/Time.h"
#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/scene/GameObject.h"
#include "framework/assets/AssetLoadingSystem.h"
#include "core/debug/DebugOptions.h"
#include "framework/assets/LoadingHandle.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/Game.h"
#include "framework/game/SoundEffectAssets.h"
#include "framework/states/GameStateManager.h"
#include "framework/states/GameStates.h"
#include "framework/states/LoadIntoPlayingGameState.h"
#include "framework/states/PlayableTrackSeams.h"
#include "play/gpu/ComputeBufferReference.h"
#include "play/ITrackEditor.h"
#include "play/ITrackGameplay.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "play/TrackShared.h"
#include "play/ITrackParticles.h"
#include "play/ITrackRenderer.h"
#include "play/ITrackTour.h"
#include "play/ITrackWorld.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn {

namespace {

// Takes a pointer to member, so the caller names the sound and the assets are looked up here.
// Without assets it does nothing.
void PlaySound(SoundEffect SoundEffectAssets::*effect) {
    if (SoundEffectAssets* assets = SoundEffectAssets::Instance()) (assets->*effect).Play(1.0f);
}

// The effects a running play may start (health, shield, checkpoints,
// multipliers, its end), readied before it begins so its frames open no decoder.
void PrepareGameplaySounds() {
    const SoundEffectAssets* assets = SoundEffectAssets::Instance();
    if (!assets) return;
    for (SoundEffect SoundEffectAssets::*effect :
         {&SoundEffectAssets::loseHealthSound, &SoundEffectAssets::loseShieldSound,
          &SoundEffectAssets::shieldInvincibilityEndSound, &SoundEffectAssets::lowHealthWarningSound,
          &SoundEffectAssets::checkpointFinishedSound, &SoundEffectAssets::careerProgressionCrowdSound,
          &SoundEffectAssets::trackFailedSound, &SoundEffectAssets::trackCompleteSound,
          &SoundEffectAssets::tutorialTrackEndingSound, &SoundEffectAssets::recordCrackle})
        (assets->*effect).Prepare();
    // The multiplier sounds are a list of their own, so they are readied separately from the named
    // effects above.
    for (const SoundEffect& effect : assets->multiplierIncreaseSounds) effect.Prepare();
}

using trackshared::Analytics;

} // namespace

// ---- Statics ----

// The process's only ITrack outside the framework's own tests is this conductor.
Track* Track::Instance() {
    // Another kind of ITrack can be installed, so the cast is made only after the object says it
    // is the conductor. Callers have to expect null.
    ITrack* installed = engine::ProcessInstance<ITrack>::Get();
    return installed && installed->IsConductor() ? static_cast<Track*>(installed) : nullptr;
}

// These static queries answer false when no conductor is installed, so callers need no test of
// their own.
bool Track::IsPlaying() {
    const Track* track = Instance();
    return track && track->IsInGameState(TrackGameState::PlayingTrack);
}
bool Track::IsPaused() {
    const Track* track = Instance();
    // The countdown back into play still counts as paused.
    return track && (track->IsInGameState(TrackGameState::PausedTrack) ||
                     track->IsInGameState(TrackGameState::UnpausingTrack));
}
bool Track::IsEditing() {
    const Track* track = Instance();
    return track && track->IsInGameState(TrackGameState::EditingTrack);
}
bool Track::IsInWorldMenu() {
    const Track* track = Instance();
    return track && track->IsInGameState(TrackGameState::WorldMenu);
}

// The events live in function statics, so they exist from the first use on, whatever the order in
// which listeners and the track are set up.
Track::PlayStatesEvent& Track::OnLoadedIntoTrack() {
    static PlayStatesEvent event;
    return event;
}
Track::PlayStatesEvent& Track::OnStartedPlayingTrack() {
    static PlayStatesEvent event;
    return event;
}
engine::Event<>& Track::OnStopTrack() {
    static engine::Event<> event;
    return event;
}

ITrackGameplay* Track::Gameplay() { return engine::ProcessInstance<ITrackGameplay>::Get(); }

// ---- Queries ----

bool Track::IsInEditMode() const {
    // The handle is tested before its setup is read. Edit mode is a property of the loaded setup,
    // while IsEditing asks whether the editor state is active now.
    if (!IsInGameState(TrackGameState::PlayingGameRoot) || !PlayHandle) return false;
    const IPlayableTrackSetup* setup = PlayHandle->Setup();
    return setup && setup->EditMode();
}

bool Track::IsDemonstratingTutorial() const {
    if (!IsInGameState(TrackGameState::PlayingTrack)) return false;
    const PlayState* first = FirstPlayState();
    const PlayableTrackData* chart = first ? first->trackData() : nullptr;
    // Judged by the first player's gameplay time, so both players share the answer.
    return chart && chart->IsDemonstratingAtTime(first->currentGameplayTime());
}

bool Track::IsDemonstrating() const { return IsInGameState(TrackGameState::PlayingTrack) && IsDemonstratingTutorial(); }

// The pointers are borrowed: they end with ReleasePlayStates, so a listener should not keep them
// beyond the play.
std::vector<PlayState*> Track::PlayStatePointers() const {
    std::vector<PlayState*> list;
    list.reserve(playStates.size());
    for (const auto& playState : playStates) list.push_back(playState.get());
    return list;
}

bool Track::IsPlayHandleLoaded() const {
    return PlayHandle && PlayHandle->AsLoadingHandle().State() == HandleState::Loaded;
}

bool Track::PlayHandleHasAnyCriticalIssue() const { return PlayHandle && PlayHandle->HasAnyCriticalIssue(); }

// Keeps one borrow for the handle in PlayHandle and gives back the old one. Passing null lets go
// of the current handle, as StopTrack does. Setting the same handle again changes nothing, so the
// borrow is not counted twice.
void Track::SetPlayHandle(const std::shared_ptr<IPlayableTrackDataHandle>& handle) {
    if (handle == PlayHandle) return;
    // Borrow first: a handle that only this track holds is not let go in between.
    if (handle) PlayableTrackHandles::Borrow(handle);
    if (PlayHandle) PlayableTrackHandles::Return(PlayHandle);
    PlayHandle = handle;
}

// A cast from null gives null, so no handle and a handle that offers no data have the same result.
const PlayableTrackData* Track::PlayHandleData() const {
    const auto* source = dynamic_cast<const IPlayableTrackDataSource*>(PlayHandle.get());
    return source ? source->Data() : nullptr;
}

// ---- Component ----

void Track::Awake() {
    // The play waits for the game's scenes.
    if (GameStateManager::Instance() && !GameStateManager::AllScenesLoadedAndActivated()) {
        gameObject()->SetActive(false);
        // The subscription is held in a member, which ties the callback to this track. The object
        // is looked up again when the scenes are ready, since it may be gone by then.
        allScenesActivatedSubscription = GameStateManager::onAllScenesActivated().SubscribeScoped([this] {
            if (engine::GameObject* object = gameObject()) object->SetActive(true);
        });
    }
    // Installed before the wheels are set up, so code called from there can already find the
    // conductor.
    engine::ProcessInstance<ITrack>::Install(this);
    ITrackGameplay* gameplay = Gameplay();
    // There are always two slots. The second one stays empty when there is no main wheel or no
    // gameplay to make the copy.
    wheels.assign(2, {});
    if (Wheel* main = mainWheel.Get()) {
        wheels[0] = mainWheel;
        if (gameplay) wheels[1] = gameplay->InstantiateWheelCopy(*main, wheelContainer.Get());
    }
    for (std::size_t i = 0; i < playStates.size(); ++i)
        if (playStates[i]) playStates[i]->wheel = i < wheels.size() ? wheels[i] : engine::Handle<Wheel>();
    if (gameplay)
        for (std::size_t i = 0; i < wheels.size(); ++i)
            if (Wheel* wheel = wheels[i].Get()) gameplay->InitWheel(*wheel, static_cast<int>(i));
}

void Track::Start() {
    ITrackWorld& world = trackshared::Layer<ITrackWorld>();
    if (!world.BackgroundManagerExists()) world.CreateBackgroundManager();
    // The call below hands this track to the build settings, and it may be destroyed there. The
    // handle tells whether it still exists before members are touched again.
    engine::Handle<Track> self(this);
    if (BuildSettingsAssetForSkuBase* sku = BuildSettingsAsset::SkuSettings()) sku->OnGameStart(this);
    if (!self) return;
    trackshared::Layer<ITrackParticles>().CreatePool();
    attractMode = AttractMode::NotInAttractMode;
    UpdateUI();
    PrePoolObjects();
    for (const auto& tunnel : bonusTunnelObjects) SetActiveIfNeeded(tunnel, false);
    disableDamageFeedback = DamageFeedbackOff();
    // The editor is optional, as it is wherever this class asks for it.
    if (ITrackEditor* editor = engine::ProcessInstance<ITrackEditor>::Get()) editor->Setup();
}

void Track::OnDestroy() {
    // The member is emptied before the handle is given back, so nothing can reach the returned
    // handle through this track.
    if (PlayHandle) PlayableTrackHandles::Return(std::exchange(PlayHandle, nullptr));
    ComputeBufferReference::DisposeAllBuffers();
    engine::ProcessInstance<ITrack>::Remove(this);
}

void Track::SetActiveIfNeeded(const engine::Handle<engine::GameObject>& object, bool active) {
    SetActiveIfNeeded(object.Get(), active);
}

void Track::SetActiveIfNeeded(engine::GameObject* object, bool active) {
    // Switching an object that already has the wanted state is left out, so calling this again
    // costs little.
    if (object && object->activeSelf() != active) object->SetActive(active);
}

// Gives the setup's user data as its interface, or null when there is no play, setup or fitting
// data. The setup owns the object, so callers must not keep or delete it.
IPlayableTrackSetupUserData* Track::TourUserData() const {
    const PlayState* first = FirstPlayState();
    const PlayableTrackDataSetup* setup = first ? first->TrackDataSetup() : nullptr;
    return setup ? dynamic_cast<IPlayableTrackSetupUserData*>(setup->userData.get()) : nullptr;
}

// ---- Life cycle ----

void Track::PlayTrack() {
    // Prepares a play and leaves it frozen at its start: old states are dropped, new ones are
    // built and placed, and listeners are told. The clock stays at 0 until TrackStartedPlaying
    // runs, and resetting this flag is what lets that method act once for the new play.
    hasStartedPlayingTrack = false;
    for (const auto& tunnel : bonusTunnelObjects) SetActiveIfNeeded(tunnel, false);
    if (!IsInEditMode()) SwitchToPlayModeFromRecording();
    // Without a loaded handle the method ends here, before the old play states are touched.
    if (!IsPlayHandleLoaded()) return;

    trackshared::Layer<ITrackParticles>().RemoveAllParticles();
    debugState.musicPaused = false;
    const PlayableTrackData* chart = PlayHandleData();
    // The whole path is integrated before the play, not in chunks while it runs.
    if (SplineTrackData* path = chart ? chart->Spline() : nullptr)
        path->SimulateUntilTime(std::numeric_limits<float>::max());
    PrepareGameplaySounds();
    const IPlayableTrackSetup* setup = PlayHandle->Setup();
    // A negative checkpoint in the setup means the first one here.
    const int startingCheckpoint = setup ? std::max(0, setup->StartingCheckpoint()) : 0;

    // Clears what the old states show while they still exist; ReleasePlayStates destroys them
    // further down.
    ClearPlayStates();
    if (attractMode == AttractMode::NotInAttractMode) PlaySound(&SoundEffectAssets::trackSelectedSound);
    if (chart && chart->TrackType() == TrackType::Calibration) {
        if (PlayerSettingsData* settings = PlayerSettingsData::Instance()) {
            // A repeated calibration keeps the latency from before the first.
            if (!m_holdsCalibrationLatency) m_latencyBeforeCalibration = settings->AudioLatencyFloat();
            m_holdsCalibrationLatency = true;
            // Calibration is run from a fixed latency of 0.1. StopTrack puts the remembered value
            // back if the player leaves without any input.
            settings->AudioLatencyFloat(0.1f);
        }
    }
    // The clock and the game clips are stopped before the new states are made, so no song time
    // passes while they are built.
    SetDebugPaused(true);
    ReleasePlayStates();

    // The same handle seen as a source of chart data, shared with the play states. It is null when
    // the handle does not offer data.
    auto source = std::dynamic_pointer_cast<IPlayableTrackDataSource>(PlayHandle);
    // At least one state is made, so the uses of front() below are valid.
    const std::size_t count = DebugOptions::EnableSplitScreenMultiplayer ? 2 : 1;
    for (std::size_t i = 0; i < count; ++i) playStates.push_back(std::make_unique<PlayState>(source));
    EnsureStateBuffersAreSizedCorrectly();

    ITrackGameplay* gameplay = Gameplay();
    // The modifiers are taken from the first player and shared by all players.
    const std::shared_ptr<IPlayStateModifiers> modifiers =
        playStates.front()->TrackDataSetup() ? playStates.front()->TrackDataSetup()->modifiers : nullptr;
    for (std::size_t i = 0; i < playStates.size(); ++i) {
        PlayState& playState = *playStates[i];
        playState.playerIndex = playState.playerId = static_cast<int>(i);
        // A player without a wheel gets an empty handle, so wheel code below tests it first.
        playState.wheel = i < wheels.size() ? wheels[i] : engine::Handle<Wheel>();
        playState.shieldIsEnabled = playState.hasShield = false;
        playState.startedPlayingAtUnscaledTime = Time::unscaledTime();
        // Unscaled time is used because the time scale is 0 at this point, and scaled time would
        // not get past the one second.
        playState.clearTrailsUntilUnscaledTime = Time::unscaledTime() + 1.0f;
        playState.modifiers = modifiers;
        if (Wheel* wheel = playState.wheel.Get(); wheel && gameplay) gameplay->NewTrackPlaying(*wheel, playState);
    }
    // Wheels without a player are hidden: with one play state, wheel 0 is shown and wheel 1 is
    // not.
    if (gameplay)
        for (std::size_t i = 0; i < wheels.size(); ++i)
            if (Wheel* wheel = wheels[i].Get()) gameplay->SetWheelActive(*wheel, i < playStates.size());

    hasPlayedEndingSound = false;
    // Places the play without starting it. TrackStartedPlaying runs the same set-up again in play
    // mode.
    SetupPlayStatesForCheckpoint(startingCheckpoint, false);
    trackshared::Layer<ITrackRenderer>().NewGameStarted();
    if (ITrackEditor* editor = engine::ProcessInstance<ITrackEditor>::Get()) editor->NewTrackPlaying(chart);
    if (gameplay) gameplay->SnapWheelToNextNote(*playStates.front());
    // The tour and the listeners are told last, when the states are placed and complete.
    if (IPlayableTrackSetupUserData* tour = TourUserData()) tour->LoadedIntoTrack(PlayStatePointers());
    OnLoadedIntoTrack().Raise(chart, PlayStatePointers());
}

// Places each play state at the start of a checkpoint: section, times, wheel angle, notes and
// music. It runs once when the play is loaded and again when it starts, so it must overwrite what
// an earlier run has left.
void Track::SetupPlayStatesForCheckpoint(int startCheckpoint, bool playMode) {
    const PlayableTrackData* chart = PlayHandleData();
    // Stays at its defaults when there is no chart or no section matches, so the play then starts
    // from the default section's time.
    PlayableTrackDataSection section;
    int sectionIndex = -1;
    if (chart) {
        sectionIndex =
            PlayableTrackCheckpoints::GetFirstTrackDataSectionIndexForCheckpoint(chart->TrackDataSections(), startCheckpoint);
        const auto& sections = chart->TrackDataSections();
        if (sectionIndex >= 0 && sectionIndex < static_cast<int>(sections.size()))
            section = sections[static_cast<std::size_t>(sectionIndex)];
    }
    const PlayState* first = FirstPlayState();
    // The setup can start later than the section does: a section at 60 with an offset of 5 starts
    // the play at 65.
    const float startTime = section.startTime + (first ? first->SetupParameters().startAtTime : 0.0f);
    currentAudioTrackTime = startTime;

    ITrackGameplay* gameplay = Gameplay();
    for (const auto& playState : playStates) {
        playState->startTrackSection = playState->currentTrackDataSection = sectionIndex;
        playState->currentCheckpoint = playState->startedFromCheckpoint = startCheckpoint;
        playState->startTrackTime = playState->currentTrackTime = startTime;
        // A hair before the start, so a note lying exactly on the start time is still ahead of the
        // gameplay time.
        playState->SetGameplayTime(startTime - 0.01f);
        playState->activeStates = {};
        if (Wheel* wheel = playState->wheel.Get(); wheel && gameplay)
            gameplay->PlaceAtAngle(*wheel, section.initialWheelAngle);
        ClearNoteStates(*playState, startTime);
    }
    // The tour adjusts the states after they have been reset; done earlier, its changes could be
    // overwritten.
    if (IPlayableTrackSetupUserData* tour = TourUserData())
        for (const auto& playState : playStates) tour->SetupPlayState(*playState);
    RestartGameMusic(startTime, playMode, false);
    if (chart && chart->TrackType() == TrackType::Song) {
        for (const auto& playState : playStates) {
            // In a song, notes at or before the start are counted as finished, so starting at a
            // later checkpoint does not turn them into misses. With notes at 58, 60 and 61 and a
            // start of 60, the mark becomes 2.
            for (int i = 0; i < chart->NoteCount(); ++i)
                if (chart->GetNote(i).time <= startTime) playState->doneWithAllNotesBefore = i + 1;
        }
    }
    ResetHudMedals();
}

// Turns the loaded play into a running one. The flag lets it through once per PlayTrack, so
// returning from a pause does not set the play up again.
void Track::TrackStartedPlaying() {
    if (hasStartedPlayingTrack) return;
    hasStartedPlayingTrack = true;

    int startingCheckpoint = 0;
    // Players share one start, taken from the furthest checkpoint among them.
    for (const auto& playState : playStates) startingCheckpoint = std::max(startingCheckpoint, playState->startedFromCheckpoint);
    SetupPlayStatesForCheckpoint(startingCheckpoint, true);

    ITrackTour& tour = trackshared::Layer<ITrackTour>();
    tour.ClearUseBatteryAnimation();
    const IPlayableTrackSetup* setup = PlayHandle ? PlayHandle->Setup() : nullptr;
    // Energy is spent when the play starts and not when it is loaded, and a free track skips it.
    if (setup && setup->GetEnergyCost() > 0) tour.UseBattery();
    // Inside this line `tour` is the setup's user data and hides the tour layer of the same name
    // above.
    if (IPlayableTrackSetupUserData* tour = TourUserData()) tour->StartedPlaying(PlayStatePointers());

    const PlayableTrackData* chart = PlayHandleData();
    OnStartedPlayingTrack().Raise(chart, PlayStatePointers());
    Analytics("gameStart", FirstPlayState());

    const int checkpointCount = chart ? static_cast<int>(chart->CheckpointSections().size()) : 0;
    // The bonus section is explained in songs when another checkpoint follows: with 3 checkpoints,
    // starting at 0 or 1 shows it and starting at 2 does not.
    for (const auto& playState : playStates)
        if (playState->IsSong()) SetActiveIfNeeded(explainBonusSectionAnimation, startingCheckpoint < checkpointCount - 1);
    // A previous section of -1 reports the first section as newly entered.
    for (const auto& playState : playStates)
        TrackDataSectionChanged(*playState, -1, playState->currentTrackDataSection);

    const bool song = chart && chart->TrackType() == TrackType::Song;
    SetActiveIfNeeded(countdownAnimation, song);
    // These announce checkpoints that are still ahead and exist. With 2 checkpoints and a start at
    // 0, the first animation is switched on and the second is not.
    SetActiveIfNeeded(enteringCheckpoint1Animation, startingCheckpoint < 1 && checkpointCount > 1);
    SetActiveIfNeeded(enteringCheckpoint2Animation, startingCheckpoint < 2 && checkpointCount > 2);

    UpdatePlayStateForTrackData();
    // Comes last, because it lets the clock run and restarts the music; the states have to be
    // ready by then.
    SetDebugPaused(false);
}

// Closes the notes that the play has passed but not settled, so the result counts them as failed.
// Plays without a chart, gameplay or score skip this part.
void Track::TrackStoppedPlaying() {
    ITrackGameplay* gameplay = Gameplay();
    for (const auto& playState : playStates) {
        trackshared::Layer<ITrackRenderer>().ClearVisualStates(*playState);
        const PlayableTrackData* chart = playState->trackData();
        if (chart && gameplay && playState->score()) {
            for (int i = playState->doneWithAllNotesBefore; i < chart->NoteCount(); ++i) {
                // Notes are in time order, so the first one still ahead ends the search; it was
                // not due yet and is not failed.
                if (chart->GetNote(i).time > playState->currentGameplayTime()) break;
                NoteState* state = playState->EditNoteState(i);
                if (!state) break;
                // A note is reported as finished only when the call says that it has failed it.
                if (gameplay->ForceFailNoteState(*playState, i, *state))
                    playState->FinishedWithNote(i);
            }
        }
        playState->lastSpinSectionEntered = -1;
    }
}

// Ends a play and leaves the conductor ready for the next one. Results are recorded first, while
// the play states and the handle are still there; then visuals, clock, latency and music are
// reset, and the handle is let go at the end.
void Track::StopTrack() {
    debugState.musicPaused = false;
    // A rewind or revival still running must not resume the stopped play.
    KillRuleTweens();
    PlayState* first = FirstPlayState();
    // The flag keeps the progress from being awarded twice when the play has already been settled
    // before this call.
    if (first && !first->hasAwardedProgress) {
        trackshared::Layer<ITrackTour>().SetupSongCompleteMenu(*first);
        first->hasAwardedProgress = true;
    }
    if (first) first->tempMaxHp = 0;
    SetActiveIfNeeded(explainTempHpTextMover, false);
    trackshared::Layer<ITrackTour>().MarkPlayedOnce();
    // A play that reached the level complete state is not reported as an exit.
    if (!IsInGameState(TrackGameState::LevelComplete)) Analytics("gameEnd", first, "exit", "result");

    // This empties the states but does not destroy them, so `first` can still be read below.
    ClearPlayStates();
    HideCountdownsAndExplainers();
    // A play can be left while it is paused or slowed. Without these two resets, what follows
    // would run at that pitch and speed.
    basePitch(1.0);
    Time::SetTimeScale(1.0f);

    // A calibration left before any input gets its old latency back; one
    // with inputs keeps the latency it measured.
    if (std::exchange(m_holdsCalibrationLatency, false) && (!first || first->calibrationState.inputsCount <= 0)) {
        if (PlayerSettingsData* settings = PlayerSettingsData::Instance())
            settings->AudioLatencyFloat(m_latencyBeforeCalibration);
    }

    currentAudioTrackTime = 0.0f;
    StopAllClipsForContext(MusicContext::Game);
    // Gives back the borrowed handle before listeners are told, so they find the track without
    // one.
    SetPlayHandle(nullptr);
    OnStopTrack().Raise();
}

// Goes through the loading state with the handle already held, so the play is set up afresh and
// not wound back.
void Track::RestartTrack() {
    PlayState* first = FirstPlayState();
    if (first) trackshared::Layer<ITrackTour>().SaveCompletedTutorials(*first);
    Analytics("replay", first);
    if (LoadIntoPlayingGameState* loading = GameStates::LoadIntoPlayingGameState.Get())
        (void)loading->LoadHandleUserRequest(PlayHandle, true);
}

// Loads the same setup again as a practice copy starting at the given time, with negative times
// raised to 0. The current setup is cloned and not changed.
void Track::PracticeTrack(float startAtTime) {
    const float time = std::max(0.0f, startAtTime);
    const PlayState* first = FirstPlayState();
    const PlayableTrackDataSetup* setup = first ? first->TrackDataSetup() : nullptr;
    IPlayableTrackServices* services = engine::ProcessInstance<IPlayableTrackServices>::Get();
    LoadIntoPlayingGameState* loading = GameStates::LoadIntoPlayingGameState.Get();
    if (!setup || !services || !loading) return;
    const PlayableTrackDataSetup practice = setup->GetCloneForPractice(time);
    // This borrow belongs to this method and is paired with the return below; the handle must be
    // held while the load request is made.
    std::shared_ptr<IPlayableTrackDataHandle> handle = services->BorrowHandle(practice);
    (void)loading->LoadHandleUserRequest(handle, true);
    if (handle) PlayableTrackHandles::Return(handle);
}

void Track::ReturnToPickTrack(bool playSound, GameStateManager::GameState stateToReturnTo) {
    // When the menu is already on its way, a second request would play the sound again and ask for
    // the state twice.
    if (GameStates::ShouldBeActive(GameStates::WorldMenu.Get())) return;
    if (playSound) PlaySound(&SoundEffectAssets::backSound);
    GameStateManager* manager = GameStateManager::Instance();
    // A named target needs the manager. With no target or no manager, the world menu is requested
    // from the state tree.
    if (stateToReturnTo != GameStateManager::GameState::None && manager)
        manager->ChangeState(stateToReturnTo);
    else
        RequestGameState(TrackGameState::WorldMenu);
}

void Track::SwitchToRecording() { RequestGameState(TrackGameState::EditingTrack); }

void Track::SwitchToPlayModeFromRecording() {
    // Does nothing outside the editor, so PlayTrack can call it without checking.
    if (IsInGameState(TrackGameState::EditingTrack)) RequestGameState(TrackGameState::PlayingTrack);
}

void Track::OnEditingTrackBecameActive() {
    // Read once, so all players are cleared from the same moment.
    const double musicTime = GetCurrentTrackTime(0, MusicContext::Game);
    for (const auto& playState : playStates) {
        playState->fadeInNotePeicesFromTime = 0.0f;
        ClearNoteStates(*playState, musicTime + 0.05);
    }
    if (ITrackEditor* editor = engine::ProcessInstance<ITrackEditor>::Get()) editor->StartEditing();
}

void Track::OnEditingTrackBecameInactive() {
    const double musicTime = GetCurrentTrackTime(0, MusicContext::Game);
    // Leaving the editor clears up to half a second past the music, ten times the margin used on
    // entering, and the line below adds a spell of invincibility for returning to play.
    for (const auto& playState : playStates) ClearNoteStates(*playState, musicTime + 0.5);
    debugState.invincibilityTimeLeft = DebugOptions::InvincibilityDurationAfterUsingEditor;
    if (ITrackEditor* editor = engine::ProcessInstance<ITrackEditor>::Get()) editor->StopEditing();
}

// ---- Play states ----

void Track::ClearPlayStates() {
    ITrackGameplay* gameplay = Gameplay();
    for (const auto& playState : playStates) {
        if (!playState) continue;
        trackshared::Layer<ITrackRenderer>().ClearVisualStates(*playState);
        playState->noteVisualStates.clear();
        DestroyTutorialObjects(*playState);
        playState->tutorialAnimation.Reset();
        playState->autoTutorialHand.Reset();
        // Index -1 stands for no note; a kept index could point at a note of another chart.
        playState->lastTargetedNote = -1;
        playState->lastTargetedNoteAtTime = 0.0f;
        playState->lastSpinSectionEntered = -1;
        if (Wheel* wheel = playState->wheel.Get(); wheel && gameplay) gameplay->ClearBounceBacksAndSpeed(*wheel);
        trackshared::Layer<ITrackRenderer>().ClearTrackRegions(*playState);
    }
    trackshared::Layer<ITrackRenderer>().ClearFeedbackAnimation();
    // Runs after the clearing, so the editor redraws from the emptied states.
    if (ITrackEditor* editor = engine::ProcessInstance<ITrackEditor>::Get()) editor->UpdateRendering();
}

void Track::ReleasePlayStates() {
    for (const auto& playState : playStates)
        if (playState) playState->Release();
    // Destroys the states after each has released what it holds. Pointers handed out by
    // PlayStatePointers are invalid from here on.
    playStates.clear();
}

void Track::EnsureStateBuffersAreSizedCorrectly() {
    for (const auto& playState : playStates)
        if (playState) playState->EnsureBuffersAreSizedCorrectly();
}

void Track::SetDebugPaused(bool paused) {
    // The flag is first taken from the clock itself, so a time scale changed elsewhere is noticed.
    // If the scale is already 0 and a pause is asked for, the next line returns without stopping
    // any clips.
    debugState.musicPaused = std::fabs(Time::timeScale()) < 0.001f;
    if (paused == debugState.musicPaused) return;
    debugState.musicPaused = paused;
    if (paused) {
        StopAllClipsForContext(MusicContext::Game);
        Time::SetTimeScale(0.0f);
    } else {
        // The normal speed is the base pitch and not always 1, so the clock and the music keep the
        // same rate.
        Time::SetTimeScale(static_cast<float>(basePitch()));
        // The music resumes from the track time at which it was last started, which need not be
        // where it was paused.
        RestartGameMusic(Values(MusicContext::Game).startedPlayingFromTrackTime, true, false);
    }
}

void Track::HideCountdownsAndExplainers() {
    for (const auto* object : {&countdownAnimation, &explainBonusSectionAnimation, &enteringCheckpoint1Animation,
                               &enteringCheckpoint2Animation, &explainContinueHPRevivalAnimation})
        SetActiveIfNeeded(*object, false);
}

} // namespace vurn
