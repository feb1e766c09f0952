#pragma once
// A layer built for a background the test authors, templates served from an in-memory file,
// and a count of the allocations made while a frame's placement runs.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "chart/WorldReferences.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/SceneTest.h"
#include "framework/assets/IMultiAssetSaveFile.h"
#include "framework/assets/SceneObjectAssetReference.h"
#include "world/Layers.h"
#include "world/background/BackgroundActiveLayer.h"
#include "world/background/BackgroundAssetInstance.h"

namespace vurn::testing {

// Counts operator new on this thread while on (defined in BackgroundPlacementTests.cpp).
extern thread_local bool t_countPlacementAllocations;
extern std::atomic<long> g_placementAllocations;

template <class F>
long CountAllocations(F&& f) {
    g_placementAllocations = 0;
    t_countPlacementAllocations = true;
    f();
    t_countPlacementAllocations = false;
    return g_placementAllocations.load();
}

// Templates by name, as a custom file holds its objects.
class TemplateFile : public IMultiAssetSaveFile {
public:
    void MarkDirty() override {}
    std::string FileNameNoExtension() const override { return "Templates"; }
    engine::Object* GetAsset(const engine::TypeInfo*, std::string_view name) override {
        auto found = templates.find(std::string(name));
        return found == templates.end() ? nullptr : found->second.get();
    }
    engine::ObjectTemplate* Add(const std::string& name) {
        auto& slot = templates[name];
        slot = std::make_unique<engine::ObjectTemplate>();
        slot->SetRoot(engine::GameObject::CreateDetached(name));
        return slot.get();
    }
    std::map<std::string, std::unique_ptr<engine::ObjectTemplate>> templates;
};

// Loads its background at once.
class ReadyBackgroundReference : public BackgroundAssetReference {
public:
    explicit ReadyBackgroundReference(Background* target_) : BackgroundAssetReference("test_b", "Background"), target(target_) {}
    Background* target;

protected:
    AssetLoadState StartLoading() override { return AssetLoadState::Loading; }
    AssetLoadState CheckIfLoaded() override {
        m_loadedAsset = target;
        return AssetLoadState::Loaded;
    }
};

class BackgroundPlacementTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        BackgroundAssetInstance::DestroyAllInstances();
        layer = Make("Layer")->AddComponent<BackgroundActiveLayer>();
        layer->Setup(Layers::Background(), Layers::HeightMap());
        file = std::make_shared<TemplateFile>();
    }
    void TearDown() override {
        BackgroundAssetInstance::DestroyAllInstances();
        SceneTest::TearDown();
    }

    // A reference to a template of the file, made when missing.
    SceneObjectAssetReference Ref(const std::string& name) {
        if (!file->templates.count(name)) file->Add(name);
        SceneObjectAssetReference reference;
        reference.AssetName(name);
        reference.SetCustomFile(file);
        return reference;
    }
    engine::Object* Template(const std::string& name) { return file->templates.at(name).get(); }

    // Rebuilds the layer for the background (past the rebuild throttle), then runs one frame at d.
    void Build(float distance = 0.0f) {
        for (int i = 0; i < 120 && layer->background() != &background; ++i) {
            Step();
            layer->RecreateFromOverride(&backgroundRef, distance);
        }
        ASSERT_EQ(layer->background(), &background);
        Frame(distance);
    }
    // The layer's passes in the manager's order.
    void Frame(float distance) {
        layer->RecreateFromOverride(&backgroundRef, distance);
        layer->UnlockChunksOutOfRange();
        layer->CreateRequiredChunksForBackgroundOnLayer();
        layer->CreateRequiredObjects();
        layer->ApplyMaterialChanges();
    }

    BackgroundActiveLayer* layer = nullptr;
    std::shared_ptr<TemplateFile> file;
    Background background;
    ReadyBackgroundReference backgroundRef{&background};
};

} // namespace vurn::testing
