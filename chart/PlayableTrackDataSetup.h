#pragma once
// A play's setup: its chart segments, play parameters, play type and whatever a menu attaches.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/IPlayStateModifiers.h"
#include "chart/TrackDataAssetReference.h"
#include "chart/TrackInfoAssetReference.h"
#include "chart/WorldReferences.h"
#include "framework/states/PlayableTrackSeams.h"
#include "playerdata/PlayerValues.h"

namespace vurn {

class PlayState;

// Whatever a menu attaches to a setup; setups compare it by identity only.
class SetupUserData {
public:
    virtual ~SetupUserData() = default;
};

// The tour's description of a play attached to a setup: what the play costs,
// where it starts, and the notices track play gives it in the order load, set
// up play states, start, checkpoints, finish.
class IPlayableTrackSetupUserData : public SetupUserData {
public:
    virtual int GetEnergyUsage() = 0;
    virtual std::string GetStageName() = 0;
    virtual PlayerValuePtr GetBestScoreValue() = 0;
    virtual std::string GetTitle() = 0;
    virtual int GetStartingCheckpoint() = 0;
    virtual void SetupPlayState(PlayState& playState) = 0;
    virtual void StartedPlaying(const std::vector<PlayState*>& playStates) = 0;
    virtual void AdvancedCheckpoint(PlayState& playState) = 0;
    virtual void LoadedIntoTrack(const std::vector<PlayState*>& playStates) = 0;
    virtual void FinishedPlayingTrack(const std::vector<PlayState*>& playStates) = 0;
    virtual int GetId() = 0;
};

enum class PlayType : std::int32_t {
    Standard = 0,
    Career = 1,
    Practice = 2,
    EditorTest = 3,
    Calibrate = 4,
    TweakSettings = 5,
    Unknown = 6,
};

enum class PreviewState : std::int32_t { NotPreview = 0, Preview = 1, InputTest = 2, Accessibility = 3 };

// The play parameters of a setup, held by value.
struct SetupParameters {
    std::int32_t id = 0;
    bool blendTracks = false;
    bool editMode = false;
    PlayType playType = PlayType::Standard;
    PreviewState previewState = PreviewState::NotPreview;
    std::int32_t leaderboardOffset = 0;
    float startAtTime = 0.0f;  // seconds added to the start of the play's first section
    bool allowNoTrackInfo = false;

    bool editorLoadInstantly() const { return false; }
    void editorLoadInstantly(bool) {}

    // Start times within 0.001 s of each other match.
    static bool ParametersMatch(const SetupParameters& paramA, const SetupParameters& paramB);
};

// One bar range of one chart of one track.
struct TrackDataSegment {
    std::shared_ptr<TrackInfoAssetReference> trackInfoRef;
    std::shared_ptr<TrackDataAssetReference> trackDataRef;
    std::int32_t startingBar = 0;  // with endBar: 0 and 0 select the whole chart
    std::int32_t endBar = 0;
    std::int32_t startingNotesIncludedOffset = 0;
    std::int32_t endNotesIncludedOffset = 0;
    bool excludeStartingNotes = false;
    bool excludeEndNotes = false;
    bool insertSectionContinuationAtEnd = false;
    float speedMultiplier = 0.0f;  // 0 or less plays at 1

    static bool SegmentsMatch(const TrackDataSegment& segmentA, const TrackDataSegment& segmentB);
};

// What is to be played: chart segments in order, with the play parameters.
// Nobody changes a setup once a handle was borrowed for it; a changed setup is a clone.
class PlayableTrackDataSetup : public IPlayableTrackSetup {
public:
    std::vector<TrackDataSegment> trackDataSegments;
    std::shared_ptr<BackgroundAssetReference> backgroundOverride;
    std::shared_ptr<IPlayStateModifiers> modifiers;
    SetupParameters setupParameters;
    std::shared_ptr<SetupUserData> userData;  // shared, never copied, by clones

    PlayableTrackDataSetup() = default;
    // A copy with its own segment list holding the same references and user data.
    PlayableTrackDataSetup(const PlayableTrackDataSetup& clone) = default;
    PlayableTrackDataSetup& operator=(const PlayableTrackDataSetup&) = default;
    PlayableTrackDataSetup(std::vector<TrackDataSegment> segments, SetupParameters parameters);
    // One segment whose two references are new copies of the given ones.
    PlayableTrackDataSetup(TrackInfoAssetReference* trackInfoRef, TrackDataAssetReference* trackDataRef,
                           SetupParameters parameters);

    PlayableTrackDataSetup GetCloneForPractice(float startTime) const;
    int GetEnergyCost() const override;

    bool IsSetupForSingleTrackSegment() const { return trackDataSegments.size() == 1; }
    TrackDataSegment TrackDataSegmentForSingleTrackDataSetup() const;
    bool MatchesSingleTrackDataSetup(TrackInfoAssetReference* trackInfoRef, TrackDataAssetReference* trackDataRef,
                                     const SetupParameters& parameters) const;

    // ---- What the track-load request and the load-into-play state read ----
    int SegmentCount() const override { return static_cast<int>(trackDataSegments.size()); }
    AssetReference<>* SegmentTrackDataRef(int index) const override;
    AssetReference<>* SegmentTrackInfoRef(int index) const override;
    void InsertSegment(int index, AssetReference<>* trackInfoRef, AssetReference<>* trackDataRef) override;
    void RemoveSegment(int index) override;
    std::shared_ptr<IPlayableTrackSetup> Clone() const override;
    std::int32_t TutorialMechanicsOfSegment(int index) override;
    bool IsStandardPlay() const override { return setupParameters.playType == PlayType::Standard; }
    bool IsTweakSettingsPlay() const override { return setupParameters.playType == PlayType::TweakSettings; }
    bool EditMode() const override { return setupParameters.editMode; }
    bool EditorLoadInstantly() const override { return setupParameters.editorLoadInstantly(); }
    int StartingCheckpoint() const override;
    const LoadingHandle* StandardPlayMetadataHandle() const override;

    // Whether one loading handle can serve both: modifiers and user data by identity.
    static bool SetupsMatch(const PlayableTrackDataSetup& setupA, const PlayableTrackDataSetup& setupB);
};

// A one-shot hook for the end of a play.
class SongCompleteCustomCallback {
public:
    using OnCompleteDelegate = std::function<void(PlayState*)>;

    OnCompleteDelegate completeCallback;
    bool hasUsedCallback = false;

    SongCompleteCustomCallback() = default;
    explicit SongCompleteCustomCallback(OnCompleteDelegate callback) : completeCallback(std::move(callback)) {}

    void UseCallback(PlayState* playState);
};

}  // namespace vurn
