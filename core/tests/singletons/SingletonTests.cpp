// Tests of the behaviour and plain singleton bases and of the editor settings in force.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/settings/EditorSettings.h"
#include "core/singletons/SingletonScript.h"
#include "core/singletons/Singletone.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneTest.h"

namespace vurn {
namespace {

// The tests check how the shared instances come into being, are replaced and go away, for scene
// behaviours, for plain objects and for the editor settings. Probe is an empty behaviour whose
// instance lives on a scene object, so it is tested through the scene's root count and the
// object's name. Counted records what its own Init sees, and the settings test installs an
// override and drops it again. These instances are shared by the whole process, so the tests reset
// the scene or release the override themselves.
class Probe : public SingletonScript<Probe> {};

int RootCount() { return engine::SceneManager::GetActiveScene().rootCount(); }

class SingletonScriptTest : public engine::testing::SceneTest {};

TEST_F(SingletonScriptTest, InstanceFollowsTheObjectsLifecycle) {
    struct Case {
        const char* name;
        // Leaves the scene as the case needs it; returns the component Instance must give, if known.
        std::function<Probe*()> arrange;
        int objectsCreated;  // by the Instance call after arranging
    };
    const Case cases[] = {
        {"an active object named after the class with the component is returned",
         [] { return Make("Probe")->AddComponent<Probe>(); }, 0},
        {"an active object without the component gets it",
         [] {
             Make("Probe");
             return static_cast<Probe*>(nullptr);
         },
         0},
        {"a second object carrying the component is destroyed when it wakes",
         [] {
             // The first object is made here, while arranging, so it is already in the count taken
             // before the final Instance call, which must then create nothing.
             Probe* first = Probe::Instance();
             engine::Handle<engine::GameObject> second(Make("Second"));
             second->AddComponent<Probe>();
             // The surplus object is gone only after a step has run, so the handle is checked
             // after it.
             Step();
             EXPECT_FALSE(second.Get());
             return first;
         },
         0},
        {"after the object is destroyed a fresh one is made",
         [] {
             // The destruction also waits for the step. Without it, Instance could still meet the
             // old object.
             engine::Destroy(Probe::Instance()->gameObject());
             Step();
             return static_cast<Probe*>(nullptr);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty scene, or the Probe of the case before would be found. The
        // framework has already run SetUp once, so TearDown comes first, and the last SetUp is
        // matched by the framework's own TearDown.
        TearDown();
        SetUp();
        Probe* expected = c.arrange();
        // Counting after arranging leaves only the objects made by the Instance call in the
        // difference.
        const int before = RootCount();
        Probe* got = Probe::Instance();
        ASSERT_NE(got, nullptr);
        // Null means the component did not exist before the call, so there is no pointer to
        // compare with.
        if (expected) {
            EXPECT_EQ(got, expected);
        }
        EXPECT_EQ(got->gameObject()->name(), "Probe");
        EXPECT_EQ(RootCount() - before, c.objectsCreated);
        EXPECT_EQ(Probe::Instance(), got);
    }
}

TEST_F(SingletonScriptTest, TheQuitStepEmptiesTheHeldInstance) {
    ASSERT_NE(Probe::Instance(), nullptr);
    engine::Engine::Quit();
    // The holder is read directly, because asking Probe::Instance would make a new object and hide
    // the emptied state.
    EXPECT_EQ(engine::ProcessInstance<Probe>::Get(), nullptr);
}

class Counted : public Singletone<Counted> {
public:
    void Init() override {
        ++inits;
        // Asking for the instance from inside Init only works if the object can already be reached
        // before Init has finished; otherwise this would recurse or give another object.
        seenFromInit = &Instance();
    }
    int inits = 0;
    Counted* seenFromInit = nullptr;
};

TEST(SingletoneTest, InitRunsOnceAndInstanceFromInsideItIsTheSameObject) {
    Counted& first = Counted::Instance();
    EXPECT_EQ(&Counted::Instance(), &first);
    EXPECT_EQ(first.inits, 1);
    EXPECT_EQ(first.seenFromInit, &first);
}

TEST(EditorSettingsTest, AnInstalledOverrideWinsUntilRemoved) {
    EXPECT_TRUE(EditorSettings::Instance().PauseGameOnFocusLost());
    EXPECT_FALSE(EditorSettings::Instance().ForceNoInstancing());
    // Only one setting is overridden; the other keeps the value it inherits from EditorSettings.
    struct Override : EditorSettings {
        bool ForceNoInstancing() override { return true; }
    };
    // This pointer is what keeps the override alive. Installing does not take a share in it, so
    // the reset below ends the override without any call to uninstall it.
    auto settings = std::make_shared<Override>();
    engine::ProcessInstance<IEditorSettings>::Install(settings);
    EXPECT_TRUE(EditorSettings::Instance().ForceNoInstancing());
    settings.reset();
    EXPECT_FALSE(EditorSettings::Instance().ForceNoInstancing());
    // Comparing addresses shows that the default object itself is back, not another one with equal
    // values.
    EXPECT_EQ(&EditorSettings::Instance(), &EditorSettings::DefaultsInstance());
}

} // namespace
} // namespace vurn
