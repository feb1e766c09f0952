/*
 * Gives each test a fresh background layer with two parents under its instances container, plus
 * two detached templates, of which only the rock carries a behaviour that counts its hooks. Tests
 * describe a spawn with State and At, and read the hook counts of a copy back through Counter. The
 * copies are kept outside the fixture, so they are destroyed before the layer is made and again
 * before the scene goes down.
 */
#pragma once
// A background layer with two parents and template-building helpers for the copy and behaviour tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ObjectTemplate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/SceneTest.h"
#include "world/Layers.h"
#include "world/background/BackgroundActiveLayer.h"
#include "world/background/BackgroundAssetInstance.h"
#include "world/background/BackgroundBehaviour.h"

namespace vurn::testing {

// Counts the hooks of its activations.
class CountingBehaviour : public BackgroundBehaviour {
public:
    int firstActivations = 0;
    int activations = 0;
    int deactivations = 0;
    bool lastActivationWasFirst = false;
    bool askFullReactivation = false;

    void OnFirstActivatingBackgroundAsset() override {
        // On a fresh copy both counts are 0 here. Had the activation hook come first, activations
        // would already be 1 against 0 first activations and the check would fail.
        EXPECT_EQ(activations, firstActivations) << "the first hook runs before the activation hook";
        ++firstActivations;
    }
    void OnActivatingBackgroundAsset() override {
        ++activations;
        lastActivationWasFirst = isFirstActivation();
    }
    void OnDeactivatingBackgroundAsset() override { ++deactivations; }
    void ShouldDoFullReactivationForAssetSpawn(const BackgroundSpawnState&, bool& full) override {
        // Adds to the flag and never clears it, so a full reactivation already asked for survives
        // a behaviour that does not ask.
        full = full || askFullReactivation;
    }
    // Tests reach the engine callbacks through these.
    void Enable(bool on) { SetEnabled(on); }
};

// Being an inline variable, this is one registration for the whole program, however many test
// files include the header.
inline const engine::RegisterType<CountingBehaviour, BackgroundBehaviour> countingBehaviourType{
    "vurn::testing::CountingBehaviour"};

class BackgroundInstanceTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        BackgroundAssetInstance::DestroyAllInstances();
        layer = Make("Layer")->AddComponent<BackgroundActiveLayer>();
        // The layer is set up before its container is used as a parent on the next lines.
        layer->Setup(Layers::Background(), Layers::HeightMap());
        parentA = Make("Parent A", layer->instancesContainer())->transform();
        parentB = Make("Parent B", layer->instancesContainer())->transform();
        rock.SetRoot(Detached("Rock"));
        rock.Root()->AddComponent<CountingBehaviour>();
        tree.SetRoot(Detached("Tree"));
    }
    void TearDown() override {
        BackgroundAssetInstance::DestroyAllInstances();
        SceneTest::TearDown();
    }

    static engine::GameObject* Detached(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::CreateDetached(name);
        if (parent) (void)object->transform()->SetParent(parent->transform(), false);
        return object;
    }
    static OrientedScaledPoint At(float x, float y = 0.0f, float z = 0.0f) {
        return OrientedScaledPoint(engine::Vector3(x, y, z), engine::Quaternion::identity);
    }
    BackgroundSpawnState State(engine::Object* templateObject, engine::Transform* parent,
                               OrientedScaledPoint point = OrientedScaledPoint(), int index = 0,
                               BackgroundAssetInstance* parentInstance = nullptr) {
        return BackgroundSpawnState(layer, templateObject, nullptr, parentInstance, parent, index, false, point, 0.0f);
    }
    static CountingBehaviour* Counter(BackgroundAssetInstance* copy) {
        // A null copy gives a null counter, so a test can pass on the result of a spawn unchecked
        // and assert on the counter.
        return copy ? copy->GetComponent<CountingBehaviour>() : nullptr;
    }

    BackgroundActiveLayer* layer = nullptr;
    engine::Transform* parentA = nullptr;
    engine::Transform* parentB = nullptr;
    engine::ObjectTemplate rock;
    engine::ObjectTemplate tree;
};

} // namespace vurn::testing
