// Tests of the behaviours' callbacks and their order.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <stdexcept>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "engine/tests/scene/Recorder.h"

using namespace engine;
using scenetest::CallLog;
using scenetest::Recorder;
using ::testing::ElementsAre;

namespace {

// Throws from its update, after ending its own object if asked to (and
// making another behaviour then, which must not be taken for it).
class ThrowsInUpdate : public MonoBehaviour {
public:
    // Read when Update runs, so a test can still set it after AddComponent has returned.
    bool endsItself = false;

protected:
    void Update() override {
        if (endsItself) {
            // No member is used after this line, because the behaviour has just ended along with
            // its object.
            DestroyImmediate(gameObject());
            // Disabled at once so that the newcomer's own Update does not throw too.
            GameObject::Create("newcomer")->AddComponent<ThrowsInUpdate>()->SetEnabled(false);
        }
        throw std::runtime_error("in update");
    }
};

// A second instance ends itself as it wakes, as singletons do.
class EndsOnAwake : public MonoBehaviour {
protected:
    void Awake() override { DestroyImmediate(gameObject()); }
};

// Ends its object when a child is added.
class EndsOnNewChild : public MonoBehaviour {
protected:
    void OnTransformChildrenChanged() override { DestroyImmediate(gameObject()); }
};

class Lifecycle : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The log is shared by all recorders and outlives a test, so entries left by an earlier
        // one would show up in the first Take().
        CallLog().clear();
    }
    // Returns the calls logged since the last Take() and empties the log. A bare Take() throws
    // away the calls made by a test's set-up.
    static std::vector<std::string> Take() {
        auto out = CallLog();
        CallLog().clear();
        return out;
    }
};

TEST_F(Lifecycle, CallbacksRunInEngineOrderAndDestroyWaitsForFrameEnd) {
    GameObject* go = GameObject::Create("a");
    Recorder* r = go->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, while Start waits for the first frame.
    EXPECT_THAT(Take(), ElementsAre("a:Awake", "a:OnEnable"));
    Step();
    EXPECT_THAT(Take(), ElementsAre("a:Start", "a:Update", "a:LateUpdate"));
    Step();
    EXPECT_THAT(Take(), ElementsAre("a:Update", "a:LateUpdate"));

    // Taken while both are alive: r and go must not be used after the destruction, but handles can
    // still be asked about it.
    Handle<Recorder> handle(r);
    Handle<GameObject> object(go);
    r->onUpdate = [](Recorder& self) {
        Destroy(self.gameObject());
        // Still alive for the rest of the frame.
        EXPECT_TRUE(Handle<GameObject>(self.gameObject()));
    };
    Step();
    // Destroy only marks the object. LateUpdate still reaches it, and OnDisable and OnDestroy
    // follow at the end of the same frame.
    EXPECT_THAT(Take(), ElementsAre("a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"));
    EXPECT_TRUE(handle.IsMissing());
    EXPECT_TRUE(object.WasDestroyed());
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(Lifecycle, InactiveObjectsAwakeOnFirstActivation) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty());
    // The child's own flag stays on, and it is inactive only through its parent.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    Step();
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("c:Awake", "c:OnEnable"));
    // Switched off before any frame has run, so Start is still owed. Awake is not repeated on the
    // next activation, but OnEnable is.
    parent->SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("c:OnDisable"));
    parent->SetActive(true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("c:OnEnable", "c:Start", "c:Update", "c:LateUpdate"));
}

TEST_F(Lifecycle, DisabledBehaviourSkipsUpdatesAndStartsWhenEnabled) {
    GameObject* go = GameObject::Create("a");
    Recorder* r = go->AddComponent<Recorder>();
    // Awake and OnEnable have already run, but Start has not, and it stays pending while the
    // behaviour is disabled.
    r->SetEnabled(false);
    Take();
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(r->isActiveAndEnabled());
    r->SetEnabled(true);
    Step();
    // OnEnable comes from SetEnabled itself, and the pending Start comes with the next frame,
    // ahead of the first Update.
    EXPECT_THAT(Take(), ElementsAre("a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"));
}

TEST_F(Lifecycle, EarliestOrderRunsBeforeObjectsMadeBeforeIt) {
    GameObject::Create("first")->AddComponent<Recorder>();
    GameObject::Create("second")->AddComponent<Recorder>();
    GameObject::Create("early")->AddComponent<scenetest::EarlyRecorder>();
    Step();
    Take();
    Step();
    // The order value wins over creation, and equal orders fall back to creation. Each pass
    // finishes for all behaviours before the next begins, so no LateUpdate comes between the
    // Updates.
    EXPECT_THAT(Take(), ElementsAre("early:Update", "first:Update", "second:Update", "early:LateUpdate",
                                    "first:LateUpdate", "second:LateUpdate"));
}

TEST_F(Lifecycle, ObjectsMadeDuringUpdateStartNextFrame) {
    Recorder* spawner = GameObject::Create("spawner")->AddComponent<Recorder>();
    spawner->onUpdate = [](Recorder& self) {
        GameObject::Create("spawned")->AddComponent<Recorder>();
        // The hook removes itself, so a single object is spawned instead of one each frame.
        self.onUpdate = nullptr;
    };
    Step();
    // The new object wakes inside the spawner's Update, but this frame's start pass is already
    // over. Not having started, it gets neither Update nor LateUpdate until the next frame.
    EXPECT_THAT(Take(), ElementsAre("spawner:Awake", "spawner:OnEnable", "spawner:Start", "spawner:Update",
                                    "spawned:Awake", "spawned:OnEnable", "spawner:LateUpdate"));
    Step();
    EXPECT_THAT(Take(), ElementsAre("spawned:Start", "spawner:Update", "spawned:Update", "spawner:LateUpdate",
                                    "spawned:LateUpdate"));
}

// A pass calls a behaviour that joins it during the walk when it comes after
// the one whose callback brought it in, whether enabled, made or started then.
TEST_F(Lifecycle, BehavioursJoiningAPassMidWalkAreCalledWhenReached) {
    Recorder* early = GameObject::Create("early")->AddComponent<Recorder>();
    // A lower order runs first, so a pass visits early, then a, then b.
    early->order = -1;
    Recorder* a = GameObject::Create("a")->AddComponent<Recorder>();
    Recorder* b = GameObject::Create("b")->AddComponent<Recorder>();
    Step();
    // Both have started by now, so enabling them later logs OnEnable without another Start.
    early->SetEnabled(false);
    b->SetEnabled(false);
    Take();
    Step();
    EXPECT_THAT(Take(), ElementsAre("a:Update", "a:LateUpdate"));

    a->onUpdate = [early, b](Recorder& self) {
        early->SetEnabled(true);
        b->SetEnabled(true);
        self.onUpdate = nullptr;
    };
    Step();
    // The update pass had already gone past early when a enabled it, so early misses Update and
    // joins at LateUpdate. b comes after a and gets both.
    EXPECT_THAT(Take(), ElementsAre("a:Update", "early:OnEnable", "b:OnEnable", "b:Update", "early:LateUpdate",
                                    "a:LateUpdate", "b:LateUpdate"));

    // Disabled by an earlier callback of the same pass: skipped from then on.
    a->onUpdate = [b](Recorder& self) {
        b->SetEnabled(false);
        self.onUpdate = nullptr;
    };
    Step();
    EXPECT_THAT(Take(), ElementsAre("early:Update", "a:Update", "b:OnDisable", "early:LateUpdate", "a:LateUpdate"));

    // Made during the start pass: started in it, and updated in the same frame.
    Recorder* c = GameObject::Create("c")->AddComponent<Recorder>();
    // The new behaviour sorts after c, so the start pass still reaches it. An object made in
    // Update would be too late for that.
    c->onStart = [](Recorder&) { GameObject::Create("made")->AddComponent<Recorder>(); };
    Take();
    Step();
    // b is absent because the previous step left it disabled.
    EXPECT_THAT(Take(), ElementsAre("c:Start", "made:Awake", "made:OnEnable", "made:Start", "early:Update",
                                    "a:Update", "c:Update", "made:Update", "early:LateUpdate", "a:LateUpdate",
                                    "c:LateUpdate", "made:LateUpdate"));
}

TEST_F(Lifecycle, DestroyingAParentEndsTheWholeSubtree) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    root->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    Handle<GameObject> childHandle(child);
    Take();
    DestroyImmediate(root);
    // The whole subtree is disabled first, parent before child, and only then does any OnDestroy
    // run.
    EXPECT_THAT(Take(), ElementsAre("root:OnDisable", "child:OnDisable", "root:OnDestroy", "child:OnDestroy"));
    EXPECT_TRUE(childHandle.IsMissing());
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

TEST_F(Lifecycle, ImmediateDestructionOfASiblingDuringUpdateIsSafe) {
    Recorder* a = GameObject::Create("a")->AddComponent<Recorder>();
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Recorder>();
    Handle<GameObject> bh(b);
    // Captures a handle rather than a pointer, since b does not survive the call.
    a->onUpdate = [bh](Recorder&) { DestroyImmediate(bh); };
    Step();
    // b has started, but it is destroyed before the update pass gets to it, so it has no Update.
    EXPECT_THAT(Take(), ElementsAre("a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start", "b:Start",
                                    "a:Update", "b:OnDisable", "b:OnDestroy", "a:LateUpdate"));
    EXPECT_TRUE(bh.IsMissing());
}

TEST_F(Lifecycle, ComponentDestroyKeepsTheObject) {
    GameObject* go = GameObject::Create("a");
    Recorder* r = go->AddComponent<Recorder>();
    Handle<Recorder> rh(r);
    Take();
    // Destroying a component is deferred as well: it still starts and updates in the coming frame
    // and ends after LateUpdate.
    Destroy(r);
    EXPECT_TRUE(rh);
    Step();
    EXPECT_THAT(Take(), ElementsAre("a:Start", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"));
    EXPECT_TRUE(rh.IsMissing());
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    // The transform is the one component left.
    EXPECT_EQ(go->componentCount(), 1);

    engine::testing::LogCapture log;
    // An object cannot lose its transform. The request is refused with one logged error.
    Destroy(go->transform());
    Step();
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_NE(go->transform(), nullptr);
}

TEST_F(Lifecycle, TemplatesGetNoCallbacksUntilTheyEnterAScene) {
    GameObject* tmpl = GameObject::CreateDetached("template");
    tmpl->AddComponent<Recorder>();
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(tmpl->scene().IsValid());
    // Entering a scene is what wakes a detached object, and it happens within this call.
    EXPECT_TRUE(SceneManager::MoveGameObjectToScene(tmpl, SceneManager::GetActiveScene()));
    EXPECT_THAT(Take(), ElementsAre("template:Awake", "template:OnEnable"));

    // Parenting under a scene object brings a detached object into that scene.
    GameObject* other = GameObject::CreateDetached("other");
    other->AddComponent<Recorder>();
    other->transform()->SetParent(tmpl->transform(), false);
    EXPECT_EQ(other->scene(), SceneManager::GetActiveScene());
    // The object joins the scene and wakes before it is told of its new parent.
    EXPECT_THAT(Take(), ElementsAre("other:Awake", "other:OnEnable", "other:ParentChanged"));
}

TEST_F(Lifecycle, ApplicationMessagesReachAwakeActiveBehaviours) {
    GameObject::Create("on")->AddComponent<Recorder>();
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    // Added to an inactive object, this recorder never wakes and so receives none of the messages.
    off->AddComponent<Recorder>();
    Take();
    Engine::SetApplicationPaused(true);
    Engine::SetApplicationFocused(false);
    Engine::Quit();
    Engine::Quit();
    EXPECT_TRUE(Engine::IsQuitRequested());
    EXPECT_THAT(Take(), ElementsAre("on:Pause", "on:Blur", "on:Quit"));
    Engine::Shutdown();
    // Quit is sent once; shut-down then destroys everything.
    EXPECT_THAT(Take(), ElementsAre("on:OnDisable", "on:OnDestroy"));
    // Booted again so that the test ends with the engine running, as it began.
    ASSERT_TRUE(Engine::Boot(Config()));
}

TEST_F(Lifecycle, AddingARectTransformReplacesThePlainOne) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* go = GameObject::Create("go", parent->transform());
    GameObject* child = GameObject::Create("child", go->transform());
    go->transform()->SetLocalPosition(Vector3(1, 2, 3));
    Handle<Transform> old(go->transform());
    // The new transform takes over the old one's place: its parent, its children and its local
    // position. Pointers to the old transform are dead from here on.
    auto* rect = go->AddComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_TRUE(old.IsMissing());
    EXPECT_EQ(go->transform(), rect);
    EXPECT_EQ(child->transform()->parent(), rect);
    EXPECT_EQ(parent->transform()->GetChild(0), rect);
    EXPECT_EQ(rect->localPosition(), Vector3(1, 2, 3));

    engine::testing::LogCapture log;
    // The object already has a RectTransform, so a second one and a plain Transform are both
    // refused, with one error each.
    EXPECT_EQ(go->AddComponent<RectTransform>(), nullptr);
    EXPECT_EQ(go->AddComponent<Transform>(), nullptr);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);
}

TEST_F(Lifecycle, ShutdownFromACallbackWaitsForTheFrameEnd) {
    Recorder* r = GameObject::Create("a")->AddComponent<Recorder>();
    r->onUpdate = [](Recorder& self) {
        Engine::Shutdown();
        // From inside a callback, Shutdown is only a request, and the engine runs on until the
        // frame is complete.
        EXPECT_TRUE(Engine::IsRunning());
        self.onUpdate = nullptr;
    };
    Take();
    Step();
    EXPECT_FALSE(Engine::IsRunning());
    EXPECT_THAT(Take(), ElementsAre("a:Start", "a:Update", "a:LateUpdate", "a:Quit", "a:OnDisable", "a:OnDestroy"));
    ASSERT_TRUE(Engine::Boot(Config()));
}

TEST_F(Lifecycle, AThrowingCallbackIsLoggedByNameWhileItsObjectLives) {
    const struct {
        bool endsItself;
        const char* logged;
    } cases[] = {
        {false, "Update of 'a' threw: in update"},
        {true, "Update of '' threw: in update"},
    };
    // An object that ended itself is logged with an empty name: its own is gone, and the
    // newcomer's must not be used in its place.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        Handle<GameObject> go(GameObject::Create("a"));
        go->AddComponent<ThrowsInUpdate>()->endsItself = c.endsItself;
        engine::testing::LogCapture log;
        Step();
        EXPECT_EQ(go.IsMissing(), c.endsItself);
        EXPECT_EQ(log.Count(LogLevel::Error, c.logged), 1);
        // A surviving object would throw again in the next case's frame.
        if (go) DestroyImmediate(go.Get());
    }
}

// Asks the engine to shut down from its quit message.
class ShutsDownOnQuit : public MonoBehaviour {
protected:
    void OnApplicationQuit() override { Engine::Shutdown(); }
};

TEST_F(Lifecycle, ShutdownFromACallbackBetweenFramesWaitsForTheNextFrame) {
    Recorder* r = GameObject::Create("a")->AddComponent<Recorder>();
    r->gameObject()->AddComponent<ShutsDownOnQuit>();
    // Comes after the first one in the quit round, which has to cope with a shutdown requested
    // halfway through.
    GameObject::Create("b")->AddComponent<ShutsDownOnQuit>();
    Take();
    Engine::Quit();
    EXPECT_TRUE(Engine::IsRunning());
    EXPECT_THAT(Take(), ElementsAre("a:Quit"));
    Step();
    EXPECT_FALSE(Engine::IsRunning());
    // The waiting shutdown is carried out instead of a frame: a never started, and no Start or
    // Update is logged.
    EXPECT_THAT(Take(), ElementsAre("a:OnDisable", "a:OnDestroy"));
    ASSERT_TRUE(Engine::Boot(Config()));
}

TEST_F(Lifecycle, WhatACallbackEndsAtOnceIsNotHandedBack) {
    GameObject* go = GameObject::Create("a");
    Handle<GameObject> handle(go);
    // Awake runs inside AddComponent, so the component is gone before it could be returned.
    // Callers must be ready for null.
    EXPECT_EQ(go->AddComponent<EndsOnAwake>(), nullptr);
    EXPECT_TRUE(handle.IsMissing());

    GameObject* parent = GameObject::Create("p");
    parent->AddComponent<EndsOnNewChild>();
    // Attaching the child notifies the parent, which destroys itself and the new child with it.
    // Create therefore returns null, and no root is left.
    EXPECT_EQ(GameObject::Create("c", parent->transform()), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

TEST_F(Lifecycle, CreatingBeforeBootFailsCleanly) {
    // Shutting down puts the engine in the state where objects cannot be made: Create returns null
    // and logs one error.
    Engine::Shutdown();
    engine::testing::LogCapture log;
    EXPECT_EQ(GameObject::Create("x"), nullptr);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    ASSERT_TRUE(Engine::Boot(Config()));
}

} // namespace
