// MetadataHandle: loading a track's metadata and player values, setups, and the unlock helpers.
#include "chart/metadata/MetadataHandle.h"

#include "chart/metadata/MetadataHandleServices.h"
#include "core/text/StringUtils.h"
#include "core/threading/ProfilerBlock.h"
#include "engine/content/JsonTraits.h"
#include "engine/content/Sprite.h"
#include "engine/render/Texture2D.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "playerdata/PlayerValueHelper.h"

namespace vurn {

// Turns a reference to a track's info asset into metadata, chart references and an album art
// reference, then answers questions about the track's unlocking, medals and dates. Loading copies
// what it needs out of the asset and unloads it; a change to a used asset sends a loaded handle
// through Reloading back to Loading, and Destroying ends the cycle. Player values are fetched
// through the handle once it is Loaded. The helpers combine the metadata and those values with the
// tour's progress.
void MetadataHandlePlayerValuesCollection::DescribeFields(engine::FieldList<MetadataHandlePlayerValuesCollection>& f) {
    using C = MetadataHandlePlayerValuesCollection;
    f.Add("UnlockOrder", &C::UnlockOrder);
    f.Add("CompletedDifficulties", &C::CompletedDifficulties);
    f.Add("BestTotalScore", &C::BestTotalScore);
    f.Add("BestTotalCombo", &C::BestTotalCombo);
    f.Add("TimesCompleted", &C::TimesCompleted);
    f.Add("TotalTimesAttempted", &C::TotalTimesAttempted);
    f.Add("HasBeenPurchased", &C::HasBeenPurchased);
    f.Add("DateLastSeen", &C::DateLastSeen);
    f.Add("Medals", &C::Medals);
    f.Add("BestScore", &C::BestScore);
    f.Add("BestProgress", &C::BestProgress);
    f.Add("BestAccuracy", &C::BestAccuracy);
    f.Add("TimesAttempted", &C::TimesAttempted);
}

// The handle works on its own copy of the reference, so its loading and unloading go through that
// copy. The const_cast is there because CreateCopy takes a non-const pointer.
MetadataHandle::MetadataHandle(const TrackInfoAssetReference& trackInfoRef)
    : m_trackInfoRef(AssetReferenceHelpers::CreateCopy<TrackInfoAssetReference>(
          const_cast<TrackInfoAssetReference*>(&trackInfoRef))) {}

MetadataHandle::~MetadataHandle() {
    // The values are held by shared pointer and may outlive this handle, so their link back to it
    // is cut here.
    if (m_playerValues) m_playerValues->Context(nullptr);
}

bool MetadataHandle::MatchesContent(const TrackInfoAssetReference& trackInfoRef) const {
    return AssetReference<>::Equals(m_trackInfoRef.get(), const_cast<TrackInfoAssetReference*>(&trackInfoRef));
}

TrackDataAssetReference* MetadataHandle::TrackDataRefForActiveIndex(int activeIndex) const {
    if (activeIndex < 0 || activeIndex >= static_cast<int>(trackDataRefs.size())) return nullptr;
    return trackDataRefs[static_cast<std::size_t>(activeIndex)].get();
}

std::string MetadataHandle::ToString() const { return m_trackInfoRef ? m_trackInfoRef->ToString() : std::string(); }

std::string MetadataHandle::GetPlayerValueItemName() const {
    if (vurn::TrackInfoMetadata* metadata = TrackInfoMetadata())
        return StringUtils::GetTextForNumberBelow1000(metadata->trackId);
    return {};
}

std::shared_ptr<MetadataHandle::PlayerValuesCollection> MetadataHandle::PlayerValues() {
    // While a handle reloads, its metadata and with it the item name are gone, so the values held
    // earlier are returned, or the empty set when there are none. Callers such as Medal read the
    // result without a null check.
    if (state != HandleState::Loaded) return m_playerValues ? m_playerValues : PlayerValueHelper::EmptyValues<PlayerValuesCollection>::Empty();
    return PlayerValueHelper::GetPlayerValues<PlayerValuesCollection>(this);
}

// ---- Steps ----

void MetadataHandle::Loading() {
    ProfilerBlock block = ProfilerBlock::Start("MetadataHandle.Loading");
    if (trackInfoMetadata && hasTrackDataRefs && albumArtRef) {
        SetState(HandleState::Loaded);
        return;
    }
    TrackInfo* info = nullptr;
    // When the asset isn't ready the state stays unchanged, so the step can run again later.
    if (!AssetReferenceHelpers::TryGetLoadedAsset<TrackInfo>(m_trackInfoRef.get(), info, true) || !info) return;
    if (!trackInfoMetadata) trackInfoMetadata = std::make_unique<vurn::TrackInfoMetadata>(*info);
    // Reloading keeps the old chart references; without the clear, a reload of three charts would
    // leave six.
    trackDataRefs.clear();
    for (const auto& difficulty : info->difficulties) {
        std::shared_ptr<TrackDataAssetReference> copy;
        if (difficulty) copy = AssetReferenceHelpers::CreateCopy<TrackDataAssetReference>(difficulty.get());
        // A missing difficulty is stored as null rather than skipped, so later charts keep their
        // index.
        trackDataRefs.push_back(std::move(copy));
    }
    hasTrackDataRefs = true;
    // The reference object survives a reload, since Reloading unloads it without dropping it. A
    // track with no art gets an empty reference, as the early test above needs a non-null one.
    if (!albumArtRef) {
        albumArtRef = info->albumArtReference
                          ? std::shared_ptr<SpriteAssetReference>(
                                AssetReferenceHelpers::CreateCopy<SpriteAssetReference>(info->albumArtReference.get()))
                          : std::make_shared<SpriteAssetReference>();
    }
    // What the handle needs has been copied by now; info must not be read after this unload.
    m_trackInfoRef->Unload();
    AddUsedAssetReference(m_trackInfoRef.get());
    // The track's audio clips become required downloads once the music side
    // names them by asset reference; today they are plain clip names.
    SetState(HandleState::Loaded);
}

void MetadataHandle::Reloading() {
    ProfilerBlock block = ProfilerBlock::Start("MetadataHandle.Reloading");
    trackInfoMetadata.reset();
    if (albumArtRef) albumArtRef->Unload();
    SetState(HandleState::Loading);
}

void MetadataHandle::UsedAssetReferenceChanged() {
    ProfilerBlock block = ProfilerBlock::Start("MetadataHandle.UsedAssetReferenceChanged");
    // Other states ignore the change, so a destroyed handle is not sent back to loading.
    if (state == HandleState::Loaded) SetState(HandleState::Reloading);
}

void MetadataHandle::Destroying() {
    trackInfoMetadata.reset();
    if (albumArtRef) albumArtRef->Unload();
    if (m_trackInfoRef) m_trackInfoRef->Unload();
    SetState(HandleState::Destroyed);
}

// ---- Setups ----

PlayableTrackDataSetup MetadataHandle::CreateSetupForMetadata(const TutorialList*, int startingCheckpoint,
                                                              bool forceNoEnergyCost) {
    // shared_from_this needs the handle to be owned by a shared pointer already.
    auto userData = std::make_shared<StandardPlayableTrackSetupUserData>(
        std::static_pointer_cast<MetadataHandle>(shared_from_this()));
    // Plays started during start-up cost no energy.
    IStartupProgress* startup = engine::ProcessInstance<IStartupProgress>::Get();
    // A missing progress service counts as not started, so such a play is free as well.
    const bool started = startup && startup->AllScenesActivated();
    userData->forceNoEnergyCost = forceNoEnergyCost || !started;
    userData->startingCheckpoint = startingCheckpoint;
    std::vector<TrackDataSegment> segments;
    // One segment is made per difficulty slot, even without a chart, so the segment index equals
    // the difficulty index.
    for (const auto& chart : trackDataRefs) {
        TrackDataSegment segment;
        segment.trackInfoRef = AssetReferenceHelpers::CreateCopy<TrackInfoAssetReference>(m_trackInfoRef.get());
        if (chart) segment.trackDataRef = AssetReferenceHelpers::CreateCopy<TrackDataAssetReference>(chart.get());
        segments.push_back(std::move(segment));
    }
    PlayableTrackDataSetup setup(std::move(segments), SetupParameters{});
    setup.userData = std::move(userData);
    return setup;
}

int MetadataHandle::GetDefaultStartingCheckpoint() {
    if (state != HandleState::Loaded) return 0;
    std::shared_ptr<PlayerValuesCollection> values = PlayerValues();
    int result = 0;
    for (int i = 0; i < CHECKPOINT_COUNT; ++i) {
        const PlayerValuePtr medal = i < static_cast<int>(values->Medals.size()) ? values->Medals[i] : nullptr;
        // Later passes overwrite earlier ones, so the highest qualifying checkpoint wins: medals
        // 3, 1 give 1 and medals 1, 3 give 2. The i < 2 test caps the result at 2.
        if (i < 2 && PlayerValueHelper::GetValue(medal, 0) > 2) result = i + 1;
    }
    return result;
}

namespace {
int Ask(int (ITourProgress::*query)()) {
    ITourProgress* tour = engine::ProcessInstance<ITourProgress>::Get();
    // Without a tour each query reads as 0, so the player level, rewards and calendar day are all
    // 0 to the callers.
    return tour ? (tour->*query)() : 0;
}

PlayerValuePtr Medal(MetadataHandle& handle, int index) {
    auto values = handle.PlayerValues();
    return index >= 0 && index < static_cast<int>(values->Medals.size()) ? values->Medals[index] : nullptr;
}
} // namespace

// ---- Helpers ----

engine::Sprite* MetadataHandleHelpers::GetAlbumArt(MetadataHandle* handle) {
    if (handle && handle->albumArtRef) {
        // Art whose image was refused is a sprite of the plain white texture: the fallback shows instead.
        engine::Sprite* sprite = handle->albumArtRef->asset();
        if (sprite && sprite->texture.Get() != engine::Texture2D::whiteTexture()) return sprite;
    }
    IFallbackAlbumArt* fallback = engine::ProcessInstance<IFallbackAlbumArt>::Get();
    return fallback ? fallback->FallbackAlbumArt() : nullptr;
}

bool MetadataHandleHelpers::IsDifficultyUnlocked(MetadataHandle* handle, int difficulty) {
    if (difficulty == 0) return true;
    if (!LoadingHandleHelpers::IsLoaded(handle)) return false;
    // Difficulty n depends on the medal at n - 1: difficulty 2 opens when Medals[1] is above 1.
    return PlayerValueHelper::GetValue(Medal(*handle, difficulty - 1), 0) > 1;
}

bool MetadataHandleHelpers::IsUnlocked(MetadataHandle* handle) {
    if (!handle) return false;
    ITourProgress* tour = engine::ProcessInstance<ITourProgress>::Get();
    // Tested before the metadata, so this track counts as unlocked even while it is still loading.
    if (tour && tour->FirstLevelUpTrack() == handle) return true;
    vurn::TrackInfoMetadata* metadata = handle->TrackInfoMetadata();
    if (!metadata) return false;
    switch (metadata->unlockType) {
    case TrackUnlockType::LevelUp: return Ask(&ITourProgress::PlayerLevel) >= metadata->unlockAtLevel();
    case TrackUnlockType::DailyReward:
        // The comparison is strict: unlockAtDay 0 needs one reward received and unlockAtDay 3
        // needs four.
        return Ask(&ITourProgress::DayRewardsReceived) > metadata->tourLevelInfo.unlockAtDay;
    case TrackUnlockType::Activity: return true;
    }
    return false;
}

bool MetadataHandleHelpers::IsUnlockedAndPurchased(MetadataHandle* handle) {
    if (!LoadingHandleHelpers::IsLoaded(handle)) return false;
    // Loading sets the metadata before the Loaded state, hence no null test here. A track with a
    // price, or one still locked, counts once its purchase value is set.
    if (IsUnlocked(handle) && handle->TrackInfoMetadata()->tourLevelInfo.coinCost == 0) return true;
    return PlayerValueHelper::GetBoolValue(handle->PlayerValues()->HasBeenPurchased.get(), false);
}

bool MetadataHandleHelpers::ChangeRefToThis(const std::shared_ptr<MetadataHandle>& changeTo,
                                            std::shared_ptr<MetadataHandle>& change) {
    if (AssetLoadingSystem* system = AssetLoadingSystem::Instance()) return system->ChangeHandle(change, changeTo);
    if (change == changeTo) return false;
    change = changeTo;
    return true;
}

IntRange MetadataHandleHelpers::GetNextAvailability(MetadataHandle* handle) {
    vurn::TrackInfoMetadata* metadata = handle ? handle->TrackInfoMetadata() : nullptr;
    if (!metadata) return IntRange(0, 0);
    // Availability runs on to the last calendar day, unlike the icon, which shows for a set number
    // of days.
    return IntRange(metadata->tourSettings.firstCalendarDayAvailable, LAST_CALENDAR_DAY);
}

bool MetadataHandleHelpers::IsAvailableToday(MetadataHandle* handle) {
    return IntRangeHelpers::IsIndexInRange(Ask(&ITourProgress::CurrentCalendarDay), GetNextAvailability(handle));
}

IntRange MetadataHandleHelpers::GetNextShowingCalendarRange(MetadataHandle* handle) {
    vurn::TrackInfoMetadata* metadata = handle ? handle->TrackInfoMetadata() : nullptr;
    if (!metadata) return IntRange::FromStartAndCount(0, 0);
    // The second value is a length, not an end: day 10 with 3 icon days covers 10, 11 and 12.
    return IntRange::FromStartAndCount(metadata->tourSettings.firstCalendarDayAvailable,
                                       metadata->tourSettings.activityIconDays);
}

bool MetadataHandleHelpers::IsIconShowingToday(MetadataHandle* handle) {
    return IntRangeHelpers::IsIndexInRange(Ask(&ITourProgress::CurrentCalendarDay),
                                           GetNextShowingCalendarRange(handle));
}

std::optional<TrackInfoMetadata::TourLevelInfo> MetadataHandleHelpers::GetTourLevelData(MetadataHandle* handle) {
    vurn::TrackInfoMetadata* metadata = handle ? handle->TrackInfoMetadata() : nullptr;
    if (!metadata) return std::nullopt;
    // Returned as a copy, so the caller's value stays valid when a reload drops the metadata.
    return metadata->tourLevelInfo;
}

int MetadataHandleHelpers::GetTrackId(MetadataHandle* handle) {
    vurn::TrackInfoMetadata* metadata = handle ? handle->TrackInfoMetadata() : nullptr;
    return metadata ? metadata->trackId : -1;
}

}  // namespace vurn
