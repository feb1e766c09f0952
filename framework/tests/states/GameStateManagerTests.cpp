// Tests of the game-state manager: start after scenes load, events and command input.
#include "engine/scene/Time.h"
#include "engine/ui/EventSystem.h"
#include "framework/tests/states/StateTestSupport.h"

namespace vurn::testing {
namespace {

// The order of the children matters. The tests that load scenes end up on the first child of each
// level, so the starting path is Root, WorldMenu, LevelSelect. Options shares a parent with
// LevelSelect, so opening it is a switch below the root, while TourShop is a child of Root and
// needs a root switch.
TreeNode MenuTree() {
    return {"Root", {{"WorldMenu", {{"LevelSelect"}, {"Options"}}}, {"LoadIntoPlayingGameState"}, {"TourShop"}}};
}

// Returns the address of its own member, so a test can fill in the camera after adding the group
// and later compare pointers to see whose override is current.
class CameraMenuGroup : public FakeMenuGroup {
public:
    CameraOverride override;
    const CameraOverride* cameraOverride() const override { return &override; }
};

// Keeps separate counts for the setup call and the completion call, so a menu reached twice by
// either route shows up as a 2.
class ResultsMenu : public FakeMenu, public ISongCompleteMenu, public ISongCompleteReceiver {
public:
    int results = 0;
    int received = 0;
    void Setup(PlayState*, TrackData*) override { ++results; }
    void ProcessSongComplete(PlayState*, TrackData*) override { ++received; }
};

class GameStateManagerTest : public StateTest {};

TEST_F(GameStateManagerTest, NothingRunsBeforeScenesLoaded) {
    // A value the manager does not choose itself, so that the 60 seen further down can only have
    // been set after the scenes loaded.
    engine::Time::SetTargetFrameRate(-1);
    CreateManager(MenuTree());
    // With a subscriber already in place, the only thing still holding the start back is the
    // ScenesLoaded call.
    GameStateManager::onAllScenesActivated().Subscribe([] {});
    LogHooksOf({"WorldMenu"});
    Step(5);
    EXPECT_TRUE(GameStateManager::LoadingScenes());
    EXPECT_FALSE(GameStateManager::AllScenesLoadedAndActivated());
    EXPECT_EQ(InputMapping::PreviousLastControllerInput(), nullptr);  // no input update yet
    EXPECT_EQ(engine::Time::targetFrameRate(), -1);
    EXPECT_EQ(GameStates::Root->activationCount(), 0);
    EXPECT_TRUE(HookLog().empty());

    GameStateManager::ScenesLoaded();
    // One step after ScenesLoaded does all of the start: the frame rate is set, the input is
    // polled and WorldMenu is switched on, with its hook logged exactly once.
    Step();
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_EQ(InputMapping::PreviousLastControllerInput(), &lastController);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"WorldMenu on"}));
}

TEST_F(GameStateManagerTest, AllScenesEventWaitsForASubscriberAndRaisesOnce) {
    CreateManager(MenuTree());
    GameStateManager::ScenesLoaded();
    // Scenes are loaded but nobody listens, so the event stays pending through these steps and
    // Root is not activated either.
    Step(3);
    EXPECT_FALSE(GameStateManager::AllScenesLoadedAndActivated());
    EXPECT_EQ(GameStates::Root->activationCount(), 0);

    int raised = 0;
    // Registering before the event makes this call the missing subscriber, so the next step raises
    // the event and runs it.
    GameStateManager::CallOnceWhenGameIsLoaded([&] { ++raised; });
    Step();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(GameStateManager::AllScenesLoadedAndActivated());
    // Compared before any further step, because frameCount moves on while the recorded frame stays
    // at the one in which the event was raised.
    EXPECT_EQ(GameStateManager::AllScenesLoadedAndActivatedOnFrame(), engine::Time::frameCount());
    Step(2);
    EXPECT_EQ(raised, 1);
    // The game counts as loaded by now, so the callback runs inside this call without a step,
    // taking raised from 1 to 2.
    GameStateManager::CallOnceWhenGameIsLoaded([&] { ++raised; });
    EXPECT_EQ(raised, 2);
}

TEST_F(GameStateManagerTest, DisabledCommandInputLeavesOnlyTheInertPairOn) {
    engine::GameObject* events = Make("EventSystem");
    events->AddComponent<engine::EventSystem>();
    // The test adds a source but no input module, so the assertion after CreateManager checks that
    // a module has been put on the same object by then.
    auto* source = events->AddComponent<engine::BaseInput>();
    CreateManager(MenuTree());
    auto* module = events->GetComponent<engine::StandaloneInputModule>();
    ASSERT_NE(module, nullptr);
    LoadScenesAndSettle();
    auto* inertSource = events->GetComponent<DisabledInput>();
    auto* inertModule = events->GetComponent<DisabledInputModule>();
    ASSERT_NE(inertSource, nullptr);
    ASSERT_NE(inertModule, nullptr);
    EXPECT_TRUE(source->enabled() && module->enabled());
    EXPECT_FALSE(inertSource->enabled() || inertModule->enabled());

    // The switch is looked for one step after the counter changes. Raising and lowering must
    // balance: one Add here and one Subtract below bring the normal pair back.
    InputMapping::AddDisableCounter();
    Step();
    EXPECT_FALSE(source->enabled() || module->enabled());
    EXPECT_TRUE(inertSource->enabled() && inertModule->enabled());
    auto* eventSystem = events->GetComponent<engine::EventSystem>();
    // Compares the whole list, so the standalone module must have left the event system and not
    // merely have its enabled flag cleared.
    EXPECT_EQ(eventSystem->Modules(), (std::vector<engine::BaseInputModule*>{inertModule}));

    InputMapping::SubtractDisableCounter();
    Step();
    EXPECT_TRUE(source->enabled() && module->enabled());
    EXPECT_FALSE(inertSource->enabled() || inertModule->enabled());
}

TEST_F(GameStateManagerTest, AnInputAddedAfterTheFirstFramesIsStillSwitched) {
    engine::GameObject* events = Make("EventSystem");
    events->AddComponent<engine::EventSystem>();
    CreateManager(MenuTree());
    EXPECT_EQ(events->GetComponent<engine::BaseInput>(), nullptr);

    // The input module adds its own source in its first frame.
    LoadScenesAndSettle();
    Step(3);
    // Taken from the module and not looked up on the object, so the test follows the source that
    // the module really reads.
    auto* source = events->GetComponent<engine::StandaloneInputModule>()->input();
    ASSERT_NE(source, nullptr);
    auto* inertSource = events->GetComponent<DisabledInput>();
    ASSERT_NE(inertSource, nullptr);
    InputMapping::AddDisableCounter();
    Step();
    EXPECT_FALSE(source->enabled());
    EXPECT_TRUE(inertSource->enabled());
}

TEST_F(GameStateManagerTest, OpenMenuExclusivelyTellsWhetherTheStateExists) {
    GameStateManager* manager = CreateManager(MenuTree());
    LoadScenesAndSettle();
    // MenuTree has no Competition node, so there is nothing to open and the answer is false, just
    // as it is for None below.
    EXPECT_FALSE(manager->OpenMenuExclusively(GameStateManager::GameState::Competition));
    EXPECT_TRUE(manager->OpenMenuExclusively(GameStateManager::GameState::Options));
    // Options and LevelSelect share the active parent WorldMenu, so this switch is complete
    // without a step.
    EXPECT_TRUE(GameStates::Options->IsActive());
    EXPECT_FALSE(manager->OpenMenuExclusively(GameStateManager::GameState::None));

    // A switch of the root's child is requested at once and completes behind the cover.
    EXPECT_TRUE(manager->OpenMenuExclusively(GameStateManager::GameState::TourShop));
    // The true result above means only that the request was accepted. A caller must not take the
    // state for active yet, as the root switch needs two more steps here.
    EXPECT_FALSE(GameStates::TourShop->IsActive());
    Step(2);
    EXPECT_TRUE(GameStates::TourShop->IsActive());
}

TEST_F(GameStateManagerTest, RegisteringAGroupBindsSetsUpAndClosesItOnce) {
    GameStateManager* manager = CreateManager(MenuTree());
    auto* group = Make("Options Menu")->AddComponent<FakeMenuGroup>();
    // The state name is what ties a group to its state, so it has to be set before the group is
    // registered.
    group->stateName = "Options";
    auto* menu = group->gameObject()->AddComponent<FakeMenu>();
    // Starts with an empty handle on purpose: registration has to pass over it and still set up
    // the menu behind it.
    group->menuList = {engine::Handle<IVurnMenu>(), menu};

    EXPECT_EQ(manager->RegisterMenuSystem(group), GameStates::Options.Get());
    EXPECT_EQ(GameStates::Options->menuGroup(), group);
    EXPECT_EQ(menu->setups, 1);
    // No scene has loaded and no step has run, so registration alone must leave the group closed.
    EXPECT_FALSE(group->open);

    auto* second = Make("Second")->AddComponent<FakeMenuGroup>();
    second->stateName = "Options";
    // A state keeps its first group. The later one gets null back and is left alone, not even
    // closed, which its count of 0 shows.
    EXPECT_EQ(manager->RegisterMenuSystem(second), nullptr);
    EXPECT_EQ(GameStates::Options->menuGroup(), group);
    EXPECT_EQ(second->closes, 0);
    EXPECT_EQ(manager->FindRegisteredMenuOfType<FakeMenu>(), menu);
}

// Closed states that had nothing to do are stepped again once they have.
TEST_F(GameStateManagerTest, AClosedStateGivenAGroupLaterKeepsItClosed) {
    GameStateManager* manager = CreateManager(MenuTree());
    LoadScenesAndSettle();
    ASSERT_TRUE(GameStates::LevelSelect->IsActive());
    auto* group = Make("Options Menu")->AddComponent<FakeMenuGroup>();
    group->stateName = "Options";
    manager->RegisterMenuSystem(group);
    EXPECT_EQ(group->closes, 1);
    // Opened behind the manager's back while LevelSelect is the active sibling. The next step must
    // close it again, and the count going from 1 to 2 proves that a real close call was made.
    group->open = true;
    Step();
    EXPECT_EQ(group->closes, 2);
    EXPECT_FALSE(group->open);
}

// An open path that had nothing to do for frames still opens a group given to
// it later, and keeps reopening one closed from outside.
TEST_F(GameStateManagerTest, AnOpenStateGivenAGroupLaterOpensIt) {
    GameStateManager* manager = CreateManager(MenuTree());
    LoadScenesAndSettle();
    ASSERT_TRUE(GameStates::LevelSelect->IsActive());
    // Lets some frames pass in which the open path has no group to work on, so that a state
    // skipped as idle would be noticed when the group arrives.
    Step(3);
    auto* group = Make("Level Select Menu")->AddComponent<FakeMenuGroup>();
    group->stateName = "LevelSelect";
    // Starts closed, so the open flag seen after the step must come from the state stepping its
    // new group.
    group->open = false;
    manager->RegisterMenuSystem(group);
    Step();
    EXPECT_TRUE(group->open);
    group->open = false;
    Step();
    EXPECT_TRUE(group->open);

    // The path below a switched child is stepped again too.
    GameStates::Options->BecomeActive();
    Step(3);
    auto* options = Make("Options Menu")->AddComponent<FakeMenuGroup>();
    options->stateName = "Options";
    manager->RegisterMenuSystem(options);
    options->open = false;
    Step();
    EXPECT_TRUE(options->open);
    // The group of LevelSelect has to close as its state loses the path to Options; only one of
    // the two siblings may be open.
    EXPECT_FALSE(group->open);
}

TEST_F(GameStateManagerTest, CameraOverrideFollowsTheActivePath) {
    GameStateManager* manager = CreateManager(MenuTree());
    auto* group = Make("Options Menu")->AddComponent<CameraMenuGroup>();
    group->stateName = "Options";
    group->override.camera = Make("Options Camera")->transform();
    manager->RegisterMenuSystem(group);
    LoadScenesAndSettle();
    // The starting path runs through LevelSelect, which has no group, so registering an override
    // on the inactive Options must not reach the world.
    EXPECT_TRUE(world.overrideCameras.empty());

    GameStates::Options->BecomeActive();
    Step();
    EXPECT_EQ(manager->CurrentCameraOverride(), &group->override);
    GameStates::LevelSelect->BecomeActive();
    Step();
    // Exactly two entries: the camera when Options became active, then null when LevelSelect,
    // which has no override, took over. A repeated entry would mean the override is sent again
    // without a change.
    EXPECT_EQ(world.overrideCameras,
              (std::vector<engine::Component*>{group->override.camera.Get(), nullptr}));
}

TEST_F(GameStateManagerTest, SongCompletionSetsUpTheResultsAndTellsEachReceiverOnce) {
    GameStateManager* manager = CreateManager(MenuTree());
    auto* results = Make("Results")->AddComponent<ResultsMenu>();
    auto* first = Make("First")->AddComponent<FakeMenuGroup>();
    first->stateName = "LevelSelect";
    // The same menu is listed twice here and once more in the second group. Three mentions across
    // two groups must still give one setup and one completion call.
    first->menuList = {results, results};
    auto* second = Make("Second")->AddComponent<FakeMenuGroup>();
    second->stateName = "Options";
    second->menuList = {results};
    manager->RegisterMenuSystem(first);
    manager->RegisterMenuSystem(second);

    // The null arguments are fine here because ResultsMenu ignores both parameters.
    manager->SendSongComplete(nullptr, nullptr);
    EXPECT_EQ(results->results, 1);
    EXPECT_EQ(results->received, 1);
}

TEST_F(GameStateManagerTest, TransitionerIsMadeOnceItsTemplateArrives) {
    // Cleared before the manager exists, so that creation finds no template and both getters have
    // to cope with that by returning null.
    menus.transitionerTemplate = nullptr;
    GameStateManager* manager = CreateManager(MenuTree());
    EXPECT_EQ(manager->screenTransitioner(), nullptr);
    EXPECT_EQ(manager->screenLetterbox(), nullptr);

    menus.transitionerTemplate = transitionerTemplate.Get();
    // The getter itself makes the copy on first use after the template appears; no step lies
    // between the two.
    IScreenTransitioner* made = manager->screenTransitioner();
    ASSERT_NE(made, nullptr);
    // Made once: later uses keep the first copy.
    menus.transitionerTemplate = nullptr;
    EXPECT_EQ(manager->screenTransitioner(), made);
    // Counts the copies in the scene, which catches a second one even if the getter kept returning
    // the first.
    EXPECT_EQ(engine::FindObjectsOfType<FakeTransitioner>().size(), 1u);
}

} // namespace
} // namespace vurn::testing
