#pragma once
// The loading handle of one track's metadata: it loads the track info once,
// keeps a light copy and private copies of its chart and album-art references,
// unloads the track info again, and gives the track's per-track player values.
// Pooled by the asset loading system, one per track info reference.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/PlayableTrackDataSetup.h"
#include "chart/TrackInfoAssetReference.h"
#include "chart/metadata/TrackInfoMetadata.h"
#include "core/collections/IntRange.h"
#include "framework/assets/AssetLoadingSystem.h"
#include "framework/assets/LoadingHandle.h"
#include "framework/assets/SpriteAssetReference.h"
#include "playerdata/BasePlayerValuesCollection.h"

namespace vurn {

class TutorialList;

// The per-track values: "TrackData.{id}.{Field}" and "TrackData.{id}.{Field}.{i}".
class MetadataHandlePlayerValuesCollection : public PlayerValuesCollection<MetadataHandlePlayerValuesCollection> {
public:
    PlayerValuePtr UnlockOrder;
    PlayerValuePtr CompletedDifficulties;
    PlayerValuePtr BestTotalScore;
    PlayerValuePtr BestTotalCombo;
    PlayerValuePtr TimesCompleted;
    PlayerValuePtr TotalTimesAttempted;
    PlayerValuePtr HasBeenPurchased;
    PlayerValuePtr DateLastSeen;
    std::vector<PlayerValuePtr> Medals;
    std::vector<PlayerValuePtr> BestScore;
    std::vector<PlayerValuePtr> BestProgress;
    std::vector<PlayerValuePtr> BestAccuracy;
    std::vector<PlayerValuePtr> TimesAttempted;

    std::string GetBaseCollectionName() const override { return "TrackData"; }

    static void DescribeFields(engine::FieldList<MetadataHandlePlayerValuesCollection>& f);
};

class MetadataHandle : public LoadingHandleOf<MetadataHandle>,
                       public IPlayerValueContext<MetadataHandlePlayerValuesCollection>,
                       public IPlayerValuesArrayCountGetter {
public:
    using PlayerValuesCollection = MetadataHandlePlayerValuesCollection;
    static constexpr HandlePoolKind PoolKind = HandlePoolKind::Metadata;
    static constexpr int CHECKPOINT_COUNT = 3;

    // Only the asset loading system makes handles.
    explicit MetadataHandle(const TrackInfoAssetReference& trackInfoRef);
    ~MetadataHandle() override;
    bool MatchesContent(const TrackInfoAssetReference& trackInfoRef) const;

    std::shared_ptr<SpriteAssetReference> albumArtRef;
    std::vector<std::shared_ptr<TrackDataAssetReference>> trackDataRefs;

    // The light copy while loaded, none otherwise.
    vurn::TrackInfoMetadata* TrackInfoMetadata() const {
        return state == HandleState::Loaded ? trackInfoMetadata.get() : nullptr;
    }
    TrackDataAssetReference* TrackDataRefForActiveIndex(int activeIndex) const;
    TrackInfoAssetReference* TrackInfoRef() const { return m_trackInfoRef.get(); }

    PlayableTrackDataSetup CreateSetupForMetadata(const TutorialList* tutorialList, int startingCheckpoint,
                                                  bool forceNoEnergyCost);
    int GetDefaultStartingCheckpoint();
    std::string ToString() const;

    // ---- Per-track values ----
    std::shared_ptr<PlayerValuesCollection> InternalPlayerValues() const override { return m_playerValues; }
    void InternalPlayerValues(std::shared_ptr<PlayerValuesCollection> values) override { m_playerValues = std::move(values); }
    // The track id while loaded, empty otherwise.
    std::string GetPlayerValueItemName() const override;
    // Values are bound only once the track id is known.
    bool IsPlayerValueContextReady() const override { return trackInfoMetadata != nullptr; }
    int GetCountForValueName(const std::string&) override { return CHECKPOINT_COUNT; }
    // The bound values once loaded; before, the unbound collection that reads defaults.
    std::shared_ptr<PlayerValuesCollection> PlayerValues();

    // ---- Handle steps ----
    HandleIssue GetIssueTypeForAssetReference(AssetReference<>*) override { return HandleIssue::TrackInfoError; }
    void EnterLoaded() override {}
    void Loading() override;
    void Destroying() override;
    void Reloading() override;
    void UsedAssetReferenceChanged() override;

private:
    std::unique_ptr<vurn::TrackInfoMetadata> trackInfoMetadata;
    bool hasTrackDataRefs = false;
    std::unique_ptr<TrackInfoAssetReference> m_trackInfoRef;
    std::shared_ptr<PlayerValuesCollection> m_playerValues;
};

// The user data of a standard tour play of one track. What needs the play
// state or the tour's store goes through the tour's setup rules.
class StandardPlayableTrackSetupUserData : public IPlayableTrackSetupUserData {
public:
    explicit StandardPlayableTrackSetupUserData(std::shared_ptr<MetadataHandle> handle)
        : trackMetaData(std::move(handle)) {}

    std::shared_ptr<MetadataHandle> trackMetaData;
    int startingCheckpoint = -1;  // -1: the track's default
    bool forceNoEnergyCost = false;
    // The track's medals per checkpoint section as they stood when the play was loaded.
    std::vector<int> rewardedMedalsAtGameState;

    int GetEnergyUsage() override { return forceNoEnergyCost ? 0 : 1; }
    // The asset name of the track's info reference; empty without one.
    std::string GetStageName() override;
    PlayerValuePtr GetBestScoreValue() override;
    PlayerValuePtr GetTimesAttemptedValue();
    std::string GetTitle() override;
    // `startingCheckpoint` when 0 or more, else the track's default; 0 without a track.
    int GetStartingCheckpoint() override;
    void SetupPlayState(PlayState& playState) override;
    void StartedPlaying(const std::vector<PlayState*>& playStates) override;
    void AdvancedCheckpoint(PlayState& playState) override;
    void LoadedIntoTrack(const std::vector<PlayState*>& playStates) override;
    void FinishedPlayingTrack(const std::vector<PlayState*>&) override {}
    // The track's id; -1 while its metadata is not loaded.
    int GetId() override;
    // The track's values; those of no track (defaults, unbound) without one.
    std::shared_ptr<MetadataHandlePlayerValuesCollection> PlayerValues() const;
};

// The user data of a career play of one set list; the set list's own values
// and title come through the tour's setup rules.
class PlayableTrackSetupUserData : public IPlayableTrackSetupUserData {
public:
    explicit PlayableTrackSetupUserData(int setListId_) : setListId(setListId_) {}

    int setListId = 0;

    int GetEnergyUsage() override { return 1; }
    // "setList_{id:00}".
    std::string GetStageName() override;
    PlayerValuePtr GetBestScoreValue() override;
    PlayerValuePtr GetTimesAttemptedValue();
    std::string GetTitle() override;
    int GetStartingCheckpoint() override { return 0; }
    void SetupPlayState(PlayState& playState) override;
    void StartedPlaying(const std::vector<PlayState*>& playStates) override;
    void AdvancedCheckpoint(PlayState&) override {}
    void LoadedIntoTrack(const std::vector<PlayState*>& playStates) override;
    void FinishedPlayingTrack(const std::vector<PlayState*>&) override {}
    int GetId() override { return setListId; }
};

class MetadataHandleHelpers {
public:
    static constexpr int LAST_CALENDAR_DAY = 20000;

    static engine::Sprite* GetAlbumArt(MetadataHandle* handle);
    static bool IsDifficultyUnlocked(MetadataHandle* handle, int difficulty);
    static bool IsUnlocked(MetadataHandle* handle);
    static bool IsUnlockedAndPurchased(MetadataHandle* handle);
    // Gives back the held handle, stores and borrows the new one; whether it changed.
    static bool ChangeRefToThis(const std::shared_ptr<MetadataHandle>& changeTo, std::shared_ptr<MetadataHandle>& change);
    static IntRange GetNextAvailability(MetadataHandle* handle);
    static bool IsAvailableToday(MetadataHandle* handle);
    static IntRange GetNextShowingCalendarRange(MetadataHandle* handle);
    static bool IsIconShowingToday(MetadataHandle* handle);
    static std::optional<vurn::TrackInfoMetadata::TourLevelInfo> GetTourLevelData(MetadataHandle* handle);
    static int GetTrackId(MetadataHandle* handle);
};

}  // namespace vurn
