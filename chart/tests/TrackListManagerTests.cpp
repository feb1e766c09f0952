// Tests of the track list manager: its lists, the primary views and the activity view.
#include <gtest/gtest.h>

#include <memory>

#include "chart/lists/TrackListHelpers.h"
#include "chart/lists/TrackListManager.h"
#include "chart/metadata/MetadataHandleServices.h"
#include "chart/tests/TrackListTestSupport.h"
#include "framework/game/StartupServices.h"

namespace vurn {
namespace {

struct Tour : ITourProgress {
    int DayRewardsReceived() override { return dayRewards; }
    int dayRewards = 0;
};

class TrackListManagerTest : public chart_testing::TrackListTest {
protected:
    void SetUp() override {
        TrackListTest::SetUp();
        engine::ProcessInstance<ITourProgress>::Install(tour);
        subscription = TrackListManager::OnPrimaryFiltersChanged().SubscribeScoped([this] { ++filtersChanged; });
    }
    void TearDown() override {
        // The callback captures this fixture and the event is static, so the subscription has to
        // end before the fixture does.
        subscription = {};
        engine::ProcessInstance<ITourProgress>::Clear();
        engine::ProcessInstance<IStartupTrackLists>::Clear();
        TrackListTest::TearDown();
    }
    // Minus one stands for a view that does not exist, which keeps it apart from a view with a
    // count of zero.
    static int Marks(TrackList::FilteredTrackList* view) { return view ? view->ChangeCounter()->ChangeCount() : -1; }
    std::vector<int> PrimaryMarks() const {
        std::vector<int> marks;
        for (TrackUnlockType type : {TrackUnlockType::LevelUp, TrackUnlockType::DailyReward, TrackUnlockType::Activity})
            marks.push_back(Marks(TrackListManager::GetPrimaryFilteredTrackList(type)));
        return marks;
    }

    std::shared_ptr<Tour> tour = std::make_shared<Tour>();
    engine::EventSubscription subscription;
    int filtersChanged = 0;
};

TEST_F(TrackListManagerTest, PrimaryViewsAppearWithThePrimaryListAndSayWhenTheySort) {
    AddTrack(*primary, "Daily", 1, 1, "daily", TrackUnlockType::DailyReward);
    AddTrack(*primary, "Activity", 2, 2, "activity", TrackUnlockType::Activity);
    TrackListManager::AddTrackList(other.get());
    ASSERT_NE(TrackListManager::ExistingInstance(), nullptr);
    EXPECT_EQ(TrackListManager::ExistingInstance()->gameObject()->GetName(), "TrackListManager");
    Step();
    for (TrackUnlockType type : {TrackUnlockType::LevelUp, TrackUnlockType::DailyReward, TrackUnlockType::Activity})
        EXPECT_EQ(TrackListManager::GetPrimaryFilteredTrackList(type), nullptr);
    EXPECT_EQ(TrackListManager::ActivityTracks(), nullptr);
    // Once, at the first check.
    EXPECT_EQ(filtersChanged, 1);

    InstallPrimary();
    TrackListManager::AddTrackList(primary.get());
    Step();
    EXPECT_EQ(filtersChanged, 2);
    EXPECT_EQ(TrackListHelpers::GetCount(TrackListManager::GetPrimaryFilteredTrackList(TrackUnlockType::LevelUp)), 0);
    EXPECT_EQ(Titles(TrackListManager::GetPrimaryFilteredTrackList(TrackUnlockType::DailyReward)->FilteredHandles()),
              std::vector<std::string>{"daily"});
    EXPECT_EQ(Titles(TrackListManager::ActivityTracks()->FilteredHandles()), std::vector<std::string>{"activity"});
    // Two more frames with nothing new leave the event count at 2: the event marks a change of the
    // views, not a frame.
    Step(2);
    EXPECT_EQ(filtersChanged, 2);

    // A daily reward re-filters the activity view in the next frame, and nothing else.
    const std::vector<int> primaryMarks = PrimaryMarks();
    // Counts are taken before the reward, so the checks below measure steps of one rather than
    // absolute values.
    const int activityMarks = Marks(TrackListManager::ActivityTracks());
    tour->dayRewards = 1;
    Step();
    EXPECT_EQ(Marks(TrackListManager::ActivityTracks()), activityMarks + 1);
    EXPECT_EQ(Titles(TrackListManager::ActivityTracks()->FilteredHandles()),
              (std::vector<std::string>{"activity", "daily"}));
    EXPECT_EQ(PrimaryMarks(), primaryMarks);
    // The reward count stays at 1 here, so the cache clear alone causes the second re-filter.
    PlayerServiceManager::ClearCache();
    Step();
    EXPECT_EQ(Marks(TrackListManager::ActivityTracks()), activityMarks + 2);
    EXPECT_EQ(PrimaryMarks(), primaryMarks);
    EXPECT_EQ(filtersChanged, 2);

    TrackListManager::RemoveTrackList(other.get());
    EXPECT_EQ(TrackListManager::ExistingInstance()->TrackLists().size(), 1u);
}

TEST_F(TrackListManagerTest, TheStartUpWaitsForThePrimaryListsHandles) {
    TrackListManager::InstallServices();
    IStartupTrackLists* startup = engine::ProcessInstance<IStartupTrackLists>::Get();
    ASSERT_NE(startup, nullptr);
    EXPECT_FALSE(startup->PrimaryTrackListExists());
    EXPECT_FALSE(startup->PrimaryTrackListHandlesLoaded());
    TrackInfoAssetReference late("CUSTOM", "Late");
    late.SetCustomFile(file);
    // The file has no info named Late yet, so the primary list can exist while its handle set is
    // still incomplete. The two start-up answers differ in exactly this state.
    primary->tracks.push_back(late);
    InstallPrimary();
    EXPECT_TRUE(startup->PrimaryTrackListExists());
    EXPECT_FALSE(startup->PrimaryTrackListHandlesLoaded());
    auto info = std::make_unique<TrackInfo>("Late");
    info->trackId = 1;
    file->infos["Late"] = std::move(info);
    // Adding the info to the file is not enough: the handle has already looked and found nothing,
    // so it is made to look again.
    RetryLoad(late);
    // The limit of five frames turns a load that does not finish into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 5 && !startup->PrimaryTrackListHandlesLoaded(); ++frame) system->Update();
    EXPECT_TRUE(startup->PrimaryTrackListHandlesLoaded());
    // An empty list has its (empty) set at its first update.
    TrackList empty("Empty");
    EXPECT_TRUE(empty.AreHandlesLoaded());
}

}  // namespace
}  // namespace vurn
