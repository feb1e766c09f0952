#pragma once
// One play started directly: a temporary save, the game's own start-up to the
// world menu, a track-load request for the chart, the load-into-play state
// and the conductor, the item select menu the play opens on, then frames
// until the play completes or fails.
// Headless: the silent audio device and the engine on a virtual clock; each
// frame is 1/60 s of virtual time and the silent device mixes exactly one
// buffer of that length, so the audio clock and the frames stay on one grid
// and a play gives the same result wherever its load happened to finish.
// In a window (PlayWindow): the real clock and the sound device (the silent
// one where none opens), the window's events as each frame's input; on the
// item select menu a turn of the wheel or Return starts the play; Exit
// (Escape) pauses, the pause panel's Cancel (Escape) continues, Q while
// paused or closing the window quits.
// Used by the play command and by the whole-play benchmark.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/PlayResult.h"
#include "engine/Status.h"
#include "judging/WheelInputFrameState.h"

namespace vurn {

class ChartFile;
class CustomTrackBundleSaveFile;
class MetadataHandle;
class GameSceneConductor;
class PlayWindow;
class PlayState;

class PlaySession {
public:
    struct Options {
        // A chart file, or a track bundle (".qvbn": its chart of `difficulty`, its
        // folder the custom folder of the run); empty plays the built-in track.
        std::string track;
        // The built-in track's or the bundle's chart of this difficulty.
        std::string difficulty = "Expert";
        bool computerPlayer = false;
        // Record the play's input frames (kept for InputFrames and written to recordPath when given).
        bool record = false;
        std::string recordPath;
        // Frames to play back (judged as a player's input); none plays no input.
        std::shared_ptr<const std::vector<WheelInputFrameState>> playback;
        // Take a continue offer (ContinueConfirm) instead of refusing it.
        bool confirmContinue = false;
        // In a window on the real clock instead of headless.
        bool windowed = false;
        // The play screen's HUD and pause panel (always in a window).
        bool hud = false;
        // Frames are drawn by a backend the caller installs after Start. A
        // headless play otherwise draws nothing and skips the picture's work.
        bool drawn = false;
        // The built-in track set up as the tour sets up a play (every chart, the tour's user data).
        bool tourSetup = false;
        // The play ends on the results screen: the built-in chart carries the track's standard user data
        // (a chart file has none, so it is shown without a reward).
        bool results = false;
        // Called before each frame on the item select menu: a test scripts the player's input there,
        // and a headless play then waits for a turn of the wheel as in a window.
        std::function<void()> itemSelectFrame;
        // The chart opened in the editor (its setup asks for edit mode), debug-paused at its start; a
        // track bundle only, whose charts the editor saves.
        bool edit = false;
    };

    // Where an editing session stands.
    struct EditingState {
        bool editing = false;       // the editing state is active
        std::string editorMode;     // the active editor mode's name
        bool editorShown = false;
        bool musicPaused = false;   // the editor's debug pause holds the music
        int frames = 0;
        std::string ToJsonLine() const;
    };

    static constexpr int FramesPerSecond = 60;
    static constexpr double FrameSeconds = 1.0 / FramesPerSecond;
    // The silent device's buffer: one frame of output.
    static constexpr int SampleRate = 48000;
    static constexpr int SamplesPerFrame = SampleRate / FramesPerSecond;

    explicit PlaySession(Options options);
    // Shuts the engine down, closes the audio device and removes the temporary save.
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Boots and steps frames until the play runs; the reason when it cannot start.
    engine::Status Start();
    // One frame of the running play; false once it has ended (completed or failed).
    bool StepFrame();
    bool Ended() const { return m_completed || m_failed || m_quit; }
    // Frames stepped since the play began running.
    int PlayFrames() const { return m_playFrames; }
    // The first player's play state; null before the play runs.
    PlayState* FirstPlayState() const;
    // The result as it stands (final once Ended).
    PlayResult Result() const;

    // What the window's keys do. Pause while playing shows the pause panel;
    // Continue while paused is the panel's resume; Quit while paused is the
    // panel's home, which ends the session with the result as it stood.
    void PressPause();
    void PressContinue();
    void PressQuit();
    // The input frames recorded so far (empty unless recording).
    std::vector<WheelInputFrameState> RecordedFrames() const;

    // Start, frames until the end (at most the chart's length and a margin), the recording written.
    engine::Result<PlayResult> Run();
    // After the play's end: frames on the results screen until its home button leaves for the world menu,
    // the window closes or (when not negative) maxFrames have passed; its retry plays again meanwhile.
    // Headless only with a frame count.
    void StayOnResults(int maxFrames = -1);

    // An editing session: Start, then frames until the window closes or (when not negative) maxFrames
    // have passed; where the editor then stands.
    engine::Result<EditingState> RunEditing(int maxFrames);
    EditingState Editing() const;

    // Recorded frames as stored by --record; the reason when a file does not read.
    static engine::Result<std::vector<WheelInputFrameState>> ReadInputFrames(const std::string& path);
    static engine::Status WriteInputFrames(const std::string& path, const std::vector<WheelInputFrameState>& frames);

private:
    // The built-in track's metadata, borrowed for a tour set-up.
    std::shared_ptr<MetadataHandle> m_tourTrack;
    engine::Status Boot();
    // Steps frames until `done` answers true; the failure `done` reports stops it early.
    template <class Done>
    engine::Status StepUntil(int maxFrames, const char* waitingFor, Done done);
    void StepEngineFrame();
    // Borrows and loads the built-in track's metadata (m_tourTrack).
    engine::Status LoadBuiltInTrackMetadata();
    engine::Status BeginRequest();
    // The play's state is active with its chart.
    bool PlayRunning() const;
    // The editing state is active with its chart.
    bool EditorRunning() const;
    // The editor holds the music at the chart's start.
    void PauseEditorAtStart();
    // The item select state is open and not yet left for the play; a state
    // without its menu is confirmed here.
    bool WaitingOnItemSelect();
    // Frames on the item select menu until the play runs: a player in a window
    // starts it by the wheel or Return (however long that takes); a play without
    // player input starts once the menu is ready and its camera has arrived.
    engine::Status WaitOnItemSelect();
    bool PlayerStartsFromItemSelect() const;
    // One frame on the item select menu (`waiting`: it is open), its start pressed when no player starts it.
    void StepItemSelectFrame(bool waiting);
    // A frame of a replay's load and item select (the pause panel's replay); false once the new play runs.
    bool StepReplayFrame();
    // The chart's invalid notes, logged once when the play starts (they play on).
    static void LogSeamsEmptyInPlay();
    void ListInvalidNotes() const;
    // Per frame of the play: the wheel's controller, and the end of the play.
    void PrepareFrame();
    void CheckEnd();
    // After a frame: Exit (the keyboard mapping's Escape) pauses; without a pause panel Exit or
    // Cancel continues; Q while paused quits.
    void HandlePauseKeys(bool pausedBefore);
    // The seconds of play after which a play that has not ended is given up.
    double PlayTimeLimit() const;

    // Opens the bundle and finds its chart of the difficulty.
    engine::Status OpenTrackBundle();

    Options m_options;
    std::shared_ptr<ChartFile> m_chartFile;
    std::shared_ptr<CustomTrackBundleSaveFile> m_bundle;
    // The bundle's chart of the difficulty.
    std::string m_bundleChart;
    std::unique_ptr<GameSceneConductor> m_conductor;
    std::unique_ptr<PlayWindow> m_window;
    std::string m_chartName;
    bool m_booted = false;
    bool m_running = false;
    bool m_completed = false;
    bool m_failed = false;
    // The player quit (or closed the window) before the end.
    bool m_quit = false;
    bool m_windowClosed = false;
    // The result read as the player left the play, before its states are released.
    std::optional<PlayResult> m_quitResult;
    bool m_inputPrepared = false;
    // The play is being loaded again by a replay.
    bool m_replaying = false;
    int m_playFrames = 0;
};

} // namespace vurn
