// Tests of draws made for cameras rather than by renderers: Graphics draws queued for one frame (one
// camera or all, by layer, culled, sorted with the scene) and command buffers added to a camera's stages.
#include <gtest/gtest.h>

#include "engine/render/CommandBuffer.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/tests/render/RenderTestSupport.h"
#include "engine/testing/LogCapture.h"

namespace engine::testing {
namespace {

// Sends queued draws and command buffers through cameras and compares what a recording backend
// kept; the last test reads OpenGL pixels instead. The fixture installs the recorder before each
// test body, and the tests then make cameras over one 32 x 32 target, queue draws or add buffers,
// and render a frame. The draw queue is static state shared between tests, so TearDown empties it
// before the base class removes the backend. Materials are told apart by pointer, which is how the
// tests know which draw came out where.
class QueuedDrawTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        quad = MakeQuad();
        material = std::make_unique<Material>(Shader::Find("UnlitColor"));
        // DrawMeshInstanced refuses a material without this flag, so the instanced test depends on
        // it.
        material->enableInstancing = true;
        overlayMaterial = Material::Duplicate(*material);
        // Queue 3000 sorts this material after the plain one, though both were made from the same
        // shader.
        overlayMaterial->renderQueue = 3000;
        target = std::make_unique<RenderTexture>(32, 32, 24);
        recorder = std::make_shared<RecordingRenderBackend>();
        // Held twice on purpose: the base TearDown and UseGl remove whatever `backend` points to,
        // while `recorder` keeps the concrete type that gives access to the recorded draws.
        backend = recorder;
        Graphics::Install(recorder);
    }
    void TearDown() override {
        // A test that stops before rendering leaves its draws queued, and without this they would
        // reach the next test's cameras.
        Graphics::ClearQueuedDraws();
        RenderTest::TearDown();
    }
    MeshRenderer* AddQuad(Material* m) {
        auto* r = Make("quad")->AddComponent<MeshRenderer>();
        r->mesh = quad.get();
        r->SetSharedMaterial(m);
        return r;
    }
    // The recorded draws' materials, in order.
    std::vector<const Material*> Materials() const {
        std::vector<const Material*> out;
        for (const RecordedDraw& d : recorder->draws()) out.push_back(d.draw.material.Get());
        return out;
    }

    std::unique_ptr<Mesh> quad;
    std::unique_ptr<Material> material, overlayMaterial;
    std::unique_ptr<RenderTexture> target;
    std::shared_ptr<RecordingRenderBackend> recorder;
};

TEST_F(QueuedDrawTest, AGraphicsDrawReachesTheCamerasThatShowItsLayerForOneFrame) {
    Camera* a = MakeOrthoCamera(target.get());
    Camera* b = MakeOrthoCamera(target.get());
    // The higher depth makes b render after a, which fixes the order of the recorded draws checked
    // below.
    b->depth = 1;
    // Mask 1 << 3 is 8, so b shows layer 3 and nothing else.
    b->cullingMask = 1 << 3;
    const Matrix4x4 at = Matrix4x4::identity;
    Graphics::DrawMesh(quad.get(), at, material.get(), 0);         // a only: b hides layer 0
    Graphics::DrawMesh(quad.get(), at, material.get(), 3, b);      // b only
    Graphics::DrawMesh(quad.get(), at, overlayMaterial.get(), 3);  // both
    Graphics::DrawMesh(quad.get(), at, nullptr, 0);                // nothing
    // Out of every view.
    Graphics::DrawMesh(quad.get(), Matrix4x4::TRS(Vector3(50, 0, 0), Quaternion::identity, Vector3::one),
                       material.get(), 0);
    // Five calls leave four entries. The null material is dropped when queued, while the quad at x
    // = 50 stays in the queue because culling happens later, for each camera.
    EXPECT_EQ(Graphics::queuedDraws().size(), 4u);
    RenderPipeline::RenderCameras();
    // Camera a draws the layer 0 quad and the overlay, then b draws its own quad and the same
    // overlay, so one queued draw can be recorded twice.
    ASSERT_EQ(recorder->draws().size(), 4u);
    EXPECT_EQ(recorder->draws()[0].draw.material.Get(), material.get());
    EXPECT_EQ(recorder->draws()[1].draw.material.Get(), overlayMaterial.get());
    EXPECT_EQ(recorder->draws()[2].draw.material.Get(), material.get());
    EXPECT_EQ(recorder->draws()[3].draw.material.Get(), overlayMaterial.get());
    EXPECT_EQ(recorder->draws()[0].draw.pass, 0);
    // Dropped at the end of the frame.
    EXPECT_TRUE(Graphics::queuedDraws().empty());
    // Clears the first frame's recording, so anything found after the second render would be a
    // draw that stayed queued.
    recorder->Reset();
    RenderPipeline::RenderCameras();
    EXPECT_TRUE(recorder->draws().empty());
    (void)a;
}

TEST_F(QueuedDrawTest, QueuedDrawsSortWithTheScenesRenderersByQueue) {
    MakeOrthoCamera(target.get());
    AddQuad(overlayMaterial.get());
    auto late = Material::Duplicate(*material);
    late->renderQueue = 4000;
    // Queued in the opposite order to the expected one, and the scene's quad at 3000 has to land
    // between the two, so neither call order nor drawing the queue separately would pass.
    Graphics::DrawMesh(quad.get(), Matrix4x4::identity, late.get(), 0);
    Graphics::DrawMesh(quad.get(), Matrix4x4::identity, material.get(), 0);
    RenderPipeline::RenderCameras();
    const std::vector<const Material*> expected = {material.get(), overlayMaterial.get(), late.get()};
    EXPECT_EQ(Materials(), expected);
}

TEST_F(QueuedDrawTest, AnInstancedBatchForOneCameraCarriesItsMatricesAndArrays) {
    Camera* cam = MakeOrthoCamera(target.get());
    Camera* other = MakeOrthoCamera(target.get());
    // This camera would record the batch a second time if the camera argument were ignored; the
    // single draw expected below rules that out.
    other->depth = 1;
    std::vector<Matrix4x4> notes;
    std::vector<float> angles(128, 0.0f);
    for (int i = 0; i < 5; ++i) {
        notes.push_back(Matrix4x4::TRS(Vector3(0.1f * i, 0, 0), Quaternion::identity, Vector3::one));
        // Instance i sits at x = 0.1 * i and carries 10 * i, so instance 4 is at 0.4 and entry 3
        // holds 30. The array is longer than the batch of five.
        angles[static_cast<std::size_t>(i)] = 10.0f * i;
    }
    MaterialPropertyBlock block;
    block.SetFloatArray("_NoteAngleOffset", angles);
    ASSERT_TRUE(Graphics::DrawMeshInstanced(quad.get(), 0, material.get(), notes, &block, 0, cam).Ok());
    // The caller's block may change at once.
    block.SetFloatArray("_NoteAngleOffset", std::vector<float>(128, -1.0f));
    {
        LogCapture log;
        // One more than the 1023 instances a single call may draw.
        std::vector<Matrix4x4> many(1024, Matrix4x4::identity);
        EXPECT_EQ(Graphics::DrawMeshInstanced(quad.get(), 0, material.get(), many, &block).error, ErrorCode::OutOfRange);
        material->enableInstancing = false;
        EXPECT_EQ(Graphics::DrawMeshInstanced(quad.get(), 0, material.get(), notes, &block).error,
                  ErrorCode::Unsupported);
        // Restored before rendering, because the batch queued above uses this same material.
        material->enableInstancing = true;
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "Graphics: "), 2);
    }
    RenderPipeline::RenderCameras();
    ASSERT_EQ(recorder->draws().size(), 1u);
    const RecordedDraw& d = recorder->draws()[0];
    EXPECT_TRUE(d.draw.instanced);
    EXPECT_EQ(d.instanceCount(), 5);
    // Exact comparison holds: multiplying by 4 changes just the exponent, so 0.1f * 4 is the same
    // float as 0.4f.
    EXPECT_EQ(d.draw.matrices[4].GetPosition().x, 0.4f);
    const std::vector<float>* recorded = d.draw.properties.GetFloatArray(PropertyToID("_NoteAngleOffset"));
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ((*recorded)[3], 30.0f);
}

TEST_F(QueuedDrawTest, AProceduralDrawIsCulledByItsBoundsAndRefusedAsABufferDrawIs) {
    LogCapture log;
    MakeOrthoCamera(target.get());
    auto created = Shader::Create("Points", "#pragma buffer vec4 _Points\nvoid main() {}\n");
    ASSERT_TRUE(created.Ok());
    Material points(created.value.get());
    ASSERT_TRUE(Graphics::DrawProcedural(&points, Bounds(Vector3::zero, Vector3::one), MeshTopology::Points, 100).Ok());
    // Both draws are accepted and queued, but bounds 40 units up lie outside the view. The vertex
    // counts 100 and 7 show which one was drawn.
    ASSERT_TRUE(Graphics::DrawProcedural(&points, Bounds(Vector3(0, 40, 0), Vector3::one), MeshTopology::Points, 7).Ok());
    // Zero vertices counts as success yet queues nothing, whereas a negative count is an error.
    EXPECT_TRUE(Graphics::DrawProcedural(&points, Bounds(), MeshTopology::Points, 0).Ok());
    EXPECT_EQ(Graphics::DrawProcedural(&points, Bounds(), MeshTopology::Points, -2).error, ErrorCode::InvalidArgument);
    auto buffer = ComputeBuffer::Create(4, 16);
    ASSERT_TRUE(buffer.Ok());
    // The object lives on after its release, so the block can still refer to it and the draw is
    // refused at the call, not while rendering.
    buffer.value->Release();
    MaterialPropertyBlock released;
    released.SetBuffer("_Points", buffer.value.get());
    EXPECT_EQ(Graphics::DrawProcedural(&points, Bounds(), MeshTopology::Points, 3, 1, nullptr, &released).error,
              ErrorCode::InvalidArgument);
    EXPECT_EQ(Graphics::queuedDraws().size(), 2u);
    RenderPipeline::RenderCameras();
    ASSERT_EQ(recorder->proceduralDraws().size(), 1u);
    EXPECT_EQ(recorder->proceduralDraws()[0].draw.vertexCount, 100);
    EXPECT_EQ(recorder->proceduralDraws()[0].draw.topology, MeshTopology::Points);
}

TEST_F(QueuedDrawTest, ACamerasCommandBuffersRunAtTheirStagesAsTheyStandUntilRemoved) {
    Camera* cam = MakeOrthoCamera(target.get());
    AddQuad(overlayMaterial.get());
    CommandBuffer before("before"), after("after"), last("last");
    before.DrawMesh(quad.get(), Matrix4x4::identity, material.get());
    last.DrawMesh(quad.get(), Matrix4x4::identity, material.get());
    // The camera refers to the caller's buffer instead of copying it, so the buffer has to stay
    // alive until it is removed.
    cam->AddCommandBuffer(CameraEvent::BeforeForwardOpaque, before);
    cam->AddCommandBuffer(CameraEvent::AfterForwardOpaque, after);
    cam->AddCommandBuffer(CameraEvent::AfterEverything, last);
    // Filled after it was added: what it holds when the camera draws runs.
    auto lines = std::make_unique<Material>(Shader::Find("UnlitColor"));
    ASSERT_TRUE(after.DrawProcedural(Matrix4x4::identity, lines.get(), 0, MeshTopology::Lines, 2).Ok());
    EXPECT_EQ(cam->commandBufferCount(), 3);
    EXPECT_EQ(cam->GetCommandBuffers(CameraEvent::AfterForwardOpaque), std::vector<CommandBuffer*>{&after});

    // The draws in the camera's commands: the buffers' (b), the scene's (s), procedural (p).
    auto order = [&] {
        std::string out;
        // Builds the camera's commands without executing them, so the order can be checked again
        // after each change without touching the recorder.
        const CommandBuffer commands = RenderPipeline::BuildCameraCommands(*cam);
        for (const RenderCommand& c : commands.commands()) {
            if (const auto* d = std::get_if<DrawCommand>(&c)) out += d->material.Get() == material.get() ? 'b' : 's';
            if (std::holds_alternative<ProceduralDrawCommand>(c)) out += 'p';
        }
        return out;
    };
    // The scene's quad comes before the AfterForwardOpaque buffer even though its queue is 3000.
    EXPECT_EQ(order(), "bspb");
    RenderPipeline::RenderCameras();
    ASSERT_EQ(recorder->proceduralDraws().size(), 1u);
    EXPECT_EQ(recorder->proceduralDraws()[0].draw.topology, MeshTopology::Lines);

    cam->RemoveCommandBuffer(CameraEvent::BeforeForwardOpaque, before);
    // Removal matches stage and buffer together, so `last`, which is at this stage, stays.
    cam->RemoveCommandBuffer(CameraEvent::AfterEverything, before);  // not there: nothing happens
    EXPECT_EQ(order(), "spb");
    cam->RemoveCommandBuffers(CameraEvent::AfterForwardOpaque);
    EXPECT_EQ(cam->commandBufferCount(), 1);
    // Adding a buffer that is already at the stage does not replace it: `last` now runs twice,
    // giving "sbb".
    cam->AddCommandBuffer(CameraEvent::AfterEverything, last);
    EXPECT_EQ(order(), "sbb");
    cam->RemoveAllCommandBuffers();
    EXPECT_EQ(order(), "s");
}

// A horizontal line across the middle row from two vertices, coloured by "_Color".
constexpr const char* kLineShader = R"(
uniform vec4 _Color;
#ifdef VERTEX
void main() {
    vec2 ends[2] = vec2[2](vec2(-2.0, 0.0), vec2(2.0, 0.0));
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(ends[gl_VertexID], 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
void main() { vurn_FragColor = _Color; }
#endif
)";

TEST_F(QueuedDrawTest, AProceduralDrawInACamerasBufferIsSeenThroughThatCamera) {
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    auto shader = Shader::Create("Line", kLineShader);
    ASSERT_TRUE(shader.Ok()) << shader.status.message;
    Material line(shader.value.get());
    line.SetColor("_Color", Color::green);
    Camera* cam = MakeOrthoCamera(target.get());
    CommandBuffer buffer("line");
    // Half a unit up: a quarter of the way from the top of a view two units high.
    ASSERT_TRUE(buffer.DrawProcedural(Matrix4x4::TRS(Vector3(0, 0.5f, 0), Quaternion::identity, Vector3::one), &line, 0,
                                      MeshTopology::Lines, 2)
                    .Ok());
    cam->AddCommandBuffer(CameraEvent::AfterForwardOpaque, buffer);
    RenderPipeline::RenderCameras();
    const std::vector<Color> pixels = Read(target.get());
    int greenRows = 0;
    for (int y = 0; y < 32; ++y) {
        const bool green = Near(pixels[static_cast<std::size_t>(y * 32 + 16)], Color::green);
        if (green) {
            // World y = 0.5 in a view from -1 to 1 maps to (0.5 + 1) / 2 * 32 = 24, exactly the
            // edge between rows 23 and 24, so either row is accepted, but not both.
            EXPECT_TRUE(y == 23 || y == 24) << y;
        }
        greenRows += green ? 1 : 0;
        // The line runs from x = -2 to 2, past both sides of the view, so the first and last
        // pixels of a row must match whether or not it holds the line.
        EXPECT_TRUE(Near(pixels[static_cast<std::size_t>(y * 32)], pixels[static_cast<std::size_t>(y * 32 + 31)])) << y;
    }
    EXPECT_EQ(greenRows, 1);
    // The buffer is a local that ends before TearDown destroys the camera, so the camera must let
    // go of it here.
    cam->RemoveAllCommandBuffers();
}

} // namespace
} // namespace engine::testing
