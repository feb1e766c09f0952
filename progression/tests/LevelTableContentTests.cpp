// The game's own level table as authored under assets/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/content/Json.h"
#include "progression/LevelUpUnlockManager.h"

namespace vurn {
namespace {

namespace fs = std::filesystem;
using U = UnlockType;

TEST(LevelTableContent, AuthoredLevelsFollowTheContentRules) {
    // The test data root is build/<preset>/test-data, three below the sources.
    const fs::path path = fs::path(VURN_TEST_DATA_ROOT) / ".." / ".." / ".." / "assets" / "tour" / "settings_b" / "Level Up Unlock Manager.json";
    std::ifstream file(path);
    // The path is printed on failure because it depends on the build directory's depth; a moved
    // build tree shows up here first.
    ASSERT_TRUE(file) << path;
    std::stringstream text;
    text << file.rdbuf();
    auto document = engine::ParseJson(text.str());
    ASSERT_TRUE(document.Ok());
    const auto& component = document.value["data"]["root"]["components"][0];
    // Checked before the read, so another component placed first in the asset fails here by name
    // and not later as odd level numbers.
    ASSERT_EQ(component["type"].get<std::string>(), "vurn::LevelUpUnlockManager");
    LevelUpUnlockManager table;
    // CalculateValuesByLevel is not called in this test, so the derived fields checked below, such
    // as unlockLevelForTrackIndex, have to be in place once this read returns.
    const engine::Status read = engine::ObjectFromJsonOverwrite(table, engine::DumpJson(component["data"]));
    ASSERT_TRUE(read.Ok()) << read.message;

    ASSERT_GE(table.GetFinalLevel(), 10);
    // The loop stops two short of the final level because the final level's need is not a step to
    // a next one. With ten levels the last pair compared is 8 and 9.
    for (int level = 1; level < table.GetFinalLevel() - 1; ++level) {
        EXPECT_LT(table.GetUpgradeNeedCrystalByLevel(level), table.GetUpgradeNeedCrystalByLevel(level + 1)) << level;
    }
    // One completed play passes level 1, which adds no health.
    EXPECT_LE(table.GetUpgradeNeedCrystalByLevel(1), 1);
    EXPECT_EQ(table.GetTotalUnlockTypeAmountForLevel(1, U::INCREASE_MAXHP), 0);
    // The level-up list holds the built-in track only: level 1 grants it.
    EXPECT_EQ(table.unlockLevelForTrackIndex, std::vector<int>{1});
    EXPECT_EQ(table.GetUnlockSettingsByLevel(1).PurchaseCost(), 0);
    const int last = table.GetFinalLevel();
    // Totals run up to the last level, so each of these kinds has to be granted somewhere in the
    // table, no matter where.
    for (U type : {U::INCREASE_MAXHP, U::INCREASE_REVIAL_HP, U::INCREASE_CRYSTAL_BONUS, U::GET_ENERGY,
                   U::GET_REVIALITEM, U::GET_SHIELD_ITEM}) {
        EXPECT_GT(table.GetTotalUnlockTypeAmountForLevel(last, type), 0) << static_cast<int>(type);
    }
    for (U type : {U::GET_GOLD, U::GET_CRYSTAL}) EXPECT_EQ(table.GetTotalUnlockTypeAmountForLevel(last, type), 0);
    for (int level = 1; level <= last; ++level) {
        // A level outside the table would answer with number -1, so this also proves that the
        // numbers run from 1 without gaps.
        EXPECT_EQ(table.GetUnlockSettingsByLevel(level).level, level);
        EXPECT_FALSE(table.GetUnlockSettingsByLevel(level).settings.empty()) << level;
    }
}

} // namespace
} // namespace vurn
