#pragma once
// The playable chart: a setup's segments on one track-time axis with music, notes, beats and looks.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chart/BackgroundAtTime.h"
#include "chart/ClipInfo.h"
#include "chart/ClipSection.h"
#include "chart/Fwd.h"
#include "chart/PlayableNoteData.h"
#include "chart/PlayableTrackCheckpoints.h"
#include "chart/PlayableTrackDataPlayingCache.h"
#include "chart/PlayableTrackDataSection.h"
#include "chart/PlayableTrackDataSetup.h"
#include "chart/RewindSection.h"
#include "chart/SplineTrackData.h"
#include "chart/TrackData.h"
#include "chart/TrackEditorUndoRedoStore.h"
#include "chart/TrackSpeedAtTime.h"
#include "core/collections/FloatRange.h"
#include "engine/Status.h"
#include "engine/scene/Event.h"

namespace vurn {

// The playable chart: a setup's segments laid end to end on one track-time
// axis (seconds from the start of the play), with the music's clip sections,
// the notes and their tables, beats, time signatures, checkpoints, cue points,
// backgrounds and ground looks. Built once per load from what the loading
// handle found, and read every frame afterwards; every query answers
// out-of-range input with a fixed default and allocates nothing.
class PlayableTrackData : public IBeatTimeline {
public:
    // The length of a filler beat in a silent stretch.
    static constexpr float DefaultBeatDuration = 0.5f;
    // Raised by editing after an undo or redo, with the restored track time.
    static inline engine::Event<double> OnUndoRedoPerformed;

    // Filler beats of a silent stretch of that many seconds: its length in
    // half seconds, halves to even (0.4 s gives one beat, 0.2 s none).
    static int GetFillerBeatCount(float silentSpan);

    // Per-play caches: holders compare `index` to notice a rebuilt chart.
    using PlayingCache = PlayableTrackDataPlayingCache;

    // The editor's state; it survives rebuilds.
    struct EditorCache {
        int undoRedoCount = 0;
        std::vector<bool> noteIsSelected;
        std::vector<FloatRange> trackDataTimeRanges;
        bool isEditingAllowed = false;
        int currentClipInfoIndex = 0;
        std::vector<engine::Handle<engine::Object>> currentEditingObjects;
        int savedAtUndoCount = 0;
    };

    // The editor's selected cue points; they survive rebuilds.
    struct StatefulData {
        int currentTrackCuePointIndex = 0;
        int currentClipCuePointIndex = 0;
    };

    struct CuePointWithContext {
        ClipInfo* clipInfo = nullptr;
        CuePoint cuePoint;
    };

    // Builds the chart. Fails, building nothing, when the loaded data does not
    // hold one record with a prepared chart per setup segment, or a clip
    // section names clip timing that has not loaded.
    static engine::Result<std::unique_ptr<PlayableTrackData>> Create(const PlayableTrackDataSetup& setup,
                                                                     const PlayableTrackDataLoadedData& loadedData,
                                                                     const IPlayableTrackDataTuning& tuning);
    // Rebuilds everything in place from a new load (the editor's state stays);
    // on failure the chart is left as it was.
    engine::Status AssignNewSetup(const PlayableTrackDataSetup& setup, const PlayableTrackDataLoadedData& loadedData,
                                  const IPlayableTrackDataTuning& tuning);
    // Whether the build can run on these inputs.
    static engine::Status CheckInputs(const PlayableTrackDataSetup& setup,
                                      const PlayableTrackDataLoadedData& loadedData);

    // Redo one step after its path or ground assets changed.
    void UpdateSplineData();
    void UpdateGroundSettingsOverTime();
    // What the path reads of the chart; the spans point into this chart.
    SplineTrackData::ChartInputs GetSplineChartInputs() const;

    // ---- Built tables ----
    const PlayableTrackDataSetup& Setup() const { return m_setup; }
    const std::vector<engine::Handle<TrackData>>& TrackDataList() const { return m_trackDataList; }
    const std::vector<PlayableTrackDataSection>& TrackDataSections() const { return m_trackDataSections; }
    const std::string& Name() const { return m_name; }
    int NameHash() const { return m_nameHash; }
    const std::vector<ClipSection>& ClipSections() const { return m_clipSections; }
    const PlayableNoteData& NoteData() const { return *m_noteData; }
    const std::shared_ptr<const PlayableNoteData>& SharedNoteData() const { return m_noteData; }
    const std::vector<float>& BeatArray() const { return m_beatArray; }
    const std::vector<TrackSpeedAtTime>& TrackSpeeds() const { return m_trackSpeeds; }
    int MaxHealth() const { return m_maxHealth; }
    float HealthReviveSpeed() const { return m_healthReviveSpeed; }
    const std::vector<TrackData::TutorailObject>& TutorialObjects() const { return m_tutorialObjects; }
    const std::vector<CuePoint>& EditorTrackCuePoints() const { return m_editorTrackCuePoints; }
    const std::vector<RewindSection>& RewindSections() const { return m_rewindSections; }
    const std::vector<CheckpointSection>& CheckpointSections() const { return m_checkpoints.CheckpointSections; }
    const std::vector<int>& CheckpointSectionIndexForNoteIndex() const {
        return m_checkpoints.CheckpointSectionIndexForNoteIndex;
    }
    const PlayableTrackCheckpoints& Checkpoints() const { return m_checkpoints; }
    const std::vector<int>& SecondToBeatIndexArray() const { return m_secondToBeatIndexArray; }
    float SoundEndTime() const { return m_soundEndTime; }
    float GameplayEndTime() const { return m_gameplayEndTime; }
    const std::vector<BackgroundAtTime>& BackgroundsAtTime() const { return m_backgroundsAtTime; }
    SplineTrackData* Spline() const { return m_spline.get(); }
    const std::vector<TimeSignatureSegment>& TimeSignatureSegments() const { return m_timeSignatureSegments; }
    bool TutorialsHidden() const { return m_tutorialsHidden; }
    const PlayingCache& LocalCache() const { return m_localCache; }
    int cacheIndex() const { return m_localCache.index; }
    // A note's world matrix on the track path for a play state (null for the plain path), computed once
    // per path and play-state generation; a play whose modifiers realign the path uses the plain path.
    const engine::Matrix4x4& GetNoteTransformForSpline(int noteIndex, INotePlayStateQueries* playState) const;
    // One mesh per freestyle section, built on first use from the running play's inputs and kept until
    // the cache is cleared.
    const std::vector<std::unique_ptr<engine::Mesh>>& MeshesForFreestyleSection(
        const FreestyleSectionMeshInputs& inputs) const;
    void ClearMeshCache() const { m_localCache.ClearMeshCache(); }
    EditorCache& editorCache() { return m_editorCache; }
    // Made with the chart; kept across rebuilds.
    TrackEditorUndoRedoStore& undoRedoStore() { return *m_undoRedoStore; }
    const TrackEditorUndoRedoStore& undoRedoStore() const { return *m_undoRedoStore; }
    // After an undo or redo: restores the selection saved for the store's
    // count and raises OnUndoRedoPerformed; nothing for a count already seen.
    void ProcessRedoUndo();

    // ---- Editing: every change lies between BeginEditing and EndEditing ----
    // Records the undo store, every chart and every loaded clip timing asset
    // (and the further object, when given) as one undo step and opens the edit.
    void BeginEditing(double trackTime);
    void BeginEditingWithObject(double trackTime, engine::Object* extraObjectToRecord);
    // Records only the store and the further object; no notes are written back.
    void BeginEditingJustObject(double trackTime, engine::Object* extraObjectToRecord);
    // Sorts the notes, writes each section's notes back into its chart and
    // stores the editor state of the new step.
    void EndEditing(double trackTime);
    bool IsEditingAllowed() const { return m_editorCache.isEditingAllowed; }
    // The note operations change the playable list only inside an edit; its
    // derived tables are those of the changed list, and the rest of the chart
    // follows at the next rebuild.
    void SetNote(const Note& note, int noteIndex);
    // Replaces the notes within 0.01 s of each new one, then appends the new
    // notes, selected; the list is unsorted until EndEditing.
    void AddNotes(const std::vector<Note>& notesToAdd);
    void RemoveNote(int index);
    // Sorts the notes; each selection flag moves with its note.
    void SortNotes();
    // One flag per note, made all false when missing.
    const std::vector<bool>& NoteIsSelected();
    void NoteIsSelected(std::vector<bool> selection) { m_editorCache.noteIsSelected = std::move(selection); }
    bool IsNoteSelected(int noteIndex) const;
    void ClearNoteSelection();
    void ResizeNoteIsSelectedArray(bool selectNewAdditions);
    // Moves a clip section's bars; a shrink that would cut away notes is reverted.
    void ModifyClipSectionBarRange(int clipSectionIndex, int modifyStart, int modifyEnd);
    // Repeats the bar under the time; the later notes move by its length.
    void InsertClipSection(float trackTime);
    void ModifyFadeTimesOfSectionAtTime(float trackTime, float timeToAddToStart, float timeToAddToEnd);
    void ModifyFadeTypesOfSectionAtTime(float trackTime, int startTypeDirection, int endTypeDirection);
    // The section's end, the later sections and every note from `time` on move by the amount.
    void ShiftNotesFromTimeByAmount(int trackDataIndex, float time, float amount);
    void AddCuePointToTrack(float trackTime);
    void AddCuePointToClip(float clipTime);
    void RemoveCurrentCuePointFromTrack();
    void RemoveCurrentCuePointFromClip();
    // A section's own assets for the editor's other modes; null when it has none. Nothing is created.
    SplinePathData* GetOrCreateSplinePathDataFileIfPossible(double trackTimeOfEdit, int sectionIndex);
    FeverTimeData* GetOrCreateFeverTimeDataFileIfPossible(double trackTimeOfEdit, int sectionIndex);
    FacetedGroundSettingsOverTime* GetOrCreateGroundSettingsOverTimeFileIfPossible(double trackTimeOfEdit,
                                                                                   int sectionIndex);

    // ---- Saving ----
    bool HasUnsavedChanges() const { return m_editorCache.savedAtUndoCount != m_undoRedoStore->undoRedoCount; }
    bool AnyCustomFileIsDirty() const;
    // The custom files of the charts, each once, in chart order.
    void GetCustomFiles(std::vector<std::shared_ptr<IMultiAssetSaveFile>>& listForCustomsSaveFiles) const;
    // Writes every custom file of the charts now; with nothing to save, says so
    // ("FileUpToDate") and writes nothing.
    void SaveChanges();
    StatefulData& statefulData() { return m_statefulData; }

    const std::vector<TrackDataSegment>& TrackDataSegments() const { return m_setup.trackDataSegments; }
    TrackInfoAssetReference* TrackInfoRef() const;
    FloatRange SongTimeRange() const { return FloatRange(0.0f, m_soundEndTime); }
    const std::vector<Note>& Notes() const { return m_noteData->notes(); }
    int NoteCount() const { return m_noteData->noteCount(); }
    const std::vector<int>& InvalidNotes() const { return m_noteData->invalidNotes(); }
    bool IsNoteInvalid(int noteIndex) const { return m_noteData->isNoteInvalid(noteIndex); }
    const std::vector<TutorialStartSection>& TutorialStartSections() const {
        return m_noteData->tutorialStartSections();
    }
    const std::vector<int>& TutorialStartSectionIndexForNoteIndex() const {
        return m_noteData->tutorialStartSectionForNoteIndex();
    }
    const std::vector<FreestyleSection>& FreestyleSections() const { return m_noteData->freestyleSections(); }
    const std::vector<int>& FreestyleSectionIndexForNoteIndex() const {
        return m_noteData->freestyleSectionIndexForNoteIndex();
    }
    const std::vector<SpinnerSection>& SpinnerSections() const { return m_noteData->spinnerSections(); }
    const std::vector<int>& SpinnerSectionIndexForNoteIndex() const {
        return m_noteData->spinnerSectionIndexForNoteIndex();
    }
    const std::vector<ScratchSection>& ScratchSections() const { return m_noteData->scratchSections(); }
    const std::vector<int>& ScratchSectionIndexForNoteIndex() const {
        return m_noteData->scratchSectionIndexForNoteIndex();
    }
    const std::vector<SectionContinuationBinding>& SectionContinuationBindings() const {
        return m_noteData->sectionContinuationBindings();
    }
    const std::vector<int>& SectionContinuationBindingIndexForNoteIndex() const {
        return m_noteData->sectionContinuationBindingsForNoteIndex();
    }
    const std::vector<int>& NoteIndexForSecond() const { return m_noteData->noteIndexForSecond(); }
    const std::vector<int>& Pairs() const { return m_noteData->pairs(); }
    const std::vector<int>& DrumIndexForNoteIndex() const { return m_noteData->drumIndexForNoteIndex(); }
    vurn::TrackType TrackType() const;
    // 255 (Unknown) without charts.
    TrackData::DifficultyType Difficulty() const;
    int DifficultyRating() const;
    // The last note's time, or the end of the last spin when that note starts one; 0 without notes.
    float LastNoteTime() const;
    int IndividualClipInfoCount() const { return static_cast<int>(m_individualClipInfos.size()); }
    ClipInfoAssetReference* GetIndividualClipInfoRefForIndex(int index) const;
    std::int32_t RawAudioDataHash() const { return m_localCache.rawAudioDataHash; }

    // ---- Beats, bars and ticks (fractional; times in track seconds) ----
    float GetBeatAtTime(float time) const override;
    // Extrapolates along the first or last interval outside the array.
    float GetTimeForBeat(float beat) const override;
    float GetTimeOffsetByBeats(float time, float beatOffset) const;
    // All zero without segments.
    TimeSignatureSegment GetTimeSignatureAtTime(float time) const;
    float GetTickAtTime(float time) const;
    float GetTimeForTick(float tick) const;
    float GetTimeOffsetByTicks(float time, float tickOffset) const;
    float GetBarAtTime(float time) const;
    // The bar of a beat already looked up (GetBarAtTime without the beat look-up).
    float GetBarAtBeat(float beat) const;
    float GetTimeForBar(float bar) const;
    bool IsStrongTick(float tick) const;
    // Snapped to the nearest step of beatIncrement; unchanged without time signatures.
    float GetQuantizedTime(float time, float beatIncrement) const;
    float GetClipBarAtTime(float time) const;

    // ---- Notes ----
    Note GetNote(int noteIndex) const { return m_noteData->GetNote(noteIndex); }
    int GetLastNoteIndexBeforeTime(float time) const;
    // A note within 0.01 s of the time; -1 when none.
    int GetNoteIndexAtTime(float time) const;
    IntRange GetNotesAtSameTime(int aroundNoteIndex) const;
    int GetLastNoteIndexBeforeTimeOfType(float time, NoteType noteType) const;
    // The next tap or hold start stepping by inDirection (+1 or -1); -1 when none.
    int GetNextTappableNote(int fromIndex, int inDirection) const;
    // NoteCount forwards and a negative index backwards when none is found;
    // the notes at the starting note's time are never returned.
    int GetNextNoteThatHasColorAfterIndex(int index, int direction, int colorIndex,
                                          const INotePlayStateQueries* playState,
                                          bool returnNothingIfThereIsASpin) const;
    bool IsNoteInsideFreestyleSection(int index) const;
    int GetNextPlayableNoteThatHasColorAfterIndex(int index) const;
    int GetDrumNoteForTime(float time) const;
    int GetDrumContainingTime(float time) const;
    // The same from GetLastNoteIndexBeforeTime(time), for a frame that looks it up once.
    int GetDrumContainingTime(float time, int lastNoteIndexBeforeTime) const;
    bool IsPartOfPair(int noteIndex) const;
    int GetPairedNoteIndex(int noteIndex) const;
    // How many variants the editor cycles a hold note through; 0 for other notes.
    int GetNumTypesForNoteIndex(int noteIndex) const;

    // ---- Sections and backgrounds ----
    int GetTrackDataSectionIndexForTime(float time) const;
    // An all-zero section without sections.
    const PlayableTrackDataSection& GetTrackDataSectionForTime(float time) const;
    int GetTrackDataSectionIndexForNote(int noteIndex) const;
    // The section at the index when no song follows (all zero outside the list).
    const PlayableTrackDataSection& GetNextSongSection(int startingTrackDataIndex) const;
    int GetSpinSectionIndexForNote(int noteIndex) const;
    int GetSpinSectionIndexForTime(float time) const;
    int GetLastScratchSectionAtTime(float time) const;
    int GetScratchSectionIndexForNote(int noteIndex) const;
    int GetLastFreestyleSectionIndexForTime(float time) const;
    int GetValidFreestyleSectionIndexForTime(float time) const;
    int GetRewindSectionIndex(float trackTime) const;
    int GetBackgroundIndexForTime(float time) const;
    // An all-zero entry when no background loaded.
    const BackgroundAtTime& GetBackgroundForTime(float time) const;

    // ---- Clip timing and cue points ----
    ClipInfoAssetReference* GetClipInfoForClipSection(const ClipSection& section) const;
    ClipInfoAssetReference* GetEditorClipInfoRef() const;
    // Null unless the editor's clip timing is loaded.
    const std::vector<CuePoint>* EditorClipCuePoints() const;
    // Whether every clip timing asset and its audio's raw samples are in.
    bool LoadAllRawClipInfo();
    int CurrentTrackCuePointIndex() const { return m_statefulData.currentTrackCuePointIndex; }
    void CurrentTrackCuePointIndex(int index) { m_statefulData.currentTrackCuePointIndex = index; }
    // An empty cue point outside the list.
    const CuePoint& CurrentTrackCuePoint() const;
    float CurrentTrackCuePointTime() const { return CurrentTrackCuePoint().time; }
    float CurrentTrackCueEndTime() const;
    int GetTrackCuePointIndexForTime(float time) const;
    void SelectTrackCuePointClosestToTime(float trackTime);
    void SelectNextTrackCuePoint();
    void SelectPreviousTrackCuePoint();
    // Clamped into the clip's cue points and stored back; -1 without any.
    int CurrentClipCuePointIndex();
    const CuePoint& CurrentClipCuePoint();
    float CurrentClipCuePointTime() { return CurrentClipCuePoint().time; }
    void SelectClipCuePoint(int cuePointIndex);
    void SelectNextClipCuePoint() { SelectClipCuePoint(m_statefulData.currentClipCuePointIndex + 1); }
    void SelectPreviousClipCuePoint() { SelectClipCuePoint(m_statefulData.currentClipCuePointIndex - 1); }
    void SelectClipCuePointClosestToTime(float clipTime);
    CuePointWithContext GetCurrentCuePointWithContext();

    // ---- Score and rank ----
    // The best possible play of the whole chart.
    const MaxPossibleScores& MaxPossibleScore() const { return m_maxPossible; }
    // What scored the best play: a play scoring with the same tuning shares it.
    const std::shared_ptr<const IMaxPossibleScores>& MaxPossibleScoresSource() const { return m_maxPossibleScores; }
    float GetNormalizedScore(int score) const;
    int GetRankIndexCalculatedFromScore(int score) const;
    std::string GetRankCalculatedFromScore(int score) const;
    std::string GetStreakString(int score, int streak) const;
    std::string GetLastEditedTime(int checkpointIndex) const;

    // ---- Tutorials ----
    void HideTutorials();
    float ConvertTutorialTimeToNoTutorialTime(float tutorialTrackTime) const;
    TutorialMechanic GetTutorialMechanicsCompletedInTimeRange(int startingSectionIndex, float endTime) const;
    bool IsDemonstratingAtTime(float time) const;

private:
    PlayableTrackData() = default;

    void CreateTrackDataFromHandle(const PlayableTrackDataSetup& setup, const PlayableTrackDataLoadedData& loadedData,
                                   const IPlayableTrackDataTuning& tuning);
    void CreatePlayableTrackDataSectionClipSectionsAndNotes(const PlayableTrackDataLoadedData& loadedData,
                                                            const IPlayableTrackDataTuning& tuning);
    struct SegmentBuild;
    void AddSegmentSection(int i, const PlayableTrackDataLoadedData& loadedData, const IPlayableTrackDataTuning& tuning,
                           std::vector<Note>& notes, float& offset, int& barOffset);
    void AddBlendLeadIn(SegmentBuild& build, float offset);
    void AddSegmentClipSections(const SegmentBuild& build, int barOffset);
    void AddBlendLeadOutAndNextLeadIn(const SegmentBuild& build, const PlayableTrackDataLoadedData& loadedData);
    static void AddSegmentNotes(const SegmentBuild& build, std::vector<Note>& notes);
    PlayableTrackDataSection NewSegmentSection(const SegmentBuild& build) const;
    void EndSegmentSection(const SegmentBuild& build, const std::vector<Note>& notes, int firstNote,
                           PlayableTrackDataSection& section);
    float AddCheckpointGap(const SegmentBuild& build, const std::vector<Note>& notes, int firstNote,
                           ClipSection lastClip);
    void AddSectionToBackgroundsAtTime(const PlayableTrackDataSection& section, int sectionIndex,
                                       const engine::Handle<Background>& background);
    void CreateRewindSections();
    void CreateTutorialObjects();
    void CreateCuePoints();
    void CreateBeatArray();
    void CreateSecondToBeatIndexArray();
    void CreateTimeSignatureSegments();
    void SetCountdownTimes();
    void CreateCheckpoints();
    void CreateSplineData();
    void CreateGroundSettingsOverTime();

    void BeginEditing(double trackTime, engine::Object* extraObjectToRecord, bool justObject);
    void WriteNotesBackToCharts();
    // The first clip section containing the time without its transitions; -1 when none.
    int ClipSectionIndexForTimeNoTransition(float trackTime) const;
    // Replaces the playable notes (and their tables) with `notes`.
    void ReplaceNotes(std::vector<Note> notes);

    // The loaded clip timing of a clip section; null when it has not loaded.
    ClipInfo* LoadedClipInfoForClipSection(const ClipSection& section) const;
    const std::vector<CuePoint>* ClipCuePoints() const;

    PlayableTrackDataSetup m_setup;
    std::vector<engine::Handle<TrackData>> m_trackDataList;
    std::vector<PlayableTrackDataSection> m_trackDataSections;
    std::string m_name;
    int m_nameHash = 0;
    std::vector<ClipSection> m_clipSections;
    std::shared_ptr<const PlayableNoteData> m_noteData;
    std::vector<float> m_beatArray;
    std::vector<TrackSpeedAtTime> m_trackSpeeds;
    int m_maxHealth = 0;
    float m_healthReviveSpeed = 0.0f;
    std::vector<TrackData::TutorailObject> m_tutorialObjects;
    std::vector<CuePoint> m_editorTrackCuePoints;
    std::vector<RewindSection> m_rewindSections;
    PlayableTrackCheckpoints m_checkpoints;
    std::vector<int> m_secondToBeatIndexArray;
    float m_soundEndTime = 0.0f;
    float m_gameplayEndTime = 0.0f;
    std::vector<BackgroundAtTime> m_backgroundsAtTime;
    std::vector<std::shared_ptr<ClipInfoAssetReference>> m_individualClipInfos;
    std::shared_ptr<SplineTrackData> m_spline;
    // A cache of derived values: filled by const readers on the main thread.
    mutable PlayingCache m_localCache;
    EditorCache m_editorCache;
    std::shared_ptr<TrackEditorUndoRedoStore> m_undoRedoStore = std::make_shared<TrackEditorUndoRedoStore>();
    StatefulData m_statefulData;
    std::vector<TimeSignatureSegment> m_timeSignatureSegments;
    bool m_tutorialsHidden = false;

    // The build's own: the best play of the notes and the path's section inputs.
    std::shared_ptr<const IMaxPossibleScores> m_maxPossibleScores;
    MaxPossibleScores m_maxPossible;
    SplineTrackData::GameplayTuning m_splineTuning;
    std::vector<SplineTrackData::ChartSection> m_splineSections;
};

}  // namespace vurn
