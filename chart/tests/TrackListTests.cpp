// Tests of track lists: their handles, views, sorting, helpers and tallies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chart/lists/TrackListHelpers.h"
#include "chart/lists/TrackSortingMethods.h"
#include "chart/metadata/MetadataHandleServices.h"
#include "chart/tests/TrackListTestSupport.h"
#include "engine/testing/LogCapture.h"
#include "playerdata/PlayerValueHelper.h"

namespace vurn {
namespace {

using chart_testing::TrackListTest;
using View = TrackList::FilteredTrackList;

struct FakeTour : ITourProgress {
    int DayRewardsReceived() override { return dayRewards; }
    int CurrentCalendarDay() override { return today; }
    bool HasLevelUpUnlocks() override { return levelUp; }
    int GetTotalTrackCount() override { return totalTracks; }
    // Gives levels 1, 3 and 5 for positions 0, 1 and 2.
    int GetUnlockLevelForTrackIndex(int index) override { return index * 2 + 1; }
    // Level 3 answers 0 to play a level without an unlock setting; level 1 costs 100 and level 5
    // costs 500.
    int FirstNewTrackCoinCostOfLevel(int level) override { return level == 3 ? 0 : level * 100; }
    const std::vector<TrackUnlock>* TrackUnlocks() override { return &unlocks; }
    int dayRewards = 0;
    int today = 0;
    bool levelUp = true;
    int totalTracks = 10;
    std::vector<TrackUnlock> unlocks;
};

class TrackListsTest : public TrackListTest {
protected:
    void TearDown() override {
        engine::ProcessInstance<ITourProgress>::Clear();
        TrackListTest::TearDown();
    }
    // A view counting its sorts through its callback.
    std::unique_ptr<View> CountingView(TrackList& list, View::Comparison sorting = {}) {
        // The delegate carries a plain const pointer to the counter, hence the cast in the
        // callback. The view must not outlive the fixture that owns the counter. Without a
        // comparison the view keeps the order of the list.
        View::SortingParameters parameters;
        parameters.sorting = sorting;
        parameters.onSortComplete = View::SortCompleteDelegate(
            [](const void* target, const MetadataHandleArray&) { ++*static_cast<int*>(const_cast<void*>(target)); },
            &sorts);
        return std::make_unique<View>(&list, std::move(parameters));
    }
    int sorts = 0;
};

// The two day values take different routes: iconDays goes into the track info before its handle
// exists, unlockDay into the metadata of the loaded handle.
struct TrackSpec {
    std::string title;
    int order = 0;
    TrackUnlockType unlockType = TrackUnlockType::LevelUp;
    int iconDays = 0;
    int unlockDay = 0;
};

TEST_F(TrackListsTest, ViewsSortByTheirComparer) {
    auto tour = std::make_shared<FakeTour>();
    engine::ProcessInstance<ITourProgress>::Install(tour);
    using T = TrackListSortingType;
    using U = TrackUnlockType;
    struct Case {
        const char* what;
        View::Comparison sorting;
        std::vector<TrackSpec> tracks;
        std::vector<std::string> expected;
    };
    // The input is neither in order of number (c, a, b) nor of title (a, b, c), so an unchanged
    // result proves that the comparer moved nothing.
    const std::vector<TrackSpec> mixed = {{"b", 3}, {"c", 1}, {"a", 2}};
    // Titles compare by code unit, which puts capitals before small letters: Z is 0x5A and a is
    // 0x61, so Zeta precedes alpha when both have order 1. In the activity case the track with 5
    // icon days comes first despite its order of 9, and the daily track of day 3 comes last
    // despite its order of 0, because the day is compared before the order.
    const std::vector<Case> cases = {
        {"equal orders fall back to the ordinal title", TrackSortingMethods::GetSortingComparer(T::TrackNumber),
         {{"alpha", 1}, {"Zeta", 1}, {"first", 0}}, {"first", "Zeta", "alpha"}},
        {"titles, a missing one first", TrackSortingMethods::GetSortingComparer(T::Title),
         {{"b", 0}, {"", 0}, {"B", 0}}, {"", "B", "b"}},
        {"every level-up track before every daily-reward one", TrackSortingMethods::GetSortingComparer(T::UnlockOrder),
         {{"daily 1", 1, U::DailyReward}, {"level 9", 9}, {"daily 0", 0, U::DailyReward}, {"level 5", 5}},
         {"level 5", "level 9", "daily 0", "daily 1"}},
        {"difficulty rating keeps the list's order", TrackSortingMethods::GetSortingComparer(T::DifficultyRating), mixed,
         {"b", "c", "a"}},
        {"chart length keeps the list's order", TrackSortingMethods::GetSortingComparer(T::ChartLength), mixed,
         {"b", "c", "a"}},
        {"rank keeps the list's order", TrackSortingMethods::GetSortingComparer(T::RankAchieved), mixed, {"b", "c", "a"}},
        {"BPM keeps the list's order", TrackSortingMethods::GetSortingComparer(T::BPM), mixed, {"b", "c", "a"}},
        {"activity: showing and locked, then activity, then unlock day, then order",
         View::Comparison::Of<&ActivityTrackList::SortTrack>(),
         {{"daily order 1", 1, U::DailyReward},
          {"activity order 5", 5, U::Activity},
          {"daily day 3", 0, U::DailyReward, 0, 3},
          {"showing daily", 9, U::DailyReward, 5},
          {"activity order 2", 2, U::Activity}},
         {"showing daily", "activity order 2", "activity order 5", "daily order 1", "daily day 3"}},
    };
    // The number makes asset names unique, such as "List 1alpha". Titles like "b" recur between
    // cases, and a repeated name would replace an info in the shared file.
    int listNumber = 0;
    for (const Case& c : cases) {
        TrackList list("List " + std::to_string(++listNumber));
        for (const TrackSpec& spec : c.tracks) {
            TrackInfo& info = AddTrack(list, list.GetName() + spec.title, 0, spec.order, spec.title, spec.unlockType);
            info.tourSettings.activityIconDays = spec.iconDays;
        }
        // The handles have to be loaded before the unlock days can be written to their metadata. A
        // change count of 1 confirms that the set is in place, in the order of the specs, so index
        // i matches in both.
        list.UpdateHandles();
        ASSERT_EQ(list.MetadataHandlesChangeCount(), 1) << c.what;
        for (std::size_t i = 0; i < c.tracks.size(); ++i)
            list.MetadataHandles()[i]->TrackInfoMetadata()->tourLevelInfo.unlockAtDay = c.tracks[i].unlockDay;
        // The view is created after the days are written, so its first sort already sees them. The
        // empty filter lets every track through.
        View view(&list, View::SortingParameters{c.sorting, {}, {}, nullptr});
        EXPECT_EQ(Titles(view.FilteredHandles()), c.expected) << c.what;
    }
}

TEST(TrackSortingMethodsTest, TextsCompareByTheirUtf16Units) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // A comparison of UTF-8 bytes would get the surrogate case wrong: U+1F600 starts with byte F0
    // and U+FF5E with EF, while the first UTF-16 units are D83D and FF5E.
    const Case cases[] = {
        {"", "a", -1},          {"Zeta", "alpha", -1},   {"abc", "abc", 0}, {"ab", "abc", -1},
        // A character beyond the first plane is a surrogate pair, which sorts below U+FF5E.
        {"\U0001F600", "\uFF5E", -1}, {"\u00E9", "z", 1},
    };
    for (const Case& c : cases) {
        // Only the sign counts, so the result is reduced to -1, 0 or 1. The swapped call must give
        // the opposite sign, which a sort relies on for a consistent order.
        const int result = TrackSortingMethods::OrdinalCompare(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " against " << c.b;
        const int reverse = TrackSortingMethods::OrdinalCompare(c.b, c.a);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign) << c.b << " against " << c.a;
    }
}

TEST_F(TrackListsTest, AnAddedTrackJoinsTheViewsOnlyOnceEveryNewHandleHasLoaded) {
    AddTrack(*primary, "One", 1, 1, "one");
    AddTrack(*primary, "Two", 2, 2, "two");
    auto view = CountingView(*primary, TrackSortingMethods::GetSortingComparer(TrackListSortingType::TrackNumber));
    EXPECT_EQ(Titles(view->FilteredHandles()), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(primary->MetadataHandlesChangeCount(), 1);
    EXPECT_EQ(sorts, 1);
    // The counter is compared relative to this value: unchanged after an idle frame, one higher
    // after the new set is sorted.
    const int marks = view->ChangeCounter()->ChangeCount();
    // A frame without change sorts nothing.
    view->Update();
    primary->Update();
    EXPECT_EQ(sorts, 1);
    EXPECT_EQ(view->ChangeCounter()->ChangeCount(), marks);

    // A track whose info is not there yet keeps the views on the old handles.
    TrackInfoAssetReference late("CUSTOM", "Zero");
    late.SetCustomFile(file);
    primary->tracks.push_back(late);
    // Several frames pass to show that waiting does not wear off: the list still reports loading,
    // and the set it publishes is still the first one.
    for (int frame = 0; frame < 3; ++frame) {
        view->Update();
        system->Update();
    }
    EXPECT_TRUE(primary->HandlesAreLoading());
    EXPECT_EQ(Titles(view->FilteredHandles()), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(primary->MetadataHandlesChangeCount(), 1);
    EXPECT_EQ(sorts, 1);

    auto info = std::make_unique<TrackInfo>("Zero");
    info->trackId = 3;
    info->title = "zero";
    file->infos["Zero"] = std::move(info);
    RetryLoad(late);
    // The loading system goes first so that the handle can finish before the view looks at the
    // list in the same frame. The frame limit keeps a stuck load from hanging the test.
    for (int frame = 0; frame < 3 && primary->HandlesAreLoading(); ++frame) {
        system->Update();
        view->Update();
    }
    EXPECT_EQ(primary->MetadataHandlesChangeCount(), 2);
    // The late info sets no order of its own, and its default sorts ahead of order 1, so the last
    // track of the list becomes the first of the view.
    EXPECT_EQ(Titles(view->FilteredHandles()), (std::vector<std::string>{"zero", "one", "two"}));
    EXPECT_EQ(sorts, 2);
    EXPECT_EQ(view->ChangeCounter()->ChangeCount(), marks + 1);
    EXPECT_EQ(view->GetIndexForTrackId(3), 0);

    // A removed track: once the views have re-filtered nobody holds it and the pool destroys it.
    std::shared_ptr<MetadataHandle> removed = view->FilteredHandles()[1];
    // The list keeps insertion order, so its first entry is One, which the sorted view holds at
    // index 1 behind zero.
    primary->tracks.erase(primary->tracks.begin());
    // The list has to publish its smaller set before the view can re-filter and let go of the old
    // handle.
    primary->Update();
    view->Update();
    EXPECT_EQ(Titles(view->FilteredHandles()), (std::vector<std::string>{"zero", "two"}));
    // The shared pointer held by the test keeps the object readable but is not a borrow, so the
    // count still drops to 0. After the next system update it is -1, because the pool no longer
    // knows the handle.
    EXPECT_EQ(system->BorrowCount(removed.get()), 0);
    system->Update();
    EXPECT_EQ(removed->State(), HandleState::Destroyed);
    EXPECT_EQ(system->BorrowCount(removed.get()), -1);
    EXPECT_EQ(view->GetIndexForMetadata(removed.get()), -1);
}

TEST_F(TrackListsTest, TheLevelUpViewHoldsTheUnlockableTracksAndWritesTheirTourInformation) {
    auto tour = std::make_shared<FakeTour>();
    engine::ProcessInstance<ITourProgress>::Install(tour);
    // The build settings decide which list is the primary one, and only that list writes tour
    // information when its view is sorted. They are therefore installed before the view is
    // created.
    InstallPrimary();
    ASSERT_EQ(TrackList::PrimaryList(), primary.get());
    // The tour reports 10 tracks, so order 10 is still in and orders 11 and 12 are left out. The
    // mixed sequence also shows that the view sorts by order.
    for (int order : {12, 1, 10, 11, 4})
        AddTrack(*primary, "Track " + std::to_string(order), order, order, "t" + std::to_string(order));
    AddTrack(*other, "Other", 50, 1, "other");
    auto levelUp = primary->CreateFilteredList(TrackUnlockType::LevelUp);
    EXPECT_EQ(Titles(levelUp->FilteredHandles()), (std::vector<std::string>{"t1", "t4", "t10"}));
    // Position i unlocks at level 2i + 1; level 3 has no unlock setting.
    const std::vector<TrackInfoMetadata::TourLevelInfo> expected = {{100, 1, 0}, {0, 3, 0}, {500, 5, 0}};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(levelUp->FilteredHandles()[i]->TrackInfoMetadata()->tourLevelInfo, expected[i]) << i;

    // Another list has the same filter but writes nothing.
    EXPECT_FALSE(other->DefaultSortCompleteDelegate(TrackUnlockType::LevelUp));
    auto otherView = other->CreateFilteredList(TrackUnlockType::LevelUp);
    // The count is asserted first because the next line reads the first handle. That handle keeps
    // its default tour information.
    ASSERT_EQ(TrackListHelpers::GetCount(otherView.get()), 1);
    EXPECT_EQ(otherView->FilteredHandles()[0]->TrackInfoMetadata()->tourLevelInfo, TrackInfoMetadata::TourLevelInfo{});

    // Without the level table no track unlocks by level.
    tour->levelUp = false;
    // Only the tour has changed, not the list, so the test requests the new filter pass itself.
    levelUp->RequireFilterUpdate();
    EXPECT_TRUE(levelUp->FilteredHandles().empty());
}

TEST_F(TrackListsTest, DailyAndActivityViewsWriteTheirCostsAndDays) {
    auto tour = std::make_shared<FakeTour>();
    // There is one unlock for two daily tracks. The first takes its day 4 and cost 250; the second
    // finds no entry and keeps the defaults.
    tour->unlocks = {{4, 250, 0}};
    engine::ProcessInstance<ITourProgress>::Install(tour);
    InstallPrimary();
    AddTrack(*primary, "Daily A", 1, 1, "daily a", TrackUnlockType::DailyReward);
    AddTrack(*primary, "Daily B", 2, 2, "daily b", TrackUnlockType::DailyReward);
    // The activity track takes its cost from its own settings, not from the tour, so 70 is set
    // before the view is created and sorted.
    AddTrack(*primary, "Activity", 3, 3, "activity", TrackUnlockType::Activity).tourSettings.coinCost = 70;
    auto daily = primary->CreateFilteredList(TrackUnlockType::DailyReward);
    auto activity = primary->CreateFilteredList(TrackUnlockType::Activity);
    ASSERT_EQ(TrackListHelpers::GetCount(daily.get()), 2);
    EXPECT_EQ(daily->FilteredHandles()[0]->TrackInfoMetadata()->tourLevelInfo, (TrackInfoMetadata::TourLevelInfo{250, 0, 4}));
    EXPECT_EQ(daily->FilteredHandles()[1]->TrackInfoMetadata()->tourLevelInfo, TrackInfoMetadata::TourLevelInfo{});
    ASSERT_EQ(TrackListHelpers::GetCount(activity.get()), 1);
    EXPECT_EQ(activity->FilteredHandles()[0]->TrackInfoMetadata()->tourLevelInfo, (TrackInfoMetadata::TourLevelInfo{70, 0, 0}));
}

TEST_F(TrackListsTest, HelpersFindTracksAndAcceptAMissingList) {
    AddTrack(*other, "Calibration", TrackList::CALIBRATION_ID, 0, "calibration");
    AddTrack(*other, "Tweak", TrackList::TWEAKGAMEPLAY_ID, 1, "tweak");
    EXPECT_EQ(Titles({TrackListHelpers::GetTrackById(other.get(), TrackList::CALIBRATION_ID)}),
              std::vector<std::string>{"calibration"});
    EXPECT_EQ(Titles({TrackListHelpers::GetTrackById(other.get(), TrackList::TWEAKGAMEPLAY_ID)}),
              std::vector<std::string>{"tweak"});
    EXPECT_EQ(TrackListHelpers::GetTrackById(other.get(), TrackList::SCREENSHOT_ID), nullptr);
    EXPECT_EQ(TrackListHelpers::GetLoadedCount(other.get()), 2);

    // This view belongs to the list, so the pointer is valid only as long as the list is.
    View* all = &other->AllTrackHandles();
    std::shared_ptr<MetadataHandle> first = TrackListHelpers::GetHandle(all, 0);
    std::shared_ptr<MetadataHandle> last = TrackListHelpers::GetNextTrack(all, first.get());
    EXPECT_EQ(TrackListHelpers::GetTrackById(all, TrackList::TWEAKGAMEPLAY_ID), last);
    // Both ends of the view give null: there is no track after the last one, and indexes 2 and -1
    // lie outside the two tracks.
    EXPECT_EQ(TrackListHelpers::GetNextTrack(all, last.get()), nullptr);
    EXPECT_EQ(TrackListHelpers::GetHandle(all, 2), nullptr);
    EXPECT_EQ(TrackListHelpers::GetHandle(all, -1), nullptr);
    int walked = 0;
    for (const std::shared_ptr<MetadataHandle>& handle : TrackListHelpers::GetBasicEnumerator(all)) walked += handle != nullptr;
    EXPECT_EQ(walked, 2);

    // No build settings: no primary or utility list, and every helper gives nothing.
    EXPECT_EQ(TrackList::PrimaryList(), nullptr);
    EXPECT_EQ(TrackList::UtilityList(), nullptr);
    EXPECT_EQ(TrackListHelpers::GetLoadedCount(nullptr), 0);
    // The cast picks the overload, since a bare nullptr would fit both the list and the view
    // version.
    EXPECT_EQ(TrackListHelpers::GetTrackById(static_cast<TrackList*>(nullptr), 1), nullptr);
    EXPECT_EQ(TrackListHelpers::GetCount(nullptr), 0);
    EXPECT_EQ(TrackListHelpers::GetHandle(nullptr, 0), nullptr);
    EXPECT_EQ(TrackListHelpers::GetTrackById(static_cast<View*>(nullptr), 1), nullptr);
    EXPECT_EQ(TrackListHelpers::GetNextTrack(nullptr, first.get()), nullptr);
    // An enumerator over no view ends at once, so a loop over it runs zero times and callers need
    // no check of their own.
    EXPECT_FALSE(TrackListHelpers::GetBasicEnumerator(nullptr).MoveNext());
}

TEST_F(TrackListsTest, MedalsAreClampedAndRecountedAfterACacheClear) {
    AddTrack(*primary, "One", 1, 1, "one");
    AddTrack(*primary, "Two", 2, 2, "two");
    ASSERT_TRUE(primary->AreHandlesLoaded());
    // Medals beyond the given values are left as they are. The values go straight to the player's
    // save values, without telling the list.
    auto setMedals = [](MetadataHandle* handle, std::vector<int> medals) {
        auto values = handle->PlayerValues();
        for (std::size_t k = 0; k < medals.size(); ++k) PlayerValueHelper::SetValue(values->Medals[k].get(), medals[k]);
    };
    // Each medal is limited to the range 0 to 3 as it is counted: 5 counts as 3, and -1 as 0.
    setMedals(primary->MetadataHandles()[0].get(), {5, 2, -1});
    EXPECT_EQ(primary->medalsEarnedForDifficulty(), (std::array<int, 3>{3, 2, 0}));
    setMedals(primary->MetadataHandles()[1].get(), {1, 1, 1});
    // Counted once per cache generation.
    EXPECT_EQ(primary->medalsEarnedForDifficulty(), (std::array<int, 3>{3, 2, 0}));
    // The new cache generation makes the next call count again, now with both tracks: 3+1, 2+1 and
    // 0+1.
    PlayerServiceManager::ClearCache();
    EXPECT_EQ(primary->medalsEarnedForDifficulty(), (std::array<int, 3>{4, 3, 1}));
    // A reset of the generation recounts within the same cache generation.
    setMedals(primary->MetadataHandles()[1].get(), {3, 0, 2});
    // The second track now has 3, 0 and 2, which gives 3+3, 2+0 and 0+2 without another cache
    // clear.
    primary->ResetSaveValuesGeneration();
    EXPECT_EQ(primary->medalsEarnedForDifficulty(), (std::array<int, 3>{6, 2, 2}));
}

TEST_F(TrackListsTest, TopNoteStatisticsSlotsCoverEasyToQZAndClearWithANewHandleSet) {
    TrackData::NoteStats stats;
    stats.matchNotes = 7;
    primary->SetTopNoteStatsForDifficulty(static_cast<int>(TrackData::DifficultyType::QZ), stats);
    // Custom has no slot: the write is dropped, and reading it gives empty statistics rather than
    // the 7 stored for QZ.
    primary->SetTopNoteStatsForDifficulty(static_cast<int>(TrackData::DifficultyType::Custom), stats);
    EXPECT_EQ(primary->GetTopNoteStatsForDifficulty(static_cast<int>(TrackData::DifficultyType::QZ)).matchNotes, 7);
    EXPECT_EQ(primary->GetTopNoteStatsForDifficulty(static_cast<int>(TrackData::DifficultyType::Custom)).matchNotes, 0);
    EXPECT_EQ(primary->GetTopNoteStatsForDifficulty(static_cast<int>(TrackData::DifficultyType::Tutorial)).matchNotes, 0);
    AddTrack(*primary, "One", 1, 1, "one");
    // The first update with a track publishes a new handle set. Stored statistics describe the old
    // set, so the 7 is gone.
    primary->Update();
    EXPECT_EQ(primary->GetTopNoteStatsForDifficulty(static_cast<int>(TrackData::DifficultyType::QZ)).matchNotes, 0);
}

TEST_F(TrackListsTest, SettingParametersRefiltersOnlyForAChangedFilterOrCallback) {
    AddTrack(*primary, "B", 1, 2, "b", TrackUnlockType::Activity);
    AddTrack(*primary, "A", 2, 1, "a");
    auto view = CountingView(*primary);
    EXPECT_EQ(Titles(view->FilteredHandles()), (std::vector<std::string>{"b", "a"}));
    ASSERT_EQ(sorts, 1);
    // Handing back equal parameters counts as no change, so the sort count stays at 1.
    view->Parameters(view->Parameters());
    view->Update();
    EXPECT_EQ(sorts, 1);
    View::SortingParameters sorted = view->Parameters();
    sorted.sorting = TrackSortingMethods::GetSortingComparer(TrackListSortingType::TrackNumber);
    view->Parameters(sorted);
    EXPECT_EQ(Titles(view->FilteredHandles()), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(sorts, 2);
    // Starting from a copy of the current parameters keeps the sorting and the callback, so the
    // filter is the only difference.
    View::SortingParameters filtered = view->Parameters();
    filtered.filter = primary->DefaultFilterDelegateForUnlockType(TrackUnlockType::Activity);
    // Two separate calls give delegates that compare equal. The view needs this to tell a changed
    // filter from the same one set again.
    EXPECT_TRUE(filtered.filter == primary->DefaultFilterDelegateForUnlockType(TrackUnlockType::Activity));
    view->Parameters(filtered);
    EXPECT_EQ(Titles(view->FilteredHandles()), (std::vector<std::string>{"b"}));
    EXPECT_EQ(sorts, 3);
}

TEST_F(TrackListsTest, RepeatedTrackIdsSortAndTheFirstKeepsTheId) {
    // The capture starts before the view exists, so the warning of the very first sort is caught
    // too.
    engine::testing::LogCapture log;
    AddTrack(*primary, "Custom B", 0, 2, "custom b");
    AddTrack(*primary, "Custom A", 0, 1, "custom a");
    AddTrack(*primary, "Built In", 1, 0, "built in");
    auto view = CountingView(*primary, TrackSortingMethods::GetSortingComparer(TrackListSortingType::TrackNumber));
    EXPECT_EQ(Titles(view->FilteredHandles()), (std::vector<std::string>{"built in", "custom a", "custom b"}));
    // Two tracks share id 0. The first in sorted order keeps it, so the answer is custom a at
    // index 1, although Custom B was added first. The lookup by handle does not depend on ids and
    // still finds custom b at index 2.
    EXPECT_EQ(view->GetIndexForTrackId(0), 1);
    EXPECT_EQ(view->GetIndexForMetadata(view->FilteredHandles()[2].get()), 2);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "repeat an id"), 1);
    // One line per sort that meets it.
    view->Update();
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "repeat an id"), 1);
    // The update above had nothing to sort and logged nothing. A requested sort meets the repeated
    // id again and adds the second line.
    view->RequireSortUpdate();
    view->Update();
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "repeat an id"), 2);
}

TEST_F(TrackListsTest, IdentifiersAndKeysFindTheirTrackThroughThePrimaryList) {
    AddTrack(*primary, "By Id", 12, 0, "by id", TrackUnlockType::Activity);
    for (int order = 1; order <= 4; ++order)
        AddTrack(*primary, "Daily " + std::to_string(order), 20 + order, order, "daily " + std::to_string(order),
                 TrackUnlockType::DailyReward);
    struct Case {
        const char* what;
        TrackInfoIdentifier identifier;
        const char* expected;
    };
    // An identifier holds an unlock type, an index from zero and an override id. A positive
    // override wins over the other two: id 12 finds an activity track although the type says daily
    // reward. With override 0 the index counts within the view of that type, so 3 is the fourth
    // daily track and 4 is past the end.
    const Case cases[] = {
        {"a negative override", TrackInfoIdentifier::Invalid(), "<none>"},
        {"an override names the track by id", {TrackUnlockType::DailyReward, 3, 12}, "by id"},
        {"the fourth of the daily list", {TrackUnlockType::DailyReward, 3, 0}, "daily 4"},
        {"past the daily list", {TrackUnlockType::DailyReward, 4, 0}, "<none>"},
        {"a negative index", {TrackUnlockType::DailyReward, -1, 0}, "<none>"},
        {"a view without tracks", {TrackUnlockType::LevelUp, 0, 0}, "<none>"},
    };
    auto title = [](MetadataHandle* handle) {
        return std::string(handle && handle->TrackInfoMetadata() ? handle->TrackInfoMetadata()->title : "<none>");
    };
    // Without a registered primary list even the override by id finds nothing, so all cases give
    // null here.
    for (const Case& c : cases) EXPECT_EQ(c.identifier.Metadata(), nullptr) << c.what << " before the lists exist";
    EXPECT_EQ(UniqueTrackMetaDataKey::GetUniqueKey(12)->handle(), nullptr);

    InstallPrimary();
    TrackListManager::AddTrackList(primary.get());
    // The manager builds its primary views during a frame, so registering the list alone would not
    // be enough for the lookups by type and index.
    Step();
    for (const Case& c : cases) EXPECT_EQ(title(c.identifier.Metadata()), c.expected) << c.what;
    // The same id gave null before the list was registered, so an early miss does not stick to the
    // key.
    EXPECT_EQ(title(UniqueTrackMetaDataKey::GetUniqueKey(12)->handle()), "by id");
    EXPECT_EQ(UniqueTrackMetaDataKey::GetUniqueKey(13)->handle(), nullptr);
}

}  // namespace
}  // namespace vurn
