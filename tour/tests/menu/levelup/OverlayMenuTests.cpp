// Tests of the level-up overlay as the game scene carries it: a run of gained
// levels with its claims, where the strip lands after it, the free strip's
// drags and flings, its buttons, closing, failures, the counters it asks for,
// and levels authored without unlock settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ProcessInstance.h"
#include "engine/render/CommandBuffer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/ScriptedTouches.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "framework/states/GameState.h"
#include "progression/QelmoGMVurn.h"
#include "progression/game/DoraRevi.h"
#include "progression/tests/ProgressionFixture.h"
#include "progression/topbar/ItemAmountDisplayManager.h"
#include "tour/menu/levelup/LevelDisplayItem.h"
#include "tour/menu/levelup/OverlayMenu.h"
#include "tour/menu/levelup/OverlayMenuPlacement.h"
#include "tour/menu/levelup/UpgradeItem.h"
#include "tour/menu/songcollection/SongInteractButtons.h"
#include "ui/tests/GoldenImageSupport.h"
#include "ui/disc/SetRawImageFromRenderTexture.h"
// After the image setter, whose type its fields need.
#include "progression/topbar/PlayerLevelBar.h"

namespace vurn {
namespace {

using progression_testing::Grant;
using Reason = IQelmoGMVurn::ReceiveReason;
using Hashes = OverlayMenu::AnimatorHashes;

// Records each claim with where the strip stood when it was made.
struct RecordingFacade : IQelmoGMVurn {
    // The position is −1 when no overlay exists, which cannot be mistaken for a level's place on
    // the strip, as those start at 1.
    struct Claim {
        int level;
        Reason reason;
        float listPosition;
    };
    std::vector<Claim> claims;
    // Levels whose reward may be doubled. A test changes the list while the overlay runs to make
    // the double button come and go.
    std::vector<int> doubles;
    int ratingPrompts = 0;
    void ReceiveLevelReward(int level, Reason reason) override {
        // Read inside the call, since the strip moves on soon after a claim; a later reading would
        // not show whether the claim came before the slide.
        const OverlayMenu* overlay = OverlayMenu::Instance();
        claims.push_back({level, reason, overlay ? overlay->ListPosition() : -1.0f});
    }
    bool CanReceiveDoubleRewardForLevel(int level) override {
        return std::find(doubles.begin(), doubles.end(), level) != doubles.end();
    }
    void TryOpenRatingGuidePopup() override { ++ratingPrompts; }
};

UnlockSetting GrantOf(UnlockType type) { return Grant(type, 1); }

// Holds what an overlay needs around it. A test that shows the overlay calls UseLevels, Scene,
// Levels and DisplayLevelUp in that order, then runs frames by Step or RunUntilFree.
class OverlayTest : public progression_testing::ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        engine::ProcessInstance<IQelmoGMVurn>::InstallSelf(&facade);
        // Needed before Scene, because the overlay is placed while the game scene is being made
        // and looked up right after.
        engine::ProcessInstance<ILevelUpOverlayPlacement>::InstallSelf(&placement);
        eventSystem = Make("EventSystem")->AddComponent<engine::EventSystem>();
    }
    void TearDown() override {
        // Both objects are members registered by address, so they are removed before the fixture
        // goes.
        engine::ProcessInstance<IQelmoGMVurn>::Remove(&facade);
        engine::ProcessInstance<ILevelUpOverlayPlacement>::Remove(&placement);
        ProgressionTest::TearDown();
    }

    // A table whose levels grant these first settings (an empty list: a level without settings).
    void UseLevels(const std::vector<std::vector<UnlockSetting>>& levels) {
        // The first entry is level 1, so the index in the list is the level less one.
        std::vector<std::pair<int, std::vector<UnlockSetting>>> entries;
        for (const auto& settings : levels) entries.emplace_back(100, settings);
        table = progression_testing::MakeTable(entries);
        // Instance only borrows the table; the fixture owns it. A second call replaces the table,
        // so an overlay made with the former one has to be gone by then, as the landing test's
        // loop sees to.
        LevelUpUnlockManager::Instance = table.get();
    }
    // A game scene made the way start-up does, the authored overlay placed in it.
    OverlayMenu* Scene() {
        engine::GameObject* scene = Make("DoraRevi");
        DoraRevi::GameSceneInstantiated(scene);
        // Null when start-up placed no overlay, which is why the tests assert on the result before
        // using it.
        overlay = OverlayMenu::Instance();
        return overlay;
    }
    // The run goes from the level after shown up to reached: Levels(1, 4) plays and claims 2, 3
    // and 4, while equal values leave nothing to play.
    void Levels(int shown, int reached) {
        SetValue(Store().DisplayLevel, shown);
        SetValue(Store().Level, reached);
    }
    bool In(int stateHash) const {
        return overlay->animator->GetCurrentAnimatorStateInfo(0).shortNameHash == stateHash;
    }
    // Frames until the overlay rests on the free strip (or leaves); false when it never does.
    bool RunUntilFree(int maxFrames = 60 * 30) {
        // The default limit is 1800 frames, thirty seconds. The check comes before Step, so a
        // strip that is already free costs no frame.
        for (int i = 0; i < maxFrames; ++i) {
            // Both are required: the user position must drive the strip, and the animator must
            // have come to its waiting state.
            if (overlay->state.useUserPosition && In(Hashes::WaitForNextStep)) return true;
            Step();
        }
        return false;
    }
    // Fills in only the finger and its position, which is all these tests hand to the overlay's
    // pointer methods.
    engine::PointerEventData Pointer(int id, engine::Vector2 position) {
        engine::PointerEventData event(eventSystem);
        event.pointerId = id;
        event.position = position;
        return event;
    }

    RecordingFacade facade;
    OverlayMenuPlacement placement;
    std::unique_ptr<LevelUpUnlockManager> table;
    OverlayMenu* overlay = nullptr;
    engine::EventSystem* eventSystem = nullptr;
};

TEST_F(OverlayTest, TheGameSceneCarriesTheOverlayHiddenAndTheTourGameShowsIt) {
    UseLevels({{GrantOf(UnlockType::INCREASE_MAXHP)}, {GrantOf(UnlockType::GET_GOLD)}});
    ASSERT_NE(Scene(), nullptr);
    DoraRevi* game = DoraRevi::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->levelUpOverlayMenu, overlay);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    // The overlay exists from the start of the scene but is inactive, and a hidden overlay must
    // not count as a blocking menu.
    EXPECT_FALSE(game->AnyBlockingMenusUp());
    EXPECT_TRUE(overlay->levelItemTemplate && overlay->animator && overlay->screenContainer);
    EXPECT_EQ(overlay->upgradeItemTemplates.size(), 7u);
    Levels(1, 2);
    // Started through the game and not through the overlay, so the link between the two is tested
    // as well.
    game->DisplayLevelUp();
    EXPECT_TRUE(game->IsDisplayingLevelUp());
    EXPECT_TRUE(game->AnyBlockingMenusUp());
    EXPECT_TRUE(In(Hashes::AnimateIn));
    // Level numbers are padded to two digits: 1 becomes "01", while 12 stays as it is.
    EXPECT_EQ(LevelItem::LevelText(1), "01");
    EXPECT_EQ(LevelItem::LevelText(12), "12");
}

TEST_F(OverlayTest, ThreeLevelsGainedAtOnceClaimEachBeforeItsSlideAndEndOnTheReachedLevel) {
    // Five levels for a run that ends on 4, so the reached level is not the last of the table.
    UseLevels({{GrantOf(UnlockType::INCREASE_MAXHP)}, {GrantOf(UnlockType::INCREASE_MAXHP)},
               {GrantOf(UnlockType::INCREASE_REVIAL_HP)}, {GrantOf(UnlockType::INCREASE_CRYSTAL_BONUS)},
               {GrantOf(UnlockType::INCREASE_MAXHP)}});
    ASSERT_NE(Scene(), nullptr);
    Levels(1, 4);
    overlay->DisplayLevelUp();
    ASSERT_TRUE(RunUntilFree());
    // A hard stop, because the loop indexes three claims: one for each level gained, none for the
    // level already shown.
    ASSERT_EQ(facade.claims.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(facade.claims[static_cast<std::size_t>(i)].level, 2 + i);
        EXPECT_EQ(facade.claims[static_cast<std::size_t>(i)].reason, Reason::LevelUpBaseReward);
        // Claimed while the strip still rests on the level before.
        EXPECT_NEAR(facade.claims[static_cast<std::size_t>(i)].listPosition, 1.0f + static_cast<float>(i), 1e-4f);
    }
    // The run has to move the displayed level up to the reached one, or the same levels would be
    // shown again.
    EXPECT_EQ(Value(Store().DisplayLevel), Value(Store().Level));
    // Asked once for the whole run, not once for each of its three levels.
    EXPECT_EQ(facade.ratingPrompts, 1);
    EXPECT_TRUE(overlay->animator->GetBool(OverlayMenu::ParameterHashes::ShowContinue));
    // Continue on the free strip closes it.
    overlay->ContinuePressed();
    // A second of frames for the closing animation, after which the overlay is inactive and the
    // game no longer reports a level-up.
    Step(60);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    EXPECT_FALSE(DoraRevi::Instance()->IsDisplayingLevelUp());
}

TEST_F(OverlayTest, AfterTheLastLevelTheStripLandsOnTheRunsTrackElseItsItemsElseStays) {
    struct Case {
        const char* name;
        std::vector<std::vector<UnlockSetting>> run;  // levels 2 to 4
        int landing;
    };
    const auto hp = std::vector<UnlockSetting>{GrantOf(UnlockType::INCREASE_MAXHP)};
    const auto track = std::vector<UnlockSetting>{GrantOf(UnlockType::NEW_TRACK)};
    const auto gold = std::vector<UnlockSetting>{GrantOf(UnlockType::GET_GOLD)};
    const auto energy = std::vector<UnlockSetting>{GrantOf(UnlockType::GET_ENERGY)};
    const std::vector<UnlockSetting> none;
    // A track wins wherever it stands in the run: with a track on 2 and gold on 3 the strip lands
    // on 2. Without a track the highest level with an item counts: energy on 2 and gold on 3 give
    // 3. Raised values and empty levels attract nothing, so the strip stays on 4.
    const Case cases[] = {
        {"a track wins over later items", {track, gold, hp}, 2},
        {"the highest item level", {energy, gold, hp}, 3},
        {"only raised values: stays", {hp, hp, hp}, 4},
        {"levels without settings are passed over", {track, none, none}, 2},
        {"nothing but empty levels: stays", {hp, none, none}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One level goes in front and one behind, so the case's three lists become levels 2 to 4,
        // and staying on 4 is not the same as stopping at the table's end.
        std::vector<std::vector<UnlockSetting>> levels{hp};
        levels.insert(levels.end(), c.run.begin(), c.run.end());
        levels.push_back(hp);
        UseLevels(levels);
        ASSERT_NE(Scene(), nullptr);
        Levels(1, 4);
        overlay->DisplayLevelUp();
        ASSERT_TRUE(RunUntilFree());
        // The strip is free before it has finished sliding to its landing level, so it gets four
        // more seconds.
        Step(240);
        EXPECT_NEAR(overlay->ListPosition(), static_cast<float>(c.landing), 0.01f);
        EXPECT_EQ(overlay->state.currentLandingIndex, c.landing);
        // A track's item carries its own song buttons, given the level's track.
        for (UpgradeItem_Track* item : overlay->gameObject()->GetComponentsInChildren<UpgradeItem_Track>(true)) {
            SongInteractButtons* buttons = item->songInteractButtons.Get();
            ASSERT_NE(buttons, nullptr);
            // Rules out buttons shared with some other menu: they must sit beneath the very item
            // that shows them.
            EXPECT_TRUE(buttons->transform()->IsChildOf(item->transform()));
            EXPECT_EQ(buttons->stateValues.handle(), item->state.metadataHandle);
        }
        // The overlay's parent is destroyed with it, so the next case's scene places its own.
        engine::Destroy(overlay->transform()->parent()->gameObject());
        overlay = nullptr;
        // Destroy takes effect with a frame, so this one has to pass before the next case replaces
        // the level table.
        Step();
    }
}

TEST_F(OverlayTest, StartedWhileTheCrystalCounterCountsItWaitsThenAnimatesIn) {
    UseLevels({{GrantOf(UnlockType::INCREASE_MAXHP)}, {GrantOf(UnlockType::INCREASE_MAXHP)}});
    ASSERT_NE(Scene(), nullptr);
    // The level bar has to exist before the crystal counter's state can be looked up below.
    auto* bar = Make("Top Bar")->AddComponent<PlayerLevelBar>();
    Step();
    ASSERT_EQ(PlayerLevelBar::Instance(), bar);
    ItemAmountDisplayManager::RewardStateForUnlockType* crystals = nullptr;
    ASSERT_TRUE(ItemAmountDisplayManagerExtensions::TryGetRewardState(UnlockType::GET_CRYSTAL, crystals));
    // Held back for a second of unscaled time.
    ASSERT_TRUE(ItemAmountDisplayManagerExtensions::BlockRewards(UnlockType::GET_CRYSTAL, 1.0f));
    Levels(1, 2);
    overlay->DisplayLevelUp();
    // Ten frames are a sixth of the second for which the counter is held, so the overlay must
    // still be waiting, with nothing claimed.
    Step(10);
    EXPECT_TRUE(In(Hashes::WaitForCrystals));
    EXPECT_FALSE(overlay->IsPerformingLevelUp());
    EXPECT_TRUE(facade.claims.empty());
    // Makes 65 frames in all, just over the 60 of the block.
    Step(55);
    // Either state will do, since the overlay may already have moved on from animating in.
    EXPECT_TRUE(In(Hashes::AnimateIn) || In(Hashes::AnticipateNextLevel));
    EXPECT_TRUE(overlay->IsPerformingLevelUp());
}

// Starts each test with a free strip at rest. Levels 2 and 3 give energy and so have items of
// their own; the run consists of level 4 alone, which only raises a value and therefore keeps the
// strip there.
class FreeStripTest : public OverlayTest {
protected:
    // Levels 1 to 5 raised values, shown up to 4, the run over and resting on 4.
    void SetUp() override {
        OverlayTest::SetUp();
        UseLevels({{GrantOf(UnlockType::INCREASE_MAXHP)}, {GrantOf(UnlockType::GET_ENERGY)},
                   {GrantOf(UnlockType::GET_ENERGY)}, {GrantOf(UnlockType::INCREASE_MAXHP)},
                   {GrantOf(UnlockType::INCREASE_MAXHP)}});
        ASSERT_NE(Scene(), nullptr);
        Levels(3, 4);
        overlay->DisplayLevelUp();
        ASSERT_TRUE(RunUntilFree());
        Step(240);
        // The tests measure distances from 4, so a strip that is still moving would spoil them.
        ASSERT_NEAR(overlay->ListPosition(), 4.0f, 1e-3f);
    }
};

TEST_F(FreeStripTest, PastEitherEndADragMovesAQuarterAndSpringsBack) {
    // The drag follows the real touch and not only the events, so the finger has to be scripted
    // too.
    engine::testing::ScriptedTouches screen(1080, 1920);
    const float d = overlay->distancePerLevel;
    screen.Down(1, 0.0, {540.0f, 900.0f});
    screen.Frame();
    Step();
    // The first touch, numbered 1 on the scripted screen, is pointer 0 for the overlay.
    auto down = Pointer(0, {540.0f, 900.0f});
    // The potential drag is announced before the drag begins, the order in which an event system
    // sends them.
    overlay->OnInitializePotentialDragPassthrough(down);
    overlay->OnBeginDragPassthrough(down);
    // Two levels to the right of the last shown one: half a level past the end.
    screen.Move(1, 0.1, {540.0f - 2.0f * d, 900.0f});
    screen.Frame();
    Step();
    // Moving by 2 × distancePerLevel would be two levels, but past the end only a quarter counts:
    // 4 + 2 × 0.25 = 4.5.
    EXPECT_NEAR(overlay->ListPosition(), 4.5f, 1e-3f);
    screen.Up(1, 0.2, {540.0f - 2.0f * d, 900.0f});
    screen.Frame();
    Step();
    // Lifting the finger ends the drag within a frame; from then on the strip may spring back.
    EXPECT_FALSE(overlay->state.currentDrag.has_value());
    // Without its fling it is pulled back by 0.7 a frame.
    overlay->state.velocity = 0.0f;
    // Measured again after the release, whose frame may already have moved the strip. An excess of
    // 0.5 would become 0.35 in the next frame.
    const float before = overlay->ListPosition() - 4.0f;
    Step();
    EXPECT_NEAR(overlay->ListPosition() - 4.0f, before * 0.7f, 1e-4f);
    Step(120);
    EXPECT_NEAR(overlay->ListPosition(), 4.0f, 1e-3f);
}

TEST_F(FreeStripTest, AFlingThatWouldStopBetweenLevelsStopsOnOne) {
    overlay->state.listPosition = 3.0f;
    OverlayMenu::ActivePointerDrag drag;
    drag.hasStarted = true;
    drag.pointer = 7;  // no such finger: released at once
    // Left alone it would stop at 3 − 2 × (−1 ÷ ln 0.05) ≈ 2.33.
    drag.currentVelocity = -2.0f;
    overlay->state.currentDrag = drag;
    // Ten seconds, ample for the fling to die out. It would cover about 0.67 of a level by itself;
    // the strip must come to rest on 2, the level nearest to 2.33.
    Step(600);
    EXPECT_NEAR(overlay->ListPosition(), 2.0f, 1e-3f);
}

TEST_F(FreeStripTest, ATapContinuesOnlyWhileShowContinue) {
    // The finished run has set this flag, so it is cleared first to show that a tap then does
    // nothing, even after a second of frames.
    overlay->animator->SetBool(OverlayMenu::ParameterHashes::ShowContinue, false);
    auto tap = Pointer(0, {540.0f, 900.0f});
    overlay->PointerUp(tap);
    Step(60);
    EXPECT_TRUE(overlay->gameObject()->activeSelf());
    overlay->animator->SetBool(OverlayMenu::ParameterHashes::ShowContinue, true);
    // A drag that started is no tap.
    overlay->OnInitializePotentialDragPassthrough(tap);
    overlay->OnBeginDragPassthrough(tap);
    overlay->PointerUp(tap);
    // Checked without a frame in between: the overlay must still be waiting after the release of a
    // drag that had started.
    EXPECT_TRUE(In(Hashes::WaitForNextStep));
    // With the started drag gone, the same release counts as a tap and closes the overlay.
    overlay->state.currentDrag.reset();
    overlay->PointerUp(tap);
    Step(60);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
}

TEST_F(FreeStripTest, TheDoubleButtonShowsOnlyOnTheStillLandedLevelThatMayBeDoubled) {
    // The facade now allows doubling for level 3 alone; the strip is moved there and given time to
    // land.
    facade.doubles = {3};
    overlay->state.listPosition = 3.0f;
    Step(120);
    // The rows below are measured against this landing level, so without it they would prove
    // nothing.
    ASSERT_EQ(overlay->state.currentLandingIndex, 3);
    struct Case {
        const char* name;
        int level;
        float velocity;
        bool buttons;
    };
    // From the first row, where everything fits, the second changes the level and the third the
    // speed; either is enough to keep the buttons away.
    for (const Case& c : {Case{"landed and still", 3, 0.0f, true}, Case{"another level", 2, 0.0f, false},
                          Case{"moving", 3, 1.5f, false}}) {
        SCOPED_TRACE(c.name);
        overlay->state.velocity = c.velocity;
        EXPECT_EQ(overlay->CanDisplayButtonsForLevel(c.level), c.buttons);
        // Back to rest, as the item's own check below also needs a strip that stands still.
        overlay->state.velocity = 0.0f;
    }
    // Level 3 grants energy, which is shown by an inventory item; another kind of item would make
    // the cast null.
    auto* item = dynamic_cast<UpgradeItem_InventoryItem*>(overlay->GetUpgradeItemInstance(3));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->ButtonsAreAllowed());
    // The permission changes at once, but the amount eases, so it gets half a second each way.
    Step(30);
    EXPECT_NEAR(item->buttonsState.amount, 1.0f, 1e-4f);
    // Withdrawing the permission is enough: the item asks again and needs no further call to hide
    // its buttons.
    facade.doubles.clear();
    EXPECT_FALSE(item->ButtonsAreAllowed());
    Step(30);
    EXPECT_NEAR(item->buttonsState.amount, 0.0f, 1e-4f);
}

TEST_F(FreeStripTest, AGameStateChangeClosesItOnceTheStripIsFree) {
    GameState::OnAnyStateChanged().Raise(nullptr);
    // The event itself only leaves a mark. The closing happens in the frames that follow, as the
    // strip is already free.
    EXPECT_TRUE(overlay->state.closeMenuWhenPossible);
    Step(60);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
}

TEST_F(OverlayTest, TheOverlayOnLevelTwoDrawnOffscreen) {
    testing::OffscreenGl gl;
    // Drawing needs a real context; a machine without one skips the test instead of failing it.
    if (!gl.Start()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    constexpr int width = 108, height = 192;
    // Made with the size of the picture and kept until the test ends, though no touch is scripted
    // on it.
    engine::testing::ScriptedTouches screen(width, height);
    UseLevels({{GrantOf(UnlockType::INCREASE_MAXHP)}, {Grant(UnlockType::GET_ENERGY, 2)},
               {GrantOf(UnlockType::INCREASE_MAXHP)}});
    ASSERT_NE(Scene(), nullptr);
    Levels(1, 2);
    overlay->DisplayLevelUp();
    ASSERT_TRUE(RunUntilFree());
    // Lets the strip come to rest, because a picture taken during a movement would differ with the
    // slightest change in timing.
    Step(120);

    auto target = std::make_unique<engine::RenderTexture>(width, height);
    engine::RenderTexture::SetActive(target.get());
    engine::CommandBuffer clear;
    // Clears colour and depth to a fixed black, so that pixels no camera draws cannot hold
    // leftovers.
    clear.ClearRenderTarget(true, true, engine::Color::black);
    engine::Graphics::ExecuteCommandBuffer(clear);
    engine::RenderPipeline::RenderCameras();
    engine::RenderTexture::SetActive(nullptr);
    const std::vector<engine::Color> pixels = testing::OffscreenGl::Read(target.get());
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height));
    // With the variable set, the reference picture is rewritten first and the comparison below
    // then reads the new one. Both paths are relative to the working directory.
    if (std::getenv("VURN_WRITE_GOLDEN"))
        testing::WritePpm("tests/golden/level_up_overlay_108x192.ppm", pixels, width, height);
    // Written on each run, so that after a failed comparison the drawn picture is there to look
    // at.
    testing::WritePpm(::testing::TempDir() + "level_up_overlay_108x192.ppm", pixels, width, height);
    EXPECT_EQ(testing::CompareWithGolden("tests/golden/level_up_overlay_108x192.ppm", pixels, width, height), 0);
}

TEST_F(OverlayTest, LevelsAtOrBelowTheStartGetNoUpgradeItemsWhileTheRunAnimates) {
    UseLevels({{GrantOf(UnlockType::GET_ENERGY)}, {GrantOf(UnlockType::GET_ENERGY)}, {GrantOf(UnlockType::GET_ENERGY)},
               {GrantOf(UnlockType::GET_ENERGY)}});
    ASSERT_NE(Scene(), nullptr);
    Levels(2, 3);
    overlay->DisplayLevelUp();
    // Two frames in, the run is still animating. Level 2 was shown before it and level 1 lies
    // below, so only level 3 has an item, although all of them grant energy.
    Step(2);
    EXPECT_EQ(overlay->GetUpgradeItemInstance(2), nullptr);
    EXPECT_EQ(overlay->GetUpgradeItemInstance(1), nullptr);
    EXPECT_NE(overlay->GetUpgradeItemInstance(3), nullptr);
}

TEST_F(OverlayTest, AFailedUpgradeTriggersLevelUpFailed) {
    UseLevels({{GrantOf(UnlockType::INCREASE_MAXHP)}, {GrantOf(UnlockType::INCREASE_MAXHP)}});
    ASSERT_NE(Scene(), nullptr);
    Levels(1, 2);
    overlay->DisplayLevelUp();
    overlay->UpgradeFailure();
    // Read before any frame runs, since an animator uses up a trigger when it takes the
    // transition.
    EXPECT_TRUE(overlay->animator->IsTriggerSet(OverlayMenu::ParameterHashes::LevelUpFailed));
}

TEST_F(OverlayTest, ALevelWithoutSettingsHasNoUpgradeItemAndAsksForNoCounter) {
    // Level 2 has no settings at all, while level 3 grants two kinds, so both of its counters
    // should be asked for.
    UseLevels({{GrantOf(UnlockType::INCREASE_MAXHP)}, {}, {GrantOf(UnlockType::GET_GOLD), GrantOf(UnlockType::GET_ENERGY)}});
    ASSERT_NE(Scene(), nullptr);
    Levels(1, 3);
    overlay->DisplayLevelUp();
    Step();
    // Even the method that creates missing items returns null here, so callers have to expect that
    // for a level without settings.
    EXPECT_EQ(overlay->GetOrCreateUpgradeItemInstance(2), nullptr);
    struct Case {
        float transition;
        UnlockType type;
        bool in;
    };
    // The strip on level 2 (no settings), then on level 3 (gold and energy).
    for (const Case& c : {Case{1.0f, UnlockType::GET_GOLD, false}, Case{2.0f, UnlockType::GET_GOLD, true},
                          Case{2.0f, UnlockType::GET_ENERGY, true}, Case{2.0f, UnlockType::GET_SHIELD_ITEM, false}}) {
        // Makes the strip's place the shown level plus the transition: from level 1, an amount of
        // 1.0 stands on level 2 and 2.0 on level 3.
        overlay->state.useAnimatedTransitionAmount = true;
        overlay->transitionToNextLevel = c.transition;
        // A new one for each case, so that a yes from the case before cannot carry over.
        OneWayBool in;
        overlay->ShouldItemAmountBeIn(c.type, in);
        EXPECT_EQ(static_cast<bool>(in), c.in) << c.transition << " " << static_cast<int>(c.type);
        // Registered with the scene's counters, as their only rule.
        OneWayBool asked;
        // The same question put through the scene's manager, which shows that the overlay's rule
        // is reached from there.
        ItemAmountDisplayManager::Instance()->ShouldItemAmountBeIn.Raise(c.type, asked);
        EXPECT_EQ(static_cast<bool>(asked), c.in) << c.transition << " " << static_cast<int>(c.type);
    }
    EXPECT_EQ(ItemAmountDisplayManager::Instance()->ShouldItemAmountBeIn.SubscriberCount(), 1);
}

TEST_F(OverlayTest, WithoutAFacadeAClaimAddsTheLevelTablesAmounts) {
    // Without an installed facade GetOrBase falls back on the base class, whose own reward
    // handling is tested here.
    engine::ProcessInstance<IQelmoGMVurn>::Remove(&facade);
    UnlockSetting gold = Grant(UnlockType::GET_GOLD, 0);
    UseLevels({{Grant(UnlockType::INCREASE_MAXHP, 1)}, {Grant(UnlockType::GET_SHIELD_ITEM, 3)}});
    (void)gold;
    // Read beforehand, so the check is on the 3 shields added and does not depend on what the
    // store started with.
    const int shields = Value(Store().Shield);
    engine::ProcessInstance<IQelmoGMVurn>::GetOrBase().ReceiveLevelReward(2, Reason::LevelUpBaseReward);
    EXPECT_EQ(Value(Store().Shield), shields + 3);
    EXPECT_FALSE(engine::ProcessInstance<IQelmoGMVurn>::GetOrBase().CanReceiveDoubleRewardForLevel(2));
    // Put back, because TearDown removes the facade again.
    engine::ProcessInstance<IQelmoGMVurn>::InstallSelf(&facade);
}

} // namespace
} // namespace vurn

namespace vurn {
namespace {

using ItemHashes = LevelDisplayItem::AnimatorHashes;

// Shown and reached level are both 4, so there is no run to play, and the strip has items on both
// sides of the displayed level to test.
class StripItemTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        UseLevels({{GrantOf(UnlockType::INCREASE_MAXHP)}, {GrantOf(UnlockType::GET_ENERGY)},
                   {GrantOf(UnlockType::GET_ENERGY)}, {GrantOf(UnlockType::INCREASE_MAXHP)},
                   {GrantOf(UnlockType::INCREASE_MAXHP)}, {GrantOf(UnlockType::INCREASE_MAXHP)}});
        ASSERT_NE(Scene(), nullptr);
        Levels(4, 4);
        overlay->DisplayLevelUp();
        // The strip makes its level items while frames run, so ItemOf has something to find only
        // after these.
        Step(2);
    }
    LevelItem* ItemOf(int level) const {
        // Slots may be empty, so each is checked before its level is read. A level that has no
        // item at the moment gives null.
        for (const auto& item : overlay->state.levelItems)
            if (item && item->LevelIndex == level) return item.Get();
        return nullptr;
    }
    static bool Plays(const LevelDisplayItem* item, int hash) {
        return item->animator->GetCurrentAnimatorStateInfo(0).shortNameHash == hash;
    }
};

TEST_F(StripItemTest, ItemsAboveTheDisplayedLevelAreLockedAndALevelZeroItemKeepsItsState) {
    LevelItem* five = ItemOf(5);
    LevelItem* four = ItemOf(4);
    ASSERT_TRUE(five && four);
    // ResetState chooses the state from the displayed level, 4: item 5 lies above it and is
    // locked, item 4 is not.
    five->ResetState();
    four->ResetState();
    Step();
    EXPECT_TRUE(Plays(five, ItemHashes::Locked));
    EXPECT_TRUE(Plays(four, ItemHashes::Unlocked));
    EXPECT_EQ(five->levelText->text(), "05");
    // The same level again: state and text stay, the frame mark is renewed.
    five->animator->Play(ItemHashes::BecomeUnlocked);
    // A marker that differs from "05", so that a Setup writing the text again would be noticed.
    five->levelText->SetText("kept");
    // Cleared by hand, so that the mark found after Setup can only come from Setup.
    five->SetUsedThisFrame(false);
    EXPECT_FALSE(five->UsedThisFrame());
    five->Setup(5);
    EXPECT_TRUE(five->UsedThisFrame());
    Step();
    // The unlocking may end within that one frame, so its follow-up state counts too. A return to
    // Locked would mean that Setup had reset the item.
    EXPECT_TRUE(Plays(five, ItemHashes::BecomeUnlocked) || Plays(five, ItemHashes::FinishedUnlocking));
    EXPECT_EQ(five->levelText->text(), "kept");
    // Level 0 never plays a state of its own (read before the strip places it again).
    five->LevelIndex = 0;
    five->animator->Play(ItemHashes::Locked);
    // With 9 displayed, an ordinary item at or below that level would be sent to Unlocked; staying
    // on Locked shows that level 0 is left alone.
    overlay->state.displayLevel = 9;
    five->ResetState();
    EXPECT_TRUE(Plays(five, ItemHashes::Locked));
}

TEST_F(StripItemTest, DoneWaitingWithoutAnAnimatorOrOnceUnlocked) {
    LevelItem* five = ItemOf(5);
    ASSERT_NE(five, nullptr);
    struct Case {
        int state;
        bool done;
    };
    // The wait lasts through the locked state and the unlocking itself, and ends with either state
    // that follows.
    for (const Case& c : {Case{ItemHashes::Locked, false}, Case{ItemHashes::BecomeUnlocked, false},
                          Case{ItemHashes::FinishedUnlocking, true}, Case{ItemHashes::Unlocked, true}}) {
        five->animator->Play(c.state);
        EXPECT_EQ(five->IsDoneWaitingForUpgrade(), c.done);
    }
    // Kept so that it can be put back. Without an animator there is nothing to wait for, and the
    // answer must be yes, or the wait would have no end.
    engine::Handle<engine::Animator> animator = five->animator;
    five->animator = nullptr;
    EXPECT_TRUE(five->IsDoneWaitingForUpgrade());
    five->animator = animator;
}

TEST_F(StripItemTest, TheBlendColoursGraphicsAQuarterOfTheWayAndInvertedOnesBack) {
    LevelItem* four = ItemOf(4);
    ASSERT_NE(four, nullptr);
    // One graphic goes from locked to unlocked colour, the other runs the opposite way, so a
    // single blend amount tests both.
    auto* plain = Make("Plain", four->transform(), engine::TransformKind::Rect)->AddComponent<engine::Image>();
    auto* inverted = Make("Inverted", four->transform(), engine::TransformKind::Rect)->AddComponent<engine::Image>();
    LevelDisplayItem::GraphicsWithColors set;
    set.lockedColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    set.unlockedColor = engine::Color(1.0f, 0.8f, 0.4f, 1.0f);
    set.graphics = {plain};
    set.invertedGraphics = {inverted};
    // Replaces the authored sets, so the two graphics made here are the ones being coloured.
    four->graphicsWithColors = {set};
    four->transitionToUnlockedState = 0.25f;
    // Called directly instead of through a frame, in which the animator could overwrite the
    // amount. At 0.25, green goes from 0 to 0.25 × 0.8 = 0.2, while the inverted blue is still at
    // 0.75 × 0.4 = 0.3.
    four->UpdateAnimatedValues();
    EXPECT_NEAR(plain->color().r, 0.25f, 1e-5f);
    EXPECT_NEAR(plain->color().g, 0.2f, 1e-5f);
    EXPECT_NEAR(inverted->color().r, 0.75f, 1e-5f);
    EXPECT_NEAR(inverted->color().b, 0.3f, 1e-5f);
}

TEST_F(StripItemTest, ALevelItemFadesItsUpgradeItemOverOneLevelsDistance) {
    // Hands the strip to the user position; otherwise the place written next would not be the one
    // it uses.
    overlay->AllowUserPosition();
    overlay->state.listPosition = 3.0f;
    Step(2);
    LevelItem* three = ItemOf(3);
    ASSERT_NE(three, nullptr);
    UpgradeItem* upgrade = overlay->GetUpgradeItemInstance(3);
    ASSERT_TRUE(upgrade && upgrade->canvasGroup);
    three->upgradeItemAlphaAmount = 0.8f;
    struct Case {
        float offset;  // in levels from the centre
        float alpha;
    };
    // The alpha is 0.8 × (1 − distance in levels), not below zero: half a level away gives 0.4,
    // one level gives 0, and 1.5 levels on the other side gives 0 as well.
    for (const Case& c : {Case{0.0f, 0.8f}, Case{0.5f, 0.4f}, Case{1.0f, 0.0f}, Case{-1.5f, 0.0f}}) {
        three->rectTrans->SetAnchoredPosition({c.offset * overlay->distancePerLevel, 0.0f});
        // Called directly, because a full frame would let the strip move the item back to its own
        // place.
        three->UpdateAnimatedValues();
        EXPECT_NEAR(upgrade->canvasGroup->alpha(), c.alpha, 1e-5f) << c.offset;
    }
}

} // namespace
} // namespace vurn
