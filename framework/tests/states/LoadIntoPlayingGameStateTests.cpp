// Tests of the load-into-play state: the next state, broken charts found while active, and replays.
#include <gtest/gtest.h>

#include "framework/tests/states/LoadIntoPlayTestSupport.h"

namespace vurn::testing {
namespace {

using Reason = LoadTrackRequest::FailureReason;

class LoadIntoPlayingGameStateTest : public LoadIntoPlayTest {
protected:
    // A loaded pooled handle of a one-chart setup shaped by `shape`.
    std::shared_ptr<FakeHandle> LoadedHandle(const std::function<void(FakeSetup&)>& shape,
                                             const std::function<void(FakeHandle&)>& configure = {}) {
        auto setup = Setup({{"Audio System Settings", 0}});
        // Set before shape runs, so a case can still turn standard play back on.
        setup->standard = false;
        if (shape) shape(*setup);
        // Must be set before the borrow, because a new handle is shaped inside BorrowHandle. An
        // empty function is skipped there, and it also replaces what an earlier call left behind.
        services.configure = configure;
        auto handle = std::static_pointer_cast<FakeHandle>(services.BorrowHandle(*setup));
        // The fake is ready to load by default, so its first Loading call already takes it to the
        // loaded state.
        handle->LoadIfNeeded();
        return handle;
    }
};

// Which state follows the load, by the chart's first section and the setup's parameters.
struct NextStateCase {
    const char* name;
    bool song;
    bool tweak;
    bool edit;
    // A function and not a state pointer, because the cases are built before any test has created
    // the state tree. The test calls it once the fixture has the tree ready.
    GameState* (*expected)();
};

class NextStateTest : public LoadIntoPlayingGameStateTest, public ::testing::WithParamInterface<NextStateCase> {};

TEST_P(NextStateTest, FollowsTheChartAndSetup) {
    const NextStateCase& c = GetParam();
    auto handle = LoadedHandle(
        [&](FakeSetup& setup) {
            setup.tweak = c.tweak;
            setup.edit = c.edit;
        },
        [&](FakeHandle& made) { made.song = c.song; });
    ASSERT_TRUE(LoadState()->LoadHandleUserRequest(handle, true));
    EXPECT_TRUE(LoadState()->IsAttemptingLoadIntoLevel());
    // A second user request while this one is wanted is refused.
    EXPECT_FALSE(LoadState()->LoadHandleUserRequest(handle, false));
    GameState* expected = c.expected();
    ASSERT_NE(expected, nullptr);
    StepUntil([&] { return GameStates::IsActive(expected); });
    EXPECT_TRUE(GameStates::IsActive(expected));
    // The very handle that was requested has to reach the track, and the load state must have let
    // go of it. The count of 1 matches the single borrow made in LoadedHandle, so no extra borrow
    // is left over.
    EXPECT_EQ(track->playHandle, handle);
    EXPECT_EQ(LoadState()->Handle(), nullptr);
    EXPECT_EQ(Borrows(handle), 1);
}

// The cases build up one flag at a time to fix the order of precedence. A song alone leads to item
// selection, adding tweak leads to the tweak state, and adding edit as well leads to the editor.
// With no flag set, play starts directly.
INSTANTIATE_TEST_SUITE_P(
    Plays, NextStateTest,
    ::testing::Values(
        NextStateCase{"Plain", false, false, false, [] { return static_cast<GameState*>(GameStates::PlayingGameplayTrack.Get()); }},
        NextStateCase{"SongPicksItems", true, false, false, [] { return GameStates::ItemSelectMenu.Get(); }},
        NextStateCase{"TweakSettingsBeatsSong", true, true, false,
                      [] { return static_cast<GameState*>(GameStates::PlayingTweakSettingsTrack.Get()); }},
        NextStateCase{"EditModeWins", true, true, true, [] { return static_cast<GameState*>(GameStates::EditingTrack.Get()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadIntoPlayingGameStateTest, ACriticalIssueFoundWhileActiveLeadsToTheWorldMenuWithInvalidTrackData) {
    auto setup = Setup({{"Audio System Settings", 0}});
    setup->standard = false;
    // With the charts loaded beforehand, the request reaches WaitingForGame inside the call that
    // begins it, so the state can be asserted without stepping.
    LoadCharts(*setup);
    services.configure = [](FakeHandle& made) {
        // Reports a problem only while the loading state is active. The request therefore passes
        // its checks first and meets the broken chart after the switch has happened.
        made.critical = [] { return GameStates::IsActive(GameStates::LoadIntoPlayingGameState.Get()); };
    };
    LoadState()->BeginLoadTrackRequest(setup, "test", false);
    auto request = LoadState()->ActiveRequest();
    ASSERT_EQ(request->prepareState(), LoadTrackRequest::PrepareState::WaitingForGame);
    std::shared_ptr<FakeHandle> handle = services.made.at(0);
    StepUntil([&] { return request->prepareState() == LoadTrackRequest::PrepareState::Failed; });
    EXPECT_EQ(request->failureReason(), Reason::InvalidTrackData);
    StepUntil([] { return GameStates::IsActive(GameStates::WorldMenu.Get()); });
    EXPECT_TRUE(GameStates::IsActive(GameStates::WorldMenu.Get()));
    EXPECT_EQ(track->playHandle, nullptr);
    // The request made this borrow, not the test, so the count must fall to 0. The local pointer
    // keeps the handle alive for the question without counting as a borrow.
    EXPECT_EQ(Borrows(handle), 0);  // given back by everyone
}

TEST_F(LoadIntoPlayingGameStateTest, ReplayingDropsTheSegmentOfATutorialCompletedSinceThroughAnotherHandle) {
    TutorialList* list = Tutorials();
    ASSERT_NE(list, nullptr);
    list->tutorials.resize(1);
    list->tutorials[0].tutorialName = "Replayed";  // a value of its own: player values outlive a test
    // The tutorial is tied to a segment by its chart, so this must name the same asset as the
    // first segment of the setup below.
    list->tutorials[0].trackData = AssetReference<>("tour/settings_b", "Screen System Settings");
    auto setup = Setup({{"Screen System Settings", 0}, {"Audio System Settings", 0}});
    auto withTutorial = std::static_pointer_cast<FakeHandle>(services.BorrowHandle(*setup));
    withTutorial->LoadIfNeeded();
    // Marked complete only after the handle was made, so the handle's setup still contains the
    // tutorial chart, as a replay of an earlier play would.
    list->tutorials[0].HasCompletedTutorial(true);

    LoadState()->LoadHandle(withTutorial);
    auto held = std::static_pointer_cast<FakeHandle>(LoadState()->Handle());
    ASSERT_NE(held, nullptr);
    // Dropping the first of two segments leaves "Audio System Settings;", which no longer matches
    // the old handle, so another one is borrowed. The old handle keeps its setup and the test's
    // own borrow.
    EXPECT_NE(held, withTutorial);
    EXPECT_EQ(held->setup->Charts(), "Audio System Settings;");
    EXPECT_EQ(Borrows(held), 1);
    EXPECT_EQ(Borrows(withTutorial), 1);
}

TEST_F(LoadIntoPlayingGameStateTest, WithoutEnoughEnergyAUserRequestIsRefused) {
    auto handle = LoadedHandle([](FakeSetup& setup) { setup.energy = 2; });
    progression.extraEnergyOffer = true;
    EXPECT_FALSE(LoadState()->LoadHandleUserRequest(handle, true));
    EXPECT_FALSE(LoadState()->IsAttemptingLoadIntoLevel());
    // The refusal must come without a lasting borrow: the 1 is the borrow made by LoadedHandle
    // before the request.
    EXPECT_EQ(Borrows(handle), 1);
}

} // namespace
} // namespace vurn::testing
