#pragma once
// The authored chart of one difficulty of one track: clip bars, fades, notes and what is shown.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chart/ClipInfoAssetReference.h"
#include "chart/ClipSection.h"
#include "chart/FeverTimeData.h"
#include "chart/Note.h"
#include "chart/RewindSection.h"
#include "chart/SessionReference.h"
#include "chart/SplinePathData.h"
#include "chart/TrackType.h"
#include "chart/TranslationReference.h"
#include "chart/WorldReferences.h"
#include "core/collections/IntRange.h"
#include "core/values/EnumUtils.h"
#include "engine/Status.h"
#include "engine/content/Asset.h"

#include "engine/scene/Event.h"
#include "framework/assets/IMultiAssetSaveFile.h"

namespace engine {
class ObjectTemplate;
}

namespace vurn {

// The authored chart of one difficulty of one track: which clip bars play in
// which order with which fades, the notes, and what is shown along them. Its
// clip sections (where each clip plays in track seconds and bars) are derived
// once all its clip infos have loaded, and dropped on every change.
class TrackData : public engine::Asset, public ICustomSaveData {
public:
    enum class DifficultyType : std::int32_t {
        Calibrate = 0,
        Tutorial = 1,
        Easy = 2,
        Normal = 3,
        Hard = 4,
        Expert = 5,
        QZ = 6,
        Custom = 7,
        Unknown = 255,
    };

    // One bar range of one clip, in play order.
    struct ClipData {
        std::int32_t clipIndex = 0;
        std::int32_t startBar = 0;
        std::int32_t endBar = 0;  // exclusive
        ClipTransition transitionIn = ClipTransition::None;
        float transitionInValue = 0.0f;
        float transitionInOffset = 0.0f;
        ClipTransition transitionOut = ClipTransition::None;
        float transitionOutValue = 0.0f;
        float transitionOutOffset = 0.0f;

        friend bool operator==(const ClipData&, const ClipData&) = default;

        static void DescribeFields(engine::FieldList<ClipData>& f) {
            f.Add("clipIndex", &ClipData::clipIndex);
            f.Add("startBar", &ClipData::startBar);
            f.Add("endBar", &ClipData::endBar);
            f.Add("transitionIn", &ClipData::transitionIn);
            f.Add("transitionInValue", &ClipData::transitionInValue);
            f.Add("transitionInOffset", &ClipData::transitionInOffset);
            f.Add("transitionOut", &ClipData::transitionOut);
            f.Add("transitionOutValue", &ClipData::transitionOutValue);
            f.Add("transitionOutOffset", &ClipData::transitionOutOffset);
        }
    };

    struct TutorailObject {
        float startTime = 0.0f;
        float endTime = 0.0f;
        std::string animationName;
        bool isDemonstration = false;
        TranslationReference tutorialTranslation;
        SessionReference<engine::ObjectTemplate> objectTemplate;

        static void DescribeFields(engine::FieldList<TutorailObject>& f) {
            f.Add("startTime", &TutorailObject::startTime);
            f.Add("endTime", &TutorailObject::endTime);
            f.Add("animationName", &TutorailObject::animationName);
            f.Add("isDemonstration", &TutorailObject::isDemonstration);
            f.Add("tutorialTranslation", &TutorailObject::tutorialTranslation);
            f.Add("objectTemplate", &TutorailObject::objectTemplate);
        }
    };

    struct TutorialText {
        TranslationReference translation;
        NoteColorType noteColorType = NoteColorType::Default;
        std::string colorTypeString;  // the name of a gameplay colour type
        float time = 0.0f;

        static void DescribeFields(engine::FieldList<TutorialText>& f) {
            f.Add("translation", &TutorialText::translation);
            f.Add("noteColorType", &TutorialText::noteColorType);
            f.Add("colorTypeString", &TutorialText::colorTypeString);
            f.Add("time", &TutorialText::time);
        }
    };

    struct LocalCache {
        std::shared_ptr<const std::vector<ClipSection>> clipSections;  // set once built
        float duration = 0.0f;
        float minBeatLength = 0.0f;
        float maxBeatLength = 0.0f;
        bool hasError = false;
        // What the built sections leave out or cut, each with its reason.
        std::vector<std::string> issues;

        void Clear() { *this = LocalCache(); }
    };

    TrackData();
    explicit TrackData(std::string name);

    // Stored, in this order.
    std::int32_t revisionVersion = 0;
    std::int32_t compatibilityVersion = 0;
    std::int32_t difficultyRating = 0;
    IntRange previewLoopBars{4, 12};
    float goBeatOffsetFromFirstNote = -4.0f;
    std::vector<std::int32_t> scoreMedalThresholds;
    DifficultyType difficultyType = DifficultyType::Hard;
    float initialWheelAngle = 0.0f;
    bool isTutorial = false;
    bool isCalibration = false;
    bool isTweakSettings = false;
    TranslationReference tutorialTitleTranslation;
    std::vector<std::shared_ptr<ClipInfoAssetReference>> clipInfoAssetReferences;
    std::shared_ptr<BackgroundAssetReference> background;
    std::shared_ptr<FacetedGroundSettingsCollectionAssetReference> groundSettingsToUse;
    std::shared_ptr<FacetedGroundSettingsOverTimeAssetReference> groundSettingsOverTime;
    std::string customName;
    SessionReference<SplinePathData> splinePathData;
    SessionReference<FeverTimeData> _feverTime;
    std::vector<TutorailObject> tutorialObjects;
    std::vector<TutorialText> tutorialTexts;
    std::vector<ClipData> clipData;
    std::vector<Note> notes;
    std::vector<RewindSection> rewindSections;
    std::string lastEditedOnDate;  // UTC "yyyy_MM_dd HHmm" of the last note change

    static void DescribeFields(engine::FieldList<TrackData>& f) {
        f.Base<engine::Asset>();
        f.Add("revisionVersion", &TrackData::revisionVersion);
        f.Add("compatibilityVersion", &TrackData::compatibilityVersion);
        f.Add("difficultyRating", &TrackData::difficultyRating);
        f.Add("previewLoopBars", &TrackData::previewLoopBars);
        f.Add("goBeatOffsetFromFirstNote", &TrackData::goBeatOffsetFromFirstNote);
        f.Add("scoreMedalThresholds", &TrackData::scoreMedalThresholds);
        f.Add("difficultyType", &TrackData::difficultyType);
        f.Add("initialWheelAngle", &TrackData::initialWheelAngle);
        f.Add("isTutorial", &TrackData::isTutorial);
        f.Add("isCalibration", &TrackData::isCalibration);
        f.Add("isTweakSettings", &TrackData::isTweakSettings);
        f.Add("tutorialTitleTranslation", &TrackData::tutorialTitleTranslation);
        f.Add("clipInfoAssetReferences", &TrackData::clipInfoAssetReferences);
        f.Add("background", &TrackData::background);
        f.Add("groundSettingsToUse", &TrackData::groundSettingsToUse);
        f.Add("groundSettingsOverTime", &TrackData::groundSettingsOverTime);
        f.Add("customName", &TrackData::customName);
        f.Add("splinePathData", &TrackData::splinePathData);
        f.Add("_feverTime", &TrackData::_feverTime);
        f.Add("tutorialObjects", &TrackData::tutorialObjects);
        f.Add("tutorialTexts", &TrackData::tutorialTexts);
        f.Add("clipData", &TrackData::clipData);
        f.Add("notes", &TrackData::notes);
        f.Add("rewindSections", &TrackData::rewindSections);
        f.Add("lastEditedOnDate", &TrackData::lastEditedOnDate);
    }

    // Raised by SignalChange once the chart has been loaded.
    static inline engine::Event<TrackData&> OnTrackDataChanged;

    // ---- Properties and queries ----
    TrackType trackType() const;
    // A custom chart is named by its difficulty, a built-in one by its asset name.
    std::string Name() const;
    std::int32_t CompatibilityVersion() const { return compatibilityVersion; }
    SplinePathData* SplineData() const { return splinePathData.Get(); }
    void SplineData(SplinePathData* value);
    FeverTimeData* FeverTime() const { return _feverTime.Get(); }
    void FeverTime(FeverTimeData* value);
    bool IsAllDataLoaded() const { return localCache.clipSections != nullptr; }
    bool HasError() const { return localCache.hasError; }
    // The built sections; null until built.
    std::shared_ptr<const std::vector<ClipSection>> ClipSections() const { return localCache.clipSections; }
    // Found when the sections are built: notes before the chart's start, which
    // no play reaches, and clip entries bounded to the bars their clip has.
    const std::vector<std::string>& Issues() const { return localCache.issues; }
    float DurationOfTrack() const { return localCache.duration; }
    float MinBeatLength() const { return localCache.minBeatLength; }
    float MaxBeatLength() const { return localCache.maxBeatLength; }
    int LowestBPM() const;
    int HighestBPM() const;
    int NoteCount() const { return static_cast<int>(notes.size()); }
    Note GetNote(int noteIndex) const;
    ClipInfoAssetReference* GetClipInfoRefForIndex(int index) const;
    IntRange GetNotesAtSameTime(int aroundNoteIndex) const;
    int GetNextColoredNoteAfterIndex(int index) const;
    int GetNextPlayableNoteThatHasColorAfterIndex(int index) const;
    TutorialMechanic CalculateMechanicsUsedInSong() const;

    // Per-chart note counts and rates per second of the chart, for comparing charts.
    struct NoteStats {
        std::int32_t matchNotes = 0;
        std::int32_t tapNotes = 0;
        // Drum beats that are not held.
        std::int32_t beatNotes = 0;
        // Hold lengths of the drum beats plus one per drum end note.
        float beatHoldWeights = 0.0f;
        std::int32_t spinNotes = 0;
        std::int32_t holdNotes = 0;
        float matchPerMin = 0.0f;
        float tapPerMin = 0.0f;
        float beatsPerMin = 0.0f;
        float beatHoldsPerMin = 0.0f;
        float spinPerMin = 0.0f;
        float holdPerMin = 0.0f;
        TutorialMechanic tutorialMechanics = TutorialMechanic::None;

        // Recounted from the chart's notes; rates are 0 for a chart without a duration.
        void UpdateNoteStats(const TrackData& trackDataAsset);
        // The larger of every count and rate, and both charts' mechanics.
        static NoteStats TakeHighest(const NoteStats& noteStatsA, const NoteStats& noteStatsB);
        // Counts and mechanics equal, rates and hold weights within 0.001.
        static bool AreEqual(const NoteStats& noteStatsA, const NoteStats& noteStatsB);

        static void DescribeFields(engine::FieldList<NoteStats>& f) {
            f.Add("matchNotes", &NoteStats::matchNotes);
            f.Add("tapNotes", &NoteStats::tapNotes);
            f.Add("beatNotes", &NoteStats::beatNotes);
            f.Add("beatHoldWeights", &NoteStats::beatHoldWeights);
            f.Add("spinNotes", &NoteStats::spinNotes);
            f.Add("holdNotes", &NoteStats::holdNotes);
            f.Add("matchPerMin", &NoteStats::matchPerMin);
            f.Add("tapPerMin", &NoteStats::tapPerMin);
            f.Add("beatsPerMin", &NoteStats::beatsPerMin);
            f.Add("beatHoldsPerMin", &NoteStats::beatHoldsPerMin);
            f.Add("spinPerMin", &NoteStats::spinPerMin);
            f.Add("holdPerMin", &NoteStats::holdPerMin);
            f.Add("tutorialMechanics", &NoteStats::tutorialMechanics);
        }
    };

    // The integers sent with a chart's leaderboard score, and the score itself
    // (chart/TrackLeaderboardSubmission.h).
    class LeaderboardSubmissionMetaData;
    class TrackLeaderboardSubmission;

    // ---- Ranks ----
    struct RankConversion {
        float lowestNormalizedScore = 0.0f;
        std::string_view rank;
    };
    // By threshold, ascending.
    static const std::vector<RankConversion> rankConversion;
    // The last entry at or below the score; "-" below every entry.
    static std::string GetRankFromNormalizedScore(float normalizedScore);
    static std::string GetRankFromScore(float score, float maxScore);
    // The full-combo texts, else the streak as a number.
    static std::string GetStreakString(int score, int streak, int maxScore, int maxStreak);

    // ---- Clip sections ----
    // Called until IsAllDataLoaded: starts the clip info loads and builds the
    // sections once they are in.
    void LoadAllNeededData();
    void ResetLoadedData() { localCache.Clear(); }
    // The sections restricted to a range of track bars; (0, 0) is the cache itself.
    std::shared_ptr<const std::vector<ClipSection>> GetClipSectionsForBarRange(int startingBar, int endBar) const;

    // ---- Note edits (notes with a time or length that is not finite, or past an hour, are refused) ----
    void SortNotes();
    engine::Status SetNotes(const std::vector<Note>& newNotes);
    engine::Status SetNote(int noteIndex, const Note& note);

    // ---- Clip data edits (valid entry indices expected) ----
    float InsertClipSection(int clipDataIndex, int bar);
    std::pair<float, float> ChangeClipDataBarRange(int clipDataIndex, int modifyStart, int modifyEnd);
    void RemoveClipDataIfEmpty(int clipDataIndex);
    void ModifyClipDataFadeRanges(int clipDataIndex, float timeToAddToStart, float timeToAddToEnd);
    void ModifyClipDataFadeTypes(int clipDataIndex, int startTypeDirection, int endTypeDirection);

    void UnloadBackground();
    void UnloadClipInfo();

    // ---- Change and identity ----
    virtual void OnBeforeSerialize() {}
    virtual void OnAfterDeserialize();
    // Refuses non-finite notes and rewind times and notes past an hour; every JSON read of a chart runs it.
    engine::Status CheckAfterDeserialize() const;
    virtual void SetDirty();
    virtual void SignalChange();
    bool IsCustom() const override { return !customFile.expired(); }
    std::shared_ptr<IMultiAssetSaveFile> CustomFile() const override { return customFile.lock(); }
    void OnFirstLoaded(const std::shared_ptr<IMultiAssetSaveFile>& file) override;
    bool HasBeenLoaded() const { return hasBeenLoaded; }

private:
    ClipInfo* LoadedClipInfo(int clipIndex) const;
    // False when the stored clip data had to be repaired first (the file was written).
    bool EnsureValidFirstClipEntry();
    void BuildClipSections();
    void WriteCustomFileNow();

    LocalCache localCache;
    std::weak_ptr<IMultiAssetSaveFile> customFile;
    bool hasBeenLoaded = false;
};

inline const engine::RegisterType<TrackData, engine::Asset> trackDataType{"vurn::TrackData"};

}  // namespace vurn

template <>
struct engine::EnumNames<vurn::TrackData::DifficultyType> {
    using D = vurn::TrackData::DifficultyType;
    static constexpr EnumEntry<D> table[] = {{D::Calibrate, "Calibrate"}, {D::Tutorial, "Tutorial"}, {D::Easy, "Easy"},
                                             {D::Normal, "Normal"},       {D::Hard, "Hard"},         {D::Expert, "Expert"},
                                             {D::QZ, "QZ"},               {D::Custom, "Custom"},     {D::Unknown, "Unknown"}};
};
