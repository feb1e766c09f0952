// The conductor's frame. The steps run in a fixed order; later ones read what
// earlier ones wrote this frame, the audio track time above all.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <limits>

#include "chart/PlayableTrackData.h"
#include "chart/SplineTractDataHelper.h"
#include "core/math/MathUtils.h"
#include "core/threading/ProfilerBlock.h"
#include "core/time/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "core/debug/DebugOptions.h"
#include "framework/game/SoundEffectAssets.h"
#include "framework/states/PlayableTrackSeams.h"
#include "play/GameplayVariables.h"
#include "play/ITrackEditor.h"
#include "play/ITrackGameplay.h"
#include "play/ITrackItemSelect.h"
#include "input/InputMapping.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "play/ITrackParticles.h"
#include "play/ITrackRenderer.h"
#include "play/ITrackWorld.h"
#include "play/TrackShared.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn {

namespace {

// Runs the play's frame: Update settles one audio track time, gives it to the play states, then
// places, judges and completes the play by it, and LateUpdate hands the renderer one camera render
// per player. The steps talk through members, mainly currentAudioTrackTime and each play state's
// thisFrame flags. Those flags are wiped early in Update, then computer play, demonstrations and
// shield invincibility add to them, so such a step must sit between the wipe and JudgePlayStates.
// The gameplay, renderer and editor layers may be absent, and the steps that use their pointers
// test for that.
float LatencySetting() {
    const PlayerSettingsData* settings = PlayerSettingsData::Instance();
    return settings ? settings->AudioLatencyFloat() : 0.0f;
}

} // namespace

// Compares and remembers in one go. A change is reported once, and the same values asked again
// give false, so the caller has to act on a true answer at once.
bool Track::TrackChangeIndex::NeedsUpdate(std::int32_t instanceId, std::int32_t cache, bool preview,
                                          SplineTrackData* spline) {
    if (instanceId == trackInstanceId && cache == cacheIndex && preview == isPreview && spline == splineData)
        return false;
    trackInstanceId = instanceId;
    cacheIndex = cache;
    isPreview = preview;
    splineData = spline;
    return true;
}

void Track::Update() {
    ITrackGameplay* gameplay = Gameplay();
    // These flags keep the state the frame began with. After a pause in step 7 playing is still
    // true further down, which is why JudgePlayStates looks at the time scale for itself.
    const bool playing = IsInGameState(TrackGameState::PlayingTrack);
    const bool paused = IsInGameState(TrackGameState::PausedTrack) || IsInGameState(TrackGameState::UnpausingTrack);
    const bool editing = IsInGameState(TrackGameState::EditingTrack);
    const bool worldMenu = IsInGameState(TrackGameState::WorldMenu);
    const bool editMode = IsInEditMode();
    // The analytics front counts the seconds of play.
    if (playing)
        if (ITrackAnalytics* analytics = engine::ProcessInstance<ITrackAnalytics>::Get()) analytics->PlayingFrame();

    // 1. Input set-up; the override holds for the whole frame.
    InputMapping::SetActionSet(playing ? InputMapping::ActionSets::Gameplay : InputMapping::ActionSets::Menu);
    UpdateCursorState();
    // Negative means no override, while 0 is a real one (the start of the track), hence the >= 0
    // tests. The copy keeps later steps on one value even if a restart during the frame changes
    // the member.
    const double override = restartTrackContinueTimeOverride;
    UpdateTrackPreviewMusicPlayback();

    // 2. Per-frame flags.
    for (const auto& playState : playStates) {
        // The old flags must be copied before the wipe, and alwaysPassNotes set after it, or the
        // wipe would lose them.
        playState->prevFrame = playState->thisFrame;
        playState->thisFrame = {};
        playState->madeErrorOnNotes.clear();
        playState->thisFrame.alwaysPassNotes = override >= 0 || editMode;
        playState->notePeicesAlpha = 1.0f;
    }

    // 3. (The on-screen input debugger and the debug panel's hook come with the debug tools.)

    // 4. Audio.
    UpdateDSP(false);
    UpdateGameplayMusicPlayback();
    UpdatePreviewMusicPlayback();

    // 5. A tweak-settings play loops without end.
    if (PlayState* first = FirstPlayState(); first && first->IsTweakSettings() &&
                                             GetCurrentTrackTime(LatencySetting(), MusicContext::Game) >=
                                                 ChosenTrackGameplayEndTime()) {
        ClearPlayStates();
        RestartGameMusic(0, true, true);
    }

    // 6. Particle caches, and buffers that follow a rebuilt chart.
    trackshared::Layer<ITrackParticles>().UpdateLoadedParticleCaches();
    EnsureStateBuffersAreSizedCorrectly();

    // 7. Commands and computer play.
    UpdateCommandsAndComputerPlay(gameplay, playing, paused, worldMenu);
    UpdateTrackEditor(editMode);

    // 8. The results music.
    UpdateCompletedMusicPlayback();

    // 9. Trails are cleared for a while after a play starts and while editing.
    if (PlayState* first = FirstPlayState(); first && editing)
        first->clearTrailsUntilUnscaledTime = Time::unscaledTime() + 1.0f;

    // 10. A tutorial demonstration plays itself.
    tutorialTitleKey.clear();
    if ((playing || IsInGameState(TrackGameState::CalibrateCompleted)) && IsDemonstratingTutorial()) {
        PlayState* first = FirstPlayState();
        if (Wheel* wheel = first->wheel.Get(); wheel && gameplay) gameplay->MakeCpuControlledThisFrame(*wheel);
        first->thisFrame.alwaysPassNotes = true;
    }

    // 11. The audio track time.
    const float t = ChooseAudioTrackTime(override);

    // 12. Each player follows the time.
    UpdatePlayStatesForTime(t);
    // A failed play's time runs on behind the continue menu and the results; its health stays as it failed.
    if (IsInGameState(TrackGameState::Failed) || IsInGameState(TrackGameState::ContinueMenu))
        for (const auto& playState : playStates) playState->HoldHealth();

    // 13-14. The editor's views; track-dependent data follows a changed chart.
    UpdateTrackEditorRendering();
    UpdateTrackRendering();

    // 16. The tutorial title of a tutorial section.
    UpdateTutorialTitle(t);

    // 17. Notes fade in after the editor cleared them.
    FadeInNotePieces();

    // 18. Wheels.
    if (gameplay) {
        auto block = ProfilerBlock::Start("Wheel_UpdateWheel");
        for (const auto& playState : playStates)
            if (Wheel* wheel = playState->wheel.Get()) gameplay->UpdateWheel(*wheel, *this, *playState);
    }
    if (PlayState* first = FirstPlayState(); first && first->modifiers)
        first->hasCreatedNoteTransformsForTrackCacheIndex = -1;

    // 19. The item select menu's camera step, which the camera then follows fully.
    engine::Transform* itemSelectCamera = engine::ProcessInstance<ITrackItemSelect>::GetOrBase().UpdateCameraTransform();

    // 20-22. Placement along the track path, the camera and what shows.
    PlaceAlongTrackPath();
    // The override is set before the camera update, so the camera follows it in the same frame.
    // The results amount it reads was written by UpdateResultsCamera at the end of the frame
    // before, so that turn shows one frame later.
    ApplyCameraOverride(itemSelectCamera);
    trackshared::Layer<ITrackWorld>().UpdateCameraTransform();
    // The container's object directly: a handle made of it each frame costs a reference count.
    if (engine::Transform* container = wheelContainer.Get()) SetActiveIfNeeded(container->gameObject(), !worldMenu);

    // 23. Judging.
    if (playing) JudgePlayStates(override);

    // 24. The ending sound.
    UpdateEndingSound(t);

    // 25. Note visuals, once per frame per player.
    if (ITrackRenderer* renderer = engine::ProcessInstance<ITrackRenderer>::Get())
        for (const auto& playState : playStates) renderer->UpdateVisualsIfNeeded(*playState);

    // 27. Completion.
    TestForCompletion(t);

    // 28. Note sounds.
    UpdateNoteSounds();

    // 29, 30, 32, 33 (track-aligned decorations and texts, dust) come with the world.

    // 31. Tutorial objects; the last active one titles the screen.
    UpdateTutorialObjects();

    // 34. The camera turns to the results.
    UpdateResultsCamera();

    // 35. Stopped feedback objects go back to their pools.
    if (ITrackRenderer* renderer = engine::ProcessInstance<ITrackRenderer>::Get()) {
        auto block = ProfilerBlock::Start("Track_FindUnusedTimingFeedback");
        renderer->FindUnusedTimingFeedback();
    }

    // 36. The background follows the play.
    ITrackWorld& world = trackshared::Layer<ITrackWorld>();
    if (world.BackgroundManagerExists()) world.UpdateBackgroundChunks(PlayHandle.get(), FirstPlayState());
}

void Track::UpdateCommandsAndComputerPlay(ITrackGameplay* gameplay, bool playing, bool paused, bool worldMenu) {
    if (!worldMenu && (playing || paused)) {
        using C = InputMapping::VurnCommands;
        // One key press does one thing: playing was read at the start of the frame, so the press
        // that pauses cannot reach the resume branch as well. Exit pauses a play but does not
        // resume it.
        if (playing) {
            if (InputMapping::GetKeyDown(C::Pause) || InputMapping::GetKeyDown(C::Cancel) ||
                InputMapping::GetKeyDown(C::Exit))
                PauseGame();
        } else if (InputMapping::GetKeyDown(C::Pause) || InputMapping::GetKeyDown(C::Cancel)) {
            UnPauseGame(false);
        }
    }
    UpdateAttractMode();
    if (PlayState* first = FirstPlayState(); first && gameplay) {
        const PreviewState preview = first->previewState();
        if (Wheel* wheel = first->wheel.Get();
            wheel && (preview == PreviewState::Preview || preview == PreviewState::Accessibility))
            gameplay->MakeCpuControlledThisFrame(*wheel);
    }
    // Has to come last: attract mode and the preview test above may just have given a wheel to the
    // computer, and such a wheel must not miss notes this frame.
    if (gameplay)
        for (const auto& playState : playStates)
            if (Wheel* wheel = playState->wheel.Get(); wheel && gameplay->IsCpuControlled(*wheel))
                playState->thisFrame.alwaysPassNotes = true;
}

void Track::UpdateTrackEditor(bool editMode) {
    // Counts down ahead of the editor test, so it also runs out in a normal play; the max keeps it
    // from going below 0.
    if (debugState.invincibilityTimeLeft > 0.0f)
        debugState.invincibilityTimeLeft = std::max(0.0f, debugState.invincibilityTimeLeft - Time::deltaTime());
    ITrackEditor* editor = engine::ProcessInstance<ITrackEditor>::Get();
    const PlayState* first = FirstPlayState();
    if (!editor || !editMode || !first || !first->trackData()) return;
    {
        auto block = ProfilerBlock::Start("Track_UpdateEditor");
        editor->UpdateEditor();
    }
    // An edit may have changed the note count.
    EnsureStateBuffersAreSizedCorrectly();
}

void Track::UpdateTrackEditorRendering() {
    ITrackEditor* editor = engine::ProcessInstance<ITrackEditor>::Get();
    const PlayState* first = FirstPlayState();
    if (!editor || !first || !first->trackData()) return;
    auto block = ProfilerBlock::Start("Track_UpdateEditorRendering");
    editor->UpdateRendering();
}

void Track::UpdateTutorialTitle(float t) {
    // Starts from 0 each frame, so a title vanishes as soon as no section asks for it.
    // UpdateTutorialObjects runs later in the frame and may replace both the key and the amount.
    tutorialTitleAmount = 0.0f;
    if (const PlayableTrackData* chart = FirstChart()) {
        const int index = chart->GetTrackDataSectionIndexForTime(t);
        const auto& sections = chart->TrackDataSections();
        if (index >= 0 && index < static_cast<int>(sections.size())) {
            const PlayableTrackDataSection& section = sections[static_cast<std::size_t>(index)];
            const TrackData* authored = section.trackData.Get();
            if (section.trackType == TrackType::Tutorial && authored && authored->tutorialTitleTranslation.HasText()) {
                tutorialTitleKey = authored->tutorialTitleTranslation.key;
                // Fades in and out inside the section, leaving half a second free at each end. For
                // a section from 20 to 30 it rises over 20.5 to 20.75 and falls over 29.25 to
                // 29.5.
                tutorialTitleAmount =
                    MathUtils::LinearMap(t, section.startTime + 0.5f, section.startTime + 0.75f, 0.0f, 1.0f) *
                    MathUtils::LinearMap(t, section.endTime - 0.5f, section.endTime - 0.75f, 0.0f, 1.0f);
            }
        }
    }
}

void Track::FadeInNotePieces() {
    const float renderingTime = currentRenderingTrackTime();
    for (const auto& playState : playStates) {
        // Zero or less means no fade. With 12, the alpha is 0 at time 12, 0.5 at 12.25 and 1 again
        // at 12.5. This counts on Update having put the alpha back to 1 this frame; otherwise the
        // factors would pile up.
        const float from = playState->fadeInNotePeicesFromTime;
        if (from > 0.0f)
            playState->notePeicesAlpha = MathUtils::Lerp(playState->notePeicesAlpha, 0.0f,
                                                         MathUtils::LinearMap(renderingTime, from + 0.5f, from, 0.0f, 1.0f));
    }
}

void Track::UpdateTutorialObjects() {
    PlayState* first = FirstPlayState();
    const PlayableTrackData* chart = first ? first->trackData() : nullptr;
    if (!chart) return;
    static const TrackData::TutorailObject kNone;
    const auto& objects = chart->TutorialObjects();
    const float t = currentAudioTrackTime;
    for (std::size_t i = 0; i < first->tutorialObjects.size(); ++i) {
        // States and chart objects are matched by index. A state beyond the end of the chart's
        // list gets a default object, so nothing is read out of range.
        const TrackData::TutorailObject& object = i < objects.size() ? objects[i] : kNone;
        if (!UpdateTutorialObjectState(*first, object, first->tutorialObjects[i])) continue;
        // Overwrites the section title that UpdateTutorialTitle set earlier in the frame, and an
        // earlier active object's title as well.
        tutorialTitleKey = object.tutorialTranslation.key;
        tutorialTitleAmount = MathUtils::LinearMap(t, object.startTime, object.startTime + 0.3f, 0.0f, 1.0f) *
                              MathUtils::LinearMap(t, object.endTime, object.endTime - 0.3f, 0.0f, 1.0f);
    }
}

void Track::LateUpdate() {
    UpdateUI();
    const PlayState* first = FirstPlayState();
    const PlayableTrackData* chart = first ? first->trackData() : nullptr;
    ITrackRenderer* renderer = engine::ProcessInstance<ITrackRenderer>::Get();
    // The UI above is updated in any case; only the renders are dropped in the world menu or
    // without a chart or renderer.
    if (IsInGameState(TrackGameState::WorldMenu) || !chart || !renderer) return;
    for (std::size_t i = 0; i < playStates.size(); ++i) {
        ITrackRenderer::RenderSetup setup;
        setup.playerIndex = static_cast<int>(i);
        setup.currentTime = currentRenderingTrackTime();
        setup.worldLayer = playStates[i]->particleLayer();
        setup.forceDraw = IsInGameState(TrackGameState::LevelComplete);
        setup.playState = playStates[i].get();
        // All players are drawn with the first player's chart; only the play state, index and
        // layer differ between their set-ups.
        setup.trackData = chart;
        renderer->AddCameraRender(setup);
    }
}

float Track::ChooseAudioTrackTime(double override) {
    // A reference to the member, so each branch below moves the shared time directly. The order of
    // the branches is their priority: an override beats a failed play, which beats a rewind, and
    // the music clock is used when nothing else applies.
    float& t = currentAudioTrackTime;
    PlayState* first = FirstPlayState();
    const float dt = Time::deltaTime();
    if (override >= 0) {
        previousAudioTrackTime = t;
        t = static_cast<float>(override);
    } else if (IsInGameState(TrackGameState::Failed) || IsInGameState(TrackGameState::ContinueMenu)) {
        // Time moves only with the game or revival music still playing, at its pitch.
        previousAudioTrackTime = t;
        // Stays 0 when no game or revival music is in use, and time then stands still. Otherwise
        // the fastest one counts: at pitch 0.5 a frame of 0.016 seconds moves the time by 0.008.
        float pitch = 0.0f;
        for (const auto& container : m_music.InUseMusicContainers()) {
            const bool game = container->musicContext == MusicContext::Game ||
                              container->musicContext == MusicContext::GameRewind;
            if (!game) continue;
            const engine::AudioSource* source = container->source.Get();
            pitch = std::max(pitch, source ? source->pitch()
                                           : static_cast<float>(container->pitchMultiplier * basePitch()));
        }
        t += dt * pitch;
    } else if (first && first->isDoingRewind) {
        RewindSection& rewind = first->rewindSection;
        rewind.rewindTimer += dt;
        // Until the timer passes zero the time only coasts, in the else branch, and its speed
        // loses 5 percent a frame: 1, 0.95, 0.9025. After that it is pulled towards the start
        // time.
        if (rewind.rewindTimer > 0.0f) {
            engine::Vector3 velocity(rewind.rewindVelocity, 0, 0);
            // The smoothing time is what is left of the rewind, so the pull tightens towards the
            // end: with a duration of 1 and the timer at 0.75 it is 0.25. The vectors only carry
            // the time in x.
            t = engine::Vector3::SmoothDamp(engine::Vector3(t, 0, 0), engine::Vector3(rewind.startTime, 0, 0), velocity,
                                            std::max(0.0f, rewind.rewindDuration - rewind.rewindTimer),
                                            std::numeric_limits<float>::infinity(), Time::unscaledDeltaTime())
                    .x;
            // Kept for the next frame; without it the smoothing would start from a stale speed
            // each time.
            rewind.rewindVelocity = velocity.x;
        } else {
            t += dt * rewind.rewindVelocity;
            rewind.rewindVelocity *= 0.95f;
        }
        // Both must hold: the time has come back to the start and the full duration has passed.
        // Only then does the music restart there and take over the clock from the next frame on.
        if (t <= rewind.startTime && rewind.rewindTimer >= rewind.rewindDuration) {
            first->isDoingRewind = false;
            first->SetGameplayTime(rewind.startTime);
            first->dontDrawNotesBeforeTime = rewind.startTime;
            first->dontDrawNotesBeforeIndex = 0;
            RestartGameMusic(rewind.startTime, true, false);
            t = currentAudioTrackTime;
        }
    } else if (IsInGameState(TrackGameState::SongCompleted)) {
        t = static_cast<float>(GetCurrentTrackTime(LatencySetting(), MusicContext::Complete));
    } else if (IsInGameState(TrackGameState::WorldMenu)) {
        const PlayableTrackData* chart = FirstChart();
        // Both times are set alike, so leaving the menu does not show a jump from an old play's
        // time.
        t = previousAudioTrackTime = chart ? chart->GetTimeForBeat(0) : 0.0f;
    } else {
        previousAudioTrackTime = t;
        t = static_cast<float>(GetCurrentTrackTime(LatencySetting(), MusicContext::Game));
        const bool editing = IsInGameState(TrackGameState::EditingTrack);
        const bool gameMusic = IsPlayingMusicForContext(MusicContext::Game);
        // If the clock steps back, the previous time follows it, so the span between the two does
        // not run backwards: 5.0 then 4.9 gives 4.9 for both. The stopped editor is kept out
        // because it blends with the old time: from 8 towards 10 it gets 8.6.
        if (!editing || gameMusic) {
            previousAudioTrackTime = std::min(previousAudioTrackTime, t);
        } else {
            // The editor's time settles smoothly while its music is stopped.
            t = MathUtils::Lerp(t, previousAudioTrackTime, 0.7f);
        }
    }
    return t;
}

void Track::UpdatePlayStatesForTime(float t) {
    // Without tuning values the duration is 0, which ends the invincibility at the next check.
    const float invincible = GameplayVariables::Instance() ? GameplayVariables::Instance()->shieldInvincibleDuration : 0;
    for (const auto& playState : playStates) {
        playState->currentTrackTime = t;
        if (playState->isInvincibleFromShieldLoss) {
            // Measured in track time: a shield lost at 30 with a duration of 2 lets notes pass
            // until just before 32. The flag is cleared in the else branch, so the end sound plays
            // once.
            if (playState->lostShieldAtTime > 0.0f && t < playState->lostShieldAtTime + invincible) {
                playState->thisFrame.alwaysPassNotes = true;
            } else {
                playState->isInvincibleFromShieldLoss = false;
                if (SoundEffectAssets* assets = SoundEffectAssets::Instance())
                    assets->shieldInvincibilityEndSound.Play(1.0f);
            }
        }
        const PlayableTrackData* chart = playState->trackData();
        // The time and the shield are already handled above; without a chart only the section
        // change and the modifiers are skipped.
        if (!chart) continue;
        const int index = chart->GetTrackDataSectionIndexForTime(t);
        if (index != playState->currentTrackDataSection) {
            const int old = playState->currentTrackDataSection;
            // Stored ahead of the call, so code reached from TrackDataSectionChanged already finds
            // the new index in the play state; the old one is passed along.
            playState->currentTrackDataSection = index;
            TrackDataSectionChanged(*playState, old, index);
            const auto& sections = chart->TrackDataSections();
            if (index >= 0 && index < static_cast<int>(sections.size())) {
                const PlayableTrackDataSection& section = sections[static_cast<std::size_t>(index)];
                if (section.trackType != TrackType::Tutorial && section.difficulty != TrackData::DifficultyType::Easy &&
                    !IsInGameState(TrackGameState::LevelComplete))
                    trackshared::Layer<ITrackRenderer>().ChangeTrackSideColor(*playState);
            }
        }
        if (playState->modifiers) playState->modifiers->Update(*playState);
    }
}

void Track::UpdateAttractMode() {
    // Neither debug option on: nothing below changes anything (the idle time is only read).
    if (attractMode == AttractMode::NotInAttractMode && !DebugOptions::AllowAttractMode &&
        !DebugOptions::AllowCPUToTakeOver)
        return;
    ITrackGameplay* gameplay = Gameplay();
    const bool playing = IsInGameState(TrackGameState::PlayingTrack);
    const bool editing = IsInGameState(TrackGameState::EditingTrack);
    const bool allowed = (DebugOptions::AllowCPUToTakeOver && playing) || DebugOptions::AllowAttractMode;
    // The shortest idle time counts, so input on one wheel is enough to show that somebody is
    // there.
    float idle = InputMapping::UnscaledTimeSinceLastMadeInput();
    if (gameplay)
        for (const auto& wheel : wheels)
            if (const Wheel* found = wheel.Get()) idle = std::min(idle, gameplay->UnscaledTimeSinceInput(*found));
    auto setCpu = [&](bool on) {
        if (gameplay)
            for (const auto& wheel : wheels)
                if (Wheel* found = wheel.Get()) gameplay->SetCpuControlled(*found, on);
    };
    if (attractMode != AttractMode::NotInAttractMode) {
        // Input within the last second ends the mode and gives the wheels back, except in
        // ArcadeAttract, which input does not end. With only AllowCPUToTakeOver on, leaving the
        // playing state ends it as well, since allowed is then false.
        const bool stays = allowed && !editing && (idle >= 1.0f || attractMode == AttractMode::ArcadeAttract);
        if (stays) {
            if (DebugOptions::AllowAttractMode) {
                if (IsInGameState(TrackGameState::PausedTrack) || IsInGameState(TrackGameState::UnpausingTrack))
                    UnPauseGame(false);
                else if (!playing)
                    RestartTrack();
            }
        } else {
            attractMode = AttractMode::NotInAttractMode;
            setCpu(false);
        }
    } else if (!editing && allowed && idle > DebugOptions::TimeUntilCPUTakesOver) {
        setCpu(true);
        attractMode = AttractMode::ExhibitionAttract;
    }
}

void Track::UpdateTrackRendering() {
    auto block = ProfilerBlock::Start("Track_UpdateTrackRendering");
    const PlayState* first = FirstPlayState();
    const PlayableTrackData* chart = first ? first->trackData() : nullptr;
    const int worldMenu = IsInGameState(TrackGameState::WorldMenu) ? 1 : 0;
    // The added 1 makes entering or leaving the world menu look like a changed chart, so the play
    // state data is refreshed then too.
    const int instanceId = (chart ? chart->NameHash() : 0) + worldMenu;
    const int cache = chart ? chart->cacheIndex() : 0;
    const bool preview = first && first->previewState() != PreviewState::NotPreview;
    if (meshesChangeChecker.NeedsUpdate(instanceId, cache, preview, chart ? chart->Spline() : nullptr))
        UpdatePlayStateForTrackData();
}

void Track::PlaceAlongTrackPath() {
    ITrackGameplay* gameplay = Gameplay();
    const PlayState* first = FirstPlayState();
    const PlayableTrackData* chart = first ? first->trackData() : nullptr;
    SplineTrackData* path = chart ? chart->Spline() : nullptr;
    const float m = currentRenderingTrackTime() + splineCurrentOffset;
    const float cameraOffset = trackshared::Layer<ITrackWorld>().CameraSplineOffset();
    const OrientedPoint wheelPoint = SplineTractDataHelper::GetOriginalPoint(path, m);
    // The camera's point lies earlier on the path by the offset: at 50 with an offset of 0.5 it is
    // taken at 49.5. With no offset the wheel's point is used again, which saves a second lookup.
    const OrientedPoint cameraPoint =
        cameraOffset == 0.0f ? wheelPoint : SplineTractDataHelper::GetOriginalPoint(path, m - cameraOffset);
    if (engine::Transform* container = wheelContainer.Get()) {
        container->SetPosition(wheelPoint.position);
        container->SetRotation(wheelPoint.rotation);
    }
    if (engine::Transform* camera = cameraContainerTransform.Get()) {
        camera->SetPosition(cameraPoint.position);
        camera->SetRotation(cameraPoint.rotation);
    }
    if (!gameplay) return;
    // The tilted frame is made again only when the tilt's bits change (so -0 is not taken for 0).
    if (!m_wheelTilt.made || std::bit_cast<std::uint32_t>(splineTilt) != m_wheelTilt.degreesBits) {
        m_wheelTilt.made = true;
        m_wheelTilt.degreesBits = std::bit_cast<std::uint32_t>(splineTilt);
        m_wheelTilt.rotation = engine::Quaternion::AngleAxis(splineTilt, engine::Vector3::right);
        // One unit below the container in the tilted frame.
        m_wheelTilt.position = m_wheelTilt.rotation * engine::Vector3::down;
    }
    for (const auto& handle : wheels) {
        Wheel* wheel = handle.Get();
        if (!wheel) continue;
        gameplay->SetTilt(*wheel, splineTilt);
        if (engine::Transform* transform = gameplay->WheelTransform(*wheel))
            transform->SetLocalPositionAndRotation(m_wheelTilt.position, m_wheelTilt.rotation);
    }
}

void Track::JudgePlayStates(double override) {
    ITrackGameplay* gameplay = Gameplay();
    // The time scale is tested for each player, so if it drops to 0 while one is being judged, the
    // players after that one are left alone.
    for (const auto& owned : playStates) {
        // A paused or debug-paused play is not judged.
        if (Time::timeScale() <= 0.0f) break;
        PlayState& playState = *owned;
        if (override >= 0) playState.thisFrame.alwaysPassNotes = true;
        const PlayableTrackData* chart = playState.trackData();
        // The chart (and so its setup) stays the one read here for the whole step.
        const PreviewState preview = chart ? chart->Setup().setupParameters.previewState : PreviewState::NotPreview;
        if (Wheel* wheel = playState.wheel.Get(); wheel && gameplay) {
            // Stays false without a chart, in an input test or when the checkpoint index is out of
            // range. The wheel is told every time, so beats left on by an earlier checkpoint are
            // switched off.
            bool beats = false;
            if (chart && preview != PreviewState::InputTest) {
                const auto& checkpoints = chart->CheckpointSections();
                const int c = playState.currentCheckpoint;
                beats = c >= 0 && c < static_cast<int>(checkpoints.size()) &&
                        (checkpoints[static_cast<std::size_t>(c)].tutorialMechanics & TutorialMechanic::Beats) !=
                            TutorialMechanic::None;
            }
            gameplay->SetBeatsActive(*wheel, beats);
        }
        if (!chart) continue;

        // Asked once, before the notes are judged, so error handling and the fail decision below
        // go by the same answer.
        const bool allowFailure = GetAllowFailureForPlayState(playState);
        // Must be read before UpdateGameplay, or the comparison at the end would find no rise or
        // fall.
        int multiplierWas = playState.multiplier();
        if (gameplay) gameplay->UpdateGameplay(playState);
        trackshared::Layer<ITrackRenderer>().UpdateVisualsIfNeeded(playState);
        if (playState.thisFrame.madeError) HandleError(playState, allowFailure);

        if (chart->TrackType() == TrackType::Song) {
            UpdateCheckpointProgress(playState, multiplierWas);
        } else {
            for (const auto& tunnel : bonusTunnelObjects) SetActiveIfNeeded(tunnel, false);
        }

        // The fail decision.
        if (allowFailure && preview == PreviewState::NotPreview && playState.health() <= 0) {
            // A large loss can leave the health below zero; -15 becomes 0 before the fail or the
            // continue menu follows.
            playState.health(0);
            const PlayState* first = FirstPlayState();
            const PlayableTrackData* firstChart = first ? first->trackData() : nullptr;
            const auto& sections = firstChart ? firstChart->TrackDataSections() : std::vector<PlayableTrackDataSection>{};
            const bool calibration = !sections.empty() && sections.front().trackType == TrackType::Calibration;
            if (SoundEffectAssets* assets = SoundEffectAssets::Instance()) assets->trackFailedSound.Play(1.0f);
            if (ShouldFailAtOnce(playState, calibration)) {
                FailSong();
            } else {
                ShowContinueMenu();
                trackshared::Analytics("gameEnd", &playState, "failed", "revival");
            }
        }

        // Multiplier feedback: one sound for the new multiplier, however many steps it rose.
        const int multiplier = playState.multiplier();
        if (multiplier > multiplierWas) {
            SoundEffectAssets* assets = SoundEffectAssets::Instance();
            if (DebugOptions::AllowMultiplierSounds && assets && !assets->multiplierIncreaseSounds.empty()) {
                // The multiplier itself is the index, held to the last sound: with 3 sounds a
                // multiplier of 4 plays number 2, counted from 0.
                const int last = static_cast<int>(assets->multiplierIncreaseSounds.size()) - 1;
                assets->multiplierIncreaseSounds[static_cast<std::size_t>(std::clamp(multiplier, 0, last))].Play(1.0f);
            }
            trackshared::Layer<ITrackRenderer>().MultiplierFeedback(playState, multiplier, true);
        } else if (multiplier < multiplierWas) {
            trackshared::Layer<ITrackRenderer>().MultiplierFeedback(playState, multiplier, false);
        }
    }
}

void Track::UpdateEndingSound(float t) {
    const PlayState* first = FirstPlayState();
    const PlayableTrackData* chart = first ? first->trackData() : nullptr;
    if (!IsInGameState(TrackGameState::PlayingTrack) || !chart || chart->TrackType() == TrackType::Calibration) return;
    // The chosen track's times, of the chart already in hand.
    const float soundEnd = TrackDataSoundEndTime(chart);
    // Two seconds before the sound ends, or later if the last note needs it, but not past the end.
    // With an end at 120 and an offset of 0.5, a last note at 117 gives 118 and one at 119.8 gives
    // 120.
    const float endingTime =
        std::min(std::max(soundEnd - 2.0f, TrackDataLastNoteTime(chart) + songEndSoundOffset), soundEnd);
    if (!IsInEditMode() && !hasPlayedEndingSound && t >= endingTime) {
        // Set for songs as well, though only a tutorial has a sound here, so this block is entered
        // once until the flag is cleared.
        hasPlayedEndingSound = true;
        if (chart->TrackType() == TrackType::Tutorial)
            if (SoundEffectAssets* assets = SoundEffectAssets::Instance()) assets->tutorialTrackEndingSound.Play(1.0f);
    }
    UpdateHudMedals();
}

void Track::TestForCompletion(float t) {
    // A paused play counts as running, so one that has reached its end can complete during a
    // pause.
    const bool running = IsInGameState(TrackGameState::PlayingTrack) || IsInGameState(TrackGameState::PausedTrack) ||
                         IsInGameState(TrackGameState::UnpausingTrack);
    PlayState* first = FirstPlayState();
    if (!running || IsInEditMode() || !first || !first->CanBeCompleted()) return;
    // The health test keeps a play that has run out of health from counting as completed, and the
    // completed flag keeps a finished one from completing again while the time stays past the end.
    if (t >= ChosenTrackGameplayEndTime() && first->health() >= 1 && !first->completed) CompleteSong();
}

} // namespace vurn
