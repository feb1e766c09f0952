// PlaySession: starting the engine headless, loading the chart, stepping frames, reading the result.
#include "app/PlaySession.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/ChartFile.h"
#include "app/GameSceneConductor.h"
#include "app/GameBoot.h"
#include "app/PlayWindow.h"
#include "app/TemporaryDataFolder.h"
#include "chart/PlayableNoteData.h"
#include "chart/PlayableTrackData.h"
#include "chart/PlayableTrackDataHandle.h"
#include "chart/PlayableTrackDataSetup.h"
#include "chart/TrackData.h"
#include "chart/TrackDataAssetReference.h"
#include "chart/TrackInfo.h"
#include "chart/TrackInfoAssetReference.h"
#include "chart/custom/CustomTrackBundleSaveFile.h"
#include "chart/metadata/MetadataHandle.h"
#include "engine/Log.h"
#include "engine/SeamRegistry.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/Json.h"
#include "engine/input/Input.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "framework/assets/AssetLoadingSystem.h"
#include "core/debug/DebugOptions.h"
#include "framework/custom/CustomContentFolder.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/StartupScene.h"
#include "framework/states/GameStateManager.h"
#include "framework/states/GameStates.h"
#include "framework/states/ITrack.h"
#include "framework/states/LoadIntoPlayingGameState.h"
#include "framework/states/LoadTrackRequest.h"
#include "input/InputMapping.h"
#include "judging/Wheel.h"
#include "judging/WheelInputFrameState.h"
#include "play/AudioClipAssetReferenceLoad.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "progression/revival/ContinueMenuInfo.h"
#include "render/hud/HudGameStart.h"
#include "render/hud/PauseMenuInfo.h"
#include "tour/results/TourResultsServices.h"

namespace vurn {

namespace {

// The built-in track: its metadata and its charts by difficulty.
constexpr const char* kBuiltInBundle = "common/tracks_b";
constexpr const char* kBuiltInTrackInfo = "Built In Song Track Info";
// The difficulty's name is appended as given, so the option's text must match the ending of the
// chart's asset name.
constexpr const char* kBuiltInChartPrefix = "Built In Song ";

// Virtual seconds the start-up and the load may take before the play is given up.
constexpr int kStartupFrames = 120 * PlaySession::FramesPerSecond;
// A limit for each wait by itself, not for the whole start: the metadata, the conductor and the
// track request each get the full count of frames.
constexpr int kLoadFrames = 120 * PlaySession::FramesPerSecond;
// Virtual seconds a play may run past the end of its chart.
constexpr double kPlayMarginSeconds = 120.0;
constexpr double kPlayLimitWithoutChart = 3600.0;
// Real time left to worker threads (file reads, decodes) in each frame before
// the play runs, so waits measured in virtual time do not outrun them.
constexpr auto kLoadingFramePause = std::chrono::microseconds(200);

// Looked up anew at each use instead of being kept, because the track belongs to the game scene
// and can be null while no scene has one.
Track* CurrentTrack() { return Track::Instance(); }

// The reason code, and what the request's chart handle found wrong.
std::string FailureText(const LoadTrackRequest& request) {
    std::string text = std::string(engine::EnumToName(request.failureReason()));
    // The cast gives null for a missing handle or one of another type; then the reason code stands
    // alone.
    const auto* handle = dynamic_cast<const PlayableTrackDataHandle*>(request.handle().get());
    if (!handle) return text;
    const HandleIssue issues = handle->Issues();
    std::string found;
    // The issues are bit flags, so several can hold at once. Each is tested by its own mask, and
    // those found are joined with commas: two set flags give "reason (the chart's handle has:
    // first, second)".
    for (const HandleIssue issue : {HandleIssue::TrackInfoError, HandleIssue::TrackDataError,
                                    HandleIssue::BackgroundError, HandleIssue::ClipInfoError, HandleIssue::ClipError})
        if ((issues & issue) == issue) found += (found.empty() ? "" : ", ") + std::string(engine::EnumToName(issue));
    return found.empty() ? text : text + " (the chart's handle has: " + found + ")";
}


} // namespace

// Nothing is started here. The engine, the audio device and the temporary folder come with Boot,
// so a session that is never started has no engine to shut down.
PlaySession::PlaySession(Options options)
    : m_options(std::move(options)), m_conductor(std::make_unique<GameSceneConductor>()) {}

// Takes things down in reverse dependency: the conductor and the borrowed metadata go while the
// engine still runs, then the engine, then the window and the audio device it was using.
PlaySession::~PlaySession() {
    m_conductor.reset();
    // The loading system is looked up only when a handle was borrowed. If the system is already
    // gone, the handle is simply dropped.
    if (AssetLoadingSystem* system = m_tourTrack ? AssetLoadingSystem::Instance() : nullptr) system->ReturnHandle(m_tourTrack.get());
    m_tourTrack.reset();
    // False when Boot failed before the engine ran; Boot has closed the audio device itself in
    // that case.
    if (m_booted) {
        engine::Engine::Shutdown();
        m_window.reset();
        engine::AudioSettings::Close();
    }
    // These settings belong to the process, not to the session, so they are put back even after a
    // failed boot. Otherwise the next session in the same process would start with this one's
    // recording switch, drawing mode and data paths.
    DebugOptions::RecordInput = false;
    engine::Graphics::SetDrawsNothing(false);
    TemporaryDataFolder::Remove();
    CustomContentFolder::ResetCustomDataPath();
    AudioClipAssetReferenceLoad::ResetRawFilePaths();
}

// Opens the bundle and looks for the chart of the wanted difficulty, leaving its asset name in
// m_bundleChart for BeginRequest. When nothing matches, the failure lists the difficulties that
// could have been asked for.
engine::Status PlaySession::OpenTrackBundle() {
    // With an error code passed in, a path that cannot be made absolute is reported through it and
    // does not throw.
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(m_options.track, error);
    if (error || !engine::FileSystem::FileExists(path.string()))
        return engine::Status::Failure(engine::ErrorCode::NotFound, "no track bundle at " + m_options.track);
    try {
        // Opening reports a bad bundle by exception, which is turned into a Status here so that
        // Boot has a single way of failing.
        m_bundle = CustomTrackBundleSaveFile::Open(path.lexically_normal().string(), false);
    } catch (const std::exception& e) {
        return engine::Status::Failure(engine::ErrorCode::InvalidArgument,
                                       "the track bundle " + m_options.track + " cannot be read: " + e.what());
    }
    TrackInfo* info = m_bundle->TrackInfo();
    if (!info) return engine::Status::Failure(engine::ErrorCode::InvalidArgument, m_options.track + " has no track info");
    std::string charts;
    for (int i = 0; i < info->RawDifficultyCount(); ++i) {
        // The index runs over raw difficulty slots, and a slot may hold no reference.
        TrackDataAssetReference* reference = info->GetRawTrackDataForIndex(i);
        if (!reference) continue;
        // A chart of the bundle counts only while the editor has it switched on.
        if (!reference->IsCustomFile()) reference->SetCustomFile(m_bundle);
        const TrackData* chart = m_bundle->GetAsset<TrackData>(reference->AssetName());
        if (!chart || !reference->Active()) continue;
        // The difficulty is read from the chart itself, not from its slot index, and compared as
        // the enum's exact name, so the option is case-sensitive.
        const std::string difficulty(engine::EnumToName(chart->difficultyType));
        if (difficulty == m_options.difficulty) {
            m_bundleChart = reference->AssetName();
            return {};
        }
        // Reached only by charts that are switched on but of another difficulty, so the message
        // never offers one that would be refused.
        charts += (charts.empty() ? "" : ", ") + difficulty;
    }
    return engine::Status::Failure(engine::ErrorCode::NotFound, m_options.track + " has no " + m_options.difficulty +
                                                                    " chart (it has: " +
                                                                    (charts.empty() ? "none" : charts) + ")");
}

// Opens the chart first, then sets up the temporary folder, services, audio, engine and window in
// that order. A wrong path or difficulty therefore fails before any process-wide setting is
// touched.
engine::Status PlaySession::Boot() {
    // The kind of track is chosen by the file name's ending: the bundle extension opens a bundle,
    // another non-empty path a chart file, and an empty one means the built-in track. At most one
    // of m_bundle and m_chartFile is set, which BeginRequest relies on.
    const bool bundle = m_options.track.ends_with(CustomTrackBundleSaveFile::CUSTOM_TRACK_BUNDLE_EXTENSION);
    if (bundle) {
        if (engine::Status opened = OpenTrackBundle(); !opened) return opened;
        m_chartName = m_options.track;
    } else if (!m_options.track.empty()) {
        auto opened = ChartFile::Open(m_options.track);
        if (!opened) return opened.status;
        m_chartFile = std::move(opened.value);
        m_chartName = m_options.track;
    } else {
        m_chartName = std::string(kBuiltInChartPrefix) + m_options.difficulty;
    }
    auto folder = TemporaryDataFolder::Create();
    if (!folder) return folder.status;
    // The run's custom folder: the bundle's own, else the one in the temporary save.
    if (m_bundle) CustomContentFolder::SetCustomDataPath(std::filesystem::path(m_bundle->FilePath()).parent_path().string());
    else CustomContentFolder::ResetCustomDataPath();
    AudioClipAssetReferenceLoad::ResetRawFilePaths();
    engine::Log::Info("Vurn: playing " + m_chartName + " on a temporary save in " + folder.value);

    // Drawing is switched off only when there is no window, no HUD and no explicit wish to draw;
    // one of the three is enough to keep it on.
    engine::Graphics::SetDrawsNothing(!m_options.windowed && !m_options.hud && !m_options.drawn);
    // Before the boot, which logs the seams still empty.
    GameBoot::InstallServices();
    // A windowed play gets the HUD even when the option is off. PausePanel later finds the pause
    // panel through this installed object.
    if (m_options.windowed || m_options.hud) HudGameStart::Install();
    engine::AudioConfiguration audio;
    audio.sampleRate = SampleRate;
    if (m_options.windowed) {
        // The sound card when there is one, else the silent device (one log line).
        engine::AudioSettings::OpenDefaultDevice(audio);
    } else {
        // One device buffer is asked to hold exactly one frame of sound, so that stepping the
        // silent device once per frame keeps audio and virtual time level.
        audio.dspBufferSize = SamplesPerFrame;
        if (engine::Status opened = engine::AudioSettings::Open(std::make_unique<engine::NullAudioBackend>(), audio); !opened)
            return engine::Status::Failure(opened.error, "the silent audio device did not open: " + opened.message);
    }
    engine::EngineConfig config;
    config.clock = m_options.windowed ? engine::ClockMode::Real : engine::ClockMode::Virtual;
    config.firstScene = StartupScene::SceneName;
    if (engine::Status booted = engine::Engine::Boot(config); !booted) {
        // The destructor closes audio only for a booted session, so this path has to do it here.
        engine::AudioSettings::Close();
        return engine::Status::Failure(booted.error, "the engine failed to boot: " + booted.message);
    }
    // Set before the window is opened: if the window fails, the destructor still shuts the engine
    // down and closes the audio.
    m_booted = true;
    if (m_options.windowed) {
        auto window = PlayWindow::Open();
        if (!window) return engine::Status::Failure(window.status.error, "the play's window: " + window.status.message);
        m_window = std::move(window.value);
        engine::Time::SetTargetFrameRate(FramesPerSecond);
    }
    DebugOptions::RecordInput = m_options.record;
    return {};
}

// The one place where a frame is advanced, shared by the loading waits, the play and the results
// screen. With a window the engine takes its time from the real clock; without one each frame is
// exactly FrameSeconds long and the silent audio device is moved on by hand.
void PlaySession::StepEngineFrame() {
    if (m_window) {
        // The frame's input is the window's events, judged in this frame on the engine clock.
        if (!m_window->BeginFrame()) m_quit = m_windowClosed = true;
        // Sampled before the step, because the frame itself may pause or continue the track and
        // HandlePauseKeys must know which state the key press met.
        const bool pausedBefore = Track::IsPaused();
        engine::Engine::StepFrame();
        // Pause keys count only once Start has finished, so a key pressed during loading cannot
        // pause or quit a play that is not there yet.
        if (m_running) HandlePauseKeys(pausedBefore);
        m_window->EndFrame();
        return;
    }
    const bool pausedBefore = Track::IsPaused();
    engine::Engine::StepFrame(FrameSeconds);
    // Headless there are keys only where a test scripts a display.
    if (m_running) HandlePauseKeys(pausedBefore);
    // The inner max guards the division against a zero buffer size, the outer one makes sound
    // advance at least one buffer. A buffer of SamplesPerFrame gives 1 step, one half as long
    // gives 2, and one twice as long divides to 0 and is raised to 1.
    if (engine::NullAudioBackend* silent = engine::AudioSettings::nullBackend()) {
        // One buffer of one frame's length (or what the device's buffer makes of it).
        const int buffers = std::max(1, SamplesPerFrame / std::max(1, silent->bufferSize()));
        silent->Step(buffers);
    }
    engine::AudioSettings::Update();
}

// Steps frames until done returns true. The condition is asked before each step, so one that
// already holds costs no frame, and it can end the wait early by writing a failure into the status
// it is given. An engine that stops, a closed window and the frame limit end the wait as failures
// too, each with waitingFor in its message.
template <class Done>
engine::Status PlaySession::StepUntil(int maxFrames, const char* waitingFor, Done done) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        engine::Status status;
        if (done(status)) return status;
        // Checked after done returned false: this is how a condition says "this will never come"
        // instead of "not yet".
        if (!status.Ok()) return status;
        if (!engine::Engine::IsRunning()) return engine::Status::Failure("the engine stopped while " + std::string(waitingFor));
        StepEngineFrame();
        if (m_quit) return engine::Status::Failure("the window was closed while " + std::string(waitingFor));
        if (!m_window) std::this_thread::sleep_for(kLoadingFramePause);
    }
    // Frames are turned back into seconds for the message, so a limit of 120 * FramesPerSecond
    // reads as 120 s.
    return engine::Status::Failure(engine::ErrorCode::Failed, std::string("gave up ") + waitingFor + " after " +
                                                                  std::to_string(maxFrames / FramesPerSecond) +
                                                                  " s of game time");
}

// Borrows the built-in track's metadata and steps frames until it is loaded. The handle stays in
// m_tourTrack for the rest of the session, since the setup made from it refers to it, and the
// destructor returns it.
engine::Status PlaySession::LoadBuiltInTrackMetadata() {
    AssetLoadingSystem* system = AssetLoadingSystem::Instance();
    if (!system) return engine::Status::Failure("no asset loading system for the track's metadata");
    m_tourTrack = system->BorrowHandle<MetadataHandle>(TrackInfoAssetReference(kBuiltInBundle, kBuiltInTrackInfo));
    m_tourTrack->LoadIfNeeded();
    return StepUntil(kLoadFrames, "waiting for the track's metadata",
                     [this](engine::Status&) { return m_tourTrack->State() == HandleState::Loaded; });
}

// Describes what to play and hands it to the load-into-play state. Needs the game-state tree, so
// it runs after the start-up wait. It returns as soon as the request is accepted; Start follows
// the loading itself.
engine::Status PlaySession::BeginRequest() {
    LoadIntoPlayingGameState* loading = GameStates::LoadIntoPlayingGameState.Get();
    if (!loading) return engine::Status::Failure("the game-state tree has no load-into-play state");
    // A chart file has no built-in metadata to build a tour setup from, so it takes the plain path
    // below even with this option on.
    if (m_options.tourSetup && !m_chartFile) {
        if (engine::Status loaded = LoadBuiltInTrackMetadata(); !loaded) return loaded;
        BuildSettingsTour* tour = BuildSettingsTour::Instance();
        auto setup = std::make_shared<PlayableTrackDataSetup>(
            m_tourTrack->CreateSetupForMetadata(tour ? tour->TutorialList() : nullptr, -1, false));
        loading->BeginLoadTrackRequest(setup, "", false);
        // Acceptance is read from the active request, because the begin call's own outcome is not
        // looked at.
        if (!loading->ActiveRequest()) return engine::Status::Failure("the load-into-play state refused the request");
        return {};
    }
    auto setup = std::make_shared<PlayableTrackDataSetup>();
    if (m_options.results && !m_chartFile) {
        // The built-in chart as a tour play of its track, so its result is recorded and paid.
        if (engine::Status loaded = LoadBuiltInTrackMetadata(); !loaded) return loaded;
        setup->userData = std::make_shared<StandardPlayableTrackSetupUserData>(m_tourTrack);
    }
    TrackDataSegment segment;
    // Both references are given names inside the bundle and then tied to the bundle opened in
    // Boot, so the loader reads from that file and not from the built-in assets.
    if (m_bundle) {
        segment.trackInfoRef = std::make_shared<TrackInfoAssetReference>(AssetReference<>::CUSTOM_BUNDLE_NAME,
                                                                         CustomTrackBundleSaveFile::TRACK_INFO_NAME);
        segment.trackInfoRef->SetCustomFile(m_bundle);
        segment.trackDataRef = std::make_shared<TrackDataAssetReference>(AssetReference<>::CUSTOM_BUNDLE_NAME, m_bundleChart);
        segment.trackDataRef->SetCustomFile(m_bundle);
    } else if (m_chartFile) {
        segment.trackDataRef = std::make_shared<TrackDataAssetReference>("CUSTOM", m_chartFile->ChartName());
        segment.trackDataRef->SetCustomFile(m_chartFile);
        // A chart file brings no track metadata.
        setup->setupParameters.allowNoTrackInfo = true;
    } else {
        segment.trackInfoRef = std::make_shared<TrackInfoAssetReference>(kBuiltInBundle, kBuiltInTrackInfo);
        segment.trackDataRef = std::make_shared<TrackDataAssetReference>(kBuiltInBundle, m_chartName);
    }
    setup->trackDataSegments.push_back(std::move(segment));
    // The loading state then enters the editor instead of the play.
    setup->setupParameters.editMode = m_options.edit;
    loading->BeginLoadTrackRequest(setup, "", false);
    if (!loading->ActiveRequest()) return engine::Status::Failure("the load-into-play state refused the request");
    return {};
}

// Brings the session from nothing to a play that is ready to step. Each stage needs the one
// before: boot, world menu, scene conductor, load request, running play. The results screen and
// continue menu are placed between conductor and request, so they exist before the play can end.
engine::Status PlaySession::Start() {
    if (engine::Status booted = Boot(); !booted) return booted;

    // The game's own start-up, to the world menu.
    engine::Status status = StepUntil(kStartupFrames, "waiting for the start-up to reach the world menu",
                                      [](engine::Status&) {
                                          // The state may not exist in the first frames; null just
                                          // means "not yet". The activation count is asked for as
                                          // well as the active flag, so the menu must really have
                                          // been entered.
                                          const GameState* menu = GameStates::WorldMenu.Get();
                                          return menu && menu->IsActive() && menu->activationCount() > 0;
                                      });
    if (!status) return status;

    status = StepUntil(kLoadFrames, "waiting for the game scene's conductor", [this](engine::Status& failure) {
        // Called again each frame until it answers true. A false answer keeps waiting, while a
        // failed result stops the start at once with its own message.
        engine::Result<bool> ready = m_conductor->EnsureConductor();
        if (!ready) failure = ready.status;
        return ready.Ok() && ready.value;
    });
    if (!status) return status;
    if (m_options.results && !TourResultsServices::PlaceResultsScreen())
        engine::Log::Warning("Vurn: the play ends without its results screen");
    if (m_options.results && !ContinueMenuInfo::PlaceContinueMenu())
        engine::Log::Warning("Vurn: a failed play is offered no continue");
    // The conductor's audio clock measures the frames' virtual time, so the play is the same on every run.
    if (!m_window) CurrentTrack()->clock().stopwatchOverride = [last = engine::Time::realtimeSinceStartupAsDouble()]() mutable {
        // The lambda keeps the time of its last call and returns what has passed since. Made at
        // 10.0 s and called at 10.5 s and again at 10.5 s, it gives 0.5 and then 0, so no time is
        // counted twice.
        const double now = engine::Time::realtimeSinceStartupAsDouble();
        const double elapsed = now - last;
        last = now;
        return elapsed;
    };

    if (engine::Status begun = BeginRequest(); !begun) return begun;
    // Held as a shared pointer so the request's state and failure reason stay readable through the
    // wait, whatever the loading state does with its own.
    const std::shared_ptr<LoadTrackRequest> request = GameStates::LoadIntoPlayingGameState->ActiveRequest();

    // The track-load request, the load-into-play state and the conductor, until the play runs.
    status = StepUntil(kLoadFrames, "waiting for the play to start", [&](engine::Status& failure) {
        // Failure is tested before progress: a failed request never reaches PlayingGame, and
        // without this the wait would run to its frame limit and lose the reason.
        if (request->prepareState() == LoadTrackRequest::PrepareState::Failed) {
            failure = engine::Status::Failure(engine::ErrorCode::BadData,
                                              "the track-load request failed: " + FailureText(*request));
            return false;
        }
        if (request->prepareState() != LoadTrackRequest::PrepareState::PlayingGame) return false;
        // Looked at only once the request says the game is playing; before that a missing track is
        // no error.
        Track* track = CurrentTrack();
        if (!track) {
            failure = engine::Status::Failure("the game scene has no track conductor to play the chart");
            return false;
        }
        // The play opens on the item select menu (a play without the menu is
        // confirmed at once, as a player pressing play).
        if (WaitingOnItemSelect()) return true;
        return m_options.edit ? EditorRunning() : PlayRunning();
    });
    if (!status) return status;
    // Captures count from the play screen's opening, the item select menu's included.
    if (m_window) m_window->StartPlayClock();
    // An edit session is halted at its start and skips the item select menu; a play has to get
    // past that menu before it counts as running.
    if (m_options.edit) PauseEditorAtStart();
    else if (engine::Status started = WaitOnItemSelect(); !started) return started;
    // Set last, after all waits: StepFrame refuses to run without it and StepEngineFrame ignores
    // the pause keys.
    m_running = true;
    LogSeamsEmptyInPlay();
    ListInvalidNotes();
    PrepareFrame();
    return {};
}

void PlaySession::LogSeamsEmptyInPlay() {
    // The boot's list comes before the game scene fills the seams its objects answer; this one names
    // only what no layer of this build answers in a play.
    std::string names;
    for (const engine::SeamInfo& seam : engine::SeamRegistry::Empty())
        names += (names.empty() ? "" : ", ") + std::string(seam.name);
    engine::Log::Info("Vurn: seams still empty in the play: " + (names.empty() ? std::string("none") : names));
}

// Only writes to the log, with warnings for what the charts' sections report and for notes the
// chart marks invalid. Without a play state or chart it does nothing.
void PlaySession::ListInvalidNotes() const {
    PlayState* playState = FirstPlayState();
    const PlayableTrackData* chart = playState ? playState->trackData() : nullptr;
    if (!chart) return;
    // What each chart's own sections left out or cut.
    for (const engine::Handle<TrackData>& handle : chart->TrackDataList())
        if (const TrackData* trackData = handle.Get())
            for (const std::string& issue : trackData->Issues())
                engine::Log::Warning("Vurn: the chart \"" + trackData->GetName() + "\": " + issue);
    const PlayableNoteData& notes = chart->NoteData();
    const std::vector<int>& invalid = notes.invalidNotes();
    if (invalid.empty()) return;
    engine::Log::Warning("Vurn: the chart has " + std::to_string(invalid.size()) +
                         " invalid notes; they are played as they are");
    constexpr std::size_t kListed = 20;
    // The cap counts notes, not lines, as one note can have several infos. With 23 invalid notes
    // the first 20 are described and the last line speaks of 3 more.
    for (std::size_t i = 0; i < invalid.size() && i < kListed; ++i)
        for (const auto& info : notes.invalidNoteInfos(invalid[i]))
            if (info) engine::Log::Warning("Vurn: invalid note: " + info->GetDescription(invalid[i], notes));
    if (invalid.size() > kListed)
        engine::Log::Warning("Vurn: and " + std::to_string(invalid.size() - kListed) + " more invalid notes");
}

// Null while there is no track or the track has no play state yet; the callers here all check for
// it.
PlayState* PlaySession::FirstPlayState() const {
    Track* track = CurrentTrack();
    return track ? track->FirstPlayState() : nullptr;
}

// Makes the play state ready for the next frame. It is called before every frame: the computer
// player's switch is set again each time, the input frames only once.
void PlaySession::PrepareFrame() {
    PlayState* playState = FirstPlayState();
    if (!playState) return;
    if (Wheel* wheel = playState->wheel.Get()) wheel->wheelState.cpuControlled = m_options.computerPlayer;
    // The flag is raised only after a play state was found, so an early call does not use up the
    // one chance. Doing this twice would replace a recording in progress with an empty list.
    if (!m_inputPrepared) {
        m_inputPrepared = true;
        // The play gets its own copy, so the frames in the options stay as given. Playback wins
        // over recording when both are asked for.
        if (m_options.playback)
            playState->wheelInputFrames = std::make_shared<std::vector<WheelInputFrameState>>(*m_options.playback);
        else if (m_options.record) {
            // Reserved for the longest play, so recording does not allocate frame by frame.
            auto frames = std::make_shared<std::vector<WheelInputFrameState>>();
            frames->reserve(static_cast<std::size_t>(PlayTimeLimit() * FramesPerSecond) + 1);
            playState->wheelInputFrames = std::move(frames);
        }
    }
}

// Reads how the last frame left the play and latches it in m_completed, m_failed or m_quit. Also
// answers an offered continue when no menu will.
void PlaySession::CheckEnd() {
    PlayState* playState = FirstPlayState();
    if (playState && playState->completed) m_completed = true;
    // The play state's own flag and the two game states are separate signs of the same end, and
    // either is enough.
    if (GameStates::IsActive(GameStates::SongCompleted.Get()) || GameStates::IsActive(GameStates::LevelComplete.Get()))
        m_completed = true;
    // Completion is settled first, so a play is not marked both completed and failed here.
    if (!m_completed && GameStates::IsActive(GameStates::Failed.Get())) m_failed = true;
    // The pause panel's home clicked: the play is left for the world menu.
    if (!Ended() && GameStates::ShouldBeActive(GameStates::WorldMenu.Get())) {
        // The figures are taken now because the play state may go away with the play; Result
        // returns this copy from then on.
        m_quitResult = Result();
        m_quit = true;
    }
    // Without a continue menu to answer the offer it is refused unless told: a play from the command line
    // has no one to answer it.
    GameStateManager* manager = GameStateManager::Instance();
    // An explicit confirmContinue overrides the menu, so the session answers even when a menu
    // exists.
    const bool menuAnswers = manager && manager->continueMenu() && !m_options.confirmContinue;
    if (!Ended() && !menuAnswers && GameStates::IsAndShouldBeActive(GameStates::ContinueMenu.Get()))
        if (Track* track = CurrentTrack()) {
            if (m_options.confirmContinue) track->ContinueConfirm(false);
            else track->ContinueRefuse();
        }
}

namespace {

// The pause panel of the play screen, when the HUD layer made one.
PauseMenuInfo* PausePanel() {
    // Gives null when no game start is installed or it is of another type, which callers take as
    // "no panel".
    auto* start = dynamic_cast<HudGameStart*>(engine::ProcessInstance<ITourGameStart>::Get());
    return start ? start->PausePanel() : nullptr;
}

} // namespace

void PlaySession::HandlePauseKeys(bool pausedBefore) {
    // After the frame, so the press that pauses is not also the opened pause panel's Cancel. The
    // panel answers Cancel itself; without one (no HUD) Exit or Cancel continues here.
    const bool exit = InputMapping::GetKeyDown(InputMapping::VurnCommands::Exit);
    const bool cancel = InputMapping::GetKeyDown(InputMapping::VurnCommands::Cancel);
    // Exit works both ways by the state before the frame: it pauses a running play, and continues
    // a paused one only when there is no panel to do so.
    if (!pausedBefore && exit) PressPause();
    else if (pausedBefore && Track::IsPaused() && (exit || cancel) && !PausePanel()) PressContinue();
    // Passed on whether paused or not; PressQuit itself ignores it unless the track is paused.
    if (engine::Input::GetKeyDown(engine::KeyCode::Q)) PressQuit();
}

void PlaySession::PressPause() {
    Track* track = CurrentTrack();
    if (track && Track::IsPlaying()) track->PauseGame();
}

void PlaySession::PressContinue() {
    if (!Track::IsPaused()) return;
    // Goes through the panel when there is one, so its own handling of the play button runs;
    // otherwise the track is continued directly.
    if (PauseMenuInfo* panel = PausePanel()) panel->PlayPressed();
    else if (Track* track = CurrentTrack()) track->UnPauseGame(true);
}

void PlaySession::PressQuit() {
    if (!Track::IsPaused() || Ended()) return;
    // Read before HomePressed, which starts leaving the play.
    m_quitResult = Result();
    m_quit = true;
    if (PauseMenuInfo* panel = PausePanel()) panel->HomePressed();
    else if (Track* track = CurrentTrack()) track->HomePressed();
}

// Advances the play by one frame and returns whether it goes on. It returns false without stepping
// before Start has succeeded or after the end, so it can be used directly as a loop condition.
bool PlaySession::StepFrame() {
    if (!m_running || Ended()) return false;
    // A replay frame stands in for the whole normal frame: the preparation, frame count and end
    // check below are skipped.
    if (StepReplayFrame()) return !Ended();
    // Must come before the engine step, as that step judges the frame with the wheel setting and
    // input list put in place here.
    PrepareFrame();
    StepEngineFrame();
    ++m_playFrames;
    CheckEnd();
    return !Ended();
}

double PlaySession::PlayTimeLimit() const {
    PlayState* playState = FirstPlayState();
    const PlayableTrackData* chart = playState ? playState->trackData() : nullptr;
    if (!chart) return kPlayLimitWithoutChart;
    // A chart whose sound ends at 80 s may run 200 s. A negative end time counts as 0 and leaves
    // the margin of 120 s.
    return std::max(0.0, static_cast<double>(chart->SoundEndTime())) + kPlayMarginSeconds;
}

// Prefers the figures kept when the player quit, then the live play state. Without either the
// result is all defaults, with an empty result text.
PlayResult PlaySession::Result() const {
    if (m_quitResult) return *m_quitResult;
    PlayState* playState = FirstPlayState();
    if (!playState) return PlayResult{};
    return PlayResult::Read(*playState, m_completed, m_failed, m_chartName);
}

std::vector<WheelInputFrameState> PlaySession::RecordedFrames() const {
    PlayState* playState = FirstPlayState();
    // During playback the list holds the input that was supplied, not a recording, so nothing is
    // returned.
    if (!playState || !playState->wheelInputFrames || m_options.playback) return {};
    return *playState->wheelInputFrames;
}

// Plays from start to end in one call. A start failure, an overrun or a recording that cannot be
// written makes the whole run fail, even if the play itself had ended.
engine::Result<PlayResult> PlaySession::Run() {
    using R = engine::Result<PlayResult>;
    if (engine::Status started = Start(); !started) return R::Failure(started);
    // Worked out after Start, because the chart's length is known only once it is loaded. With a
    // limit of 200 s the run fails on the first frame past 200 * FramesPerSecond if the play is
    // still going.
    const auto limit = static_cast<long long>(PlayTimeLimit() * FramesPerSecond);
    while (StepFrame())
        if (m_playFrames > limit)
            return R::Failure(engine::ErrorCode::Failed, "the play did not end within " +
                                                             std::to_string(limit / FramesPerSecond) +
                                                             " s of game time");
    if (m_options.record && !m_options.recordPath.empty())
        if (engine::Status written = WriteInputFrames(m_options.recordPath, RecordedFrames()); !written)
            return R::Failure(written);
    return R::Success(Result());
}

// Keeps stepping frames after the play so its results can be seen. A negative maxFrames means no
// limit and is accepted only with a window, since without one nobody could close it; zero steps no
// frame.
void PlaySession::StayOnResults(int maxFrames) {
    if (!m_booted || !m_options.results || m_windowClosed || (!m_window && maxFrames < 0)) return;
    if (m_window) engine::Log::Info("Vurn: the results screen shows until Home or the window's close");
    for (int frame = 0; engine::Engine::IsRunning() && (maxFrames < 0 || frame < maxFrames); ++frame) {
        // A completed or failed play moves on to its results.
        GameState* results = GameStates::LevelComplete.Get();
        // Asked for once: as soon as the results state is due to be active, the first test keeps
        // later frames from activating it again.
        if (results && !results->ShouldBeActive() &&
            (GameStates::IsActive(GameStates::SongCompleted.Get()) || GameStates::IsActive(GameStates::Failed.Get())))
            results->BecomeActive();
        StepEngineFrame();
        if (m_windowClosed) return;
        if (GameStates::ShouldBeActive(GameStates::WorldMenu.Get())) return;
    }
}

// A file that cannot be read keeps the file system's error code, while text that does not parse
// gives BadData, so callers can tell the two apart.
engine::Result<std::vector<WheelInputFrameState>> PlaySession::ReadInputFrames(const std::string& path) {
    using R = engine::Result<std::vector<WheelInputFrameState>>;
    engine::Result<std::string> text = engine::FileSystem::ReadAllText(path);
    if (!text) return R::Failure(text.status.error, "cannot read the input frames " + path + ": " + text.status.message);
    std::vector<WheelInputFrameState> frames;
    if (engine::Status read = engine::FromJsonOverwrite(text.value, frames); !read)
        return R::Failure(engine::ErrorCode::BadData, "the input frames " + path + " do not read: " + read.message);
    return R::Success(std::move(frames));
}

// Writes the JSON form that ReadInputFrames takes back, so a recording can be used as playback.
engine::Status PlaySession::WriteInputFrames(const std::string& path, const std::vector<WheelInputFrameState>& frames) {
    if (engine::Status written = engine::FileSystem::ReplaceAtomically(path, engine::ToJson(frames)); !written)
        return engine::Status::Failure(written.error, "cannot write the input frames " + path + ": " + written.message);
    return {};
}

} // namespace vurn
