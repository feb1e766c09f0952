// Tests of the offline provider: user slots, per-user and device values and logins.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/application/Application.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/prefs/PlayerPrefs.h"
#include "playerdata/save/MemoryProvider.h"
#include "playerdata/save/Player_Offline.h"
#include "playerdata/tests/Fixture.h"
#include "playerdata/tests/save/SaveTestSupport.h"
#include "engine/testing/TestFiles.h"

namespace vurn::testing {
namespace {

using engine::PlayerPrefs;
using Keys = Player_Offline::UserCacheKeys;

// The registry and the providers on clean preferences, with the save-data
// folder pointed at a fresh folder.
class PlayerOfflineTest : public PlayerServicesTest {
protected:
    void SetUp() override {
        PlayerServicesTest::SetUp();
        // Opened in this process's own data folder, where they stay.
        PlayerPrefs::Store();
        PlayerPrefs::DeleteAll();
        // The slot state is static and outlives each provider, so it is reset along with the
        // preferences it was read from.
        Keys::ResetState();
        saveFolder.emplace("VURN_PERSISTENT_DATA", folder.path.string());
    }
    void TearDown() override {
        // The services stop first, while the save folder override still holds; the preferences are
        // cleared after them.
        PlayerServicesTest::TearDown();
        saveFolder.reset();
        PlayerPrefs::DeleteAll();
        Keys::ResetState();
        // Defaults are shared by the process, so one added by a test here would change what later
        // tests read.
        IntValueDefaults::ValueDefaults().erase("Coins");
    }

    TempFolder folder;
    std::optional<engine::testing::ScopedEnv> saveFolder;
};

TEST_F(PlayerOfflineTest, UserIdsTakeSlotsInOrderOfFirstAppearance) {
    // One CheckUserId call and the state expected after it; changes tells whether the call must
    // raise the generation.
    struct Step {
        const char* name;
        std::string userId;
        bool changes;
        int slot;
        std::string storedIds;
    };
    // Ids are joined with semicolons. One inside an id is stored with a backslash before it, and a
    // backslash at the end of an id is doubled so that it cannot escape the separator that
    // follows. Elsewhere a backslash stays single. The literals double each backslash once more:
    // the stored text for x;y is x\;y.
    const std::vector<Step> steps{
        {"before any sign-in", "", true, 0, ""},
        {"first id keeps slot 0", "A", true, 0, "A"},
        {"same id again", "A", false, 0, "A"},
        {"second id", "B", true, 1, "A;B"},
        {"back to the first", "A", true, 0, "A;B"},
        {"id holding the separator", "x;y", true, 2, "A;B;x\\;y"},
        {"id ending in a backslash", "z\\", true, 3, "A;B;x\\;y;z\\\\"},
        {"plain backslash kept plain", "w\\v", true, 4, "A;B;x\\;y;z\\\\;w\\v"},
        {"separator id again", "x;y", true, 2, "A;B;x\\;y;z\\\\;w\\v"},
        {"no id: the stored current one", "", false, 2, "A;B;x\\;y;z\\\\;w\\v"},
    };
    Player_Offline provider;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const int generation = PlayerServiceManager::CurrentGenerationId();
        provider.CheckUserId(step.userId);
        // The generation rises only when the current user changes. The very first call counts as a
        // change even without an id.
        EXPECT_EQ(PlayerServiceManager::CurrentGenerationId(), generation + (step.changes ? 1 : 0));
        EXPECT_EQ(Keys::currentSlotIndex, step.slot);
        EXPECT_EQ(Keys::activeKeyPrefix, "userslot." + std::to_string(step.slot) + ".");
        EXPECT_EQ(PlayerPrefs::GetString("UserCache.OfflineUserIds", ""), step.storedIds);
    }
    // The last step passed no id, which leaves the stored current one in place.
    EXPECT_EQ(PlayerPrefs::GetString("UserCache.CurrentUserId", ""), "x;y");

    // A new run finds the same slots.
    Keys::ResetState();
    // With the static state gone, the slot must come from the stored list. The id is the fifth, so
    // finding slot 4 also proves that the escaped ids before it are split correctly.
    provider.CheckUserId("w\\v");
    EXPECT_EQ(Keys::currentSlotIndex, 4);
}

TEST_F(PlayerOfflineTest, EmptyPiecesOfTheStoredListAreSkipped) {
    // Splitting gives five pieces, three of them empty. If those were counted, B would land in
    // slot 3 instead of 1.
    PlayerPrefs::SetString("UserCache.OfflineUserIds", ";A;;B;");
    Player_Offline provider;
    provider.CheckUserId("B");
    EXPECT_EQ(Keys::currentSlotIndex, 1);
    provider.CheckUserId("A");
    EXPECT_EQ(Keys::currentSlotIndex, 0);
    // Looking up known ids does not rewrite the list; only adding C below stores it without the
    // empty pieces.
    EXPECT_EQ(PlayerPrefs::GetString("UserCache.OfflineUserIds", ""), ";A;;B;");
    provider.CheckUserId("C");
    EXPECT_EQ(Keys::currentSlotIndex, 2);
    EXPECT_EQ(PlayerPrefs::GetString("UserCache.OfflineUserIds", ""), "A;B;C");
}

TEST_F(PlayerOfflineTest, PerUserValuesFollowTheSlotAndDeviceValuesDoNot) {
    IntValueDefaults::AddDefaults({{"Coins", 10}});
    Player_Offline provider;
    ASSERT_TRUE(provider.Init());
    // An empty key gives no value object, so callers have to be ready for null.
    EXPECT_EQ(provider.GetValue(""), nullptr);
    auto coins = provider.GetValue("Coins");
    auto name = provider.GetStringValue("Name");
    auto quality = provider.GetDeviceSpecificValue("Quality");
    std::vector<std::string> changed;
    // The subscription lasts as long as this variable. It is declared after the list it fills, so
    // it ends first.
    auto subscription = PlayerServiceManager::OnAnySmallPlayerValueChanged().SubscribeScoped(
        [&](ISmallPlayerValue* value) { changed.push_back(value->Key()); });

    // A missing preference reads as the default and writes nothing.
    EXPECT_EQ(coins->Value(), 10);
    EXPECT_FALSE(PlayerPrefs::HasKey("userslot.0.Coins"));
    EXPECT_TRUE(changed.empty());
    coins->Value(25);
    // Writing the value it already has raises no second change, which is why Coins appears once in
    // the list below.
    coins->Value(25);
    name->Value("Ana");
    quality->Value(2);
    EXPECT_EQ(PlayerPrefs::GetInt("userslot.0.Coins"), 25);
    EXPECT_EQ(PlayerPrefs::GetString("userslot.0.Name"), "Ana");
    // Device values are stored under the bare key, without a slot prefix, and so stay the same for
    // every user.
    EXPECT_EQ(PlayerPrefs::GetInt("Quality"), 2);
    EXPECT_EQ(changed, (std::vector<std::string>{"Coins", "Name"}));  // device values raise nothing

    provider.CheckUserId("A");  // the first id keeps the values used before
    EXPECT_EQ(coins->Value(), 25);
    provider.CheckUserId("B");
    // The object was fetched before the switch but reads through the current slot. Slot 1 has no
    // Coins yet, so the default of 10 shows.
    EXPECT_EQ(coins->Value(), 10);
    EXPECT_EQ(name->Value(), "");
    EXPECT_EQ(quality->Value(), 2);
    coins->Value(3);
    EXPECT_EQ(PlayerPrefs::GetInt("userslot.1.Coins"), 3);
    provider.CheckUserId("A");
    EXPECT_EQ(coins->Value(), 25);

    // User A is current again, so only slot 0 loses its Coins and the 3 in slot 1 stays.
    provider.RemovePlayerValue("Coins");
    EXPECT_FALSE(PlayerPrefs::HasKey("userslot.0.Coins"));
    EXPECT_FALSE(provider.HasPlayerValueForKey("Coins"));
    EXPECT_TRUE(PlayerPrefs::HasKey("userslot.1.Coins"));

    provider.ResetData();
    EXPECT_EQ(name->Value(), "");
    // A reset clears device values too, not only those of the current user.
    EXPECT_EQ(quality->Value(), 0);
}

TEST_F(PlayerOfflineTest, LoginIsUnsupportedAndLargeValuesLiveInTheSaveFile) {
    auto& manager = Start({Type<Player_Offline>()});
    auto* provider = manager.GetPreferredServiceProvider<Player_Offline>();
    ASSERT_NE(provider, nullptr);
    // Starting the provider stores this id, since SetUp had emptied the preferences.
    EXPECT_EQ(PlayerPrefs::GetString("localPlayerCustomID", "").size(), 36u);
    EXPECT_FALSE(provider->IsSignedIn<ISmallDataService>());
    std::optional<PSMLoginResult> login;
    provider->Login([&](PSMLoginResult result) { login = result; });
    // The callback has already run when Login returns, so the answer can be checked without
    // another frame.
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->success);
    EXPECT_EQ(login->result, "Unsupported");

    const std::string path = folder.File("offline_save_data.sav");
    EXPECT_EQ(provider->FilePath(), path);
    // The large string goes to the save file, while the small int goes to the preferences.
    manager.GetLargeStringOrJson("Song_Stats")->Value("{}");
    manager.GetValue("Coins")->Value(4);
    Step();
    // The frame only queued the writes.
    engine::BackgroundWriter::Flush();
    EXPECT_NE(ReadText(path).find(R"({"key":"Song_Stats","val":"{}")"), std::string::npos);
    // Coins was written too, but the file's own list of ints stays empty.
    EXPECT_NE(ReadText(path).find(R"("playerValuesContainer":{"values":[]})"), std::string::npos);
    // A second store opened on the same path reads what is on disk instead of the values held in
    // memory.
    EXPECT_EQ(engine::PreferenceStore(PlayerPrefs::Store().FilePath()).GetInt("userslot.0.Coins"), 4);

    // A change after this frame's write still reaches the disk at quit.
    manager.GetLargeStringOrJson("Song_Stats")->Value("{\"plays\":1}");
    // No frame runs between the change and the shutdown, so the shutdown itself has to write it.
    manager.ShutDownDataService();
    EXPECT_NE(ReadText(path).find(R"(\"plays\":1)"), std::string::npos);
}

TEST_F(PlayerOfflineTest, WithTheMemoryProviderReadsComeFromTheOfflineOneAndWritesReachBoth) {
    auto& manager = Start({Type<MemoryProvider>(), Type<Player_Offline>()});
    auto* offline = manager.GetPreferredServiceProvider<Player_Offline>();
    auto* memory = manager.GetPreferredServiceProvider<MemoryProvider>();
    ASSERT_NE(offline, nullptr);
    ASSERT_NE(memory, nullptr);
    // One above the lowest int, so the offline provider is preferred although the memory provider
    // was listed first.
    EXPECT_EQ(memory->Priority(), -2147483647);
    EXPECT_EQ(dynamic_cast<Player_Offline*>(manager.GetPreferredServiceProvider<ISmallDataService>()), offline);

    manager.GetValue("Coins")->Value(7);
    manager.GetStringValue("Name")->Value("Ana");
    manager.GetDeviceSpecificValue("Quality")->Value(2);
    EXPECT_EQ(offline->GetValue("Coins")->Value(), 7);
    EXPECT_EQ(memory->GetValue("Coins")->Value(), 7);
    EXPECT_EQ(memory->GetStringValue("Name")->Value(), "Ana");
    EXPECT_EQ(memory->GetDeviceSpecificValue("Quality")->Value(), 2);

    // Written past the manager, so only the memory provider changes and the manager goes on
    // reading 7 from the offline one.
    memory->GetValue("Coins")->Value(99);
    EXPECT_EQ(manager.GetValue("Coins")->Value(), 7);
    EXPECT_EQ(memory->GetEngineObject("A", typeid(SavedThing)), nullptr);
    EXPECT_FALSE(memory->HasEngineObjectValueForKey("A"));
}

TEST_F(PlayerOfflineTest, TheMemoryProviderAloneServesWhatWasWrittenThisRun) {
    IntValueDefaults::AddDefaults({{"Coins", 10}});
    auto& manager = Start({Type<MemoryProvider>()});
    // With nothing written yet, the registered default is returned.
    EXPECT_EQ(manager.GetValue("Coins")->Value(), 10);
    manager.GetValue("Coins")->Value(3);
    EXPECT_EQ(manager.GetValue("Coins")->Value(), 3);
    bool called = false;
    manager.GetPreferredServiceProvider<MemoryProvider>()->Login([&](PSMLoginResult) { called = true; });
    // The memory provider never answers a login, unlike the offline one, which reports Unsupported
    // at once. Do not wait for this callback.
    EXPECT_FALSE(called);
    EXPECT_FALSE(PlayerPrefs::HasKey("userslot.0.Coins"));
}

} // namespace
} // namespace vurn::testing
