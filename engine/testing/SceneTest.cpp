// SceneTest: booting and shutting down the engine, stepping frames and making objects.
#include "engine/testing/SceneTest.h"

namespace engine::testing {

void SceneTest::SetUp() {
    // An engine still running from elsewhere in the process would carry its state into this test.
    if (Engine::IsRunning()) Engine::Shutdown();
    // Config() is virtual, so a derived fixture's settings are used here. A failed boot is fatal:
    // googletest skips the test body but still calls TearDown.
    ASSERT_TRUE(Engine::Boot(Config()));
}

void SceneTest::TearDown() { Engine::Shutdown(); }

EngineConfig SceneTest::Config() const {
    EngineConfig config;
    config.clock = ClockMode::Virtual;
    config.runLoadHooks = false;
    return config;
}

void SceneTest::Step(int frames, double seconds) { Engine::StepFrames(frames, seconds); }

GameObject* SceneTest::Make(const std::string& name, Transform* parent, TransformKind kind) {
    return GameObject::Create(name, parent, kind);
}

RectTransform* SceneTest::MakeRect(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent, TransformKind::Rect);
    // Null when creation fails or when the object's transform is not a RectTransform.
    return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
}

} // namespace engine::testing
