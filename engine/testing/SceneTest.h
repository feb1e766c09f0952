#pragma once
// A test fixture that boots a fresh headless engine before each test and shuts it down after.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"

namespace engine::testing {

// Boots a fresh headless engine (virtual clock, registered load hooks off)
// before each test and shuts it down after, destroying every object.
// Override Config() to boot differently, e.g. with a first scene or hooks on.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual EngineConfig Config() const;

    // Runs frames of the given length on the virtual clock.
    static void Step(int frames = 1, double seconds = 1.0 / 60.0);
    // An active object in the active scene, or under parent.
    static GameObject* Make(const std::string& name, Transform* parent = nullptr,
                            TransformKind kind = TransformKind::Plain);
    // An object with a RectTransform, as interface elements have.
    static RectTransform* MakeRect(const std::string& name, Transform* parent = nullptr);
};

} // namespace engine::testing
