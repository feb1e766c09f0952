// The command table, its shared value and the release filter.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/EnumNames.h"
#include "input/InputMapping.h"

namespace vurn {
namespace {

using Cmd = InputMapping::VurnCommands;

TEST(InputCommands, EnumerationHasEightyThreeNamesWithContextLargest) {
    const auto table = engine::EnumTable<Cmd>();
    // Counts names, not values: the two names of 75 are separate entries, so there is one value
    // fewer than names.
    ASSERT_EQ(table.size(), 83u);
    int largest = -1;
    for (const auto& entry : table) largest = std::max(largest, static_cast<int>(entry.value));
    EXPECT_EQ(largest, 81);
    // Count is below the largest value, 81, so an array sized by Count would not have room for
    // every command.
    EXPECT_EQ(static_cast<int>(Cmd::Count), 80);
    EXPECT_EQ(engine::EnumToName(Cmd::Context), "Context");
    // Value order, 75 twice.
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                               [](const auto& a, const auto& b) { return a.value < b.value; }));
    // Two names share 75 and the lookup may give either, so the test accepts both.
    const std::string_view name75 = engine::EnumToName(static_cast<Cmd>(75));
    EXPECT_TRUE(name75 == "AddDrumBeat_White" || name75 == "ControllerWheelDelta_Left") << name75;
    EXPECT_EQ(Cmd::AddDrumBeat_White, Cmd::ControllerWheelDelta_Left);
}

TEST(InputCommands, ReleaseFilterHoldsTheFortyCommandsInOrder) {
    // Built from runs in the filter's own order: 20 + 1 + 5 + 3 + 10 + 1 = 40. The order is not
    // ascending, as 75 comes between 19 and 20 and 36 after 51.
    std::vector<int> expected;
    for (int c = 0; c <= 19; ++c) expected.push_back(c);
    expected.push_back(75);
    for (int c = 20; c <= 24; ++c) expected.push_back(c);
    expected.insert(expected.end(), {50, 51, 36});
    for (int c = 39; c <= 48; ++c) expected.push_back(c);
    expected.push_back(56);
    std::vector<int> actual;
    for (Cmd c : InputMapping::debugAndNotForReleaseCommands) actual.push_back(static_cast<int>(c));
    EXPECT_EQ(actual.size(), 40u);
    EXPECT_EQ(actual, expected);
}

// Pins the numbers themselves, so an enumerator inserted or moved ahead of these fails here.
TEST(InputCommands, ControllerTypesAndActionSetsKeepTheirValues) {
    EXPECT_EQ(static_cast<int>(GameControllerType::DJHero), 5);
    EXPECT_EQ(engine::EnumToName(GameControllerType::Controller), "Controller");
    EXPECT_EQ(static_cast<int>(InputMapping::ActionSets::Menu), 2);
}

} // namespace
} // namespace vurn
