// Tests of scene loading, surviving objects and boot hooks.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "engine/tests/scene/Recorder.h"

using namespace engine;
using scenetest::CallLog;
using scenetest::Recorder;
using ::testing::ElementsAre;

namespace {

// Checks how scenes replace one another, which objects outlive them, and how the engine boots into
// its first scene. Scenes are registered as a name with a builder function, and the engine runs
// the builder when it loads that name. The fixture registers its two scenes, boots into "Menu" and
// then reads the shared call log and the live objects. The hook tests build on the same fixture
// but switch the load hooks on, while the plain boot tests start and shut down the engine
// themselves.
class Scenes : public engine::testing::SceneTest {
protected:
    // The scenes must be registered before the base boots the engine, since booting with an
    // unknown first scene fails. The log is cleared afterwards, so the callbacks that the menu
    // object received during boot don't count in the tests.
    void SetUp() override {
        SceneManager::RegisterScene("Menu", [](Scene) { GameObject::Create("menu object")->AddComponent<Recorder>(); });
        SceneManager::RegisterScene("Game", [](Scene) { GameObject::Create("game object"); });
        SceneTest::SetUp();
        CallLog().clear();
    }
    // Shuts the engine down first, then removes the scene names, which are registered with
    // SceneManager itself and not with one engine run.
    void TearDown() override {
        SceneTest::TearDown();
        SceneManager::UnregisterScene("Menu");
        SceneManager::UnregisterScene("Game");
    }
    EngineConfig Config() const override {
        EngineConfig config = SceneTest::Config();
        config.firstScene = "Menu";
        return config;
    }
};

TEST_F(Scenes, LoadingReplacesTheSceneButKeepsSurvivors) {
    Scene menu = SceneManager::GetActiveScene();
    EXPECT_EQ(menu.name(), "Menu");
    ASSERT_NE(GameObject::Find("menu object"), nullptr);

    GameObject* survivor = GameObject::Create("survivor");
    // These flags don't hide the object from GameObject::Find, which still returns it after the
    // load below.
    survivor->SetHideFlags(HideFlags::HideAndDontSave);
    GameObject* survivorChild = GameObject::Create("survivor child", survivor->transform());
    DontDestroyOnLoad(survivor);
    EXPECT_EQ(survivor->scene().name(), SceneManager::kDontDestroyOnLoadName);
    // The child was never marked itself; it moves along with its root.
    EXPECT_EQ(survivorChild->scene(), survivor->scene());

    std::vector<std::string> events;
    SceneManager::sceneUnloaded.Subscribe([&](Scene s) { events.push_back("unloaded " + s.name()); });
    SceneManager::sceneLoaded.Subscribe([&](Scene s, LoadSceneMode) { events.push_back("loaded " + s.name()); });

    // Called between frames, so the load is complete when this returns, and the checks below need
    // no step.
    EXPECT_TRUE(SceneManager::LoadScene("Game"));
    EXPECT_FALSE(menu.IsValid());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
    EXPECT_EQ(GameObject::Find("menu object"), nullptr);
    EXPECT_NE(GameObject::Find("game object"), nullptr);
    EXPECT_EQ(GameObject::Find("survivor"), survivor);
    EXPECT_EQ(GameObject::Find("survivor child"), survivorChild);
    EXPECT_THAT(events, ElementsAre("unloaded Menu", "loaded Game"));
    // There is no Start here: the menu object never saw a frame before it was destroyed.
    EXPECT_THAT(CallLog(), ElementsAre("menu object:OnDisable", "menu object:OnDestroy"));
    // The scene that holds the survivors isn't counted.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(Scenes, LoadDuringAFrameWaitsForItsEnd) {
    Recorder* r = GameObject::Find("menu object")->GetComponent<Recorder>();
    r->onUpdate = [](Recorder& self) {
        EXPECT_TRUE(SceneManager::LoadScene("Game"));
        // The request was accepted, but the old scene stays active for the rest of this frame, so
        // the running callback keeps its object.
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
        self.onUpdate = nullptr;
    };
    Step();
    // LateUpdate still runs on the old object; the unloading comes after it.
    EXPECT_THAT(CallLog(), ElementsAre("menu object:Start", "menu object:Update", "menu object:LateUpdate",
                                       "menu object:OnDisable", "menu object:OnDestroy"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
}

TEST_F(Scenes, UnknownScenesAndChildSurvivorsAreRefused) {
    engine::testing::LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");

    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    // A child can't be kept without its root. The call is refused with a warning, and the child
    // stays in the scene it was in.
    DontDestroyOnLoad(child);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
    EXPECT_EQ(child->scene().name(), "Menu");
}

TEST_F(Scenes, RootsKeepSceneOrderAndFollowReparenting) {
    Scene scene = SceneManager::GetActiveScene();
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto names = [&] {
        std::vector<std::string> out;
        for (GameObject* go : scene.GetRootGameObjects()) out.push_back(go->name());
        return out;
    };
    EXPECT_THAT(names(), ElementsAre("menu object", "a", "b"));
    b->transform()->SetAsFirstSibling();
    EXPECT_THAT(names(), ElementsAre("b", "menu object", "a"));
    // The order is now b, menu object, a, so a root's sibling index is its place among the scene's
    // roots, counted from 0.
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 2);
    a->transform()->SetParent(b->transform());
    EXPECT_THAT(names(), ElementsAre("b", "menu object"));
    // Back at the root, the object goes to the end of the list; it doesn't regain an earlier
    // place.
    a->transform()->SetParent(nullptr);
    EXPECT_THAT(names(), ElementsAre("b", "menu object", "a"));
}

// Load hooks: registered globally, run at boot in their three moments.
std::vector<std::string> g_hookLog;
// Makes one object that is kept and one that isn't, before the first scene loads. "Lost" shows
// that an object made this early is dropped by that load unless it is marked to survive.
void AfterCode() {
    g_hookLog.push_back("after code in '" + SceneManager::GetActiveScene().name() + "'");
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Recorder>();
    keeper->SetHideFlags(HideFlags::DontSave);
    DontDestroyOnLoad(keeper);
    GameObject::Create("Lost");
}
void BeforeScene() {
    g_hookLog.push_back("before scene");
    auto* early = GameObject::Create("EarliestExecutionOrder")->AddComponent<scenetest::EarlyRecorder>();
    // Passing the component keeps the whole object that it sits on.
    DontDestroyOnLoad(early);
}
void AfterScene() { g_hookLog.push_back("after scene '" + SceneManager::GetActiveScene().name() + "'"); }

// These three are built during static initialization, before any test runs, and stay registered
// for the whole program. Boots with runLoadHooks off pass them by.
engine::LoadHookRegistrar g_afterCode(RuntimeInitializeLoadType::AfterAssembliesLoaded, &AfterCode);
engine::LoadHookRegistrar g_beforeScene(RuntimeInitializeLoadType::BeforeSceneLoad, &BeforeScene);
engine::LoadHookRegistrar g_afterScene(RuntimeInitializeLoadType::AfterSceneLoad, &AfterScene);

class BootHooks : public Scenes {
protected:
    // Clears the hook log before the base boots the engine, since the hooks write to it during
    // that boot. Clearing it afterwards would erase what the test reads.
    void SetUp() override {
        g_hookLog.clear();
        Scenes::SetUp();
    }
    EngineConfig Config() const override {
        EngineConfig config = Scenes::Config();
        config.runLoadHooks = true;
        return config;
    }
};

TEST_F(BootHooks, RunInOrderAndOnlySurvivorsOutliveTheFirstScene) {
    EXPECT_THAT(g_hookLog, ElementsAre("after code in ''", "before scene", "after scene 'Menu'"));
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("Lost"), nullptr);
    EXPECT_TRUE(HasFlag(GameObject::Find("Keeper")->hideFlags(), HideFlags::DontSave));

    // The earliest object's update runs first, though "Keeper" was made before it.
    CallLog().clear();
    Step(2);
    std::vector<std::string> updates;
    for (auto& line : CallLog())
        if (line.ends_with(":Update")) updates.push_back(line);
    // "Keeper" and the menu object share the order 0, and "Keeper" was made first, so it runs
    // first. The early recorder's -32000 puts it ahead of both.
    EXPECT_THAT(updates, ElementsAre("EarliestExecutionOrder:Update", "Keeper:Update", "menu object:Update",
                                     "EarliestExecutionOrder:Update", "Keeper:Update", "menu object:Update"));
}

TEST(EngineBoot, RefusesAnUnknownFirstSceneAndADoubleBoot) {
    engine::testing::LogCapture log;
    EngineConfig config;
    config.runLoadHooks = false;
    config.firstScene = "Nowhere";
    const engine::Status unknown = Engine::Boot(config);
    EXPECT_EQ(unknown.error, engine::ErrorCode::NotFound);
    EXPECT_EQ(unknown.message, "The first scene 'Nowhere' is not registered");
    // A refused boot leaves nothing running, so the same test can go on to boot again.
    EXPECT_FALSE(Engine::IsRunning());
    config.firstScene.clear();
    ASSERT_TRUE(Engine::Boot(config));
    // With no first scene named, the engine starts in a scene called "Main".
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    EXPECT_EQ(Engine::Boot(config).message, "The engine is already running");
    Engine::Shutdown();
    EXPECT_FALSE(Engine::IsRunning());
    // One error comes from the unknown scene and one from the second boot.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);
}

TEST(EngineBoot, ASceneBuilderThrowingAnythingIsLoggedAndBootGoesOn) {
    // Throws an int, which a handler for std::exception doesn't catch; the engine needs a
    // catch-all around the builder to survive it.
    SceneManager::RegisterScene("Throws", [](Scene) { throw 7; });
    engine::testing::LogCapture log;
    EngineConfig config;
    config.runLoadHooks = false;
    config.firstScene = "Throws";
    EXPECT_TRUE(Engine::Boot(config));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Throws");
    EXPECT_EQ(log.Count(LogLevel::Error, "Building scene 'Throws' threw an unknown exception"), 1);
    Engine::Shutdown();
    SceneManager::UnregisterScene("Throws");
}

} // namespace
