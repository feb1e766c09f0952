// Tests of play setups: matching segments and parameters, and attached user data.
#include <gtest/gtest.h>

#include <memory>

#include "chart/PlayableTrackDataSetup.h"
#include "chart/metadata/MetadataHandle.h"
#include "framework/tests/bundles/BundleFixture.h"

namespace vurn {
namespace {

// Stands in for attached user data: only the energy varies, and the other answers are empty, null
// or zero. Two objects made with the same energy have equal content but different addresses, which
// is what the identity checks below depend on.
class TourData : public IPlayableTrackSetupUserData {
public:
    explicit TourData(int energy) : energy(energy) {}
    int GetEnergyUsage() override { return energy; }
    std::string GetStageName() override { return {}; }
    PlayerValuePtr GetBestScoreValue() override { return nullptr; }
    std::string GetTitle() override { return {}; }
    int GetStartingCheckpoint() override { return 0; }
    void SetupPlayState(PlayState&) override {}
    void StartedPlaying(const std::vector<PlayState*>&) override {}
    void AdvancedCheckpoint(PlayState&) override {}
    void LoadedIntoTrack(const std::vector<PlayState*>&) override {}
    void FinishedPlayingTrack(const std::vector<PlayState*>&) override {}
    int GetId() override { return 0; }
    int energy;
};

class PlayableTrackDataSetupTest : public fwtest::BundleTest {
protected:
    // Makes new reference objects on each call, so two setups built through here have no segment
    // pointers in common. When such setups match, it must be by bundle and asset name, not by
    // address.
    TrackDataSegment Segment(const char* chart) const {
        TrackDataSegment segment;
        segment.trackInfoRef = std::make_shared<TrackInfoAssetReference>("tracks_b", "Song Info");
        segment.trackDataRef = std::make_shared<TrackDataAssetReference>("tracks_b", chart);
        return segment;
    }
    // Leaves every parameter but the start time at its default. A test can then change one field
    // of a fresh setup and know that a mismatch comes from that field.
    PlayableTrackDataSetup Setup(float startAtTime = 0.0f) const {
        SetupParameters parameters;
        parameters.startAtTime = startAtTime;
        return PlayableTrackDataSetup({Segment("Song Hard")}, parameters);
    }
};

TEST_F(PlayableTrackDataSetupTest, StartTimesMatchWithinAMillisecond) {
    // As floats, 1.001 minus 1.0 is about 0.00100005, slightly over a millisecond, and this pair
    // must still match. A tolerance of exactly 0.001 with a plain comparison would reject it,
    // while the 0.002 gap below has to be rejected.
    EXPECT_TRUE(PlayableTrackDataSetup::SetupsMatch(Setup(1.0f), Setup(1.001f)));
    EXPECT_TRUE(PlayableTrackDataSetup::SetupsMatch(Setup(1.0f), Setup(1.0005f)));
    EXPECT_FALSE(PlayableTrackDataSetup::SetupsMatch(Setup(1.0f), Setup(1.002f)));

    PlayableTrackDataSetup other = Setup();
    other.setupParameters.leaderboardOffset = 1;
    EXPECT_FALSE(PlayableTrackDataSetup::SetupsMatch(Setup(), other));
    // Starts again from a fresh setup before each change; otherwise the leaderboard offset set
    // above would keep the setups apart and hide whether the chart name matters.
    other = Setup();
    other.trackDataSegments[0].trackDataRef = std::make_shared<TrackDataAssetReference>("tracks_b", "Song Easy");
    EXPECT_FALSE(PlayableTrackDataSetup::SetupsMatch(Setup(), other));
    other = Setup();
    other.trackDataSegments[0].endBar = 8;
    EXPECT_FALSE(PlayableTrackDataSetup::SetupsMatch(Setup(), other));

    // No segments at all match an empty list.
    EXPECT_TRUE(PlayableTrackDataSetup::SetupsMatch(PlayableTrackDataSetup(), PlayableTrackDataSetup({}, {})));
}

TEST_F(PlayableTrackDataSetupTest, ModifiersAndUserDataMatchByIdentity) {
    PlayableTrackDataSetup a = Setup();
    PlayableTrackDataSetup b = Setup();
    a.userData = std::make_shared<TourData>(1);
    b.userData = std::make_shared<TourData>(1);
    EXPECT_FALSE(PlayableTrackDataSetup::SetupsMatch(a, b));  // equal, not the same
    // Sharing the pointer is the one change here, so the match that follows shows that user data
    // is compared by address.
    b.userData = a.userData;
    EXPECT_TRUE(PlayableTrackDataSetup::SetupsMatch(a, b));

    // At this point b has no modifiers, so this covers set against null. The match comes back once
    // both setups hold the same object.
    a.modifiers = std::make_shared<IPlayStateModifiers>();
    EXPECT_FALSE(PlayableTrackDataSetup::SetupsMatch(a, b));
    b.modifiers = a.modifiers;
    EXPECT_TRUE(PlayableTrackDataSetup::SetupsMatch(a, b));

    a.backgroundOverride = std::make_shared<BackgroundAssetReference>("world_b", "Sky");
    EXPECT_FALSE(PlayableTrackDataSetup::SetupsMatch(a, b));
    // A second, separate reference with the same bundle and asset name is enough for a match.
    // Backgrounds therefore compare by what they name, unlike the user data above.
    b.backgroundOverride = std::make_shared<BackgroundAssetReference>("world_b", "Sky");
    EXPECT_TRUE(PlayableTrackDataSetup::SetupsMatch(a, b));
}

TEST_F(PlayableTrackDataSetupTest, APracticeCloneHasItsOwnSegmentsAndSharesTheRest) {
    PlayableTrackDataSetup source = Setup();
    source.userData = std::make_shared<TourData>(3);
    const PlayableTrackDataSetup clone = source.GetCloneForPractice(12.5f);
    EXPECT_EQ(clone.setupParameters.playType, PlayType::Practice);
    EXPECT_FLOAT_EQ(clone.setupParameters.startAtTime, 12.5f);
    EXPECT_EQ(clone.userData, source.userData);
    ASSERT_EQ(clone.trackDataSegments.size(), 1u);
    // Compares the shared pointers themselves: the clone has its own segment entry, but that entry
    // points to the same reference object as the source.
    EXPECT_EQ(clone.trackDataSegments[0].trackDataRef, source.trackDataSegments[0].trackDataRef);
    // The start times alone, 12.5 against 0, are enough to part the clone from its source. Two
    // practice clones made for the same time do match, as the next line shows.
    EXPECT_FALSE(PlayableTrackDataSetup::SetupsMatch(clone, source));
    EXPECT_TRUE(PlayableTrackDataSetup::SetupsMatch(clone, source.GetCloneForPractice(12.5f)));

    PlayableTrackDataSetup edited = source.GetCloneForPractice(0.0f);
    // Adding a segment and changing a bar in the clone must leave the source at one segment
    // starting at bar 0. This would fail if the two setups shared one segment list.
    edited.trackDataSegments.push_back(Segment("Song Easy"));
    edited.trackDataSegments[0].startingBar = 4;
    ASSERT_EQ(source.trackDataSegments.size(), 1u);
    EXPECT_EQ(source.trackDataSegments[0].startingBar, 0);
}

TEST_F(PlayableTrackDataSetupTest, SingleSegmentsEnergyAndTheOneShotCallback) {
    TrackInfoAssetReference info("tracks_b", "Song Info");
    TrackDataAssetReference chart("tracks_b", "Song Hard");
    // The references live on the test's stack and are passed by address, so the setup cannot take
    // ownership of them. It holds copies, and the match below has to go by content.
    PlayableTrackDataSetup single(&info, &chart, SetupParameters{});
    ASSERT_TRUE(single.IsSetupForSingleTrackSegment());
    EXPECT_NE(single.trackDataSegments[0].trackDataRef.get(), &chart);  // a copy of its own
    EXPECT_TRUE(single.MatchesSingleTrackDataSetup(&info, &chart, SetupParameters{}));
    // A second segment, even an identical one, makes the setup no longer a single one. The match
    // then fails, and asking for the single segment gives an empty one with a null chart
    // reference, not the first entry.
    single.trackDataSegments.push_back(single.trackDataSegments[0]);
    EXPECT_FALSE(single.MatchesSingleTrackDataSetup(&info, &chart, SetupParameters{}));
    EXPECT_EQ(single.TrackDataSegmentForSingleTrackDataSetup().trackDataRef, nullptr);

    PlayableTrackDataSetup setup = Setup();
    // Without user data the cost is 0. With user data the setup passes on what the object reports:
    // 0 for a default SetupUserData and 4 for the TourData below.
    EXPECT_EQ(setup.GetEnergyCost(), 0);
    setup.userData = std::make_shared<SetupUserData>();
    EXPECT_EQ(setup.GetEnergyCost(), 0);
    setup.userData = std::make_shared<TourData>(4);
    EXPECT_EQ(setup.GetEnergyCost(), 4);

    int calls = 0;
    SongCompleteCustomCallback callback([&](PlayState*) { ++calls; });
    // The null play state does no harm because the lambda ignores its argument. The second call
    // must not reach the lambda, so the count stays at 1.
    callback.UseCallback(nullptr);
    callback.UseCallback(nullptr);
    EXPECT_EQ(calls, 1);
    SongCompleteCustomCallback empty;
    // With no function attached the call still succeeds and sets the flag, so hasUsedCallback
    // tells that the callback was asked for, not that anything ran.
    empty.UseCallback(nullptr);
    EXPECT_TRUE(empty.hasUsedCallback);
}

// What the framework's track-load request does to a setup through its seam.
TEST_F(PlayableTrackDataSetupTest, TheTrackLoadSeamInsertsRemovesAndClonesSegments) {
    PlayableTrackDataSetup setup = Setup();
    // Refers to the same object as setup, so segments inserted through the seam land in setup, and
    // user data put on setup later is seen through the seam.
    IPlayableTrackSetup& seam = setup;
    TrackInfoAssetReference tutorialInfo("tracks_b", "Tutorial Info");
    TrackDataAssetReference tutorialChart("tracks_b", "Tutorial");
    // Inserting at 0 moves the existing song to index 1. The valid indexes are then 0 and 1, and
    // the lookups at 2 and -1 give null.
    seam.InsertSegment(0, &tutorialInfo, &tutorialChart);
    ASSERT_EQ(seam.SegmentCount(), 2);
    EXPECT_EQ(seam.SegmentTrackDataRef(0)->AssetName(), "Tutorial");
    EXPECT_NE(seam.SegmentTrackDataRef(0), &tutorialChart);  // a copy
    EXPECT_EQ(seam.SegmentTrackInfoRef(1)->AssetName(), "Song Info");
    EXPECT_EQ(seam.SegmentTrackDataRef(2), nullptr);
    EXPECT_EQ(seam.SegmentTrackDataRef(-1), nullptr);
    // Nothing is loaded, so no mechanics are known yet.
    EXPECT_EQ(seam.TutorialMechanicsOfSegment(1), 0);

    std::shared_ptr<IPlayableTrackSetup> clone = seam.Clone();
    clone->RemoveSegment(0);
    // By now the clone has one segment, so index 5 is out of range and the call is ignored. The
    // seam's count of 2 shows that the clone's list is separate.
    clone->RemoveSegment(5);
    EXPECT_EQ(clone->SegmentCount(), 1);
    EXPECT_EQ(seam.SegmentCount(), 2);
    EXPECT_TRUE(seam.IsStandardPlay());
    EXPECT_FALSE(seam.IsTweakSettingsPlay());
    EXPECT_EQ(seam.StartingCheckpoint(), 0);
    EXPECT_EQ(seam.StandardPlayMetadataHandle(), nullptr);

    auto metadata = std::make_shared<MetadataHandle>(tutorialInfo);
    auto tour = std::make_shared<StandardPlayableTrackSetupUserData>(metadata);
    tour->startingCheckpoint = 2;
    setup.userData = tour;
    // The seam reads the checkpoint from the user data on each call, so the later change made
    // through tour shows without attaching it again. The metadata handle is the very object given
    // to the user data, not a copy.
    EXPECT_EQ(seam.StartingCheckpoint(), 2);
    EXPECT_EQ(seam.StandardPlayMetadataHandle(), metadata.get());
    // The track's own default, 0 while its metadata is not loaded.
    tour->startingCheckpoint = -1;
    EXPECT_EQ(seam.StartingCheckpoint(), 0);
}

}  // namespace
}  // namespace vurn
