// Tests of particle systems and skinned meshes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Results.h"
#include "engine/tests/render/RenderTestSupport.h"

namespace engine::testing {
namespace {

class ParticleTest : public RenderTest {
protected:
    // Returns a stopped system with round numbers for the tests to count with: ten particles a
    // second, each living one second and moving two units a second.
    ParticleSystem* MakeSystem() {
        auto* ps = Make("particles")->AddComponent<ParticleSystem>();
        ps->Stop(true);  // tests drive time themselves
        ps->main.startLifetime = 1.0f;
        ps->main.startSpeed = 2.0f;
        ps->emission.rateOverTime = 10.0f;
        return ps;
    }
};

TEST_F(ParticleTest, EmitsAtItsRateMovesAndDiesAfterItsLifetime) {
    ParticleSystem* ps = MakeSystem();
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);  // stopped: nothing emitted
    ps->Play();
    ps->Simulate(0.25f);
    // Each step is worth 2.5 particles, so reaching 5 requires the half left over from the first
    // step to be carried into the second.
    ps->Simulate(0.25f);
    EXPECT_EQ(ps->particleCount(), 5);
    // The oldest particle appeared at the end of the first step and has moved during the second
    // alone: 0.25 s at speed 2 is 0.5.
    EXPECT_NEAR(ps->particles()[0].position.y, 0.25f * 2.0f, 1e-4f);  // up, at the start speed
    ps->Stop();
    // Stopping ends emission but leaves live particles to age. 1.1 seconds is past the lifetime of
    // even the newest one.
    ps->Simulate(1.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    // Emit works on a stopped system too.
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->main.maxParticles = 4;
    ps->Emit(3);
    // Three live particles plus three more would make six; the limit lets just one of the new ones
    // in.
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleTest, AOneShotSystemStopsAfterItsDurationAndColoursOverLifetime) {
    ParticleSystem* ps = MakeSystem();
    ps->main.loop = false;
    ps->main.duration = 0.3f;
    // Longer than the six seconds simulated here, so no particle dies before it is counted.
    ps->main.startLifetime = 10.0f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color.SetKeys({{Color::red, 0.0f}, {Color::blue, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
    ps->Play();
    ps->Simulate(1.0f);
    EXPECT_FALSE(ps->isPlaying());
    // The step lasts a full second, but emission ends with the duration: 0.3 s at ten a second is
    // three particles.
    EXPECT_EQ(ps->particleCount(), 3);
    ps->Simulate(5.0f);  // emitted at the end of the first step: half their lifetime now
    const Color c = ps->CurrentColor(ps->particles()[0]);
    // Age 5 of 10 is halfway between the red key and the blue one.
    EXPECT_NEAR(c.r, 0.5f, 0.01f);
    EXPECT_NEAR(c.b, 0.5f, 0.01f);
}

TEST_F(ParticleTest, LiveParticlesAreDrawnAsQuadsByTheCamera) {
    auto recorder = std::make_shared<RecordingRenderBackend>();
    backend = recorder;
    Graphics::Install(recorder);
    ParticleSystem* ps = MakeSystem();
    Material material(Shader::Find("UnlitColor"));
    ps->SetSharedMaterial(&material);
    ps->Emit(2);
    RenderTexture rt(16, 16);
    Camera* cam = MakeOrthoCamera(&rt, 5.0f);
    cam->Render();
    ASSERT_EQ(recorder->draws().size(), 1u);
    // Both particles share one mesh and one draw, with four vertices each.
    EXPECT_EQ(recorder->draws()[0].draw.mesh->vertexCount(), 8);
    ps->Clear();
    cam->Render();
    // The recorder keeps the draws of earlier frames, so a count that stays at 1 means the second
    // frame added none.
    EXPECT_EQ(recorder->draws().size(), 1u);  // an empty system draws nothing
}

TEST_F(ParticleTest, SkinnedVerticesFollowTheirBonesAndFeedParticleEmission) {
    Mesh mesh("strip");
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}).Ok());
    // One vertex for bone 0, one for bone 1 and one split evenly between them. Indices left unset
    // rely on the default of 0.
    BoneWeight toFirst, toSecond, half;
    toFirst.weight0 = 1.0f;
    toSecond.boneIndex0 = 1;
    toSecond.weight0 = 1.0f;
    half.weight0 = half.weight1 = 0.5f;
    half.boneIndex1 = 1;
    mesh.SetBoneWeights({toFirst, toSecond, half});
    // With identity bind poses, a bone's offset from the renderer moves its vertices directly.
    mesh.SetBindposes({Matrix4x4::identity, Matrix4x4::identity});
    GameObject* root = Make("skin");
    auto* skin = root->AddComponent<SkinnedMeshRenderer>();
    skin->sharedMesh = &mesh;
    Transform* a = Make("a", root->transform())->transform();
    Transform* b = Make("b", root->transform())->transform();
    // The order matters: the bone indices in the weights refer to positions in this list.
    skin->bones = {a, b};
    b->SetLocalPosition(Vector3(2, 0, 0));
    Mesh baked;
    skin->BakeMesh(baked);
    ASSERT_EQ(baked.vertexCount(), 3);
    EXPECT_EQ(baked.vertices()[0], Vector3(0, 0, 0));
    EXPECT_EQ(baked.vertices()[1], Vector3(2, 1, 0));
    // Bone 0 leaves the vertex at x = 1 and bone 1 moves it to 3; equal weights average them to 2.
    EXPECT_EQ(baked.vertices()[2], Vector3(2, 0, 0));
    // The bones are children of the root and move with it, so the baked positions must not change.
    root->transform()->SetPosition(Vector3(0, 0, 5));  // local space follows the renderer
    skin->BakeMesh(baked);
    EXPECT_EQ(baked.vertices()[1], Vector3(2, 1, 0));

    ParticleSystem* ps = MakeSystem();
    ps->shape.shapeType = ParticleSystemShapeType::SkinnedMeshRenderer;
    ps->shape.skinnedMeshRenderer = skin;
    ps->Emit(20);
    for (const Particle& p : ps->particles()) {
        const Vector3 world = p.position;  // the system sits at the origin
        // Particles start in world space: the three baked vertices with the root's z of 5 added.
        // Nothing is simulated after Emit, so they have not moved and can be compared exactly.
        const bool onVertex = world == Vector3(0, 0, 5) || world == Vector3(2, 1, 5) || world == Vector3(2, 0, 5);
        EXPECT_TRUE(onVertex) << world.x << ", " << world.y << ", " << world.z;
    }
}

// Effects are authored as templates: their systems and sprites read from data
// and come through a copy with every module setting.
TEST_F(ParticleTest, SystemsAndSpritesAreTemplateComponentsThatCopyWithTheirSettings) {
    // The values are chosen to be told apart after reading, and the shape type is given by number:
    // 1 must come back as Sphere.
    const char* text = R"({"type":"engine::ObjectTemplate","name":"Burst","data":{"root":{
        "fileID":1,"name":"Burst","active":true,"transform":{"fileID":2},
        "components":[
          {"fileID":3,"type":"engine::ParticleSystem","enabled":true,"data":{
            "main":{"startLifetime":0.5,"startColor":{"r":1,"g":0,"b":0,"a":1},"loop":false,"playOnAwake":false},
            "emission":{"enabled":false,"rateOverTime":3},
            "shape":{"shapeType":1,"radius":2},
            "colorOverLifetime":{"enabled":true,"color":{"colorKeys":[{"color":{"r":0,"g":0,"b":1,"a":1},"time":0}],
                                                      "alphaKeys":[{"alpha":0.5,"time":0}],"mode":0}}}},
          {"fileID":4,"type":"engine::SpriteRenderer","enabled":true,"data":{"color":{"r":0,"g":1,"b":0,"a":1},"flipX":true}}],
        "children":[]}}})";
    std::string error;
    auto tmpl = Take(ReadAssetJson<ObjectTemplate>(text), error);
    ASSERT_NE(tmpl, nullptr) << error;
    // The checks below look at the instance, so a setting lost either in reading or in copying
    // would show.
    GameObject* copy = Instantiate(tmpl.get());
    ASSERT_NE(copy, nullptr);
    auto* ps = copy->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FLOAT_EQ(ps->main.startLifetime, 0.5f);
    EXPECT_EQ(ps->main.startColor, Color::red);
    EXPECT_FALSE(ps->main.loop);
    EXPECT_FALSE(ps->isPlaying()) << "not played on awake";
    EXPECT_FALSE(ps->emission.enabled);
    EXPECT_FLOAT_EQ(ps->emission.rateOverTime, 3.0f);
    EXPECT_EQ(ps->shape.shapeType, ParticleSystemShapeType::Sphere);
    EXPECT_TRUE(ps->colorOverLifetime.enabled);
    // With a single colour key and a single alpha key, the gradient gives the same value at any
    // time, here blue at half alpha.
    EXPECT_EQ(ps->colorOverLifetime.color.Evaluate(0.5f), Color(0, 0, 1, 0.5f));
    auto* sprite = copy->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->color, Color::green);
    EXPECT_TRUE(sprite->flipX);
}

} // namespace
} // namespace engine::testing
