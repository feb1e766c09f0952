/*
 * Builds the scene that the render-to-texture tests run in. SetUp makes a canvas, then a detached
 * settings object with an orthographic camera below it, then a system that is not yet initialised.
 * A test calls Start, which hands Init the settings or null, and then attaches targets to handles
 * and steps the scene. The target and key types give fixed answers, so packing results and handle
 * sharing can be predicted exactly.
 */
#pragma once
// A render-to-texture system started on a settings template made in code,
// with targets that ask for a fixed resolution.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ObjectTemplate.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Canvas.h"
#include "text/icons/SceneObjectsToRenderTexture.h"

namespace vurn::testing {

struct FixedTarget : RenderableFromRenderTexture {
    explicit FixedTarget(int resolution_) : resolution(resolution_) {}
    // Counting instead of a flag lets a test tell one notice from a repeated one.
    void PrepareForHandle(ObjectRenderedToTextureHandle&) override { ++prepared; }
    int PreferredResolution() const override { return resolution; }
    int resolution;
    int prepared = 0;
};

struct NamedKey : IUniqueRenderObjectKey {
    explicit NamedKey(std::string name_) : name(std::move(name_)) {}
    std::string Name() const override { return name; }
    // A key of another type fails the cast and compares unequal. Hash uses the same name, so equal
    // keys also hash alike.
    bool Equals(const IUniqueRenderObjectKey& other) const override {
        auto* named = dynamic_cast<const NamedKey*>(&other);
        return named && named->name == name;
    }
    std::size_t Hash() const override { return std::hash<std::string>()(name); }
    std::string name;
};

class RenderTextureTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The system steps just before the canvases draw, which needs one.
        engine::GameObject::Create("Canvas", nullptr, engine::TransformKind::Rect)->AddComponent<engine::Canvas>();
        settingsTemplate.Reset(engine::GameObject::CreateDetached("Scene Objects To Render Texture Settings"));
        settings = settingsTemplate.Get()->AddComponent<SceneObjectsToRenderTextureSettings>();
        engine::GameObject* camera = engine::GameObject::CreateDetached("Camera");
        camera->AddComponent<engine::Camera>()->orthographic = true;
        camera->transform()->SetParent(settingsTemplate.Get()->transform(), false);
        system = std::make_unique<SceneObjectsToRenderTexture>();
    }
    void TearDown() override {
        // The system goes first because Start gave it a raw pointer to a component that
        // settingsTemplate owns.
        system.reset();
        templates.clear();
        settingsTemplate.Reset();
        SceneTest::TearDown();
    }
    void Start(bool withSettings = true) { system->Init(withSettings ? settings : nullptr); }
    engine::GameObject* MakeTemplate(const std::string& name) {
        // The fixture owns each tree until TearDown. The unique_ptr keeps a tree at one address
        // while the vector grows.
        templates.push_back(std::make_unique<engine::TemplateTree>());
        templates.back()->Reset(engine::GameObject::CreateDetached(name));
        return templates.back()->Get();
    }

    engine::TemplateTree settingsTemplate;
    SceneObjectsToRenderTextureSettings* settings = nullptr;
    std::vector<std::unique_ptr<engine::TemplateTree>> templates;
    std::unique_ptr<SceneObjectsToRenderTexture> system;
};

} // namespace vurn::testing
