// Tests of the game-state tree: binding fields and applying requests.
#include <cstdlib>
#include <filesystem>

#include "engine/bundles/AssetBundle.h"
#include "framework/tests/states/LoadIntoPlayTestSupport.h"
#include "framework/tests/states/StateTestSupport.h"
#include "engine/testing/Results.h"

namespace vurn::testing {
namespace {

using Ability = GameState::GameStateActivationAbility;

// Root -> W {P {p1, p2}, Q {q1, q2}}, R
TreeNode NestedTree() {
    // First children form the starting path, here W, P, p1. R is a ScriptedState so that tests can
    // set its activation ability. No node is called WorldMenu, which the test of the Unable answer
    // depends on.
    return {"Root",
            {{"W", {{"P", {{"p1"}, {"p2"}}}, {"Q", {{"q1"}, {"q2"}}}}}, {"R", {}, "vurn::testing::ScriptedState"}}};
}

class GameStateTreeTest : public StateTest {};

TEST_F(GameStateTreeTest, AuthoredTemplateBindsEveryFieldWithItsType) {
    // The test reads a real bundle, so it fails here, and is not skipped, when the environment
    // variable is not set.
    const char* streaming = std::getenv("VURN_STREAMING_ASSETS");
    ASSERT_NE(streaming, nullptr);
    std::string error;
    engine::AssetBundle* bundle =
        engine::testing::Take(engine::AssetBundle::LoadFromFile((std::filesystem::path(streaming) / "tour/settings_b").string()), error);
    ASSERT_NE(bundle, nullptr) << error;
    auto* hierarchy = bundle->LoadAsset<engine::ObjectTemplate>("Game State Heirarchy").value;
    ASSERT_NE(hierarchy, nullptr);
    ASSERT_NE(GameStateManager::CreateInstance(hierarchy->Root()), nullptr);

    for (const GameStates::NamedField& field : GameStates::Fields()) EXPECT_NE(field.get(), nullptr) << field.name;
    // State looks the object up by name, so the casts check that the authored object carries the
    // right state type, beyond the field simply being filled.
    EXPECT_NE(dynamic_cast<PausedTrackGameState*>(State("PausedTrack")), nullptr);
    EXPECT_NE(dynamic_cast<WorldMenuGameState*>(GameStates::WorldMenu.Get()), nullptr);
    EXPECT_NE(dynamic_cast<ReloadToPlayingGameState*>(State("ReloadToPlaying")), nullptr);
    EXPECT_EQ(GameStates::Root->childCount(), 3);

    // The shape the rest of the game relies on.
    RootGameState* root = GameStates::Root.Get();
    EXPECT_EQ(GameStates::WorldMenu->parent(), root);
    EXPECT_EQ(GameStates::LoadIntoPlayingGameState->parent(), root);
    EXPECT_EQ(GameStates::PlayingGameRoot->parent(), root);
    for (GameState* below : {static_cast<GameState*>(GameStates::ItemSelectMenu.Get()),
                             static_cast<GameState*>(GameStates::PlayingTrack.Get()),
                             static_cast<GameState*>(GameStates::PlayingTweakSettingsTrack.Get()),
                             static_cast<GameState*>(GameStates::PausedTrack.Get()),
                             static_cast<GameState*>(GameStates::EditingTrack.Get())})
        EXPECT_TRUE(GameStates::IsChildOfOrThis(below, GameStates::PlayingGameRoot.Get())) << below->name();
    // Position matters as well as parentage: the first child is the one a newly entered parent
    // leads to, so a plain play ends in PlayingGameplayTrack.
    EXPECT_EQ(GameStates::PlayingTrack->GetChild(0), GameStates::PlayingGameplayTrack.Get());
}

TEST_F(GameStateTreeTest, NamedObjectWithStateOfUnrelatedTypeLeavesFieldEmpty) {
    // Binding needs both name and type to match. The object is called PausedTrack but carries
    // another state type, so its field stays empty, while the mismatch does not stop WorldMenu
    // from being bound.
    CreateManager({"Root", {{"PausedTrack", {}, "vurn::EditingTrackGameState"}, {"WorldMenu"}}});
    EXPECT_FALSE(GameStates::PausedTrack);
    EXPECT_NE(dynamic_cast<EditingTrackGameState*>(State("PausedTrack")), nullptr);
    EXPECT_TRUE(GameStates::WorldMenu);
}

TEST_F(GameStateTreeTest, RequestBelowRootAppliesAtOnceParentsFirst) {
    CreateManager(NestedTree());
    std::vector<std::string> deepest;
    // The token must be kept for the whole test, since the subscription lasts only as long as it
    // does.
    auto token = GameState::OnAnyStateChanged().SubscribeScoped([&](GameState* s) { deepest.push_back(s->name()); });
    LogHooksOf({"W", "P", "p1", "Q", "q2"});
    LoadScenesAndSettle();
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"W on", "P on", "p1 on"}));
    EXPECT_EQ(deepest, (std::vector<std::string>{"p1"}));
    HookLog().clear();
    deepest.clear();

    EXPECT_TRUE(State("p1")->IsActive());
    EXPECT_FALSE(State("q2")->IsActive());
    // W stays active, so it logs nothing. The switch happens below it: P and p1 go off from the
    // top down, then Q and q2 come on in the same order. The state event comes once, with the
    // deepest state q2, and not once per level.
    State("q2")->BecomeActive();
    EXPECT_TRUE(State("q2")->IsActive());
    EXPECT_FALSE(State("p1")->IsActive());
    // Q had never been active: choosing its child ran no hook until W switched to Q.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"P off", "p1 off", "Q on", "q2 on"}));
    EXPECT_EQ(deepest, (std::vector<std::string>{"q2"}));
    EXPECT_EQ(State("Q")->activationCount(), 1);
}

TEST_F(GameStateTreeTest, FirstFramesAfterScenesLoadedSwitchRootAtOnce) {
    CreateManager(NestedTree());
    GameStateManager::ScenesLoaded();
    GameStateManager::onAllScenesActivated().Subscribe([] {});
    Step();
    // In the first frames after the start there is no cover to wait for, so even a root switch is
    // finished when the call returns.
    State("R")->BecomeActive();
    EXPECT_TRUE(State("R")->IsActive());
    EXPECT_FALSE(Cover()->IsTransitioning());

    // Six more steps take the manager past that early period. The same kind of root switch now
    // only starts a fade, and W becomes active two steps later, behind the cover.
    Step(6);
    State("W")->BecomeActive();
    EXPECT_FALSE(State("W")->IsActive());
    EXPECT_TRUE(Cover()->IsTransitioning());
    EXPECT_EQ(Cover()->starts.back(), ScreenInType::FadeIn);
    Step(2);
    EXPECT_TRUE(State("W")->IsActive());
    EXPECT_TRUE(Cover()->AllowScreenOut());
}

TEST_F(GameStateTreeTest, NotReadyKeepsTheCoverUntilReady) {
    CreateManager(NestedTree());
    LoadScenesAndSettle();
    auto* target = dynamic_cast<ScriptedState*>(State("R"));
    // While the target answers NotReady, the root keeps child 0, which is W, and the cover may not
    // lift. The switch must not be half done in any of these frames.
    target->ability = Ability::NotReady;
    target->BecomeActive();
    for (int frame = 0; frame < 4; ++frame) {
        Step();
        EXPECT_TRUE(Cover()->HoldsCovered());
        EXPECT_EQ(GameStates::Root->ActiveChildIndex(), 0);
        EXPECT_FALSE(target->IsActive());
    }
    // The ability is asked again while waiting, so one step after it turns Ready the target is
    // active and the cover may go.
    target->ability = Ability::Ready;
    Step();
    EXPECT_TRUE(target->IsActive());
    EXPECT_TRUE(Cover()->AllowScreenOut());
    Step(2);
    EXPECT_FALSE(Cover()->IsTransitioning());
}

TEST_F(GameStateTreeTest, UnableWithoutWorldMenuLeavesNoActiveChild) {
    CreateManager(NestedTree());
    // WorldMenu would be the state to fall back on. Without it the refused switch ends with index
    // -1, meaning no active child, and does not return to W.
    ASSERT_FALSE(GameStates::WorldMenu);
    LoadScenesAndSettle();
    dynamic_cast<ScriptedState*>(State("R"))->ability = Ability::Unable;
    State("R")->BecomeActive();
    Step(3);
    EXPECT_EQ(GameStates::Root->ActiveChildIndex(), -1);
    EXPECT_FALSE(State("W")->IsActive());
}

TEST_F(GameStateTreeTest, LoadingStateHoldsTheScreenBlack) {
    CreateManager({"Root", {{"WorldMenu"}, {"LoadIntoPlayingGameState"}}});
    LoadScenesAndSettle();
    // A chart to hold; with no play state in this tree it waits in the loading state.
    FakeSetup setup;
    GameStates::LoadIntoPlayingGameState->Handle(std::make_shared<FakeHandle>(&setup));
    GameStates::LoadIntoPlayingGameState->BecomeActive();
    // Enough steps for the root switch to end and for some frames after it. The cover must still
    // hold then, unlike after a switch to an ordinary state, where it lifts once the target is
    // active.
    for (int frame = 0; frame < 5; ++frame) Step();
    EXPECT_TRUE(GameStates::LoadIntoPlayingGameState->IsActive());
    EXPECT_TRUE(Cover()->HoldsCovered());
    EXPECT_EQ(Cover()->colour, engine::Color::black);

    GameStates::WorldMenu->BecomeActive();
    Step(4);
    EXPECT_TRUE(GameStates::WorldMenu->IsActive());
    EXPECT_FALSE(Cover()->IsTransitioning());
}

TEST_F(GameStateTreeTest, BecomeActiveUntilStopsAtTheGivenParent) {
    // WorldMenu is the second child, so Root starts by wanting child 0, which is A. Scenes are
    // never loaded here, so the test reads wanted children and not active ones.
    CreateManager({"Root", {{"A"}, {"WorldMenu", {{"t1"}, {"t2", {{"d1"}, {"d2"}}}}}}});
    // Direct child of the world menu: only the world menu's choice changes.
    State("t2")->BecomeActiveUntilGameState(GameStates::WorldMenu.Get());
    EXPECT_EQ(GameStates::WorldMenu->DesiredChildIndex(), 1);
    EXPECT_EQ(GameStates::Root->DesiredChildIndex(), 0);
    // Deeper: every ancestor up to the root is asked.
    State("d2")->BecomeActiveUntilGameState(GameStates::WorldMenu.Get());
    // True only if the whole path is wanted, so Root must have moved from A to WorldMenu, which
    // the first request left alone.
    EXPECT_TRUE(State("d2")->ShouldBeActive());
}

TEST_F(GameStateTreeTest, DebugActivationRunsInTheFourthStep) {
    CreateManager(NestedTree());
    LoadScenesAndSettle();
    // A normal BecomeActive on q1 would apply at once, as it lies below the root. The debug
    // request is delayed instead: still off after three steps, on after the fourth.
    State("q1")->DebugBecomeActive();
    Step(3);
    EXPECT_FALSE(State("q1")->IsActive());
    Step();
    EXPECT_TRUE(State("q1")->IsActive());
}

} // namespace
} // namespace vurn::testing
