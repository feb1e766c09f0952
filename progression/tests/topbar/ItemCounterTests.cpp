// Tests of the top bar's row of item counters: one per kind with its format,
// shown only while a rule asks (or forced), entering from above at its final
// x, the row centred with the earliest comer left, a reward counted in as its
// icons land, flights of a level-up landing on a shown counter, the counter
// states' timing cases, the helpers without a manager, and a warm frame
// allocating nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "core/time/Time.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/CanvasGroup.h"
#include "progression/LevelUnlockSettings.h"
#include "progression/tests/topbar/CounterAllocations.h"
#include "progression/tests/topbar/WorldMenuBarFixture.h"
#include "progression/topbar/ItemAmountDisplay.h"
#include "progression/topbar/RewardItemBlocker.h"
#include "text/components/TranslatedRichTextUI.h"

namespace vurn::progression_testing {
namespace {

// Drives the row of item counters frame by frame and checks positions, texts and held amounts
// after known numbers of frames. The fixture builds a game scene with a manager that clones its
// counters from a template, and one rule subscription asks for kinds through the `wanted` array,
// so a test shows a counter by setting a flag or `forceIn` and then stepping. Rewards go in
// through the static helpers, wait in a state per kind, and leave as flying icons once a top bar
// exists. Nothing moves until frames are stepped, so checks written right after a call see the
// state before the next frame.
struct PerformingOverlay : ILevelUpOverlay {
    bool IsPerformingLevelUp() const override { return performing; }
    bool performing = true;
};

// Over the world menu, so the top bar drops in.
class ItemCounterTest : public PlayerLevelBarTest {
protected:
    // The base set-up must leave a DoraRevi instance, as it is dereferenced here without a check.
    // Destroying its object lets MakeCounters bring in its own game scene, and gives the test
    // without a manager its starting point.
    void SetUp() override {
        PlayerLevelBarTest::SetUp();
        engine::Destroy(DoraRevi::Instance()->gameObject());
    }
    // The rule goes first because its callback reads this fixture. The overlay pointer is cleared
    // before the base tear-down because a test may have pointed it at a local of its body, which
    // no longer exists by now. The instance may be null when a test never called MakeCounters.
    void TearDown() override {
        rule.Reset();
        if (DoraRevi* game = DoraRevi::Instance()) game->levelUpOverlayMenu = nullptr;
        PlayerLevelBarTest::TearDown();
    }

    // A game scene whose counters come from a template with an icon and, when
    // asked, an amount text; a rule asks for the kinds in `wanted`.
    ItemAmountDisplayManager* MakeCounters(bool withText) {
        // The holder stays inactive until the row and the template are assigned, so the manager
        // first becomes active with both in place. Adding the component to an active object would
        // let it start with empty fields.
        engine::GameObject* game = Make("Game");
        engine::GameObject* holder = MakeRect("Counters", game->transform())->gameObject();
        holder->SetActive(false);
        manager = holder->AddComponent<ItemAmountDisplayManager>();
        row = MakeRect("Row", holder->transform());
        manager->itemAmountsContainer = row;
        engine::GameObject* original = MakeRect("Counter", holder->transform())->gameObject();
        // The template itself stays inactive; it is there to be copied and must not appear beside
        // the eight counters.
        original->SetActive(false);
        auto* display = original->AddComponent<ItemAmountDisplay>();
        display->icon3D = At("Icon", original->transform(), {0, 0, 0})->gameObject()->AddComponent<SetRawImageFromRenderTexture>();
        if (withText) {
            engine::RichTextUI* shown = Text("Amount", original->transform());
            display->amountText = shown->gameObject()->AddComponent<TranslatedRichTextUI>();
            display->amountText->text = shown;
        }
        manager->itemAmountDisplayTemplate = display;
        holder->SetActive(true);
        // From here on DoraRevi::Instance() answers again, which the level-up test needs to hang
        // its overlay on.
        DoraRevi::GameSceneInstantiated(game);
        EXPECT_EQ(ItemAmountDisplayManager::Instance(), manager);
        // The rule can only ask for a kind, as it calls Set and never clears. It reads `wanted`
        // whenever it is asked, so a test changes the row by flipping a flag, with no new
        // subscription.
        rule = manager->ShouldItemAmountBeIn.SubscribeScoped([this](UnlockType type, OneWayBool& in) {
            if (wanted[static_cast<std::size_t>(type)]) in.Set();
        });
        return manager;
    }
    ItemAmountDisplay* Counter(UnlockType type) const { return manager->GetItemAmountDisplay(type); }
    static float Y(const ItemAmountDisplay* display) { return display->rectTransform->anchoredPosition().y; }
    static int ShownAmount(const ItemAmountDisplay* display) { return display->amountText->intParam1; }

    ItemAmountDisplayManager* manager = nullptr;
    engine::RectTransform* row = nullptr;
    // Indexed by the numeric value of the kind, so slot 0 stays unused and the eight kinds take 1
    // to 8. In the tests below slot 7 is gold and slot 4 is energy.
    std::array<bool, 9> wanted{};
    engine::EventSubscription rule;
};

// The store is filled before the counters exist and no frame is stepped, so the 321 found at the
// end must have been written while the counters were being set up.
TEST_F(ItemCounterTest, ACounterPerKindUnderTheRowInTheKindsFormat) {
    SetValue(Store().Gold, 321);
    MakeCounters(true);
    ASSERT_EQ(manager->itemAmountDisplays.size(), 8u);
    for (int kind = 1; kind <= 8; ++kind) {
        // Kinds start at 1 and the list at 0, so kind 7 sits at index 6.
        ItemAmountDisplay* display = manager->itemAmountDisplays[static_cast<std::size_t>(kind - 1)].Get();
        ASSERT_NE(display, nullptr);
        const auto type = static_cast<UnlockType>(kind);
        EXPECT_EQ(display->UnlockType(), type);
        EXPECT_EQ(display->transform()->parent(), row);
        EXPECT_EQ(display->amountText->translation.Key(), UnlockTypeUtils::GetTranslationForUnlockTypeAmount(type).Key());
        EXPECT_EQ(Counter(type), display);
        EXPECT_FALSE(display->gameObject()->activeSelf());
    }
    EXPECT_EQ(Counter(UnlockType::INCREASE_MAXHP)->amountText->translation.Key(), "IntParamHP");
    EXPECT_EQ(Counter(UnlockType::INCREASE_CRYSTAL_BONUS)->amountText->translation.Key(), "IntParamPlusPercentage");
    EXPECT_EQ(Counter(UnlockType::GET_GOLD)->amountText->translation.Key(), "IntParam");
    EXPECT_EQ(ShownAmount(Counter(UnlockType::GET_GOLD)), 321);
    // A kind that has no counter gives null from the manager and false from the helper, not a
    // neighbouring counter.
    EXPECT_EQ(Counter(UnlockType::NEW_TRACK), nullptr);
    ItemAmountDisplay* found = nullptr;
    EXPECT_FALSE(ItemAmountDisplayManagerExtensions::TryGetItemAmountDisplay(UnlockType::NEW_TRACK, found));
    ASSERT_TRUE(ItemAmountDisplayManagerExtensions::TryGetItemAmountDisplay(UnlockType::GET_ENERGY, found));
    EXPECT_EQ(found, Counter(UnlockType::GET_ENERGY));

    // The same kind again changes nothing.
    ItemAmountDisplay* gold = Counter(UnlockType::GET_GOLD);
    // The foreign key is a marker. Had SetUnlockType applied the format again for an unchanged
    // kind, the key would be back at "IntParam".
    TranslatedRichTextUIExtensions::SetTranslation(gold->amountText.Get(), TranslationReference("Other"));
    gold->SetUnlockType(UnlockType::GET_GOLD);
    EXPECT_EQ(gold->amountText->translation.Key(), "Other");
}

TEST_F(ItemCounterTest, WithoutAManagerEveryHelperAnswersFalseAndChangesNothing) {
    // One frame passes after the destruction in SetUp, before the log is captured, so what that
    // frame logs does not count.
    Step();
    engine::testing::LogCapture log;
    ItemAmountDisplay* display = nullptr;
    ItemAmountDisplayManager::RewardStateForUnlockType* state = nullptr;
    EXPECT_FALSE(ItemAmountDisplayManagerExtensions::TryGetItemAmountDisplay(UnlockType::GET_GOLD, display));
    EXPECT_EQ(display, nullptr);
    EXPECT_FALSE(ItemAmountDisplayManagerExtensions::TryGetRewardState(UnlockType::GET_GOLD, state));
    EXPECT_FALSE(ItemAmountDisplayManagerExtensions::BlockRewards(UnlockType::GET_GOLD, 1.0f));
    EXPECT_FALSE(ItemAmountDisplayManagerExtensions::RewardReceived(UnlockType::GET_GOLD, 5));
    ItemAmountDisplayManager::BlockAllRewards(1.0f);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    // With no state to hold anything back, the amount to display is simply the stored one.
    EXPECT_EQ(PlayerLevelBar::GetItemDisplayAmount(UnlockType::GET_GOLD), Value(Store().Gold));
}

// Being counted and being visible are separate: the state of a kind takes a reward and sends its
// icons off even if its counter never comes in.
TEST_F(ItemCounterTest, WithNoRuleAndNoForceInNothingShowsYetARewardCountsAndFlies) {
    MakeCounters(true);
    rule.Reset();
    MakeBar();
    Wake();
    Step();
    ASSERT_TRUE(ItemAmountDisplayManagerExtensions::RewardReceived(UnlockType::GET_GOLD, 10));
    Step();
    EXPECT_FALSE(Flying().empty());
    // The 10 has moved to the flying amount within one frame, and it must drop back to 0 as the
    // icons land, or the displayed total would stay short.
    EXPECT_EQ(State(UnlockType::GET_GOLD).flyAnimationHoldingAmount, 10);
    Seconds(1.5);
    EXPECT_EQ(State(UnlockType::GET_GOLD).flyAnimationHoldingAmount, 0);
    for (const auto& display : manager->itemAmountDisplays) {
        EXPECT_EQ(display->InAmount, 0.0f);
        EXPECT_FALSE(display->gameObject()->activeSelf());
    }
}

// Widths come from the padding alone here, as there is no amount text. A row of total width w
// starts at -w/2, and each counter stands where the one before it ends. A frame moves the entry
// amount by 0.2, and the height is 200 * (1 - amount).
TEST_F(ItemCounterTest, ACounterEntersFromAboveAtItsPlaceAndTheRowStaysCentredOnTheEarliestComer) {
    MakeCounters(false);
    ItemAmountDisplay* gold = Counter(UnlockType::GET_GOLD);
    ItemAmountDisplay* energy = Counter(UnlockType::GET_ENERGY);
    gold->padding = 100.0f;
    energy->padding = 60.0f;

    wanted[7] = true;
    Step();
    EXPECT_TRUE(gold->gameObject()->activeSelf());
    EXPECT_NEAR(gold->InAmount, 0.2f, 1e-4f);
    // 200 * (1 - 0.2) = 160. The horizontal place is already final at -100 / 2 = -50, so the first
    // counter drops straight down instead of sliding in from the side.
    EXPECT_NEAR(Y(gold), 160.0f, 1e-2f);
    EXPECT_FLOAT_EQ(gold->CurrentXPosition, -50.0f);
    EXPECT_NEAR(gold->canvasGroup->alpha(), 0.2f, 1e-4f);
    Seconds(1.0);
    EXPECT_EQ(gold->InAmount, 1.0f);
    EXPECT_EQ(Y(gold), 0.0f);

    // Energy comes second, though its kind was made first: it stands right, placed at once.
    wanted[4] = true;
    Step();
    // The row is now 100 + 60 = 160 wide and starts at -80, so energy stands at -80 + 100 = 20. It
    // is put there at once because it has no earlier place to slide from.
    EXPECT_FLOAT_EQ(energy->CurrentXPosition, 20.0f);
    EXPECT_NEAR(Y(energy), 160.0f, 1e-2f);
    EXPECT_FLOAT_EQ(gold->DesiredXPosition, -80.0f);
    // Gold was already in, so it slides: a fifth of the way from -50 to -80 is 6, which gives -56
    // after one frame.
    EXPECT_NEAR(gold->CurrentXPosition, -56.0f, 1e-3f);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(gold->CurrentXPosition, -80.0f);
    EXPECT_FLOAT_EQ(energy->CurrentXPosition, 20.0f);

    // Gold leaves: it fades and rises where it stood while energy closes the gap.
    wanted[7] = false;
    Step();
    EXPECT_FALSE(gold->ShouldBeIn);
    EXPECT_NEAR(gold->InAmount, 0.8f, 1e-4f);
    EXPECT_NEAR(Y(gold), 40.0f, 1e-2f);
    EXPECT_NEAR(gold->canvasGroup->alpha(), 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(gold->CurrentXPosition, -80.0f);
    // A leaving counter no longer takes up width. Energy alone is 60 wide and wants -30, and a
    // fifth of the 50 units from 20 brings it to 10 in this frame.
    EXPECT_FLOAT_EQ(energy->DesiredXPosition, -30.0f);
    EXPECT_NEAR(energy->CurrentXPosition, 10.0f, 1e-3f);
    Seconds(1.0);
    EXPECT_FALSE(gold->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(energy->CurrentXPosition, -30.0f);

    // A forced counter needs no rule.
    ItemAmountDisplay* shield = Counter(UnlockType::GET_SHIELD_ITEM);
    shield->forceIn = true;
    Step();
    EXPECT_TRUE(shield->gameObject()->activeSelf());
    EXPECT_TRUE(shield->ShouldBeIn);
}

TEST_F(ItemCounterTest, AReceivedRewardShowsTheOldAmountUntilReleasedThenCountsUpAsTheIconsLand) {
    MakeCounters(true);
    MakeBar();
    Wake();
    SetValue(Store().Gold, 500);
    ItemAmountDisplay* gold = Counter(UnlockType::GET_GOLD);
    gold->forceIn = true;
    Step();
    ASSERT_EQ(ShownAmount(gold), 500);

    // The block must come before the frame that would release the reward. The reward is then
    // reported before the store rises, so 600 stored less 100 held still shows 500.
    ASSERT_TRUE(ItemAmountDisplayManagerExtensions::BlockRewards(UnlockType::GET_GOLD, 0.5f));
    ASSERT_TRUE(ItemAmountDisplayManagerExtensions::RewardReceived(UnlockType::GET_GOLD, 100));
    SetValue(Store().Gold, 600);
    Seconds(0.4);
    EXPECT_EQ(ShownAmount(gold), 500);
    EXPECT_TRUE(Flying().empty());

    std::vector<int> shown{500};
    std::size_t mostFlying = 0;
    // 120 frames sample the label once a frame, and a value is kept only when it differs from the
    // last. Two icons landing in the same frame would therefore merge into one step and fail the
    // count below.
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        mostFlying = std::max(mostFlying, Flying().size());
        if (ShownAmount(gold) != shown.back()) shown.push_back(ShownAmount(gold));
    }
    EXPECT_EQ(mostFlying, 12u);
    // The starting 500 plus twelve landings make 13 values. An icon is worth 100 / 12 = 8.33, so
    // the first step shows 508, and the last must reach exactly 600 with no remainder lost.
    ASSERT_EQ(shown.size(), 13u) << "one step per landing icon";
    EXPECT_EQ(shown[1], 508);
    EXPECT_EQ(shown.back(), 600);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]);
}

TEST_F(ItemCounterTest, DuringALevelUpIconsLandOnTheKindsCounterWhileItIsShown) {
    MakeCounters(true);
    MakeBar();
    Wake();
    PerformingOverlay overlay;
    DoraRevi::Instance()->levelUpOverlayMenu = &overlay;
    ItemAmountDisplay* gold = Counter(UnlockType::GET_GOLD);
    gold->forceIn = true;
    Seconds(1.0);
    const engine::Vector3 counterIcon = gold->icon3D->transform()->position();
    // The two possible targets have to be far apart, or landing within 0.01 of one would not tell
    // them apart.
    ASSERT_GT(engine::Vector3::Distance(counterIcon, bar->getGoldIconPosition->position()), 10.0f);

    struct Case {
        const char* name;
        bool performing;
        bool shown;
        bool onCounter;
    };
    for (const Case& c : {Case{"level-up, counter shown", true, true, true},
                          Case{"no level-up", false, true, false},
                          Case{"level-up, counter hidden", true, false, false}}) {
        overlay.performing = c.performing;
        gold->forceIn = c.shown;
        // The second gives the counter time to come fully in or leave, so its icon is at rest when
        // the flight picks a target.
        Seconds(1.0);
        bar->GetManyRewardFlyAnimation({10, 10, 0}, UnlockType::GET_GOLD, 1, 0.0f, 0.0f, true);
        ASSERT_EQ(Flying().size(), 1u) << c.name;
        // The pointer is kept before the flight and read after the icon has left the flying list,
        // so a landed icon must stay alive at the place where it landed.
        RewardFlyAnimationIcon* icon = Flying()[0];
        Seconds(0.5);
        EXPECT_TRUE(Flying().empty()) << c.name;
        const engine::Vector3 target = c.onCounter ? counterIcon : bar->getGoldIconPosition->position();
        EXPECT_LT(engine::Vector3::Distance(icon->transform()->position(), target), 0.01f) << c.name;
    }
}

// ---- the counter states' timing ----

TEST_F(ItemCounterTest, BlockingKeepsTheLaterTimeAndABlockRenewedEachFrameReleasesNothing) {
    MakeCounters(false);
    Step();
    auto& shields = State(UnlockType::GET_SHIELD_ITEM);
    const float t = Time::unscaledTime();
    ASSERT_TRUE(ItemAmountDisplayManagerExtensions::BlockRewards(UnlockType::GET_SHIELD_ITEM, 0.5f));
    EXPECT_FLOAT_EQ(shields.waitUntilTimeForChange, t + 0.5f);
    Seconds(0.2);
    // This asks for about t + 0.21, which is earlier than the t + 0.5 already set, so the time
    // must not move. Taking the newest value would release rewards early.
    ASSERT_TRUE(ItemAmountDisplayManagerExtensions::BlockRewards(UnlockType::GET_SHIELD_ITEM, 0.01f));
    EXPECT_FLOAT_EQ(shields.waitUntilTimeForChange, t + 0.5f);

    // From t + 1 a blocker renews 0.01 s each frame, before the states step.
    Seconds(0.8);
    ASSERT_TRUE(ItemAmountDisplayManagerExtensions::RewardReceived(UnlockType::GET_SHIELD_ITEM, 5));
    auto* blocker = Make("Blocker")->AddComponent<RewardItemBlocker>();
    blocker->unlockType = UnlockType::GET_SHIELD_ITEM;
    // 0.01 s is shorter than a frame of 1/60 s, about 0.0167 s, so a block set in one frame has
    // run out by the next. The reward stays held only if the blocker renews before the states
    // check the time.
    blocker->delay = 0.01f;
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        ASSERT_EQ(shields.holdingAmount, 5) << frame;
    }
    // With no renewal the last block runs out within a frame, and the second step lets the held 5
    // go.
    blocker->SetEnabled(false);
    Step(2);
    EXPECT_EQ(shields.holdingAmount, 0);
}

TEST_F(ItemCounterTest, BlockingAllCoversKindZeroWithoutErrorAndALevelAwaitsItsKinds) {
    MakeCounters(false);
    Step();
    engine::testing::LogCapture log;
    ItemAmountDisplayManager::BlockAllRewards(0.3f);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    for (int kind = 1; kind <= 8; ++kind)
        EXPECT_FLOAT_EQ(State(static_cast<UnlockType>(kind)).waitUntilTimeForChange, Time::unscaledTime() + 0.3f);

    // Lets the 0.3 s block pass, so the wait time checked further down comes from awaiting the
    // level.
    Seconds(0.5);
    LevelUpUnlockManager::Instance = nullptr;
    manager->AwaitItemAmountChangesForLevel(1);
    // The list may contain empty slots, so a state is tested before it is read. An awaited value
    // of -1 means that nothing is awaited.
    for (const auto& state : manager->rewardSources)
        if (state) {
            EXPECT_EQ(state->awaitChangeFromValue, -1) << "no level table";
        }
    // The level grants gold and shields but no energy, so the first two must remember the amount
    // they had when the wait began while energy stays at -1.
    auto levels = MakeTable({{10, {Grant(UnlockType::GET_GOLD, 5), Grant(UnlockType::GET_SHIELD_ITEM, 1)}}});
    LevelUpUnlockManager::Instance = levels.get();
    manager->AwaitItemAmountChangesForLevel(1);
    EXPECT_EQ(State(UnlockType::GET_GOLD).awaitChangeFromValue, Value(Store().Gold));
    EXPECT_FLOAT_EQ(State(UnlockType::GET_GOLD).waitUntilTimeForChange, Time::unscaledTime() + 0.5f);
    EXPECT_NE(State(UnlockType::GET_SHIELD_ITEM).awaitChangeFromValue, -1);
    EXPECT_EQ(State(UnlockType::GET_ENERGY).awaitChangeFromValue, -1);
}

// Any one of four conditions keeps the counting unfinished. Each case sets a single one on an
// otherwise idle state, so a condition dropped from the check cannot hide behind another.
TEST_F(ItemCounterTest, CountingIsUnfinishedWhileAStateHoldsAwaitsFliesOrWaits) {
    MakeCounters(false);
    Step(10);
    EXPECT_EQ(manager->LastWasCountingAtUnscaledTime(), -100.0f) << "nothing has counted yet";
    EXPECT_TRUE(manager->HasFinishedCountingAllRewards());
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table must stay without captures.
        void (*unfinish)(ItemAmountDisplayManager::RewardStateForUnlockType&);
    };
    for (const Case& c : {Case{"holds", [](auto& s) { s.holdingAmount = 1; }},
                          Case{"awaits", [](auto& s) { s.awaitChangeFromValue = 3; }},
                          Case{"flies", [](auto& s) { s.flyAnimationHoldingAmount = 2; }},
                          Case{"waits", [](auto& s) { s.waitUntilTimeForChange = Time::unscaledTime() + 1.0f; }}}) {
        auto& crystals = State(UnlockType::GET_CRYSTAL);
        c.unfinish(crystals);
        EXPECT_FALSE(manager->HasFinishedCountingAllRewards()) << c.name;
        // No frame runs between the change and this line, so the time is brought up to date by the
        // query itself and not by the frame update.
        EXPECT_EQ(manager->LastWasCountingAtUnscaledTime(), Time::unscaledTime()) << c.name;
        // Back to idle: nothing held or flying, -1 for no awaited value, and a wait time in the
        // past. A leftover would make the next case pass for the wrong reason.
        crystals.holdingAmount = crystals.flyAnimationHoldingAmount = 0;
        crystals.awaitChangeFromValue = -1;
        crystals.waitUntilTimeForChange = -10.0f;
        EXPECT_TRUE(manager->HasFinishedCountingAllRewards()) << c.name;
    }
}

TEST_F(ItemCounterTest, AWarmFrameOfTheRowAllocatesNothing) {
    MakeCounters(true);
    Counter(UnlockType::GET_GOLD)->forceIn = true;
    wanted[4] = wanted[8] = true;
    // Two seconds let the counters settle and any first-use buffers grow, so the measured frames
    // are warm ones.
    Seconds(2.0);
    // Guards the test itself: if the replaced operator new were not linked in, the count would
    // stay 0 and the difference at the end would prove nothing.
    ASSERT_GT(CounterAllocations(), 0) << "allocations are counted";
    const long long before = CounterAllocations();
    Step(30);
    // Crystals leave, so the row moves.
    wanted[8] = false;
    Step(10);
    EXPECT_GT(Counter(UnlockType::GET_CRYSTAL)->InAmount, 0.0f);
    EXPECT_EQ(CounterAllocations() - before, 0);
}

} // namespace
} // namespace vurn::progression_testing
