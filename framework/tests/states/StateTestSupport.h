/*
 * Replaces the services that game states talk to with fakes whose answers are plain fields and
 * whose calls are recorded, so a test can steer a state tree and read what it did. The fixture
 * installs the world and menu fakes for the process, and builds a cover template holding the fake
 * transitioner. A test then describes its tree as nested nodes, which are built into detached
 * objects and given to the manager as a template. The call and hook logs are shared by the whole
 * process and emptied before each test.
 */
#pragma once
// Fakes of the track, world, input, menu framework and menu seams, and a fixture that builds
// state trees and the game-state manager on a fresh headless engine.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/content/ObjectTemplate.h"
#include "engine/testing/SceneTest.h"
#include "framework/states/GameStateManager.h"
#include "framework/states/GameStates.h"
#include "framework/states/ITrack.h"
#include "framework/states/MenuFrameworkServices.h"
#include "framework/states/WorldAndInputSeams.h"
#include "input/DisabledInput.h"
#include "input/InputMapping.h"
#include "input/tests/InputTestSupport.h"

namespace vurn::testing {

// Calls of the fake track, in order; kept apart from the track so they outlive it.
inline std::vector<std::string>& TrackCalls() {
    // A static inside an inline function is one object for the whole program, so every source file
    // that includes this header sees the same log. It also lasts from test to test, which is why
    // SetUp clears it.
    static std::vector<std::string> calls;
    return calls;
}

class FakeTrack : public ITrack {
public:
    // These three answers are independent of the stored handle: by default the track claims a
    // loaded, healthy handle while playHandle is still null, and SetPlayHandle does not change
    // them.
    bool hasPlayHandle = true;
    bool playHandleLoaded = true;
    bool criticalIssue = false;

    bool HasPlayHandle() const override { return hasPlayHandle; }
    bool IsPlayHandleLoaded() const override { return playHandleLoaded; }
    bool PlayHandleHasAnyCriticalIssue() const override { return criticalIssue; }
    void SetPlayHandle(const std::shared_ptr<IPlayableTrackDataHandle>& handle) override {
        playHandle = handle;
        TrackCalls().push_back("SetPlayHandle");
    }
    std::shared_ptr<IPlayableTrackDataHandle> playHandle;
    void PlayTrack() override { TrackCalls().push_back("PlayTrack"); }
    void StopTrack() override { TrackCalls().push_back("StopTrack"); }
    void TrackStartedPlaying() override { TrackCalls().push_back("TrackStartedPlaying"); }
    void TrackStoppedPlaying() override { TrackCalls().push_back("TrackStoppedPlaying"); }
    void HandlePauseGame() override { TrackCalls().push_back("HandlePauseGame"); }
    void HandleUnpauseGame() override { TrackCalls().push_back("HandleUnpauseGame"); }
    void OnEditingTrackBecameActive() override { TrackCalls().push_back("OnEditingTrackBecameActive"); }
    void OnEditingTrackBecameInactive() override { TrackCalls().push_back("OnEditingTrackBecameInactive"); }
    void SetupTrackComplete() override { TrackCalls().push_back("SetupTrackComplete"); }
    void PauseGame() override { TrackCalls().push_back("PauseGame"); }
    // Nothing here advances these; a test that needs time to pass sets them itself.
    float renderingTime = 0.0f, renderingBeat = 0.0f, renderingBar = 0.0f;
    float currentRenderingTrackTime() const override { return renderingTime; }
    float currentRenderingTrackBeatTime() const override { return renderingBeat; }
    float currentRenderingTrackBarTime() const override { return renderingBar; }
};

class FakeWorld : public IWorldServices {
public:
    // The defaults describe a world that has finished loading, so a test only switches off the
    // part it wants to wait for.
    bool backgroundManager = true;
    bool backgroundLoaded = true;
    bool meshesLoaded = true;
    bool mainCamera = true;
    int destroyedBackgrounds = 0;
    int dontKeepCameraPosition = 0;
    // Keeps each camera passed in, in order and null included, so both setting and clearing an
    // override can be checked.
    std::vector<engine::Component*> overrideCameras;

    bool HasBackgroundManager() const override { return backgroundManager; }
    bool IsBackgroundLoaded() const override { return backgroundLoaded; }
    void DestroyAllBackgroundInstances() override { ++destroyedBackgrounds; }
    bool AreAllCachedWrappedMeshesLoaded() const override { return meshesLoaded; }
    bool HasMainCamera() const override { return mainCamera; }
    void DontKeepCameraPositionWithNextOverrideChange() override { ++dontKeepCameraPosition; }
    void SetOverrideCamera(engine::Component* camera) override { overrideCameras.push_back(camera); }
};

// The menu framework: the transitioner template a test gives, and the toasts shown.
class FakeMenuFramework : public IMenuFrameworkServices {
public:
    // Null until the fixture's SetUp points it at the template it builds.
    const engine::GameObject* transitionerTemplate = nullptr;
    std::vector<std::string> toasts;

    const engine::GameObject* LetterboxAndTransitionerTemplate() override { return transitionerTemplate; }
    // Only the text is kept; the float argument is dropped, so tests cannot check it.
    void ShowToast(const std::string& text, float) override { toasts.push_back(text); }
};

// Covers in one frame (at once with SnapOn) and uncovers the frame after
// screen-out is allowed, once the scenes have been loaded long enough.
class FakeTransitioner : public IScreenTransitioner {
public:
    bool transitioning = false;
    // Stays true after the cover has lifted and is only set again by the next start, so it says
    // nothing by itself about whether the screen is covered now.
    bool inDone = false;
    bool allowOut = false;
    engine::Color colour;
    // One entry per start, so a test can count the transitions as well as see their kind.
    std::vector<ScreenInType> starts;

    void TransitionInAndOut(ScreenInType in, ScreenOutType, std::optional<float>) override {
        starts.push_back(in);
        transitioning = true;
        inDone = in == ScreenInType::SnapOn;
        // Permission given to an earlier cover must not carry over, or the new one could lift
        // without being allowed to.
        allowOut = false;
    }
    bool IsTransitioning() const override { return transitioning; }
    bool ScreenInDone() const override { return inDone; }
    bool ScreenHoldDone() const override { return inDone; }
    bool AllowScreenOut() const override { return allowOut; }
    void SetAllowScreenOut(bool value) override { allowOut = value; }
    void SetColor(engine::Color value) override { colour = value; }
    // Covered and held so: a cover started and not yet allowed to lift.
    bool HoldsCovered() const { return transitioning && inDone && !allowOut; }

protected:
    // Takes at most one step per frame. A cover started without SnapOn is done after the first
    // update and can lift in the second at the earliest; with SnapOn the first update may already
    // lift it. Without permission, or with scenes too freshly loaded, it stays covered for as many
    // frames as it takes.
    void Update() override {
        if (!transitioning) return;
        if (!inDone)
            inDone = true;
        else if (allowOut && GameStateManager::ScenesLoadedLongEnoughForTransitionIn())
            transitioning = false;
    }
};

// A root child whose answer the test sets.
class ScriptedState : public GameState {
public:
    GameStateActivationAbility ability = GameStateActivationAbility::Ready;
    GameStateActivationAbility CanBecomeActive() override { return ability; }
};

// Records its hooks into a shared log as "<name> on" / "<name> off".
inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

// Counts SetupMenu calls; the rest are fixed answers that keep the menu closed, without input and
// without a group.
class FakeMenu : public IVurnMenu {
public:
    int setups = 0;
    void SetupMenu() override { ++setups; }

    bool IsSubMenu() const override { return false; }
    void OpenMenu(bool) override {}
    void CloseMenu(bool) override {}
    float InAmount() const override { return 0.0f; }
    void SetInAmount(float) override {}
    float DesiredInAmount() const override { return 0.0f; }
    void SetDesiredInAmount(float) override {}
    bool InputIsActive() const override { return false; }
    engine::RectTransform* rectT() override { return nullptr; }
    engine::Vector2 MenuTransitionAnchorOffset() const override { return {}; }
    IVurnMenuGroup* MenuGroup() const override { return nullptr; }
    void SetMenuGroup(IVurnMenuGroup*) override {}
};

class FakeMenuGroup : public IVurnMenuGroup {
public:
    std::string stateName;
    std::vector<engine::Handle<IVurnMenu>> menuList;
    // Starts open, so a test can watch for the close without opening the group first.
    bool open = true;
    int closes = 0;

    std::string gameStateName() const override { return stateName; }
    const std::vector<engine::Handle<IVurnMenu>>& menus() const override { return menuList; }
    bool ShouldBeOpen() const override { return open; }
    void OpenMenu(bool) override { open = true; }
    // Counts each call, even on a group that is already closed, so a repeated close shows up in
    // the number.
    void CloseMenu(bool, bool) override {
        open = false;
        ++closes;
    }
    // The first menu in the list stands for the focused one; an empty list gives null.
    IVurnMenu* MenuWithInputFocus() const override { return menuList.empty() ? nullptr : menuList[0].Get(); }
};

namespace detail {
// Registered during static initialisation, before any test runs. The quoted text is the key for
// lookups by name: a tree node that wants a ScriptedState must give its registered name exactly,
// namespace included.
inline const engine::RegisterType<FakeTransitioner, engine::MonoBehaviour> fakeTransitionerRegistration{
    "vurn::testing::FakeTransitioner"};
inline const engine::RegisterType<ScriptedState, GameState> scriptedStateRegistration{"vurn::testing::ScriptedState"};
} // namespace detail

// A detached template object with children; used to describe trees in tests.
struct TreeNode {
    std::string name;
    std::vector<TreeNode> children = {};
    // Adds a state component of this registered type.
    std::string stateType = {};
};

// The fakes are members, and the process-wide slots hold their addresses, so TearDown has to take
// them out before the fixture object goes away.
class StateTest : public engine::testing::SceneTest {
protected:
    FakeWorld world;
    // Stands for the last controller, so a test sees the input update take it as the previous one.
    vurn::testing::ScriptedController lastController;
    FakeMenuFramework menus;
    engine::TemplateTree transitionerTemplate;
    engine::TemplateTree tree;

    // The base goes first to provide the engine in which the template objects are made. The logs
    // are emptied here and not at the end, so a test that stops early cannot leave entries for the
    // next.
    void SetUp() override {
        SceneTest::SetUp();
        TrackCalls().clear();
        HookLog().clear();
        engine::ProcessInstance<IWorldServices>::InstallSelf(&world);
        InputMapping::Reset();
        InputMapping::SetLastControllerInputField(&lastController);
        engine::GameObject* cover = engine::GameObject::CreateDetached("Letterbox And Transitioner");
        engine::GameObject* child = engine::GameObject::CreateDetached("Transitioner");
        child->transform()->SetParent(cover->transform(), false);
        // The transitioner sits on a child and not on the root object, so code that uses this
        // template has to look below the root.
        child->AddComponent<FakeTransitioner>();
        transitionerTemplate.Reset(cover);
        menus.transitionerTemplate = transitionerTemplate.Get();
        engine::ProcessInstance<IMenuFrameworkServices>::InstallSelf(&menus);
    }
    // The scene is torn down while the fakes are still installed, so states that call the world or
    // menu services on their way out still reach them.
    void TearDown() override {
        SceneTest::TearDown();
        engine::ProcessInstance<IMenuFrameworkServices>::Remove(&menus);
        engine::ProcessInstance<IWorldServices>::Remove(&world);
        InputMapping::Reset();
    }

    // Builds a node and, by recursion, all below it. The result is detached and belongs to the
    // caller, which passes it to a holder such as the tree member.
    static engine::GameObject* Build(const TreeNode& node) {
        engine::GameObject* object = engine::GameObject::CreateDetached(node.name);
        if (!node.stateType.empty()) {
            // The name must be that of a registered type, because the lookup result is used
            // without a check. An empty name gives a plain object with no state.
            const engine::TypeInfo* type = engine::TypeRegistry::Find(node.stateType);
            auto made = type->CreateObject();
            // Ownership moves from the general object pointer to a component pointer; the cast
            // holds only for types that derive from Component.
            object->AddComponent(std::unique_ptr<engine::Component>(static_cast<engine::Component*>(made.release())));
        }
        // Children are attached in the order listed, each with its own subtree already complete.
        // The false argument is the same as for the cover above.
        for (const TreeNode& child : node.children) Build(child)->transform()->SetParent(object->transform(), false);
        return object;
    }

    // The member keeps the template alive after this returns; a second call in the same test
    // replaces it.
    GameStateManager* CreateManager(const TreeNode& root) {
        tree.Reset(Build(root));
        return GameStateManager::CreateInstance(tree.Get());
    }

    // Gives null both when no root state exists and when no state has that name, so callers check
    // before use.
    static GameState* State(const std::string& name) {
        RootGameState* root = GameStates::Root.Get();
        return root ? root->FindChildStateRecursive(name) : nullptr;
    }
    // Needs a manager, so call it after CreateManager. The cast gives null if the transitioner in
    // use is not the fake.
    static FakeTransitioner* Cover() {
        return dynamic_cast<FakeTransitioner*>(GameStateManager::Instance()->screenTransitioner());
    }
    // States must exist before this is called. A missing name ends this function at once and
    // leaves the later names without a log, but the calling test goes on, as ASSERT only returns
    // from the function it is in.
    static void LogHooksOf(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            GameState* state = State(name);
            ASSERT_NE(state, nullptr) << name;
            // The label is copied into the callback, which outlives this loop; a state named Menu
            // logs "Menu on" and "Menu off".
            state->OnActiveChanged.Subscribe(
                [label = std::string(name)](bool on) { HookLog().push_back(label + (on ? " on" : " off")); });
        }
    }
    // Scenes loaded and the start-up frames past, so root switches cover the screen.
    static void LoadScenesAndSettle() {
        GameStateManager::ScenesLoaded();
        GameStateManager::onAllScenesActivated().Subscribe([] {});
        Step(7);
    }
};

} // namespace vurn::testing
