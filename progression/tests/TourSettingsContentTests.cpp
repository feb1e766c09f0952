// The game's own daily rewards settings and tour build settings as authored under assets/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/content/Json.h"
#include "engine/testing/LogCapture.h"
#include "framework/game/BuildSettingsSystem.h"
#include "chart/TrackInfo.h"
#include "progression/ProgressionServices.h"
#include "progression/career/SetList.h"
#include "progression/rewards/RewardsManager.h"
#include "render/colors/BuildSettingsTourRendering.h"

namespace vurn {
namespace {

namespace fs = std::filesystem;

// Loads one authored JSON file by its path from the source root. It returns a value, so it can't
// use the ASSERT macros, which need a void function. A missing or broken file is reported with its
// path, and the caller then goes on with whatever the parser returned.
engine::Json Read(const fs::path& relative) {
    // The test data root is build/<preset>/test-data, three below the sources.
    const fs::path path = fs::path(VURN_TEST_DATA_ROOT) / ".." / ".." / ".." / relative;
    std::ifstream file(path);
    EXPECT_TRUE(file) << path;
    std::stringstream text;
    text << file.rdbuf();
    auto document = engine::ParseJson(text.str());
    EXPECT_TRUE(document.Ok()) << path;
    return document.value;
}

TEST(TourSettingsContent, TheDailyRewardsHaveTwoWeeksTwoMissionsAndTheirTexts) {
    const engine::Json document = Read(fs::path("assets") / "tour" / "settings_b" / "Daily Rewards Settings.json");
    RewardsManager manager;
    // Only the "data" part holds the object's fields, so that part alone is turned back into text
    // and read into the manager.
    ASSERT_TRUE(engine::ObjectFromJsonOverwrite(manager, engine::DumpJson(document["data"])).Ok());
    EXPECT_EQ(manager.days.size(), 14u);
    // Asks for 28 days of a 14 day list, so days 14 to 27 show that rewards continue after the
    // list has run out.
    for (int day = 0; day < 28; ++day) ASSERT_NE(manager.GetRewardsForDay(day), nullptr) << day;
    // Day 2 grants the daily-reward list's one track, and the track lists learn its day and price
    // through the tour progress.
    const std::vector<RewardsManager::TrackUnlock> granted{{2, 300, 0}};
    // The three numbers are the day, the price in coins and the index of the track, as the checks
    // on the services' copy spell out.
    EXPECT_EQ(manager.TrackUnlocks(), granted);
    // ProgressionServices finds the rewards through the static instance. The manager is a local,
    // so the instance is set back to null right after the call and before an ASSERT can leave the
    // test early, or later tests would see a dangling pointer.
    RewardsManager::SetInstance(&manager);
    ProgressionServices services;
    const std::vector<ITourProgress::TrackUnlock>* reached = services.TrackUnlocks();
    RewardsManager::SetInstance(nullptr);
    ASSERT_NE(reached, nullptr);
    // Has to be an ASSERT, as the lines below read element 0.
    ASSERT_EQ(reached->size(), 1u);
    EXPECT_EQ((*reached)[0].day, 2);
    EXPECT_EQ((*reached)[0].coinCost, 300);
    EXPECT_EQ((*reached)[0].trackIndex, 0);
    ASSERT_EQ(manager.MostMissionsInOneDay(), 2);
    std::set<std::string> counters;
    for (const auto& mission : manager.missions)
        for (const auto& requirement : mission.requirements) counters.insert(requirement.saveValueName);
    // The set folds repeated names together, so this checks which counters the missions depend on
    // and not how many requirements there are. A renamed counter must be changed here and in the
    // settings.
    EXPECT_EQ(counters, (std::set<std::string>{"GamesStarted", "ShopVisitCount"}));
    ASSERT_EQ(manager.trackReleaseCalendars.size(), 1u);
    EXPECT_GT(manager.trackReleaseCalendars[0].daysPerCycle, 0);

    const engine::Json texts = Read(fs::path("assets") / "tour" / "settings_b" / "Translation System Settings.json");
    const engine::Json& table = texts["data"]["translations"][0];
    const auto& keys = table["translationKeys"];
    for (const auto& mission : manager.missions) {
        // Keys and texts are parallel lists: a key found at position 5 has its text at position 5
        // of each language's strings. Inserting a key without adding a text at the same place in
        // every language would shift all that follow.
        const auto found = std::find(keys.begin(), keys.end(), engine::Json(mission.description.key));
        ASSERT_NE(found, keys.end()) << mission.description.key;
        const std::size_t index = static_cast<std::size_t>(found - keys.begin());
        // An empty text in just one language fails, so a mission can't appear with a blank
        // description.
        for (const auto& language : table["languages"])
            EXPECT_FALSE(language["strings"][index].get<std::string>().empty()) << mission.description.key;
    }
}

TEST(TourSettingsContent, ThePrimaryListHoldsOneDailyRewardTrackForTheCalendarsOneNewTrackDay) {
    const engine::Json list = Read(fs::path("assets") / "common" / "tracks_b" / "Primary Track List.json");
    int dailyRewardTracks = 0;
    // The list only names its tracks. Each one's own file, assets/<bundle>/<assetName>.json, holds
    // the unlock type.
    for (const auto& track : list["data"]["tracks"]) {
        const engine::Json info = Read(fs::path("assets") / track["bundle"].get<std::string>() /
                                       (track["assetName"].get<std::string>() + ".json"));
        // The file stores the enum as a number, hence the cast.
        if (info["data"]["unlockType"] == static_cast<int>(TrackUnlockType::DailyReward)) ++dailyRewardTracks;
    }
    // Must agree with the calendar, which grants a single track at index 0 of this group. Adding a
    // daily reward track means changing the calendar too.
    EXPECT_EQ(dailyRewardTracks, 1);
}

TEST(TourSettingsContent, TheTourSettingsNameTheirGoldIconsAndTables) {
    const engine::Json document = Read(fs::path("assets") / "tour" / "settings_b" / "Build Settings.json");
    const engine::Json* tour = nullptr;
    for (const auto& part : document["data"]["root"]["components"])
        if (part["type"] == "vurn::BuildSettingsTour") tour = &part["data"];
    // The pointer refers into the parsed document, which therefore has to stay alive to the end of
    // the test.
    ASSERT_NE(tour, nullptr);
    EXPECT_EQ((*tour)["levelupUnlockManagerTemplate"]["assetName"], "Level Up Unlock Manager");
    EXPECT_EQ((*tour)["dailyRewardsSettings"]["assetName"], "Daily Rewards Settings");
    EXPECT_GT((*tour)["goldRewardBase"].get<int>(), 0);
    // A fixed count, so a new reward type needs this number changed and, by the loop below, an
    // icon file as well.
    EXPECT_EQ((*tour)["rewardSettingTypes"].size(), 8u);
    for (const auto& [field, setting] : (*tour)["rewardSettingTypes"].items()) {
        // Checks only that the icon's file exists, and looks in the common menus bundle whatever
        // bundle the setting names.
        const fs::path icon = fs::path("assets") / "common" / "menus_b" /
                              (setting["icon3d"]["assetName"].get<std::string>() + ".json");
        EXPECT_TRUE(fs::exists(fs::path(VURN_TEST_DATA_ROOT) / ".." / ".." / ".." / icon)) << field;
    }
    EXPECT_EQ((*tour)["mailRewardIcons"].size(), 6u);
    // The colours of rendering's types, read as rendering reads them.
    EXPECT_EQ((*tour)["menuColors"]["assetName"], "Menu Colors");
    // Copies just the five colour fields into a fresh object, so the read below depends on them
    // and on no other part of the settings.
    engine::Json colors = engine::Json::object();
    for (const char* field : {"unlockTypeColors", "unlockLevelLockedGradientColor", "unlockLevelUnlockedGradientColor",
                              "unlockCoinLockedGradientColor", "unlockCoinUnlockedGradientColor"})
        colors[field] = (*tour)[field];
    BuildSettingsTour settings;
    ASSERT_TRUE(engine::ObjectFromJsonOverwrite(settings, engine::DumpJson(colors)).Ok());
    // Opened after the settings are read, so the zero errors expected at the end cover the
    // conversion to gradients only.
    engine::testing::LogCapture log;
    EXPECT_EQ(BuildSettingsTourRendering::Gradients(settings.unlockTypeColors).size(), 3u);
    for (const LayerTypedValue* backing :
         {&settings.unlockLevelLockedGradientColor, &settings.unlockLevelUnlockedGradientColor,
          &settings.unlockCoinLockedGradientColor, &settings.unlockCoinUnlockedGradientColor})
        EXPECT_FALSE(BuildSettingsTourRendering::Gradient(*backing).IsAllWhite());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

TEST(TourSettingsContent, TheCareerSetListsFitTheTracksThatExist) {
    const fs::path settings = fs::path("assets") / "tour" / "settings_b";
    const engine::Json references = Read(settings / "Career References.json");
    const auto& lists = references["data"]["setLists"];
    ASSERT_GE(lists.size(), 2u);
    std::set<int> ids;
    for (const auto& reference : lists) {
        // Each reference names a file that lies next to the list of references.
        const engine::Json document = Read(settings / (reference["assetName"].get<std::string>() + ".json"));
        // A new object on every pass, so a field missing from one file can't be filled by the file
        // before it.
        SetList list;
        ASSERT_TRUE(engine::ObjectFromJsonOverwrite(list, engine::DumpJson(document["data"])).Ok());
        // insert reports false for an id already seen. Career plays take their stage name and the
        // last-played record from this id, so two lists sharing one would be mixed up.
        EXPECT_TRUE(ids.insert(list.setListId).second) << list.setListId;
        // Each section needs a track of its own.
        EXPECT_LE(list.sections.size(), list.allowedTrackInfoIndices.size()) << list.setListId;
        // Three is the upper limit and fewer are allowed, whereas the unlock requirements checked
        // next must have at least one entry.
        EXPECT_LE(list.requirementsAndRewards.size(), 3u) << list.setListId;
        EXPECT_FALSE(list.unlockRequirements.empty()) << list.setListId;
        EXPECT_FALSE(list.title.Key().empty());
    }
}

} // namespace
} // namespace vurn
