// Tests of the special menus and menu-side components: world-space menus with
// their own in and out values, the portrait overlay layout, sound effects by
// index, and the results accuracy.
#include <gtest/gtest.h>

#include <memory>

#include "chart/PlayableTrackCheckpoints.h"
#include "engine/animation/AnimationClip.h"
#include "engine/testing/ScriptedTouches.h"
#include "play/PlayState.h"
#include "ui/menus/MenuAdjuster.h"
#include "ui/menus/PlayAudioClip.h"
#include "ui/menus/SongCompletedMenu.h"
#include "ui/menus/TourWorldSpaceMenu.h"
#include "ui/tests/menus/MenuTestSupport.h"

namespace vurn {
namespace {

// Drives components through the fixture's headless engine and checks positions and amounts worked
// out by hand, while the accuracy tests call static functions and need no engine. Menus are opened
// and closed with a flag that picks an immediate change or an animated one, and the animated ones
// then advance frame by frame through Step. Sounds are judged by the clips the fixture's recording
// player collects, and chart ranges by those a fake best play keeps.
class SpecialMenuTest : public testing::MenuTest {};

// In and out values of its own, as the tour's subclasses may have.
class HalfWayMenu : public TourWorldSpaceMenu {
public:
    float MenuInValue() const override { return 0.75f; }
    float MenuOutValue() const override { return 0.25f; }
};

TEST_F(SpecialMenuTest, AWorldSpaceMenuAlwaysOpensFromItsOutValue) {
    auto* menu = MakeMenu<HalfWayMenu>("World");
    menu->OpenMenu(true);
    EXPECT_EQ(menu->InAmount(), 0.75f);
    // The menu is one parent height tall and its top edge sits at the in-amount: 0.75 gives
    // anchors from 0.75 - 1 = -0.25 to 0.75.
    EXPECT_EQ(menu->rectT()->anchorMin(), engine::Vector2(0.0f, -0.25f));
    EXPECT_EQ(menu->rectT()->anchorMax(), engine::Vector2(1.0f, 0.75f));

    // Fully in, an animated open starts from out again.
    menu->OpenMenu(false);
    EXPECT_EQ(menu->InAmount(), 0.25f);
    EXPECT_EQ(menu->DesiredInAmount(), 0.75f);
    Step();
    // One frame leaves 0.8 of the distance: 0.5 x 0.8 = 0.4 short of 0.75, so the amount is 0.35.
    EXPECT_NEAR(menu->InAmount(), 0.75f - 0.5f * 0.8f, 1e-4f);
    EXPECT_NEAR(menu->rectT()->anchorMax().y, menu->InAmount(), 1e-5f);

    // Closed with the animation it stays until within a thousandth of out.
    menu->CloseMenu(false);
    // From 0.35 the distance to out is 0.1. After 20 frames 0.1 x 0.8^20 is about 0.00115, still
    // over a thousandth; the 21st frame brings it to about 0.0009, so the menu must go inactive
    // within the next 40.
    Step(20);
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    Step(40);
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    // Deactivation does not snap the amount to the out value, unlike the immediate close below.
    EXPECT_GT(menu->InAmount(), 0.25f);

    menu->OpenMenu(true);
    menu->CloseMenu(true);
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_EQ(menu->InAmount(), 0.25f);
}

TEST_F(SpecialMenuTest, ThePortraitOverlayIsDrawnAtHalfSizeOverTwiceItsArea) {
    engine::testing::ScriptedTouches screen(1080, 1920);
    screen.Frame();
    auto* adjuster = Make("Adjuster")->AddComponent<MenuAdjuster>();
    engine::RectTransform* overlay = MakeRect("Top Overlay", canvas);
    engine::GameObject* inputs = Make("Inputs Display");
    adjuster->topOverlay = overlay;
    adjuster->inputsDisplay = inputs;
    struct Case {
        int width, height;
        float scale;
        float anchor;
        float bottom;
    };
    // In portrait an overlay anchored to twice the parent and scaled by 0.5 covers the parent
    // once, and its bottom offset of -340 shows as -170, the landscape value. Landscape runs
    // second on the same objects, so the halved layout must also be undone.
    for (const Case& c : {Case{1080, 1920, 0.5f, 2.0f, -340.0f}, Case{1920, 1080, 1.0f, 1.0f, -170.0f}}) {
        screen.SetScreen(c.width, c.height, 0.0f);
        screen.Frame();
        Step();
        EXPECT_EQ(overlay->localScale(), engine::Vector3(c.scale, c.scale, c.scale)) << c.width;
        EXPECT_EQ(overlay->anchorMin(), engine::Vector2(0, 0)) << c.width;
        EXPECT_EQ(overlay->anchorMax(), engine::Vector2(c.anchor, c.anchor)) << c.width;
        EXPECT_EQ(overlay->offsetMin(), engine::Vector2(0, c.bottom)) << c.width;
        EXPECT_EQ(overlay->offsetMax(), engine::Vector2(0, 0)) << c.width;
    }
    EXPECT_FALSE(inputs->activeSelf());
}

TEST_F(SpecialMenuTest, ASoundEffectPlaysByItsIndexInTheList) {
    auto* clip = Make("Sounds")->AddComponent<PlayAudioClip>();
    clip->soundEffectNames = {"backSound", "", "noSuchSound", "forwardSound"};
    // Indices -1 and 4 lie outside the list, 1 is an empty name and 2 names no effect; all four
    // must be ignored, leaving the sounds of 0 and 3.
    for (int index : {-1, 0, 1, 2, 3, 4}) clip->Play(index);
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"SoundEffects/backSound", "SoundEffects/forwardSound"}));

    // Animation events reach it by name.
    sounds.played.clear();
    engine::AnimationEvent event;
    event.functionName = "Play";
    event.intParameter = 3;
    EXPECT_TRUE(engine::SendAnimationEvent(*clip->gameObject(), event));
    EXPECT_EQ(sounds.played, std::vector<std::string>{"SoundEffects/forwardSound"});
}

// A best play of 100 base points per note, whose asked ranges are kept.
class RecordedBestPlay : public IMaxPossibleScores {
public:
    MaxPossibleScores GetMaxPossibleScores(IntRange range) const override {
        ranges.push_back(range);
        // Both ends of the range count, so (0, 9) is 10 notes and yields {3000, 1000, 500, 10}.
        const int notes = range.max - range.min + 1;
        return {notes * 300, notes * 100, notes * 50, notes};
    }
    mutable std::vector<IntRange> ranges;
};

TEST(SongCompletedMenuTest, AccuracyIsTheWholePercentOfTheBestPlaysScore) {
    struct Case {
        std::int64_t score, best;
        int percent;
    };
    const Case cases[] = {
        {0, 0, 0},                     // nothing to score
        {500, 0, 0},
        {999, 1000, 99},               // truncated, not rounded
        {1000, 1000, 100},
        {30'000'000, 30'000'000, 100}, // score x 100 beyond 32 bits
        {25'000'000, 50'000'000, 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SongCompletedMenu::AccuracyPercent(c.score, c.best), c.percent) << c.score << " of " << c.best;
}

TEST(SongCompletedMenuTest, TheRangeZeroZeroCoversTheWholeChart) {
    RecordedBestPlay best;
    int maxPossibleScore = -1;
    // The percent and the reported maximum use different fields of the best play: 999 is measured
    // against 10 x 100 = 1000 base points, giving 99, while maxPossibleScore receives 10 x 300 =
    // 3000.
    EXPECT_EQ(SongCompletedMenu::CalculateAccuracy(999, &best, 10, maxPossibleScore, IntRange(0, 0)), 99);
    ASSERT_EQ(best.ranges.size(), 1u);
    EXPECT_EQ(best.ranges[0], IntRange(0, 9));
    EXPECT_EQ(maxPossibleScore, 3000);

    EXPECT_EQ(SongCompletedMenu::CalculateAccuracy(150, &best, 10, maxPossibleScore, IntRange(2, 4)), 50);
    EXPECT_EQ(best.ranges[1], IntRange(2, 4));
    EXPECT_EQ(maxPossibleScore, 900);

    // Without a chart nothing is achievable.
    PlayState playState;
    playState.AddScoreChange(500, 2, -1);
    // maxPossibleScore still holds 900 here, so the zero shows that it is written even when the
    // chart is null.
    EXPECT_EQ(SongCompletedMenu::CalculateAccuracy(&playState, nullptr, maxPossibleScore, IntRange(0, 0)), 0);
    EXPECT_EQ(maxPossibleScore, 0);
}

} // namespace
} // namespace vurn
