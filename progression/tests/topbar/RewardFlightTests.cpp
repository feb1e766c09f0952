// Tests of the top bar's reward and medal flights: how amounts split, the
// in-flight amount, landing places, clearing, and kinds out of range.
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/LogCapture.h"
#include "progression/cards/UnlockItemObject.h"
#include "progression/tests/topbar/WorldMenuBarFixture.h"

namespace vurn::progression_testing {
namespace {

// Starts each test with the bar awake and fully dropped in. The landing rects are children of the
// bar's mover, so a flight begun during the drop would have no settled place to land. The
// in-flight amount of a kind is what the tests watch: it rises when a flight starts and falls as
// each piece lands.
class RewardFlightTest : public PlayerLevelBarTest {
protected:
    void SetUp() override {
        PlayerLevelBarTest::SetUp();
        MakeBar();
        Wake();
        Seconds(1.0);
        ASSERT_TRUE(bar->isBarIn);
    }
    int InFlight(UnlockType type) { return State(type).flyAnimationHoldingAmount; }
    // The amounts that land, in order, with the frame of each landing.
    struct Landing {
        int amount;
        int frame;
    };
    // Finds landings from falls in the in-flight amount: 25 before a step and 23 after it record
    // {2, frame}. Two pieces that landed on one frame would merge into a single entry, so this
    // relies on pieces being at least a frame apart. Start the flight before calling it, because
    // the first value read is the baseline.
    std::vector<Landing> Landings(UnlockType type, int frames) {
        std::vector<Landing> landings;
        int before = InFlight(type);
        for (int frame = 1; frame <= frames; ++frame) {
            Step();
            const int now = InFlight(type);
            if (now < before) landings.push_back({before - now, frame});
            before = now;
        }
        return landings;
    }
    static std::vector<int> Amounts(const std::vector<Landing>& landings) {
        std::vector<int> amounts;
        for (const Landing& landing : landings) amounts.push_back(landing.amount);
        return amounts;
    }
};

TEST_F(RewardFlightTest, PiecesSplitAndLandInOrderAsTheirShares) {
    struct Case {
        const char* name;
        bool currencyForm;
        UnlockType type;
        int amount;
        std::vector<int> pieces;
    };
    // An amount is split into at most 12 pieces, or 8 in the currency form, and the last piece
    // takes the remainder: 11 x 2 + 3 = 25 and 7 x 3 + 4 = 25. Amounts below the limit give one
    // piece per unit.
    const std::vector<Case> cases = {
        {"25 crystals, at most 12", false, UnlockType::GET_CRYSTAL, 25, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3}},
        {"currency form, at most 8", true, UnlockType::GET_GOLD, 25, {3, 3, 3, 3, 3, 3, 3, 4}},
        {"3 batteries", false, UnlockType::GET_ENERGY, 3, {1, 1, 1}},
        {"1 shield", false, UnlockType::GET_SHIELD_ITEM, 1, {1}},
    };
    // The cases share one bar, so each must end with nothing in flight. A leftover piece would
    // spoil the icon count and the baseline of the next case.
    for (const Case& c : cases) {
        const engine::Vector3 start(300, 300, 0);
        if (c.currencyForm)
            bar->GetCurrencyRewardFlyAnimation(c.amount, start, c.type, 250.0f, 0.0f, true);
        else
            bar->GetManyRewardFlyAnimation(start, c.type, c.amount, 250.0f, 0.0f, true);
        // The whole amount counts as in flight from the call on, before any frame is stepped and
        // although the later pieces have yet to set off.
        EXPECT_EQ(InFlight(c.type), c.amount) << c.name;
        EXPECT_EQ(static_cast<int>(Flying().size()), static_cast<int>(c.pieces.size())) << c.name;
        // Two seconds of frames. With 12 pieces 0.08 s apart the last one follows the first by
        // 0.88 s, which leaves ample time for its own flight.
        const std::vector<Landing> landings = Landings(c.type, 120);
        EXPECT_EQ(Amounts(landings), c.pieces) << c.name;
        for (std::size_t i = 1; i < landings.size(); ++i) {
            // 0.08 s is 4.8 frames at 60 a second, so landings fall on whole frames around that.
            // The range of 4 to 6 leaves room for the rounding.
            const int gap = landings[i].frame - landings[i - 1].frame;
            EXPECT_TRUE(gap >= 4 && gap <= 6) << c.name << ": 0.08 s apart, not " << gap << " frames";
        }
        EXPECT_EQ(InFlight(c.type), 0) << c.name;
        EXPECT_TRUE(Flying().empty()) << c.name;
    }
}

TEST_F(RewardFlightTest, OnePieceStartsFromTheExactPointAndLandsOnItsRect) {
    bar->GetManyRewardFlyAnimation({321, 654, 0}, UnlockType::GET_SHIELD_ITEM, 1, 250.0f, 0.0f, true);
    ASSERT_EQ(Flying().size(), 1u);
    RewardFlyAnimationIcon* icon = Flying()[0];
    EXPECT_EQ(icon->transform()->position(), engine::Vector3(321, 654, 0));
    EXPECT_FALSE(icon->increaseMark->activeSelf());
    // Brackets the flight time: still in the air after 18 frames, landed after 30.
    Seconds(0.3);
    EXPECT_EQ(InFlight(UnlockType::GET_SHIELD_ITEM), 1);
    Seconds(0.2);
    EXPECT_EQ(InFlight(UnlockType::GET_SHIELD_ITEM), 0);
    // The icon can still be read after landing, because a finished icon is only switched off and
    // not destroyed. Its last position is the landing rect's.
    EXPECT_LT(engine::Vector3::Distance(icon->transform()->position(), bar->getShieldIconPosition->position()), 0.01f);
    // The landing rect pulses.
    EXPECT_GT(bar->getShieldIconPosition->localScale().x, 1.0f);

    // The increase mark belongs to kinds that raise a stat, such as maximum health, and was hidden
    // on the shield above. The count of 1 also shows that the landed shield icon is no longer
    // active.
    bar->GetRewardFlyAnimation(2, UnlockType::INCREASE_MAXHP, {10, 10, 0}, 0.5f, 0.0f, {});
    ASSERT_EQ(Flying().size(), 1u);
    EXPECT_TRUE(Flying()[0]->increaseMark->activeSelf());
}

TEST_F(RewardFlightTest, ARewardCardFliesItsKindFromItsPlaceAndANewTrackCardFliesNothing) {
    engine::GameObject* object = MakeRect("Card")->gameObject();
    auto* card = object->AddComponent<UnlockItemObject>();
    // The card overload takes its start from the card's own transform, so the icon must appear at
    // exactly this point.
    object->transform()->SetPosition({40, 50, 0});
    card->unlockItemType = UnlockType::NEW_TRACK;
    bar->GetRewardFlyAnimation(3, *card, 0.5f);
    EXPECT_TRUE(Flying().empty());
    card->unlockItemType = UnlockType::GET_ENERGY;
    bar->GetRewardFlyAnimation(3, *card, 0.5f);
    // The card form flies the whole amount as one icon: 3 batteries make one flight but an
    // in-flight amount of 3. It lands in one go, after 33 frames for a flight of 0.5 s.
    ASSERT_EQ(Flying().size(), 1u);
    EXPECT_EQ(Flying()[0]->transform()->position(), engine::Vector3(40, 50, 0));
    EXPECT_EQ(InFlight(UnlockType::GET_ENERGY), 3);
    Seconds(0.55);
    EXPECT_EQ(InFlight(UnlockType::GET_ENERGY), 0);
}

TEST_F(RewardFlightTest, AHiddenLandingRectSendsTheIconToTheOptionsTabOrNothingFlies) {
    // Hides only the gold rect. The flight still runs and calls its completion once, but ends at
    // the options tab icon instead.
    bar->getGoldIconPosition->gameObject()->SetActive(false);
    int completed = 0;
    bar->GetRewardFlyAnimation(5, UnlockType::GET_GOLD, {10, 10, 0}, 0.5f, 0.0f, [&completed] { ++completed; });
    ASSERT_EQ(Flying().size(), 1u);
    RewardFlyAnimationIcon* icon = Flying()[0];
    Seconds(0.6);
    EXPECT_EQ(completed, 1);
    EXPECT_LT(engine::Vector3::Distance(icon->transform()->position(), menus.optionsTabIcon->position()), 0.01f);

    // With neither the rect nor the tab icon there is nowhere to land. The in-flight amount must
    // then stay 0, since no landing would ever come to take the 5 off again and the gold counter
    // would keep showing too little.
    menus.optionsTabIcon = nullptr;
    bar->GetRewardFlyAnimation(5, UnlockType::GET_GOLD, {10, 10, 0}, 0.5f, 0.0f, {});
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(InFlight(UnlockType::GET_GOLD), 0);
}

TEST_F(RewardFlightTest, ClearingStopsEveryFlightAndZeroesTheInFlightAmounts) {
    bar->GetManyRewardFlyAnimation({300, 300, 0}, UnlockType::GET_GOLD, 10, 250.0f, 0.0f, true);
    bar->GetManyRewardFlyAnimation({300, 300, 0}, UnlockType::GET_ENERGY, 2, 250.0f, 0.0f, true);
    Step();
    EXPECT_TRUE(bar->IsPlayingRewardFlyAnimation());
    bar->ClearAllRewardAnimation();
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(InFlight(UnlockType::GET_GOLD), 0);
    EXPECT_EQ(InFlight(UnlockType::GET_ENERGY), 0);
    EXPECT_FALSE(bar->IsPlayingRewardFlyAnimation());
    // Waits longer than the flights would have taken. A landing that still came through would
    // change the amount away from 0.
    Seconds(1.0);
    EXPECT_EQ(InFlight(UnlockType::GET_GOLD), 0) << "a cleared flight never lands";
}

// Kind 9 is one past the last valid kind, and each call with it logs exactly one error that names
// the argument. NEW_TRACK is a valid kind without an icon, so it flies nothing and logs nothing:
// the count stays at 2.
TEST_F(RewardFlightTest, AKindOutOfRangeIsOneArgumentErrorAndFliesNothing) {
    engine::testing::LogCapture logs;
    bar->GetManyRewardFlyAnimation({300, 300, 0}, static_cast<UnlockType>(9), 5, 250.0f, 0.0f, true);
    EXPECT_EQ(logs.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_EQ(logs.CountContaining(engine::LogLevel::Error, "unlockType"), 1);
    bar->GetRewardFlyAnimation(5, static_cast<UnlockType>(9), {1, 1, 0}, 0.5f, 0.0f, {});
    EXPECT_EQ(logs.CountLevel(engine::LogLevel::Error), 2);
    bar->GetManyRewardFlyAnimation({300, 300, 0}, UnlockType::NEW_TRACK, 5, 250.0f, 0.0f, true);
    EXPECT_EQ(logs.CountLevel(engine::LogLevel::Error), 2);
    EXPECT_TRUE(Flying().empty());
}

TEST_F(RewardFlightTest, MedalsRaiseTheirCountOneAtATimeAsEachLands) {
    ASSERT_EQ(bar->medals.size(), 3u);
    ASSERT_EQ(bar->getMedalUIsList.size(), 2u);
    bar->PlayMedalsContainerInAnimation();
    // The flights start at 0, 0.5 and 1.0 s, all for medal 1. Three flights need one icon more
    // than the pool of two holds, so the pool grows to four. The tally counts all three at once,
    // before any has landed.
    for (int i = 0; i < 3; ++i) bar->PlayGetMedalAnimation({100, 100, 0}, 1, 0.5f * i);
    EXPECT_EQ(bar->tallyMedalsOnScreen, 3);
    EXPECT_EQ(bar->getMedalUIsList.size(), 4u) << "the pool grows when it runs out";
    std::vector<int> counts;
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        // Records the count only when it changes, so the list shows each value once however many
        // frames it lasted. A medal that added 2, or two that landed on one frame, would leave a
        // gap in 0, 1, 2, 3.
        if (counts.empty() || counts.back() != bar->medals[1].currentCount) counts.push_back(bar->medals[1].currentCount);
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(bar->tallyMedalsOnScreen, 0);
    EXPECT_EQ(bar->medals[0].currentCount, 0);
}

} // namespace
} // namespace vurn::progression_testing
