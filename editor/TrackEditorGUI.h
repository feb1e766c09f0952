#pragma once
// The in-game chart editor: its modes (the active editor game state), zoom,
// playback speed, difficulty layers, the cursor's time and its edit
// transactions on the playing chart.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "chart/Fwd.h"
#include "chart/Note.h"
#include "editor/BPMTapper.h"
#include "engine/scene/Event.h"
#include "play/ITrackEditor.h"
#include "text/EditorMode.h"

namespace vurn {

class PlayableTrackData;
struct CheckpointSection;
class DetailedTimelineUI;
class FullTimelineUI;
class TrackEditorInfoPanel;
class TrackEditorLegendPanel;

class TrackEditorGUI : public engine::MonoBehaviour, public ITrackEditor {
public:
    // The clip info mode's own playback of one clip on the conductor's clock.
    struct ClipInfoEditorData {
        bool shouldBePlaying = false;
        bool hasConfirmedDspPlayingTime = false;
        double startedPlayingAtDsp = 0.0;
        float startedPlayingOffset = 0.0f;
        double startedPlayingFromClipTime = 0.0;
        int startedPlayingFromSample = 0;
        double smoothedDspTime = 0.0;
        // A source plays the clip; none until a loaded clip is played.
        bool isActuallyPlaying() const { return false; }
        double GetCurrentTrackTime(double latency) const;
    };

    // The per-frame snapshot the editor works from.
    struct FrameInfo {
        PlayableTrackData* trackData = nullptr;
        double currentTimeNoLatency = 0.0;
        double basePitch = 1.0;
        float currentTimeWithLatency = 0.0f;
    };

    static constexpr double MinPlaybackPitch = 1.0 / 16.0;
    static constexpr double MaxPlaybackPitch = 16.0;
    static constexpr int MaxZoomHalfSteps = 22;

    std::vector<EditorMode> AllowedEditorModes = {EditorMode::NoteEditor, EditorMode::ClipInfoEditor};
    bool EnableClapNotes = false;
    // Half the width of the visible window, in seconds.
    float GUIEditorZoom = 4.0f;
    // The grid step as a note value.
    float Quantization = 1.0f / 32.0f;
    // The game's web site; the help button opens its editor guide.
    std::string webSiteAddress = "https://vurn.game";

    // The tap-tempo estimate of the clip info mode, kept for the editor's whole life.
    BPMTapper bpmTapper;
    FrameInfo frameInfo;
    PlayableTrackData* trackDataCurrentlyEditing = nullptr;
    // The copied notes, in chart order; none until the first copy.
    std::optional<std::vector<Note>> pasteboard;
    bool updateUndoTimingAtEndOfFrame = false;
    // The effect the fever time mode adds and edits; Burst until 2 is pressed.
    FeverTimeEffectType currentFeverTimeEffectType{};
    std::vector<double> tappedOutBeats;
    ClipInfoEditorData clipInfoEditorData;
    // Claps scheduled ahead of the cursor.
    int clapNotesToQueue = 10;
    // The claps' holder ("ClapNotes"), made on first use; each playing source with the note it claps.
    engine::Handle<engine::GameObject> clapNoteSceneObject;
    std::vector<engine::Handle<engine::AudioSource>> playingClapNoteSources;
    std::vector<int> clapNotesPlaying;
    std::vector<engine::Handle<engine::AudioSource>> unusedClapNoteSources;
    // The time range of a Shift selection; -1 means no range.
    float selectionTimeBegin = -1.0f;
    float selectionTimeEnd = -1.0f;

    ~TrackEditorGUI() override;

    static void DescribeFields(engine::FieldList<TrackEditorGUI>& f) {
        f.Add("AllowedEditorModes", &TrackEditorGUI::AllowedEditorModes);
        f.Add("EnableClapNotes", &TrackEditorGUI::EnableClapNotes);
        f.Add("GUIEditorZoom", &TrackEditorGUI::GUIEditorZoom);
        f.Add("Quantization", &TrackEditorGUI::Quantization);
        f.Add("webSiteAddress", &TrackEditorGUI::webSiteAddress);
    }

    // ---- Modes: the first active editor state, NoteEditor without one ----
    static EditorMode editorMode();
    // Requests the mode's game state; an unknown mode does nothing.
    static void editorMode(EditorMode mode);
    void CycleEditorMode();
    void SetEditorModeIfAllowed(EditorMode newMode);
    static bool IsClipInfoMode();
    static bool IsTrackTurnMode();
    static bool IsFeverTimeMode();
    static bool IsVisualEditorMode();
    // Not editing, or editing in any mode but the clip info mode.
    static bool IsTrackDataMode();

    // ---- Playback speed and zoom ----
    // One press of the speed command: half or double, snapped to quarter octaves, within 1/16 .. 16.
    static double NextPlaybackPitch(double basePitch, bool faster);
    // Steps of a square root of two, within 2^-11 .. 2^11 seconds.
    void ChangeZoomByAmount(int changeAmount);

    // ---- Difficulty layers: the chart's checkpoint sections ----
    // The time the same distance into the section `direction` steps away
    // (wrapping), clamped into it; none when no section holds the time.
    static std::optional<double> CycleDifficultyTime(const std::vector<CheckpointSection>& sections, double time,
                                                     int direction);
    void CycleDifficulty(int direction);
    void ChangeDifficulty() { CycleDifficulty(1); }

    // ---- Modifier keys (either side) ----
    static bool IsMovementModifierKeyDown();         // Ctrl or Cmd
    static bool IsMultipleSelectModifierKeyDown();   // Shift
    static bool IsSizeModifierKeyDown();             // Alt
    static bool IsMinuteMovementModifierKeyDown();   // the MinuteMovementModifier command
    static bool IsMoveToNextNoteModifierKeyDown();   // D
    static bool IsGoToNextModifierKeyDown();         // 0
    static bool IsGoToPreviousModifierKeyDown();     // 9

    // The snapshot from the conductor: its loaded chart, times and pitch.
    void UpdateFrameInfo();

    // ---- The cursor ----
    // Clamps the time into the chart's sound and, while the music stands,
    // selects the note on the cursor alone when canChangeSelection.
    void SetCurrentTrackTime(double time, bool canChangeSelection, bool canChangeCue);

    // The time `quantizationTicks` grid cells from forTime snapped to the grid
    // (a cell is Quantization over the tick's note value); a step back into
    // another time signature takes that signature's cells. forTime itself
    // without a chart or time signatures.
    double GetQuantizedMoveTime(float forTime, int quantizationTicks) const;
    // The arrow keys: quantised steps, or note to note with D or Shift while paused.
    void MoveCursor(bool canChangeSelection);
    void MoveCursor(int quantizationTicks, bool canChangeSelection);

    // ---- The mode handlers ----
    // While editing, the active mode's handler (the per-frame update's mode step).
    void HandleEditorModeInput();
    // The note editor: moves, reshapes, recolours, copies, pastes, quantises,
    // spreads, deletes and adds notes, each change one undo step.
    void HandleNoteEditorInput();
    // A note of the type at the cursor, with the end a freestyle start needs;
    // colour -1 takes the colour of the last note of its kind.
    void AddNote(PlayableTrackData* trackData, int type, int colour);
    // The other modes, each first moving the cursor with the arrow keys. Turns
    // and fever settings near the cursor are lengthened, shortened, deleted or
    // started (and turns steered with W, S, A, D, Q and E); ground looks are
    // moved, renamed, given transitions, inserted or deleted; each change is
    // one undo step of the one object it changes.
    void HandleTrackTurnEditorInput();
    void HandleFeverTimeEditorInput();
    void HandleVisualEditorInput();
    // Bar ranges, inserted bars, fades and fade types of the clip section at the cursor.
    void HandleClipSectionEditorInput();
    // Taps the tempo with the unscaled clock, or starts tapping afresh.
    void HandleClipInfoEditorInput();
    // The cursor to the note and, in the note editor, that note alone selected.
    void SelectNote(int noteIndex);
    static bool IsNoteSelected(int noteIndex);
    // The first play state has a chart.
    static bool TrackDataIsAvailable();
    void SaveChanges();

    // ---- Edit transactions: one open at a time, nested calls join it ----
    void BeginEditing();
    void BeginEditingJustObject(engine::Object* justObject);
    void EndEditing();
    // Step 17 of the update: the editor state of the current count, once a transaction ended.
    void StoreUndoTimingIfNeeded();

    // ---- The panels, found among the editor's children (inactive ones included) on first use ----
    DetailedTimelineUI* GetDetailedTimelineUI();
    FullTimelineUI* GetFullTimelineUI();
    TrackEditorInfoPanel* InfoPanel();
    TrackEditorLegendPanel* LegendPanel();
    // While an info panel field is edited, and in the frame its editing ended, the editor takes no commands.
    bool InputIsBlocked();
    // The frame's view while editing a chart: both timelines, the info rows and the legend.
    void UpdateRendering() override;
    // The facts and buttons of the info panel; none in the clip info mode.
    void UpdateInfoPanel();
    // The shortcut legend; empty in the clip info mode.
    void UpdateLengendPanel();
    void ShowEditorHelp();

    // ---- The conductor's calls ----
    void Setup() override;
    void NewTrackPlaying(const PlayableTrackData* trackData) override;
    void StartEditing() override;
    void StopEditing() override;
    void UpdateDSP(double smoothedDspTime, double lastReportedDspTime) override;
    // The frame's commands: undo, clip playback, play and pause, speed, zoom,
    // cue points, the sound's end, opening and leaving, the mode and its handler.
    void UpdateEditor() override;

    // Flips the debug pause in a track data mode (only while editing, or when
    // allowed, or to resume); starts or stops the clip in the clip info mode.
    void TogglePlayPause(bool allowPausingGamePlay);
    static void SetDebugPaused(bool value);
    static bool IsDebugPaused();
    void SetTimeToCuePoint();

    // ---- Clip playback and claps ----
    void SetClipInfoTime(float clipTime, bool forcePlay);
    void StopClipInfoPlaying();
    void HandleClapNotes();
    void StopAllClapNotes();
    void HandleOnUndoRedoPerformed(double trackTime);
    // The mean gap between taps and its tempo; both 0 with fewer than two taps.
    void GetTappedBPM(double& timeBetweenTaps, double& bpm) const;

protected:
    void Awake() override;
    // Selects a note selection context that waits for its chart.
    void Update() override;

private:
    // The Shift range's start: kept while Shift stays held in the note editor, else unset.
    void UpdateSelectionRangeStart(const PlayableTrackData& chart, bool selects);
    // The notes the cursor selects: the Shift range, else while the music stands the note on the cursor.
    void SelectCursorRange(PlayableTrackData& chart, double time);
    // The update's steps 4 and 6-8: clip hand-over, speed, zoom and cue points.
    void UpdateClipPlaybackAndPause();
    void UpdatePlaybackSpeed();
    void UpdateZoomAndCuePoints();
    void GoToCuePoint(int direction);
    // Claps of the notes ahead while the music plays in the editor with claps on.
    void EnsureClapNoteHolder();
    void QueueNoteClaps(const PlayableTrackData& chart);
    void StopClapNote(std::size_t queued);
    // A clap of the clip on the audio clock `delay` seconds from now; false without a clip.
    bool QueueClap(int noteIndex, double delay);
    // The note editor's steps, in the handler's order.
    void MoveSelectedNotesInTime(PlayableTrackData& chart);
    void ChangeSelectedNotesShape(PlayableTrackData& chart);
    void ResetSelectedNoteSizes(PlayableTrackData& chart);
    void MirrorSelectedNotes(PlayableTrackData& chart);
    void SelectSectionThenAll(PlayableTrackData& chart);
    bool CopySelectedNotes(PlayableTrackData& chart);
    void SwapSelectedNoteColours(PlayableTrackData& chart, bool copiedThisFrame);
    void PasteNotes(PlayableTrackData& chart);
    void DeleteSelectedNotes(PlayableTrackData& chart);
    void QuantizeSelectedNotes(PlayableTrackData& chart);
    void SpreadSelectedNotesEqually(PlayableTrackData& chart);
    void HandleAddCommands(PlayableTrackData& chart);
    void GoToNoteOfType(PlayableTrackData& chart, int type);
    // Rewrites every selected note through `change` in one transaction.
    template <class Change>
    void ChangeSelectedNotes(PlayableTrackData& chart, Change change);

    engine::EventToken undoRedoPerformed;
    engine::Handle<DetailedTimelineUI> m_detailedTimeline;
    engine::Handle<FullTimelineUI> m_fullTimeline;
    engine::Handle<TrackEditorInfoPanel> m_infoPanel;
    engine::Handle<TrackEditorLegendPanel> m_legendPanel;
    // The info rows' values, kept so a frame's texts reuse their storage.
    std::string m_infoValue;
    std::string m_infoPart;
    // The clap's clips, kept between frames.
    std::vector<engine::AudioClip*> m_clapClips;
};

namespace detail {
inline const engine::RegisterType<TrackEditorGUI, engine::MonoBehaviour> trackEditorGUIRegistration{
    "vurn::TrackEditorGUI"};
} // namespace detail

} // namespace vurn
