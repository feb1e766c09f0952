// PlayableTrackDataSetup: building setups from segments and comparing setups and their parameters.
#include "chart/PlayableTrackDataSetup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/metadata/MetadataHandle.h"
#include "framework/assets/AssetReferenceHelpers.h"

namespace vurn {

namespace {

// Builds and edits the ordered segment list of a play and answers the questions that loading and
// play ask about it. Asset references passed in from outside are copied into the setup, while
// copying a whole setup shares its reference objects, modifiers and user data. Energy cost,
// starting checkpoint and metadata are not stored here but read from the attached user data, once
// a dynamic cast shows it is of the right kind. Matching is layered: SetupsMatch builds on
// ParametersMatch and SegmentsMatch, and assets are compared through AssetReference's Equals.
template <class T>
bool SameAsset(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
    return AssetReference<>::Equals(a.get(), b.get());
}

}  // namespace

// Because of the tolerance, matching does not chain: starts of 0 and 0.001 match, as do 0.001 and
// 0.002, but 0 and 0.002 do not. Don't use it as the equality of a hashed or sorted key.
bool SetupParameters::ParametersMatch(const SetupParameters& a, const SetupParameters& b) {
    // A difference of exactly 0.001 still matches; the slack covers the float
    // rounding of that difference.
    return a.playType == b.playType && a.blendTracks == b.blendTracks && a.editMode == b.editMode &&
           a.previewState == b.previewState && a.leaderboardOffset == b.leaderboardOffset && a.id == b.id &&
           a.allowNoTrackInfo == b.allowNoTrackInfo &&
           std::fabs(a.startAtTime - b.startAtTime) <= 0.001f + 1e-6f;
}

// The speed tolerance is the smallest positive float, so in effect speeds must be equal. The raw
// values are compared: 0 and 1 differ here although both play at 1.
bool TrackDataSegment::SegmentsMatch(const TrackDataSegment& a, const TrackDataSegment& b) {
    return SameAsset(a.trackInfoRef, b.trackInfoRef) && SameAsset(a.trackDataRef, b.trackDataRef) &&
           a.startingBar == b.startingBar && a.endBar == b.endBar &&
           a.startingNotesIncludedOffset == b.startingNotesIncludedOffset &&
           a.endNotesIncludedOffset == b.endNotesIncludedOffset && a.excludeStartingNotes == b.excludeStartingNotes &&
           a.excludeEndNotes == b.excludeEndNotes &&
           a.insertSectionContinuationAtEnd == b.insertSectionContinuationAtEnd &&
           std::fabs(a.speedMultiplier - b.speedMultiplier) <= std::numeric_limits<float>::denorm_min();
}

PlayableTrackDataSetup::PlayableTrackDataSetup(std::vector<TrackDataSegment> segments, SetupParameters parameters)
    : trackDataSegments(std::move(segments)), setupParameters(parameters) {}

// The segment's other fields keep their defaults, so bars 0 and 0 select the whole chart and a
// speed multiplier of 0 plays at 1.
PlayableTrackDataSetup::PlayableTrackDataSetup(TrackInfoAssetReference* trackInfoRef,
                                               TrackDataAssetReference* trackDataRef, SetupParameters parameters)
    : setupParameters(parameters) {
    TrackDataSegment segment;
    segment.trackInfoRef = AssetReferenceHelpers::CreateCopy<TrackInfoAssetReference>(trackInfoRef);
    segment.trackDataRef = AssetReferenceHelpers::CreateCopy<TrackDataAssetReference>(trackDataRef);
    trackDataSegments.push_back(std::move(segment));
}

// The clone holds the same user data object, so it reports the same energy cost and starting
// checkpoint as this setup.
PlayableTrackDataSetup PlayableTrackDataSetup::GetCloneForPractice(float startTime) const {
    PlayableTrackDataSetup clone(*this);
    clone.setupParameters.playType = PlayType::Practice;
    clone.setupParameters.startAtTime = startTime;
    return clone;
}

// The pointer is borrowed from the segment's shared reference, so removing the segment may free
// it. Null means either a bad index or a segment without a reference.
AssetReference<>* PlayableTrackDataSetup::SegmentTrackDataRef(int index) const {
    if (index < 0 || index >= SegmentCount()) return nullptr;
    return trackDataSegments[static_cast<std::size_t>(index)].trackDataRef.get();
}

AssetReference<>* PlayableTrackDataSetup::SegmentTrackInfoRef(int index) const {
    if (index < 0 || index >= SegmentCount()) return nullptr;
    return trackDataSegments[static_cast<std::size_t>(index)].trackInfoRef.get();
}

void PlayableTrackDataSetup::InsertSegment(int index, AssetReference<>* trackInfoRef, AssetReference<>* trackDataRef) {
    TrackDataSegment segment;
    segment.trackInfoRef = AssetReferenceHelpers::CreateCopy<TrackInfoAssetReference>(trackInfoRef);
    segment.trackDataRef = AssetReferenceHelpers::CreateCopy<TrackDataAssetReference>(trackDataRef);
    // An index outside the list is pulled to the nearest end: with two segments, 5 appends and -1
    // inserts at the front.
    const int at = std::clamp(index, 0, SegmentCount());
    trackDataSegments.insert(trackDataSegments.begin() + at, std::move(segment));
}

// Later segments move down by one, so a loop that removes several should run from the highest
// index. Unlike in InsertSegment, a bad index changes nothing.
void PlayableTrackDataSetup::RemoveSegment(int index) {
    if (index < 0 || index >= SegmentCount()) return;
    trackDataSegments.erase(trackDataSegments.begin() + index);
}

std::shared_ptr<IPlayableTrackSetup> PlayableTrackDataSetup::Clone() const {
    return std::make_shared<PlayableTrackDataSetup>(*this);
}

// The result is 0 for a bad index, an empty reference or a null chart too, so 0 alone does not
// prove that the chart uses no mechanics.
std::int32_t PlayableTrackDataSetup::TutorialMechanicsOfSegment(int index) {
    if (index < 0 || index >= SegmentCount()) return 0;
    TrackDataAssetReference* reference = trackDataSegments[static_cast<std::size_t>(index)].trackDataRef.get();
    const TrackData* chart = reference ? reference->assetWithoutLoading() : nullptr;
    return chart ? static_cast<std::int32_t>(chart->CalculateMechanicsUsedInSong()) : 0;
}

int PlayableTrackDataSetup::StartingCheckpoint() const {
    // A dynamic cast of null gives null, so absent user data and user data of another kind both
    // end in the fallback of 0.
    auto* tour = dynamic_cast<IPlayableTrackSetupUserData*>(userData.get());
    return tour ? tour->GetStartingCheckpoint() : 0;
}

// The handle stays owned by the user data; callers must not keep it longer than that object.
const LoadingHandle* PlayableTrackDataSetup::StandardPlayMetadataHandle() const {
    const auto* tour = dynamic_cast<const StandardPlayableTrackSetupUserData*>(userData.get());
    return tour ? tour->trackMetaData.get() : nullptr;
}

int PlayableTrackDataSetup::GetEnergyCost() const {
    if (setupParameters.editorLoadInstantly()) return 0;
    if (auto* tour = dynamic_cast<IPlayableTrackSetupUserData*>(userData.get())) return tour->GetEnergyUsage();
    return 0;
}

// With no segments or several, the result is a default segment whose two references are null.
TrackDataSegment PlayableTrackDataSetup::TrackDataSegmentForSingleTrackDataSetup() const {
    return IsSetupForSingleTrackSegment() ? trackDataSegments.front() : TrackDataSegment{};
}

// Only the two assets and the parameters are compared. The segment's bar range, note offsets and
// speed play no part, nor do modifiers and user data.
bool PlayableTrackDataSetup::MatchesSingleTrackDataSetup(TrackInfoAssetReference* trackInfoRef,
                                                         TrackDataAssetReference* trackDataRef,
                                                         const SetupParameters& parameters) const {
    if (!IsSetupForSingleTrackSegment()) return false;
    const TrackDataSegment& segment = trackDataSegments.front();
    return AssetReference<>::Equals(segment.trackInfoRef.get(), trackInfoRef) &&
           AssetReference<>::Equals(segment.trackDataRef.get(), trackDataRef) &&
           SetupParameters::ParametersMatch(setupParameters, parameters);
}

bool PlayableTrackDataSetup::SetupsMatch(const PlayableTrackDataSetup& a, const PlayableTrackDataSetup& b) {
    if (!SetupParameters::ParametersMatch(a.setupParameters, b.setupParameters)) return false;
    if (a.modifiers != b.modifiers || a.userData != b.userData) return false;
    if (!SameAsset(a.backgroundOverride, b.backgroundOverride)) return false;
    // The loop below indexes both lists by the first one's size, so unequal sizes must leave
    // before it. Segments are compared by position: the same two in swapped order do not match.
    if (a.trackDataSegments.size() != b.trackDataSegments.size()) return false;
    for (std::size_t i = 0; i < a.trackDataSegments.size(); ++i) {
        if (!TrackDataSegment::SegmentsMatch(a.trackDataSegments[i], b.trackDataSegments[i])) return false;
    }
    return true;
}

void SongCompleteCustomCallback::UseCallback(PlayState* playState) {
    if (hasUsedCallback) return;
    if (completeCallback) completeCallback(playState);
    // The flag is set even when no callback was held, so one assigned afterwards will not run
    // unless the flag is reset.
    hasUsedCallback = true;
}

}  // namespace vurn
