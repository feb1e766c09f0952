// Tests of the top bar's reward counter states: awaiting, holding, releasing
// to sources or the screen centre, blockers, and the once-a-frame update.
#include <gtest/gtest.h>

#include "core/time/Time.h"
#include "engine/testing/LogCapture.h"
#include "progression/tests/topbar/TopBarTestSupport.h"
#include "progression/topbar/RewardItemBlocker.h"

namespace vurn::progression_testing {
namespace {

// Adds reward sources and shield amounts to the shared top bar setup. The tests set an amount or
// report a reward, step frames, then compare the held, in-flight and displayed amounts of one
// kind's state.
class RewardCountingTest : public TopBarTest {
protected:
    // The kind and priority are set after the component is added, so the tests step a frame before
    // they rely on the source being registered with its state. The position doubles as the
    // source's identity: the tests tell sources apart by where the icons start.
    RewardItemSource* Source(engine::Vector3 at, UnlockType type = UnlockType::GET_SHIELD_ITEM, int priority = 0) {
        auto* rect = At("Source", nullptr, at);
        auto* source = rect->gameObject()->AddComponent<RewardItemSource>();
        source->rectTrans = rect;
        source->unlockType = type;
        source->priority = priority;
        return source;
    }
    // Counts active icons within 0.01 of a point. This tells where icons started only on the frame
    // they were released, because they move away on later frames. It reads the bar's icon list, so
    // a test must have called MakeBar first.
    int FlyingFrom(engine::Vector3 at) const {
        int count = 0;
        for (RewardFlyAnimationIcon* icon : Flying())
            if (engine::Vector3::Distance(icon->transform()->position(), at) < 0.01f) ++count;
        return count;
    }
    // Writes the stored amount, not the displayed one. The two differ while part of a rise is held
    // or in flight.
    void Shields(int amount) { SetValue(Store().Shield, amount); }
};

TEST_F(RewardCountingTest, StatesPerKindOneToEightAndHelpersAreHarmlessWithoutThem) {
    ItemAmountDisplayManager* manager = ItemAmountDisplayManager::Instance();
    // Nine slots indexed by kind: slot 0, NEW_TRACK, stays null because a track has no amount to
    // count, and 1 to 8 carry states. The cast to 9 below probes the first index past the end.
    ASSERT_EQ(manager->rewardSources.size(), 9u);
    EXPECT_EQ(manager->GetRewardState(UnlockType::NEW_TRACK), nullptr);
    EXPECT_EQ(manager->GetRewardState(static_cast<UnlockType>(9)), nullptr);
    for (int kind = 1; kind <= 8; ++kind)
        EXPECT_EQ(manager->GetRewardState(static_cast<UnlockType>(kind))->unlockType, static_cast<UnlockType>(kind));
    EXPECT_FALSE(ItemAmountDisplayManagerExtensions::RewardReceived(UnlockType::NEW_TRACK, 5));
    EXPECT_FALSE(ItemAmountDisplayManagerExtensions::BlockRewards(UnlockType::NEW_TRACK, 1.0f));

    // With the game gone there is no manager to hold anything back. The helpers then return false
    // instead of failing, and the displayed amount falls back to the stored gold.
    engine::Destroy(DoraRevi::Instance()->gameObject());
    Step();
    ItemAmountDisplayManager::RewardStateForUnlockType* state = nullptr;
    EXPECT_FALSE(ItemAmountDisplayManagerExtensions::TryGetRewardState(UnlockType::GET_GOLD, state));
    EXPECT_FALSE(ItemAmountDisplayManagerExtensions::RewardReceived(UnlockType::GET_GOLD, 5));
    EXPECT_EQ(PlayerLevelBar::GetItemDisplayAmount(UnlockType::GET_GOLD), Value(Store().Gold));
}

TEST_F(RewardCountingTest, AClaimWhoseAmountNeverChangesIsGivenUpHalfASecondAfterTheWaitTime) {
    Shields(4);
    Step();
    // The wait of 0.5 s plus the half second of grace ends at 1.0 s. The checks stand on both
    // sides of it: 54 frames make 0.9 s, still awaiting, and 12 more make 1.1 s, given up.
    State(UnlockType::GET_SHIELD_ITEM).AwaitChange(0.5f);
    EXPECT_EQ(PlayerLevelBar::GetItemDisplayAmount(UnlockType::GET_SHIELD_ITEM), 4);
    Seconds(0.9);
    // While a claim is awaited this field keeps the amount the counter had when the wait began,
    // here 4. The value -1 means that nothing is awaited.
    EXPECT_EQ(State(UnlockType::GET_SHIELD_ITEM).awaitChangeFromValue, 4);
    Seconds(0.2);
    EXPECT_EQ(State(UnlockType::GET_SHIELD_ITEM).awaitChangeFromValue, -1);
    EXPECT_TRUE(State(UnlockType::GET_SHIELD_ITEM).HasFinishedCounting());
}

TEST_F(RewardCountingTest, ADropEndsTheAwaitingAndAddsNothing) {
    Shields(4);
    State(UnlockType::GET_SHIELD_ITEM).AwaitChange(0.1f);
    // The amount goes from 4 to 1 during the wait. Only a rise is turned into a held amount, so
    // the change of -3 ends the wait, leaves the held amount at 0 and shows the new 1 directly.
    Shields(1);
    Seconds(0.2);
    EXPECT_EQ(State(UnlockType::GET_SHIELD_ITEM).awaitChangeFromValue, -1);
    EXPECT_EQ(State(UnlockType::GET_SHIELD_ITEM).holdingAmount, 0);
    EXPECT_EQ(PlayerLevelBar::GetItemDisplayAmount(UnlockType::GET_SHIELD_ITEM), 1);
}

TEST_F(RewardCountingTest, AnAwaitedRiseIsHeldAndFliesFromTheScreenCentreWithoutSources) {
    MakeBar();
    Wake();
    Shields(1);
    Step();
    State(UnlockType::GET_SHIELD_ITEM).AwaitChange(0.2f);
    // The rise from 1 to 4 puts 3 on hold. The display shows the stored amount less what is held,
    // 4 - 3 = 1, so the player sees no jump before the icons land.
    Shields(4);
    Step();
    EXPECT_EQ(PlayerLevelBar::GetItemDisplayAmount(UnlockType::GET_SHIELD_ITEM), 1);
    // Released once the wait time has passed; the icons start where they were released.
    for (int frame = 0; frame < 30 && Flying().empty(); ++frame) Step();
    // The loop stopped on the first frame with an active icon, so the icons are still at their
    // starting point. One frame more and they would no longer match the centre.
    const engine::Vector2 centre = RewardItemSource::ScreenCentre();
    EXPECT_EQ(FlyingFrom({centre.x, centre.y, 0}), 3);
    EXPECT_EQ(State(UnlockType::GET_SHIELD_ITEM).holdingAmount, 0);
    // Releasing moves the 3 from the held amount to the in-flight amount. Both are taken off the
    // stored 4, so the display stays at 1 through the handover and reaches 4 only when the icons
    // have landed.
    EXPECT_EQ(State(UnlockType::GET_SHIELD_ITEM).flyAnimationHoldingAmount, 3);
    EXPECT_EQ(PlayerLevelBar::GetItemDisplayAmount(UnlockType::GET_SHIELD_ITEM), 1);
    Seconds(1.0);
    EXPECT_EQ(State(UnlockType::GET_SHIELD_ITEM).flyAnimationHoldingAmount, 0);
    EXPECT_EQ(PlayerLevelBar::GetItemDisplayAmount(UnlockType::GET_SHIELD_ITEM), 4);
    EXPECT_TRUE(ItemAmountDisplayManager::Instance()->HasFinishedCountingAllRewards());
}

TEST_F(RewardCountingTest, AHoldingSourceKeepsTheAmountUntilASourceShowsAHoldingAmount) {
    MakeBar();
    Wake();
    RewardItemSource* holder = Source({100, 100, 0});
    // One source that holds on to the reward is enough to stop the release for its kind, even with
    // a second source ready at another place. Half a second passes below without an icon.
    holder->holdOntoReward = true;
    RewardItemSource* shown = Source({900, 500, 0});
    Step();
    ASSERT_TRUE(ItemAmountDisplayManagerExtensions::RewardReceived(UnlockType::GET_SHIELD_ITEM, 2));
    Seconds(0.5);
    EXPECT_EQ(State(UnlockType::GET_SHIELD_ITEM).holdingAmount, 2);
    EXPECT_TRUE(Flying().empty());
    // A source with an amount of its own overrides the holder, whose flag is still set. The 2
    // leave from this source, and its own amount is used up in the same step.
    shown->HoldOntoAmount(2);
    Step();
    EXPECT_EQ(FlyingFrom({900, 500, 0}), 2);
    EXPECT_EQ(shown->HoldingAmount, 0);
    EXPECT_EQ(State(UnlockType::GET_SHIELD_ITEM).holdingAmount, 0);
}

TEST_F(RewardCountingTest, SeveralSourcesFlyTheirOwnAmountsAndTheLastTheRest) {
    MakeBar();
    Wake();
    RewardItemSource* first = Source({100, 100, 0});
    RewardItemSource* second = Source({900, 500, 0});
    // The sources claim 1 + 1 = 2 of a reward of 5, which leaves 3 unclaimed. Those go to the
    // source scanned last, so it flies 1 + 3 = 4 and no part of the reward is lost.
    first->HoldOntoAmount(1);
    second->HoldOntoAmount(1);
    Step();
    ASSERT_TRUE(ItemAmountDisplayManagerExtensions::RewardReceived(UnlockType::GET_SHIELD_ITEM, 5));
    Step();
    // Scanned from the last registered: the second flies its 1, the first the remaining 4.
    EXPECT_EQ(FlyingFrom({900, 500, 0}), 1);
    EXPECT_EQ(FlyingFrom({100, 100, 0}), 4);
    EXPECT_EQ(State(UnlockType::GET_SHIELD_ITEM).flyAnimationHoldingAmount, 5);
    EXPECT_EQ(first->HoldingAmount + second->HoldingAmount, 0);
}

TEST_F(RewardCountingTest, WithoutHoldingAmountsTheLatestRefreshWinsAndOnOneFrameTheHigherPriority) {
    MakeBar();
    Wake();
    // The lower priority is registered first and neither source holds an amount. Both refresh on
    // the same frame, so only priority can decide between them.
    RewardItemSource* low = Source({100, 100, 0}, UnlockType::GET_SHIELD_ITEM, -1);
    RewardItemSource* high = Source({900, 500, 0}, UnlockType::GET_SHIELD_ITEM, 0);
    Step();
    ASSERT_TRUE(ItemAmountDisplayManagerExtensions::RewardReceived(UnlockType::GET_SHIELD_ITEM, 1));
    Step();
    EXPECT_EQ(FlyingFrom({900, 500, 0}), 1);
    // Lets the first icon land, so that the count after the second reward sees only the new
    // flight.
    Seconds(1.0);

    // The higher one stops refreshing: two frames later the lower one's refresh outweighs its priority.
    high->SetEnabled(false);
    Step();
    ASSERT_TRUE(ItemAmountDisplayManagerExtensions::RewardReceived(UnlockType::GET_SHIELD_ITEM, 1));
    Step();
    EXPECT_EQ(FlyingFrom({100, 100, 0}), 1);
    // The pointer is not read after its creation; the cast keeps the compiler from warning about
    // an unused variable.
    static_cast<void>(low);
}

TEST_F(RewardCountingTest, ASourceDropsOutThreeFramesAfterItStops) {
    RewardItemSource* source = Source({100, 100, 0});
    Step();
    ASSERT_EQ(State(UnlockType::GET_SHIELD_ITEM).activeStates.size(), 1u);
    // Compares addresses: the source must point at the manager's own state for its kind, not at an
    // equal one.
    EXPECT_EQ(source->currentRewardStateForUnlockType, &State(UnlockType::GET_SHIELD_ITEM));
    source->SetEnabled(false);
    // A source that stops refreshing stays listed for two more frames and is dropped on the third.
    // The size is checked on both sides of that limit.
    Step(2);
    EXPECT_EQ(State(UnlockType::GET_SHIELD_ITEM).activeStates.size(), 1u);
    Step();
    EXPECT_TRUE(State(UnlockType::GET_SHIELD_ITEM).activeStates.empty());
}

TEST_F(RewardCountingTest, AnEnabledAnyTypeBlockerHoldsEveryCounterUntilItsDelayHasPassed) {
    MakeBar();
    Wake();
    auto* blocker = Make("Blocker")->AddComponent<RewardItemBlocker>();
    blocker->anyType = true;
    blocker->delay = 0.3f;
    Step();
    ASSERT_TRUE(ItemAmountDisplayManagerExtensions::RewardReceived(UnlockType::GET_GOLD, 5));
    ASSERT_TRUE(ItemAmountDisplayManagerExtensions::RewardReceived(UnlockType::GET_ENERGY, 1));
    // A whole second is far longer than the 0.3 s delay, so this shows that the delay does not run
    // while the blocker is enabled. It starts when the blocker is switched off.
    Seconds(1.0);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(State(UnlockType::GET_GOLD).holdingAmount, 5);
    blocker->SetEnabled(false);
    Seconds(0.2);
    EXPECT_TRUE(Flying().empty());
    // 12 frames and then 9 make 0.35 s since the blocker was disabled, just past its 0.3 s. The
    // earlier check at 0.2 s was still inside the delay.
    Seconds(0.15);
    EXPECT_EQ(State(UnlockType::GET_GOLD).holdingAmount, 0);
    EXPECT_EQ(State(UnlockType::GET_ENERGY).holdingAmount, 0);
    // Five gold and one battery, each a piece of its own: 5 + 1 = 6 icons.
    EXPECT_EQ(Flying().size(), 6u);
}

TEST_F(RewardCountingTest, ASecondUpdateInAFrameDoesNothing) {
    // This step already ran the state's update for the frame. The reward that arrives afterwards
    // therefore stays held at 3 until SetRequiresUpdate lifts the once-a-frame guard.
    Step();
    auto& state = State(UnlockType::GET_GOLD);
    ASSERT_TRUE(ItemAmountDisplayManagerExtensions::RewardReceived(UnlockType::GET_GOLD, 3));
    state.UpdateIfNeeded();
    EXPECT_EQ(state.holdingAmount, 3);
    state.SetRequiresUpdate();
    state.UpdateIfNeeded();
    // Released (no top bar: nothing flies, nothing stays held).
    EXPECT_EQ(state.holdingAmount, 0);
}

TEST_F(RewardCountingTest, LevelAwaitsAndLastCountingTime) {
    auto table = MakeTable({{10, {Grant(UnlockType::GET_GOLD, 5), Grant(UnlockType::GET_SHIELD_ITEM, 1)}}, {20, {}}});
    LevelUpUnlockManager::Instance = table.get();
    ItemAmountDisplayManager* manager = ItemAmountDisplayManager::Instance();
    Step();
    EXPECT_TRUE(manager->HasFinishedCountingAllRewards());
    // Starts a wait for each kind that the table's first entry grants, gold and shields. Energy is
    // not granted there, so its state must stay at -1. Any one waiting kind keeps the manager from
    // reporting that it has finished.
    manager->AwaitItemAmountChangesForLevel(1);
    EXPECT_NE(State(UnlockType::GET_GOLD).awaitChangeFromValue, -1);
    EXPECT_NE(State(UnlockType::GET_SHIELD_ITEM).awaitChangeFromValue, -1);
    EXPECT_EQ(State(UnlockType::GET_ENERGY).awaitChangeFromValue, -1);
    EXPECT_FALSE(manager->HasFinishedCountingAllRewards());
    Step();
    const float counting = manager->LastWasCountingAtUnscaledTime();
    EXPECT_NEAR(counting, Time::unscaledTime(), 1e-4);
    // Neither amount ever changes, so the waits end only by being given up. After that the last
    // counting time must stand still, which is why the two readings below are compared exactly and
    // not within a tolerance.
    Seconds(1.5);
    EXPECT_TRUE(manager->HasFinishedCountingAllRewards());
    const float last = manager->LastWasCountingAtUnscaledTime();
    Seconds(0.5);
    EXPECT_EQ(manager->LastWasCountingAtUnscaledTime(), last);
}

} // namespace
} // namespace vurn::progression_testing
