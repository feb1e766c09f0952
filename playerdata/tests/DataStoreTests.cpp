/*
 * Checks that value fields end up bound to the registry's values under the right keys: the field's
 * own name in a data store, and a dotted path of collection, context, field and index in a
 * per-track collection. TestStore and TrackValues name their fields in DescribeFields, and the
 * tests compare the resulting pointers and keys with what the registry hands out. Tests that bind
 * values start the registry through the fixture first; the two plain TEST cases run without it.
 * The remaining checks cover rounding of the deadzone, comparing and copying between collections,
 * and change counts of data source keys.
 */
#include <limits>

// Field lists here are never read or written as JSON elsewhere: their JSON code is made here.
#include "engine/content/JsonTraits.h"
#include "playerdata/DataSourceKeys.h"
#include "playerdata/PlayerServiceManagerData.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/tests/Fixture.h"

namespace vurn::testing {
namespace {

using Manager = PlayerServiceManager;

class TestStore final : public DataStore {
public:
    // Binds the fields first and adds the default of 4 last but one, so the value object exists
    // before its default does. The manager may be null here, in which case the store is bound but
    // not handed to it.
    TestStore() {
        SetPlayerValueObjects(*this);
        Instance = this;
        IntValueDefaults::AddDefaults({{"TestStoreCount", 4}});
        if (auto* manager = Manager::Instance()) manager->InitDataStore<TestStore>();
    }
    ~TestStore() override {
        // Clears the pointer only if it still names this store, so destroying an older store after
        // a newer one was made leaves the newer one reachable.
        if (Instance == this) Instance = nullptr;
    }

    PlayerValuePtr TestStoreCount;
    // The key "preset" differs from the field name on purpose: if binding replaced the object, the
    // key would read differently and the test would notice.
    PlayerValuePtr _TestStorePreset = std::make_shared<TestIntValue<IPlayerValue>>("preset");
    DeviceValuePtr TestStoreDevice;
    PlayerStringValuePtr TestStoreText;
    PlayerDateValuePtr TestStoreDate;
    // Listed in DescribeFields like the others, but declared with the general interface instead of
    // one of the bound pointer types, so it has to stay null.
    std::shared_ptr<IIntValue> TestStoreNotBound;

    static void DescribeFields(engine::FieldList<TestStore>& f) {
        f.Add("TestStoreCount", &TestStore::TestStoreCount);
        f.Add("_TestStorePreset", &TestStore::_TestStorePreset);
        f.Add("TestStoreDevice", &TestStore::TestStoreDevice);
        f.Add("TestStoreText", &TestStore::TestStoreText);
        f.Add("TestStoreDate", &TestStore::TestStoreDate);
        f.Add("TestStoreNotBound", &TestStore::TestStoreNotBound);
    }

    static TestStore* Instance;
};
TestStore* TestStore::Instance = nullptr;
// Registering the type is what lets the registry find and make the store: the test below never
// constructs one, yet Instance is set once Start returns.
const engine::RegisterType<TestStore, DataStore> testStoreType{"vurn::testing::TestStore"};

TEST_F(PlayerServicesTest, StoresAreMadeAtStartUpAndBindTheirFieldsByName) {
    auto& manager = Start({Type<Provider<0, 1>>()});
    ASSERT_NE(TestStore::Instance, nullptr);
    TestStore& store = *TestStore::Instance;
    // These compare pointers, not numbers: the field must share the registry's own object, so that
    // a write through either is seen by both.
    EXPECT_EQ(store.TestStoreCount, manager.GetValue("TestStoreCount"));
    EXPECT_EQ(store.TestStoreDevice, manager.GetDeviceSpecificValue("TestStoreDevice"));
    EXPECT_EQ(store.TestStoreText, manager.GetStringValue("TestStoreText"));
    EXPECT_EQ(store.TestStoreDate, manager.GetDateValue("TestStoreDate"));
    EXPECT_EQ(store.TestStoreNotBound, nullptr);
    // A field set by its initialiser keeps its value and is not recorded.
    EXPECT_EQ(store._TestStorePreset->Key(), "preset");
    // Four of the six listed fields are bound, but the device, text and date values leave no entry
    // here; the player value alone is recorded.
    EXPECT_EQ(store.DataStoreValues().size(), 1u);
    EXPECT_EQ(store.DataStoreValues().count("TestStoreCount"), 1u);
    // Defaults arrive after binding and apply to the first read.
    EXPECT_EQ(store.TestStoreCount->Value(), 4);
}

TEST_F(PlayerServicesTest, DeadzoneIsStoredInWholePercentUpTo95) {
    Start({Type<Provider<0, 1>>()});
    ASSERT_NE(Manager::Settings, nullptr);
    auto& settings = *Manager::Settings;
    EXPECT_FLOAT_EQ(settings.DeadzoneNormalized(), 0.1f);
    EXPECT_EQ(settings.EnablePeripheralRgb->Value(), 1);
    // The value is scaled to percent, rounded and limited to 0..95: 1.0 gives 100 and is stored as
    // 95, -0.5 as 0. Halves go to the even neighbour, so 12.5 becomes 12 while 13.5 becomes 14.
    // NaN changes nothing, and its row expects the 20 left by the row before it, so the order of
    // these two matters.
    const std::pair<float, int> cases[] = {{1.0f, 95},  {0.125f, 12}, {0.135f, 14},
                                           {-0.5f, 0},  {0.2f, 20},   {std::numeric_limits<float>::quiet_NaN(), 20}};
    for (auto [normalized, stored] : cases) {
        settings.DeadzoneNormalized(normalized);
        EXPECT_EQ(settings.Deadzone->Value(), stored) << normalized;
    }
}

// A track-like context whose collection keys read "TrackData.<id>.<field>".
class TrackValues final : public PlayerValuesCollection<TrackValues>, public IPlayerValuesArrayCountGetter {
public:
    std::string GetBaseCollectionName() const override { return base; }
    // With the default of 0 the collection leaves the array size to its context; a test raises
    // ownCount to compete with it.
    int GetCountForValueName(const std::string& name) override { return name == "BestScore" ? ownCount : 0; }

    PlayerValuePtr Plays;
    std::vector<PlayerValuePtr> BestScore;

    static void DescribeFields(engine::FieldList<TrackValues>& f) {
        f.Add("Plays", &TrackValues::Plays);
        f.Add("BestScore", &TrackValues::BestScore);
    }

    std::string base = "TrackData";
    int ownCount = 0;
};

// Keeps the collection made for it: values starts null, the helper stores one through the setter
// on first use, and later calls get the same object back.
class Track final : public IPlayerValueContext<TrackValues>, public IPlayerValuesArrayCountGetter {
public:
    explicit Track(std::string id, int count = 3) : id(std::move(id)), count(count) {}
    std::string GetPlayerValueItemName() const override { return id; }
    std::shared_ptr<TrackValues> InternalPlayerValues() const override { return values; }
    void InternalPlayerValues(std::shared_ptr<TrackValues> v) override { values = std::move(v); }
    int GetCountForValueName(const std::string& name) override { return name == "BestScore" ? count : 0; }

    std::string id;
    int count;
    std::shared_ptr<TrackValues> values;
};

TEST(CombineContexts, JoinsNonEmptyPartsWithADot) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"", "", ""}, {"", "b", "b"}, {"a", "", "a"}, {"a", "b", "a.b"}, {"TrackData.12", "Plays", "TrackData.12.Plays"}};
    for (auto [a, b, combined] : cases) EXPECT_EQ(BasePlayerValuesCollection::CombineContexts(a, b), combined);
}

TEST_F(PlayerServicesTest, CollectionKeysJoinCollectionContextFieldAndIndex) {
    auto& manager = Start({Type<Provider<0, 1>>()});
    Track track("12");
    auto values = PlayerValueHelper::GetPlayerValues(static_cast<IPlayerValueContext<TrackValues>*>(&track));
    EXPECT_EQ(PlayerValueHelper::GetPlayerValues(static_cast<IPlayerValueContext<TrackValues>*>(&track)), values);
    EXPECT_EQ(values->Plays->Key(), "TrackData.12.Plays");
    ASSERT_EQ(values->BestScore.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(values->BestScore[i]->Key(), "TrackData.12.BestScore." + std::to_string(i));
        // The map inside a collection uses the local name "BestScore.0", without "TrackData.12.".
        // That shared local name is what lets values of two different tracks be matched.
        EXPECT_EQ(values->allPlayerValues.at("BestScore." + std::to_string(i)), values->BestScore[i]);
    }
    EXPECT_EQ(values->BestScore[2], manager.GetValue("TrackData.12.BestScore.2"));

    // The larger count wins; without counters or context there is no array.
    TrackValues own;
    // The collection asks for 5 and the track for 3, so five elements are made.
    own.ownCount = 5;
    own.Context(&track);
    EXPECT_EQ(own.BestScore.size(), 5u);
    own.Context(nullptr);
    EXPECT_TRUE(own.BestScore.empty());
    EXPECT_EQ(own.Plays, nullptr);
    TrackValues bare;
    // With both the collection name and the id empty, no stray dots remain and the key is the bare
    // field name.
    bare.base = "";
    Track uncounted("", 0);
    bare.Context(&uncounted);
    EXPECT_EQ(bare.Plays->Key(), "Plays");
    EXPECT_TRUE(bare.BestScore.empty());
    TrackValues unknown;
    // Both counters answer -1, so even the larger count is negative. That must give an empty
    // array, not a failed resize, and Plays is still bound.
    unknown.ownCount = -1;
    Track uncountable("7", -1);
    unknown.Context(&uncountable);
    EXPECT_TRUE(unknown.BestScore.empty());
    EXPECT_EQ(unknown.Plays->Key(), "TrackData.7.Plays");
}

TEST_F(PlayerServicesTest, CollectionsCompareAndCopyByLocalName) {
    Start({Type<Provider<0, 1>>()});
    Track a("1"), b("2");
    auto* ca = static_cast<IPlayerValueContext<TrackValues>*>(&a);
    auto* cb = static_cast<IPlayerValueContext<TrackValues>*>(&b);
    PlayerValueHelper::GetPlayerValues(ca)->Plays->Value(5);
    PlayerValueHelper::GetPlayerValues(cb)->Plays->Value(3);
    EXPECT_EQ(PlayerValueHelper::ComparePlayerValues(ca, cb, "Plays"), 2);
    // Far-apart values still compare with the right sign.
    PlayerValueHelper::GetPlayerValues(ca)->Plays->Value(std::numeric_limits<int>::max());
    PlayerValueHelper::GetPlayerValues(cb)->Plays->Value(-1);
    // The true difference, 2147483647 - (-1), is one more than an int holds and is limited to the
    // maximum. The reverse, -1 - 2147483647, is exactly the minimum.
    EXPECT_EQ(PlayerValueHelper::ComparePlayerValues(ca, cb, "Plays"), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerValueHelper::ComparePlayerValues(cb, ca, "Plays"), std::numeric_limits<int>::min());
    PlayerValueHelper::GetPlayerValues(ca)->Plays->Value(5);
    PlayerValueHelper::GetPlayerValues(cb)->Plays->Value(3);

    PlayerValueHelper::GetPlayerValues(cb)->BestScore[0]->Value(9);
    // Takes a value only where the other side's is larger: Plays stays 5 against 3, while
    // BestScore.0 becomes 9. CopyValues below overwrites regardless, so Plays drops to 3.
    PlayerValueHelper::GetPlayerValues(ca)->CopyGreaterValues(*PlayerValueHelper::GetPlayerValues(cb));
    EXPECT_EQ(PlayerValueHelper::GetValue(ca, "Plays"), 5);
    EXPECT_EQ(PlayerValueHelper::GetValue(ca, "BestScore.0"), 9);
    PlayerValueHelper::GetPlayerValues(ca)->CopyValues(*PlayerValueHelper::GetPlayerValues(cb));
    EXPECT_EQ(PlayerValueHelper::GetValue(ca, "Plays"), 3);

    // Without a context: one shared empty collection that reads 0.
    IPlayerValueContext<TrackValues>* none = nullptr;
    EXPECT_EQ(PlayerValueHelper::GetPlayerValues(none), PlayerValueHelper::GetPlayerValues(none));
    EXPECT_EQ(PlayerValueHelper::GetPlayerValues(none)->Plays, nullptr);
    EXPECT_EQ(PlayerValueHelper::GetValue(none, "Plays"), 0);
}

TEST(DataSourceKeys, KeysNameTheirFieldsAndCountChanges) {
    const auto& keys = DataSourceKeys::GetKeys();
    ASSERT_EQ(keys.size(), 7u);
    EXPECT_EQ(keys.front(), "TrackInfo.TrackName");
    EXPECT_EQ(keys.back(), "TrackInfo.SpotifyURL");
    EXPECT_EQ(DataSourceKeys::TrackInfo::Feat, "TrackInfo.Feat");
    // Counts outlive a single test, so the check is relative to a reading taken first.
    const int before = DataSourceKeys::GetChangeIndexForKey("TrackInfo.Subtitle");
    DataSourceKeys::KeyValueChanged("Nothing.");
    EXPECT_EQ(DataSourceKeys::GetChangeIndexForKey("TrackInfo.Subtitle"), before);
    // The argument works as a prefix: "TrackInfo." raises the count of every key that begins with
    // it, whereas "Nothing." matches none.
    DataSourceKeys::KeyValueChanged("TrackInfo.");
    for (const auto& key : keys) EXPECT_GE(DataSourceKeys::GetChangeIndexForKey(key), 1) << key;
    EXPECT_EQ(DataSourceKeys::GetChangeIndexForKey("TrackInfo.Subtitle"), before + 1);
}

} // namespace
} // namespace vurn::testing
