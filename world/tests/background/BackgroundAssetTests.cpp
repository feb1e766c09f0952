// Tests of the background asset, its sphere settings and the chunk behaviour's material changes.
#include <gtest/gtest.h>

#include <memory>

#include "chart/WorldReferences.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/SceneTest.h"
#include "framework/assets/IMultiAssetSaveFile.h"
#include "world/background/BackgroundChunk.h"
#include "world/meshes/MaterialPropertyBlockSettings.h"

namespace vurn {
namespace {

using BackgroundAssetTest = engine::testing::SceneTest;

// The cases place the cut-off between 0.0009, which still counts as unset, and 0.002, which is
// returned as stored. A slightly negative value such as -0.001 falls on the unset side too. The
// field itself is not rewritten; the replacement happens on reading.
TEST_F(BackgroundAssetTest, AnUnsetSphereXScaleReadsAsTwo) {
    const struct {
        float stored;
        float read;
    } cases[] = {{0.0f, 2.0f}, {0.0009f, 2.0f}, {-0.001f, 2.0f}, {0.002f, 0.002f}, {1.5f, 1.5f}};
    for (const auto& c : cases) {
        Background background;
        background._sphereXScale = c.stored;
        background.wrapAroundSphereOfSize = 60.0f;
        EXPECT_FLOAT_EQ(background.sphereXScale(), c.read) << c.stored;
        // The helper must go through the same reading rule, so its xScale is compared with the
        // replaced value and not with the stored one.
        const SphereSizeSettings settings = BackgroundHelper::GetBackgroundSphereSizeSettings(&background);
        EXPECT_FLOAT_EQ(settings.size, 60.0f);
        EXPECT_FLOAT_EQ(settings.xScale, c.read) << c.stored;
    }
    // With no background the x scale is 1, not the 2 of an unset field: the replacement belongs to
    // an existing asset, while null takes separate defaults of 80 and 1.
    const SphereSizeSettings missing = BackgroundHelper::GetBackgroundSphereSizeSettings(nullptr);
    EXPECT_FLOAT_EQ(missing.size, 80.0f);
    EXPECT_FLOAT_EQ(missing.xScale, 1.0f);
}

TEST_F(BackgroundAssetTest, ABackgroundIsReadFromItsAssetFile) {
    auto read = engine::ReadAssetJson<Background>(R"({"type": "vurn::Background", "name": "Dunes", "data": {
        "wrapAroundSphereOfSize": 120, "chunkLength": 40,
        "chunks": [{"assetReference": {"bundle": "common/backgrounds_b", "assetName": "Dune Chunk", "m_guid": ""}}],
        "backgroundObjects": [{"time": -1, "centeredOnX": true, "repeats": 3, "timePerRepeat": 2.5,
            "offset": {"x": 0, "y": 1, "z": 5},
            "template": {"bundle": "common/backgrounds_b", "assetName": "Pillar", "m_guid": ""}}]}})");
    // Stops here on a failed read, since the next line dereferences the value.
    ASSERT_TRUE(read) << read.status.message;
    const Background& dunes = *read.value;
    // The JSON gives no x scale, so this also shows that a file without the field ends up on the
    // unset path and reads as 2.
    EXPECT_FLOAT_EQ(dunes.sphereXScale(), 2.0f);
    EXPECT_FLOAT_EQ(BackgroundHelper::GetBackgroundSphereSizeSettings(&dunes).size, 120.0f);
    ASSERT_EQ(dunes.chunks.size(), 1u);
    ASSERT_EQ(dunes.backgroundObjects.size(), 1u);
    const Background::BackgroundObject& pillar = dunes.backgroundObjects[0];
    EXPECT_TRUE(pillar.centeredOnX);
    EXPECT_EQ(pillar.repeats, 3);
    EXPECT_FLOAT_EQ(pillar.offset.z, 5.0f);
    // The JSON key is "template" while the field is templateReference. The const_cast is needed to
    // call AssetName() through a const background; the call only reads the name.
    EXPECT_EQ(const_cast<SceneObjectAssetReference&>(pillar.templateReference).AssetName(), "Pillar");
}

TEST_F(BackgroundAssetTest, ChunkIndicesWrapIntoTheCycle) {
    Background background;
    // With no chunks there is no cycle to wrap into, so the answer is null even for index 0.
    EXPECT_EQ(background.GetChunkForIndex(0), nullptr);
    background.chunks.resize(3);
    const struct {
        int index;
        int expected;
    } cases[] = {{0, 0}, {2, 2}, {-1, 2}, {7, 1}, {-4, 2}};
    // Negative indices count back from the end. In C++ -4 % 3 is -1, so a plain remainder would
    // point before the vector; adding the length 3 gives 2. For 7 the remainder is already 1.
    // Comparing addresses proves that the stored chunk is returned, not a copy.
    for (const auto& c : cases)
        EXPECT_EQ(background.GetChunkForIndex(c.index), &background.chunks[static_cast<std::size_t>(c.expected)])
            << c.index;
}

TEST_F(BackgroundAssetTest, TheMeshCacheLastsForOneSphereAndEveryChange) {
    Background background;
    background.OnCreated();
    // The lambda returns a reference on purpose: with a copy, meshes added below would never reach
    // the background's cache. Each call is also a request for that sphere size, so merely asking
    // can empty the cache.
    auto cache = [&](float size) -> auto& { return background.GetMeshCache(SphereSizeSettings{size, 1.0f}); };
    // The mesh is handed to RuntimeAssets, and the returned handle turns false once the mesh is
    // destroyed. That lets the test observe destruction without touching a dead pointer.
    auto addMesh = [&](float size) {
        engine::Mesh* mesh = engine::RuntimeAssets::Adopt(std::make_unique<engine::Mesh>());
        cache(size)["rock"] = mesh;
        return engine::Handle<engine::Mesh>(mesh);
    };

    engine::Handle<engine::Mesh> rock = addMesh(80.0f);
    // 80.0009 differs from the cached 80 by 0.0009, under the tolerance, so the same map with its
    // one mesh comes back.
    EXPECT_EQ(cache(80.0009f).size(), 1u);
    EXPECT_TRUE(rock) << "a difference within 0.001 keeps the meshes";
    // This request has to come before the check of the handle, because asking for 80.01 is what
    // replaces the old sphere's meshes.
    EXPECT_TRUE(cache(80.01f).empty());
    EXPECT_FALSE(rock) << "another sphere destroys the meshes it replaces";

    rock = addMesh(80.01f);
    const int changes = background.ChangeCount();
    background.SignalChange();
    EXPECT_EQ(background.ChangeCount(), changes + 1);
    // The handle is checked before the cache is asked for again, which shows that the change
    // itself destroys the meshes and does not wait for the next request.
    EXPECT_FALSE(rock);
    EXPECT_TRUE(cache(80.01f).empty());
}

TEST_F(BackgroundAssetTest, DependantAssetsListGlobalsThenChunksThenObjectTemplates) {
    Background background;
    background.globalObjects.resize(2);
    background.chunks.resize(1);
    background.backgroundObjects.resize(2);
    std::vector<AssetReference<>*> dependants;
    background.GetDependantAssets(dependants);
    // The list holds pointers into the background's own vectors, so resizing one of them after the
    // call would leave the pointers dangling. The comparison covers the order as well as the five
    // entries.
    const std::vector<AssetReference<>*> expected = {
        &background.globalObjects[0], &background.globalObjects[1], &background.chunks[0].assetReference,
        &background.backgroundObjects[0].templateReference, &background.backgroundObjects[1].templateReference};
    EXPECT_EQ(dependants, expected);
}

TEST_F(BackgroundAssetTest, MaterialChangesReachOnlyTheChunksRenderersOfThatMaterial) {
    engine::Material rockMaterial("rock");
    engine::Material skyMaterial("sky");
    engine::Material unusedMaterial("unused");
    engine::GameObject* root = engine::GameObject::Create("Chunk");
    auto* chunk = root->AddComponent<BackgroundChunk>();
    engine::GameObject* rock = engine::GameObject::Create("Rock", root->transform());
    auto* rockRenderer = rock->AddComponent<engine::MeshRenderer>();
    rockRenderer->SetSharedMaterial(&rockMaterial);
    // Made inactive before the first frame, so gathering has to look at inactive objects to find
    // it.
    engine::GameObject* hidden = engine::GameObject::Create("Hidden rock", root->transform());
    hidden->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&rockMaterial);
    hidden->SetActive(false);
    // A renderer without a material: gathering has to get past it, and it must not be counted for
    // any material below.
    engine::GameObject::Create("Bare", root->transform())->AddComponent<engine::MeshRenderer>();
    auto* skyRenderer = engine::GameObject::Create("Sky", root->transform())->AddComponent<engine::MeshRenderer>();
    skyRenderer->SetSharedMaterial(&skyMaterial);

    // The first change names a material that no renderer here uses, so it must leave no block
    // behind and must not stop the second change from being applied.
    std::vector<MaterialPropertyBlockSettings> changes(2);
    changes[0].material = &unusedMaterial;
    changes[0].floatVariables.push_back({ShaderPropertyId("_Glow"), {1.0f, 2.0f}});
    changes[1].material = &rockMaterial;
    changes[1].floatVariables.push_back({ShaderPropertyId("_Glow"), {1.0f, 3.0f}});

    chunk->ApplyMaterialChanges(changes, 0, 1, 0.5f);
    EXPECT_FALSE(rockRenderer->HasPropertyBlock()) << "renderers are gathered on the chunk's first frame";

    Step();
    EXPECT_EQ(chunk->RendererCountFor(&rockMaterial), 2) << "inactive renderers count too";
    // The second index, 5, lies past the two values of _Glow and becomes 1. Blending halfway from
    // value 0 to value 1 gives 1 + (3 - 1) * 0.5 = 2.
    chunk->ApplyMaterialChanges(changes, 0, 5, 0.5f);
    EXPECT_FALSE(chunk->HasPropertyBlockFor(&unusedMaterial));
    ASSERT_TRUE(chunk->HasPropertyBlockFor(&rockMaterial));
    EXPECT_FALSE(skyRenderer->HasPropertyBlock());
    engine::MaterialPropertyBlock block;
    rockRenderer->GetPropertyBlock(block);
    const int glow = engine::PropertyToID("_Glow");
    // Checked first so that a missing property is reported as missing and not as a wrong number.
    ASSERT_TRUE(block.properties().Has(glow));
    EXPECT_FLOAT_EQ(block.properties().GetFloat(glow), 2.0f) << "index 5 is clamped to the last value";
}

class MemoryFile : public IMultiAssetSaveFile {
public:
    void MarkDirty() override {}
    std::string FileNameNoExtension() const override { return "memory"; }
    // Looks up by name alone and ignores the requested type, which is enough for a file with one
    // asset. Any name other than "bg" gives null.
    engine::Object* GetAsset(const engine::TypeInfo*, std::string_view name) override {
        return name == "bg" ? background : nullptr;
    }
    // Not owned: the test keeps the background on its stack, and it has to outlive the use of this
    // file.
    Background* background = nullptr;
};

TEST_F(BackgroundAssetTest, TheLastHolderOfABackgroundDropsItsWrappedMeshes) {
    Background background;
    auto file = std::make_shared<MemoryFile>();
    file->background = &background;
    BackgroundAssetReference reference("CUSTOM", "bg");
    reference.SetCustomFile(file);
    reference.OnBeforeLastUnload();  // nothing loaded: nothing to release
    ASSERT_TRUE(reference.AttemptLoad());
    engine::Mesh* mesh = engine::RuntimeAssets::Adopt(std::make_unique<engine::Mesh>());
    background.GetMeshCache(SphereSizeSettings::Default)["rock"] = mesh;
    engine::Handle<engine::Mesh> rock(mesh);

    reference.OnBeforeLastUnload();
    // Only the wrapped meshes go. The background itself stays usable, so its cache can be asked
    // for again on the next line and comes back empty.
    EXPECT_FALSE(rock);
    EXPECT_TRUE(background.GetMeshCache(SphereSizeSettings::Default).empty());
}

} // namespace
} // namespace vurn
