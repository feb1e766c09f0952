// Tests of the player record mapping over a primary track list of four tracks and the tour data:
// server record to player values and back, by the keys the stores declare.
#include <gtest/gtest.h>

#include "chart/lists/TrackListHelpers.h"
#include "chart/tests/TrackListTestSupport.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/TimeHelper.h"
#include "progression/TourData.h"
#include "server/mapping/UserDataToPlayerValueMappings.h"

namespace vurn {
namespace {

// Supplies the set lists from a plain vector. SetLists returns a copy on each call, so a test can
// change `lists` after the object has been installed.
struct FixedSetLists : ICareerReferences {
    std::vector<SetListEntry> SetLists() override { return lists; }
    std::vector<SetListEntry> lists;
};

// Builds four tracks with loaded handles before each test, because the mapping does nothing while
// the primary list's handles are missing. Set and Value reach the player values by their text
// keys, so the tests check the key names as well as the numbers.
class PlayerRecordMappingTest : public chart_testing::TrackListTest {
protected:
    void SetUp() override {
        TrackListTest::SetUp();
        ASSERT_NE(TourData::Instance, nullptr);
        // The ids 3, 5, 7 and 12 differ from the positions 1 to 4, so taking one for the other
        // shows up. Three and Twelve, the Activity tracks, are the two that WriteFromPlayerValues
        // reports as unlocked further down.
        AddTrack(*primary, "Three", 3, 1, "three", TrackUnlockType::Activity);
        AddTrack(*primary, "Five", 5, 2, "five", TrackUnlockType::DailyReward);
        AddTrack(*primary, "Seven", 7, 3, "seven", TrackUnlockType::DailyReward);
        AddTrack(*primary, "Twelve", 12, 4, "twelve", TrackUnlockType::Activity);
        InstallPrimary();
        // Handles arrive over several frames and need both calls in each. The limit of 20 turns a
        // load that never finishes into a failed assertion instead of a hang.
        for (int frame = 0; frame < 20 && !primary->AreHandlesLoaded(); ++frame) {
            primary->UpdateHandles();
            system->Update();
        }
        ASSERT_TRUE(primary->AreHandlesLoaded());
        engine::ProcessInstance<ICareerReferences>::Install(setLists);
    }
    void TearDown() override {
        // The installed object is process-wide, so it is cleared here and does not reach the next
        // test.
        engine::ProcessInstance<ICareerReferences>::Clear();
        TrackListTest::TearDown();
    }
    static int Value(const std::string& key) {
        // A missing value reads as 0, the same as a stored zero. Where the difference matters, the
        // tests pass -1 as the default or ask HasPlayerValueForKey.
        return PlayerValueHelper::GetValue(PlayerServiceManager::Instance()->GetValue(key).get(), 0);
    }
    static void Set(const std::string& key, int value) {
        PlayerValueHelper::SetValue(PlayerServiceManager::Instance()->GetValue(key).get(), value);
    }
    std::shared_ptr<MetadataHandle> Track(int id) { return TrackListHelpers::GetTrackById(primary.get(), id); }

    std::shared_ptr<FixedSetLists> setLists = std::make_shared<FixedSetLists>();
};

TEST_F(PlayerRecordMappingTest, TheServerRecordReachesThePlayerValuesByTheirKeys) {
    Set("CoinTrackList.0", 1);
    // Six old entries, 100 to 105. The record brings two, so 3 and 7 replace the first two and 102
    // to 105 have to remain.
    for (int i = 0; i < 6; ++i) Set("CoinTrackList." + std::to_string(i), 100 + i);
    Set("PreviousDay.Medals.0", 4);
    Set("PreviousDay.CalendarDay", 9);
    // Track 5 starts as bought but is not in the record's coin list, so the write has to set it
    // back to 0 and not merely mark the tracks that are listed.
    PlayerValueHelper::SetValue(Track(5)->PlayerValues()->HasBeenPurchased.get(), 1);

    pb::UserData record;
    record.set_userid("user-text");
    record.set_gold(1234);
    record.set_energy(3);
    record.set_infinityenergybefore("2024-05-01T08:30:05Z");
    record.mutable_tutorialdata()->set_taps(true);
    record.add_cointracklist(3);
    record.add_cointracklist(7);
    record.mutable_currentday()->set_calendarday(77);
    // Track 12 goes into the record before track 5, against the order of the primary list. The
    // unlock order counts positions in the record from 1, so 12 gets 1 and 5 gets 2.
    auto* twelve = record.add_trackdata();
    twelve->set_trackid(12);
    twelve->add_medals(0);
    twelve->add_medals(1);
    twelve->add_medals(2);
    record.add_trackdata()->set_trackid(5);
    auto* career = record.add_careerdata();
    career->set_setid(3);
    career->add_trackids(41);
    const int generation = PlayerServiceManager::CurrentGenerationId();
    UserDataToPlayerValueMappings::WriteToPlayerValues(record);

    // Many values are written, but the generation moves by exactly one for the whole record.
    EXPECT_EQ(PlayerServiceManager::CurrentGenerationId(), generation + 1);
    EXPECT_EQ(Value("Gold"), 1234);
    EXPECT_EQ(Value("TutorialData.Taps"), 1);
    EXPECT_EQ(Value("CurrentDay.CalendarDay"), 77);
    EXPECT_EQ(Value("TrackData.12.Medals.2"), 2);
    EXPECT_EQ(Value("CareerData.3.TrackIds.0"), 41);
    // Bought tracks by the coin list, the rest not bought.
    for (const auto& [id, bought] : std::vector<std::pair<int, int>>{{3, 1}, {5, 0}, {7, 1}, {12, 0}})
        EXPECT_EQ(PlayerValueHelper::GetValue(Track(id)->PlayerValues()->HasBeenPurchased.get(), -1), bought) << id;
    // The server's order of tracks.
    EXPECT_EQ(PlayerValueHelper::GetValue(Track(12)->PlayerValues()->UnlockOrder.get(), 0), 1);
    EXPECT_EQ(PlayerValueHelper::GetValue(Track(5)->PlayerValues()->UnlockOrder.get(), 0), 2);
    // A missing day: its integers 0, its list as it was; a shorter list leaves the rest.
    EXPECT_EQ(Value("PreviousDay.CalendarDay"), 0);
    EXPECT_EQ(Value("PreviousDay.Medals.0"), 4);
    EXPECT_EQ(Value("CoinTrackList.1"), 7);
    for (int i = 2; i < 6; ++i) EXPECT_EQ(Value("CoinTrackList." + std::to_string(i)), 100 + i);
    // Texts are never values; the dates and the energy go to the tour data.
    EXPECT_FALSE(PlayerServiceManager::Instance()->HasPlayerValueForKey("UserId"));
    EXPECT_FALSE(PlayerServiceManager::Instance()->HasPlayerValueForKey("InfinityEnergyBefore"));
    EXPECT_EQ(TourData::Instance->InfinityEnergyBefore->Value().ticks,
              TimeHelper::ParseToDateTime("2024-05-01T08:30:05Z").ticks);
    EXPECT_EQ(TourData::Instance->NumBatteries(), 3);
}

TEST_F(PlayerRecordMappingTest, ThePlayerValuesBuildTheServerRecords) {
    // A track whose collection is not bound: the medals are the run of keys that exist.
    Set("TrackData.40.Medals.0", 3);
    Set("TrackData.40.Medals.1", 2);
    Set("TrackData.40.BestTotalCombo", 55);
    // The nested contexts lead to the keys under TrackData.40. No track in the list has the id 40,
    // so the trackid checked below can only come from the context's name.
    const UserDataMappingContext forty = UserDataMappingContext::SubContext(
        UserDataMappingContext::SubContext(UserDataMappingContext::GetDefault(nullptr), "TrackData", -1), "40", -1);
    const auto track = UserDataToPlayerValueMappings::CreateSaveValue<pb::TrackData>(forty);
    ASSERT_TRUE(track);
    EXPECT_EQ(track->trackid(), 40);
    // The list is read index by index: Medals.0 and Medals.1 exist and Medals.2 does not, so it
    // ends with two entries, 3 and 2.
    EXPECT_EQ(std::vector<int>(track->medals().begin(), track->medals().end()), (std::vector<int>{3, 2}));
    EXPECT_EQ(track->besttotalcombo(), 55);
    // From a track's own collection, its id from the item name.
    Set("TrackData.12.BestTotalCombo", 66);
    const auto twelve = UserDataToPlayerValueMappings::CreateQelmoData<pb::TrackData>(*Track(12)->PlayerValues());
    ASSERT_TRUE(twelve);
    EXPECT_EQ(twelve->trackid(), 12);
    EXPECT_EQ(twelve->besttotalcombo(), 66);

    Set("Gold", 900);
    Set("CareerData.2.TrackIds.0", 12);
    // Two set lists go in and one career entry comes out, number 2, which has its flag set and a
    // stored track id.
    setLists->lists = {{1, false}, {2, true}};
    // The energy is read from the tour data's batteries, so it is set there and not through a key
    // as the gold is.
    TourData::Instance->SetBattery(4);
    pb::UserData record;
    UserDataToPlayerValueMappings::WriteFromPlayerValues(record);
    EXPECT_EQ(record.gold(), 900);
    EXPECT_EQ(record.energy(), 4);
    EXPECT_TRUE(record.userid().empty());
    std::vector<int> tracks;
    for (const auto& t : record.trackdata()) tracks.push_back(t.trackid());
    EXPECT_EQ(tracks, (std::vector<int>{3, 12}));  // only the unlocked ones
    // An assertion that stops the test, since careerdata(0) on an empty list would read out of
    // range.
    ASSERT_EQ(record.careerdata_size(), 1);
    EXPECT_EQ(record.careerdata(0).setid(), 2);
    EXPECT_EQ(record.careerdata(0).trackids_size(), 1);
}

// A primary list whose one track info has not arrived: its handles are never built.
class PlayerRecordMappingUnbuiltTest : public chart_testing::TrackListTest {
protected:
    // Adds a track reference and installs the list without running the frames that build handles,
    // so the list stays in the state before loading.
    void SetUp() override {
        TrackListTest::SetUp();
        late.SetCustomFile(file);
        primary->tracks.push_back(late);
        InstallPrimary();
    }
    TrackInfoAssetReference late{"CUSTOM", "Late"};
};

TEST_F(PlayerRecordMappingUnbuiltTest, WithoutBuiltHandlesNothingIsWrittenReadOrMade) {
    ASSERT_FALSE(primary->AreHandlesLoaded());
    const int generation = PlayerServiceManager::CurrentGenerationId();
    pb::UserData record;
    record.set_gold(5);
    UserDataToPlayerValueMappings::WriteToPlayerValues(record);
    // The value exists and still holds 0: neither the record's 5 nor the -1 that a missing value
    // would give.
    EXPECT_EQ(PlayerValueHelper::GetValue(TourData::Instance->Gold.get(), -1), 0);
    EXPECT_EQ(PlayerServiceManager::CurrentGenerationId(), generation);
    pb::UserData read;
    UserDataToPlayerValueMappings::WriteFromPlayerValues(read);
    // A message with no field set serializes to zero bytes, so this one check covers the whole
    // record.
    EXPECT_EQ(read.ByteSizeLong(), 0u);
    EXPECT_FALSE(UserDataToPlayerValueMappings::CreateSaveValue<pb::TrackData>(UserDataMappingContext::GetDefault(nullptr)));
    // The default context is invalid while the handles are missing, and a save value asked for
    // with it comes back empty.
    EXPECT_FALSE(UserDataMappingContext::GetDefault(nullptr).valid);
}

TEST(PlayerRecordMappingTypes, TheRegistryAndThePropertyNames) {
    auto& types = UserDataToPlayerValueMappings::SaveMappingTypes();
    // Positions matter here: the checks below take the user record from index 0 and the track data
    // from index 3, so a type registered in between would shift them.
    ASSERT_EQ(types.size(), 9u);
    EXPECT_TRUE(types[0]->GetSaveType() == SaveType::Of(pb::UserData::descriptor()));
    EXPECT_TRUE(types[3]->GetSaveType() == SaveType::Of(pb::TrackData::descriptor(), true));
    EXPECT_TRUE(UserDataToPlayerValueMappings::IsValueType(
        SaveType::Of(google::protobuf::FieldDescriptor::CPPTYPE_BOOL, false)));
    // Booleans can be stored as player values and floats can't, so a float field gets no key of
    // its own.
    EXPECT_FALSE(UserDataToPlayerValueMappings::IsValueType(
        SaveType::Of(google::protobuf::FieldDescriptor::CPPTYPE_FLOAT, false)));
    auto* user = dynamic_cast<MessageMappingType*>(types[0].get());
    ASSERT_NE(user, nullptr);
    std::vector<std::string> names;
    for (const auto& mapping : user->GetMappings()) names.push_back(mapping.playerValueName);
    EXPECT_EQ(names.front(), "Level");
    // Compared letter for letter, because this name is also the player value's key. Another
    // spelling would be another value.
    EXPECT_NE(std::find(names.begin(), names.end(), "LastRecievedRewardOnCalendarDay"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "UserId"), names.end());
}

} // namespace
} // namespace vurn
