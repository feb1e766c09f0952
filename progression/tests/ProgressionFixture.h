/*
 * Sets up and undoes the shared state that progression tests run on. SetUp installs the movable
 * clock and names the memory provider before it creates the player service manager, and the store
 * must exist after that. MakeTable and Grant build level tables, which a test can lend to
 * LevelUpUnlockManager::Instance. TearDown takes the table, the clock and the provider list out
 * again, because these are process-wide and would carry over into the next test.
 */
#pragma once
// A booted engine with an in-memory save, the tour data made at start-up, a
// clock the test moves and optionally a level table.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/ProcessInstance.h"
#include "engine/testing/SceneTest.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerServiceSeams.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/save/MemoryProvider.h"
#include "progression/LevelUpUnlockManager.h"
#include "progression/TourData.h"

namespace vurn::progression_testing {

// Time stands still until a test calls AddMinutes, so results do not depend on how long a test
// runs. The start is eight in the morning, which leaves room for small steps within the same day.
struct FakeClock : ITamperResistantClock {
    DateTime now = DateTime::FromParts(2020, 1, 11, 8, 0, 0, DateTimeKind::Local);
    DateTime TamperResistantLocalNow() override { return now; }
    void AddMinutes(double minutes) {
        // The product is cut to whole ticks; 1.5 minutes become 90 seconds' worth. A negative
        // amount moves the clock back.
        now = now + TimeSpan(static_cast<std::int64_t>(minutes * 60.0 * DateTime::TicksPerSecond));
    }
};

// A table of levels with the given needs and settings.
inline std::unique_ptr<LevelUpUnlockManager> MakeTable(
    const std::vector<std::pair<int, std::vector<UnlockSetting>>>& levels) {
    auto table = std::make_unique<LevelUpUnlockManager>();
    for (const auto& [need, settings] : levels) {
        LevelUnlockSettings level;
        level.levelUpNeedCrystal = need;
        level.settings = settings;
        table->unlockSettings.push_back(level);
    }
    // Has to come after the last push, since level numbers and track indexes are derived from the
    // finished list; the loop leaves the level number unset for that reason.
    table->CalculateValuesByLevel();
    return table;
}

inline UnlockSetting Grant(UnlockType type, int amount, int cost = 0) {
    UnlockSetting setting;
    setting.unlockType = type;
    setting.newTrackCoinCost = cost;
    // The amount goes into each of these fields at once and unlockType decides which of them
    // counts, so one helper serves the different kinds.
    setting.increaseMaxHp = setting.increaseRevialHp = setting.increaseGoldBonus = amount;
    setting.energyAmount = setting.revialItemAmount = setting.shieldItemAmount = amount;
    return setting;
}

class ProgressionTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        TourData::CurrentCalendarDay = 0;
        engine::ProcessInstance<ITamperResistantClock>::Install(clock);
        PlayerServiceManager::PlatformServiceTypes() = {
            PlayerServiceManager::ServiceType::Of<MemoryProvider>("vurn::MemoryProvider")};
        PlayerServiceManager::CreateInstance();
        // Store() dereferences this pointer, so a missing store has to stop the test here.
        ASSERT_NE(TourData::Instance, nullptr);
    }
    void TearDown() override {
        LevelUpUnlockManager::Instance = nullptr;
        engine::ProcessInstance<ITamperResistantClock>::Clear();
        SceneTest::TearDown();
        PlayerServiceManager::PlatformServiceTypes().clear();
        TourData::CurrentCalendarDay = 0;
    }

    TourData& Store() { return *TourData::Instance; }
    static int Value(const PlayerValuePtr& value) { return PlayerValueHelper::GetValue(value.get(), 0); }
    static void SetValue(const PlayerValuePtr& value, int v) { PlayerValueHelper::SetValue(value.get(), v); }
    double MinutesUntilNext() {
        // The count is in ticks, so dividing by the ticks in 60 seconds gives minutes with their
        // fraction.
        return static_cast<double>(Store().TimeUntilNextBatteryRecharges().count()) / (60.0 * DateTime::TicksPerSecond);
    }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
};

} // namespace vurn::progression_testing
