// Tests of the disc's motion: the layout of entries, the drag and its rubber
// band, the release onto an entry, coasting and pull-back, selection amounts,
// steering that waits for the page, and the button actions.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/testing/ScriptedTouches.h"
#include "tour/tests/menu/disc/DiscTestSupport.h"

namespace vurn {
namespace {

// Adds a way to start from a finished fling, so the tests of coasting and landing need no scripted
// finger.
class DiscMotionTest : public testing::DiscTest {
protected:
    // A drag that has been moving `perFrame` list positions a frame and whose finger has lifted.
    void Release(float at, float perFrame) {
        disc->state.listPosition = at;
        BaseDiscMenu::ActivePointerDrag drag;
        drag.pointer = 7;  // no such finger: the drag ends in the next step
        drag.hasStarted = true;
        // Three samples of 1/60 s cover 0.05 s, which is more than the 1/24 s window over which
        // the release speed is judged. A perFrame of 0.05 therefore means a speed of 0.05 × 60 = 3
        // entries a second.
        drag.deltas = {{perFrame, 1.0f / 60.0f}, {perFrame, 1.0f / 60.0f}, {perFrame, 1.0f / 60.0f}};
        drag.currentVelocity = perFrame * 60.0f;
        disc->state.currentDrag = drag;
    }
};

TEST_F(DiscMotionTest, EntriesLayOutByTheirInAmountsAndALeavingOneSlidesOntoItsPredecessor) {
    MakeDisc(3);
    // The entry is marked as leaving but starts fully in, so the layout call itself has to shrink
    // it.
    Entry(1).in = false;
    Entry(1).InAmount = 1.0f;
    // The result is the sum of the in amounts, 1 + 0.5 + 1 = 2.5. An entry's position is the sum
    // up to and including itself, less one: 1.5 − 1 = 0.5 for the second and 2.5 − 1 = 1.5 for the
    // third.
    EXPECT_FLOAT_EQ(disc->UpdateListItemPositions(0.5f), 2.5f);
    EXPECT_FLOAT_EQ(Entry(1).InAmount, 0.5f);
    EXPECT_FLOAT_EQ(Entry(1).ListPosition, 0.5f);
    EXPECT_FLOAT_EQ(Entry(2).ListPosition, 1.5f);

    // Without an argument the leaving entry goes all the way out. It then shares position 0 with
    // its predecessor, and the range ends at 2 − 1 = 1.
    EXPECT_FLOAT_EQ(disc->UpdateListItemPositions(), 2.0f);
    EXPECT_EQ(Entry(0).ListPosition, 0.0f);
    EXPECT_EQ(Entry(1).ListPosition, 0.0f);
    EXPECT_EQ(Entry(2).ListPosition, 1.0f);
    EXPECT_EQ(disc->GetListPositionRange().max, 1.0f);
    // An entry that is fully out still takes part in the neighbour links, which end in null at
    // both ends of the list.
    EXPECT_EQ(Entry(1).PrevItem(), &Entry(0));
    EXPECT_EQ(Entry(2).NextItem(), nullptr);
    EXPECT_EQ(Entry(0).PrevItem(), nullptr);
}

TEST_F(DiscMotionTest, ADragFollowsTheFingerOnlyOnceTheToolkitReportsItAndRubberBandsPastTheEnds) {
    engine::testing::ScriptedTouches screen(1080, 1920);
    // With no entries the range has no length, so a pull upward is past the end from the first
    // unit.
    MakeDisc(0);
    screen.Down(1, 0.0, {500.0f, 500.0f});
    screen.Frame();
    Step();
    disc->state.velocity = 2.0f;
    auto down = Pointer(0, {500.0f, 500.0f});
    disc->OnInitializePotentialDragPassthrough(down);
    // A coasting disc stops at the touch.
    EXPECT_EQ(disc->state.velocity, 0.0f);
    ASSERT_TRUE(disc->state.currentDrag.has_value());

    // The finger moves a whole entry, 100 units, but the drag has only been initialised and not
    // begun, so the list must stay where it is.
    screen.Move(1, 0.1, {500.0f, 600.0f});
    screen.Frame();
    Step();
    EXPECT_EQ(disc->ListPosition(), 0.0f);

    auto event = Pointer(0, {500.0f, 600.0f});
    disc->OnBeginDragPassthrough(event);
    // The finger is reported at the same point again, so the movement that now shows comes from
    // the full distance since the touch and not from a new step.
    screen.Move(1, 0.2, {500.0f, 600.0f});
    screen.Frame();
    Step();
    // One entry up on a list with no entries: a quarter of it.
    EXPECT_NEAR(disc->ListPosition(), 0.25f, 1e-5f);

    screen.Up(1, 0.3, {500.0f, 600.0f});
    screen.Frame();
    Step();
    EXPECT_FALSE(disc->state.currentDrag.has_value());
    // With the finger gone the overshoot is no longer held, and the list returns to its only valid
    // position, 0.
    Step(300);
    EXPECT_NEAR(disc->ListPosition(), 0.0f, 1e-4f);
}

TEST_F(DiscMotionTest, AFlingRestsExactlyOnAnEntryOrCoastsOutAndIsPulledBack) {
    struct Case {
        float at;
        bool passesTheEnd;
    };
    // Both flings leave at 3 entries a second and aim for the last entry, index 2. From 0.5 there
    // is room to slow down onto it; from 1.5 there is not, so the list runs past 2 and is pulled
    // back.
    for (const Case& c : {Case{0.5f, false}, Case{1.5f, true}}) {
        MakeDisc(3);
        Release(c.at, 0.05f);
        Step();
        EXPECT_FALSE(disc->state.currentDrag.has_value());
        EXPECT_EQ(disc->state.currentLandingIndex, 2) << c.at;
        float furthest = disc->ListPosition();
        // The landing entry is checked in each frame because it must not change on the way, even
        // while the list is beyond the end. The furthest position tells the two kinds of motion
        // apart, since both finish at 2.
        for (int frame = 0; frame < 300; ++frame) {
            Step();
            furthest = std::max(furthest, disc->ListPosition());
            EXPECT_EQ(disc->state.currentLandingIndex, 2) << c.at << " frame " << frame;
        }
        EXPECT_NEAR(disc->ListPosition(), 2.0f, 1e-4f) << c.at;
        if (c.passesTheEnd)
            EXPECT_GT(furthest, 2.02f);
        else
            EXPECT_LE(furthest, 2.0f + 1e-4f);
        // The loop makes a new disc for the next case, so the old one is destroyed and a frame run
        // first.
        engine::Destroy(disc->gameObject());
        Step();
    }
}

TEST_F(DiscMotionTest, APositionBeforeTheStartIsPulledBackBySeventyPercentAFrame) {
    MakeDisc(3);
    // One frame keeps 0.7 of the distance outside the range: −0.5 × 0.7 = −0.35.
    disc->state.listPosition = -0.5f;
    Step();
    EXPECT_NEAR(disc->ListPosition(), -0.35f, 1e-5f);
}

TEST_F(DiscMotionTest, MovingTheDiscDeselectsAtOnceAndOnlyTheLandingEntryGainsSelection) {
    engine::testing::ScriptedTouches screen(1080, 1920);
    MakeDisc(3);
    Step(60);
    EXPECT_NEAR(Entry(0).SelectedAmount, 1.0f, 1e-4f);
    EXPECT_EQ(Entry(1).SelectedAmount, 0.0f);
    EXPECT_EQ(Entry(2).SelectedAmount, 0.0f);
    EXPECT_EQ(disc->state.lastSelectableItem.get(), &Entry(0));
    EXPECT_EQ(disc->state.closestSelectableItem.get(), &Entry(0));

    screen.Down(1, 0.0, {500.0f, 500.0f});
    screen.Frame();
    Step();
    auto down = Pointer(0, {500.0f, 500.0f});
    disc->OnInitializePotentialDragPassthrough(down);
    disc->OnBeginDragPassthrough(down);
    // Set by hand so that two entries have an amount to lose, which shows that both fall by the
    // same 0.4 in one frame.
    Entry(1).SelectedAmount = 0.5f;
    const float delay = disc->state.selectedAmountDelay;
    // Ten units at 100 units an entry move the list by 0.1.
    screen.Move(1, 0.1, {500.0f, 510.0f});
    screen.Frame();
    Step();
    EXPECT_NEAR(disc->ListPosition(), 0.1f, 1e-5f);
    EXPECT_NEAR(Entry(0).SelectedAmount, 0.6f, 1e-4f);
    EXPECT_NEAR(Entry(1).SelectedAmount, 0.1f, 1e-4f);
    EXPECT_NEAR(disc->state.selectedAmountDelay, delay - 0.4f, 1e-4f);
    // The page's overall amount equals the largest of the three entries' amounts, 0.6, and not
    // their sum of 0.7.
    EXPECT_NEAR(disc->state.anySelectedAmount, 0.6f, 1e-4f);

    // Held still past the 1/24 s window, then released: back onto the first entry.
    for (int frame = 0; frame < 3; ++frame) {
        screen.Move(1, 0.12 + 0.02 * frame, {500.0f, 510.0f});
        screen.Frame();
        Step();
    }
    // The finger has rested from 0.12 s to 0.2 s, longer than the window, so no speed is left to
    // carry the list on. From 0.1 the nearest entry is the first.
    screen.Up(1, 0.2, {500.0f, 510.0f});
    screen.Frame();
    Step();
    EXPECT_EQ(disc->state.currentLandingIndex, 0);
    // SelectItem accepts the entry now, and the landing index is checked after the next frame. On
    // the way to entry 2 the list passes entry 1, which must not end up with a selection of its
    // own.
    ASSERT_TRUE(disc->SelectItem(disc->state.items[2]));
    Step();
    EXPECT_EQ(disc->state.currentLandingIndex, 2);
    EXPECT_LT(Entry(0).SelectedAmount, 0.6f);
    Step(300);
    EXPECT_LT(Entry(0).SelectedAmount, 0.01f);
    EXPECT_NEAR(Entry(2).SelectedAmount, 1.0f, 1e-4f);
    EXPECT_LT(Entry(1).SelectedAmount, 0.01f);
    EXPECT_EQ(disc->state.lastSelectableItem.get(), &Entry(2));
    EXPECT_TRUE(disc->IsAtFinalSelectedItem());
}

TEST_F(DiscMotionTest, SteeringWaitsUntilThePageIsInAndRefusesDragsMeanwhile) {
    MakeDisc(3);
    // An in amount of 0 means in place, so 0.5 is a page still sliding. SelectItem then returns
    // false but remembers the entry in itemToSelectWhenEnabled.
    disc->SetInAmount(0.5f);
    EXPECT_FALSE(disc->SelectItem(disc->state.items[2]));
    EXPECT_FALSE(disc->CanDrag());
    auto down = Pointer(0, {1.0f, 1.0f});
    disc->OnInitializePotentialDragPassthrough(down);
    EXPECT_FALSE(disc->state.currentDrag.has_value());

    int frames = 0;
    // The limit of 30 frames keeps the test from hanging if the remembered entry is never taken
    // up.
    while (disc->state.itemToSelectWhenEnabled && frames < 30) {
        Step();
        ++frames;
        if (disc->state.itemToSelectWhenEnabled) {
            EXPECT_GE(std::fabs(disc->InAmount()), 0.05f);
        }
    }
    // 0.5 × 0.7^7 is the first below 0.05.
    EXPECT_EQ(frames, 7);
    // The amount is 0.5 × 0.7^6 ≈ 0.059 after six frames and about 0.041 after seven. Steering
    // starts in that same seventh frame, so the list already has a speed.
    EXPECT_LT(std::fabs(disc->InAmount()), 0.05f);
    EXPECT_GT(disc->state.velocity, 0.0f);
    Step(300);
    EXPECT_NEAR(disc->ListPosition(), 2.0f, 1e-4f);
    EXPECT_TRUE(disc->CanDrag());
    // A null entry is refused even with the page in place, so this false differs from the earlier
    // one, which meant that the choice was put off.
    EXPECT_FALSE(disc->SelectItem(nullptr));
}

TEST_F(DiscMotionTest, ButtonActionsReachTheirHandlersAndAnUnknownOneFailsNamingIt) {
    MakeDisc(2);
    using Action = SelectableMenuItem::ActionType;
    for (Action action : {Action::Play, Action::Select, Action::Upgrade, Action::RetryDownload})
        EXPECT_TRUE(disc->PerformActionOnItem(&Entry(1), action).Ok());
    EXPECT_EQ(disc->actions, (std::vector<std::string>{"Play 1", "Select 1", "Upgrade 1", "RetryDownload 1"}));
    // The value 9 lies outside the handled actions. The call must report the problem in its status
    // and run no handler, so the list of actions keeps its four records.
    engine::Status status = disc->PerformActionOnItem(&Entry(1), static_cast<Action>(9));
    EXPECT_FALSE(status.Ok());
    EXPECT_NE(status.message.find("actionType"), std::string::npos);
    EXPECT_EQ(disc->actions.size(), 4u);
}

} // namespace
} // namespace vurn
