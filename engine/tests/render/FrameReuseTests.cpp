// A frame built again allocates nothing: command buffers keep their commands' room across Clear
// (recorded in the same order or another), and the pipeline's building of a camera keeps its lists.
#include <gtest/gtest.h>

#include <memory>
#include <variant>
#include <vector>

#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tests/render/RenderTestSupport.h"

namespace engine::testing {
// Set, larger requests to operator new on this thread fail (AudioThreadTests.cpp
// replaces the operator for the whole test binary).
extern thread_local std::size_t t_allocationCap;
} // namespace engine::testing

namespace engine {
namespace {

using testing::MakeQuad;

// Any allocation inside the scope throws.
struct NoAllocations {
    NoAllocations() { testing::t_allocationCap = 1; }
    ~NoAllocations() { testing::t_allocationCap = 0; }
};

class FrameReuseTest : public testing::RenderTest {
protected:
    void SetUp() override {
        testing::RenderTest::SetUp();
        mesh = MakeQuad();
        material = std::make_unique<Material>(Shader::Find("UnlitColor"));
        material->enableInstancing = true;
        arrays.SetFloatArray("_Angles", std::vector<float>(64, 1.0f));
        arrays.SetColor("_Color", Color::red);
        plain.SetFloat("_Glow", 0.5f);
    }
    // The two orders a pass records one buffer in, a frame after another.
    void First(CommandBuffer& b) {
        b.SetRenderTarget(nullptr);
        b.SetGlobalFloat(Shader::PropertyToID("_Time"), 1.0f);
        b.DrawMesh(mesh.get(), Matrix4x4::identity, material.get(), 0, -1, &arrays);
        (void)b.DrawMeshInstanced(mesh.get(), 0, material.get(), 0, matrices, &arrays);
    }
    void Second(CommandBuffer& b) {
        b.DrawMesh(mesh.get(), Matrix4x4::identity, material.get(), 0, -1, &plain);
        b.DrawMesh(mesh.get(), Matrix4x4::identity, material.get());
        b.SetViewport(Rect(0, 0, 4, 4));
    }

    std::unique_ptr<Mesh> mesh;
    std::unique_ptr<Material> material;
    MaterialPropertyBlock arrays, plain;
    std::vector<Matrix4x4> matrices = std::vector<Matrix4x4>(300, Matrix4x4::identity);
};

TEST_F(FrameReuseTest, ABufferRecordedAgainInEitherOrderAllocatesNothingAndHoldsOnlyTheNewCommands) {
    CommandBuffer buffer("pass");
    for (int warm = 0; warm < 2; ++warm) {
        buffer.Clear();
        First(buffer);
        buffer.Clear();
        Second(buffer);
    }
    buffer.Clear();
    {
        NoAllocations none;
        First(buffer);
        buffer.Clear();
        Second(buffer);
    }
    // The reused draws carry the new values only: nothing of the arrays or the instancing before.
    ASSERT_EQ(buffer.sizeInCommands(), 3);
    const auto& glowing = std::get<DrawCommand>(buffer.commands()[0]);
    EXPECT_EQ(glowing.properties.entries().size(), 1u);
    EXPECT_EQ(glowing.properties.GetFloat(Shader::PropertyToID("_Glow")), 0.5f);
    EXPECT_FALSE(glowing.instanced);
    EXPECT_EQ(glowing.matrices.size(), 1u);
    const auto& bare = std::get<DrawCommand>(buffer.commands()[1]);
    EXPECT_TRUE(bare.properties.empty());
    EXPECT_EQ(bare.pass, -1);
    EXPECT_TRUE(std::holds_alternative<ViewportCommand>(buffer.commands()[2]));
    // Appending copies into the other buffer's room as well.
    CommandBuffer copy("copy");
    copy.Append(buffer);
    copy.Clear();
    NoAllocations none;
    copy.Append(buffer);
    EXPECT_EQ(copy.sizeInCommands(), 3);
}

TEST_F(FrameReuseTest, AWarmFrameOfCamerasRenderersSkinsAndQueuedDrawsAllocatesNothing) {
    Camera* camera = MakeOrthoCamera(nullptr, 2.0f);
    CommandBuffer added("added");
    added.DrawMesh(mesh.get(), Matrix4x4::identity, material.get(), 0, -1, &arrays);
    camera->AddCommandBuffer(CameraEvent::AfterForwardOpaque, added);
    auto* plainRenderer = Make("quad")->AddComponent<MeshRenderer>();
    plainRenderer->mesh = mesh.get();
    plainRenderer->sharedMaterials = {material.get()};
    Mesh skinSource("skin");
    skinSource.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    ASSERT_TRUE(skinSource.SetTriangles({0, 1, 2}).Ok());
    BoneWeight whole;
    whole.weight0 = 1.0f;
    skinSource.SetBoneWeights({whole, whole, whole});
    skinSource.SetBindposes({Matrix4x4::identity});
    GameObject* skinned = Make("skinned");
    auto* skin = skinned->AddComponent<SkinnedMeshRenderer>();
    skin->sharedMesh = &skinSource;
    skin->sharedMaterials = {material.get()};
    Transform* bone = Make("bone", skinned->transform())->transform();
    skin->bones = {bone};
    auto* particles = Make("particles")->AddComponent<ParticleSystem>();
    particles->Stop(true);
    particles->main.startLifetime = 100.0f;
    particles->SetSharedMaterial(material.get());
    particles->Emit(3);
    // Switched on and off every frame, as pooled objects are.
    auto* pooled = Make("pooled")->AddComponent<MeshRenderer>();
    pooled->mesh = mesh.get();
    pooled->sharedMaterials = {material.get()};
    auto frame = [&] {
        pooled->SetEnabled(!pooled->enabled());
        (void)Graphics::DrawMeshInstanced(mesh.get(), 0, material.get(), matrices, &arrays, 0, nullptr);
        RenderPipeline::RenderCameras();
    };
    for (int warm = 0; warm < 3; ++warm) frame();
    bone->SetLocalPosition(Vector3(0.5f, 0, 0));
    {
        NoAllocations none;
        frame();
    }
    // The skin followed its bone in the warm frame.
    EXPECT_EQ(skin->GetMesh()->vertices()[2], Vector3(1.5f, 0, 0));
    EXPECT_EQ(particles->GetMesh()->vertexCount(), 12);
    camera->RemoveCommandBuffer(CameraEvent::AfterForwardOpaque, added);
}

TEST_F(FrameReuseTest, RenderersSwitchedOffAndOnKeepTheOrderOfEnabling) {
    std::vector<MeshRenderer*> made;
    for (int i = 0; i < 6; ++i) made.push_back(Make("r")->AddComponent<MeshRenderer>());
    auto listed = [&] {
        std::vector<int> order;
        for (Renderer* r : Renderer::allRenderers())
            for (std::size_t i = 0; i < made.size(); ++i)
                if (r == made[i]) order.push_back(static_cast<int>(i));
        return order;
    };
    made[1]->SetEnabled(false);
    made[3]->gameObject()->SetActive(false);
    EXPECT_EQ(listed(), (std::vector<int>{0, 2, 4, 5}));
    made[1]->SetEnabled(true);
    made[3]->gameObject()->SetActive(true);
    EXPECT_EQ(listed(), (std::vector<int>{0, 2, 4, 5, 1, 3}));
    // Many more switches than renderers, unwalked: the holes close up as renderers come back.
    for (int round = 0; round < 200; ++round) {
        made[2]->SetEnabled(false);
        made[2]->SetEnabled(true);
    }
    made[0]->SetEnabled(false);
    DestroyImmediate(made[4]->gameObject());
    made.erase(made.begin() + 4);
    EXPECT_EQ(listed(), (std::vector<int>{4, 1, 3, 2}));
    made[0]->SetEnabled(true);
    EXPECT_EQ(listed(), (std::vector<int>{4, 1, 3, 2, 0}));
}

} // namespace
} // namespace engine
