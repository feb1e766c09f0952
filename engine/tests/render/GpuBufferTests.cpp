// Tests of GPU buffers and procedural draws: sizes, ranged uploads, release, buffers declared by shaders,
// and pictures drawn from buffers (storage buffers and the buffer-texture path) against instanced meshes.
#include <gtest/gtest.h>

#include "engine/render/CommandBuffer.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/tests/render/RenderTestSupport.h"
#include "engine/testing/LogCapture.h"

namespace engine::testing {
namespace {

// Checks buffers from their creation to the pixels drawn from them. SetData writes a CPU copy and
// uploads the range; a material, a property block or the shader globals then name the buffer;
// DrawProcedural checks and records the draw, and ExecuteCommandBuffer runs it. The first fixture
// reads uploads and draws from a recorder, while ProceduralDrawTest compares real pictures with
// the same quads drawn by instancing. Globals outlive a test, so tests that set one remove it at
// their end. The two helpers here report a failed creation and hand over what was made.
std::unique_ptr<ComputeBuffer> MakeBuffer(int count, int stride, const std::string& name = "buffer") {
    auto made = ComputeBuffer::Create(count, stride, ComputeBufferType::Structured, name);
    EXPECT_TRUE(made.Ok()) << made.status.message;
    return std::move(made.value);
}

// The check is an EXPECT because gtest's ASSERT macros return without a value and cannot be used
// in a function that returns one.
std::unique_ptr<Shader> MakeShader(const std::string& name, const char* source) {
    auto made = Shader::Create(name, source);
    EXPECT_TRUE(made.Ok()) << made.status.message;
    return std::move(made.value);
}

TEST(ComputeBufferTest, CreationRefusesSizesItCannotHold) {
    struct Case {
        int count, stride;
        ErrorCode error;
    };
    // A count or stride of zero, a negative count and a stride of 6, which is no multiple of 4,
    // are invalid arguments. The last case has a valid count and stride, but 2^20 elements of 1024
    // bytes make 2^30 bytes, so the total is what is out of range.
    const Case cases[] = {{1000, 16, ErrorCode::None},         {1, 4, ErrorCode::None},
                          {0, 16, ErrorCode::InvalidArgument}, {-3, 16, ErrorCode::InvalidArgument},
                          {8, 0, ErrorCode::InvalidArgument},  {8, 6, ErrorCode::InvalidArgument},
                          {1 << 20, 1024, ErrorCode::OutOfRange}};
    for (const Case& c : cases) {
        auto made = ComputeBuffer::Create(c.count, c.stride);
        EXPECT_EQ(made.status.error, c.error) << c.count << " x " << c.stride << ": " << made.status.message;
        // A refused creation has no buffer to look into, so the size checks below are for the
        // accepted cases.
        if (!made.Ok()) continue;
        EXPECT_EQ(made.value->count(), c.count);
        EXPECT_EQ(made.value->stride(), c.stride);
        // The CPU copy has its full size from the start, before any SetData: 1000 elements of 16
        // bytes are 16000 bytes.
        EXPECT_EQ(made.value->data().size(), static_cast<std::size_t>(c.count * c.stride));
    }
}

// Puts a recorder in place of a real backend, so uploads, releases and procedural draws can be
// counted without OpenGL.
class BufferRecordingTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        recorder = std::make_shared<RecordingRenderBackend>();
        Graphics::Install(recorder);
    }
    void TearDown() override {
        // The recorder is taken out before the base class tears down, the reverse of the order in
        // SetUp.
        Graphics::Remove(recorder.get());
        RenderTest::TearDown();
    }
    std::shared_ptr<RecordingRenderBackend> recorder;
};

TEST_F(BufferRecordingTest, SettingARangeUploadsOnlyThoseElements) {
    std::unique_ptr<ComputeBuffer> buffer = MakeBuffer(1000, 16, "positions");
    std::vector<Vector4> positions(1000);
    // Each x holds its own index, so a later read shows whether an element was overwritten and
    // where it came from.
    for (int i = 0; i < 1000; ++i) positions[static_cast<std::size_t>(i)] = Vector4(static_cast<float>(i), 1, 2, 3);
    ASSERT_TRUE(buffer->SetData(std::span<const Vector4>(positions)).Ok());

    std::vector<Vector4> changed(1000, Vector4(-1, -1, -1, -1));
    // The arguments after the data are the first element to read, the first element to write and
    // the count. Eleven elements from 10 on are 10 to 20, and their byte offset is 10 * 16 = 160.
    ASSERT_TRUE(buffer->SetData(std::span<const Vector4>(changed), 10, 10, 11).Ok());
    ASSERT_EQ(recorder->bufferUploads().size(), 2u);
    const RecordedBufferUpload& whole = recorder->bufferUploads()[0];
    EXPECT_EQ(whole.buffer.Get(), buffer.get());
    EXPECT_EQ(whole.firstElement(), 0);
    EXPECT_EQ(whole.elementCount(), 1000);
    const RecordedBufferUpload& range = recorder->bufferUploads()[1];
    EXPECT_EQ(range.byteOffset, 160u);
    EXPECT_EQ(range.firstElement(), 10);
    EXPECT_EQ(range.elementCount(), 11);

    // The CPU copy took the range and nothing beside it.
    const auto* stored = reinterpret_cast<const Vector4*>(buffer->data().data());
    // Elements 9 and 21 are the neighbours just outside the range and must keep their index; 10
    // and 20 are its two ends.
    EXPECT_EQ(stored[9].x, 9.0f);
    EXPECT_EQ(stored[10].x, -1.0f);
    EXPECT_EQ(stored[20].x, -1.0f);
    EXPECT_EQ(stored[21].x, 21.0f);

    // Elements counted in the data's own type: floats into a buffer of vec4 strides.
    const float four[4] = {7, 7, 7, 7};
    // The write start of 8 counts floats, so the byte offset is 8 * 4 = 32, the beginning of
    // element 2. Four floats fill exactly that one element, from x to w.
    ASSERT_TRUE(buffer->SetData(std::span<const float>(four), 0, 8, 4).Ok());
    EXPECT_EQ(recorder->bufferUploads().back().byteOffset, 32u);
    EXPECT_EQ(stored[2].x, 7.0f);
    EXPECT_EQ(stored[2].w, 7.0f);
    EXPECT_EQ(stored[3].x, 3.0f);

    // Ranges outside the data or the buffer are refused and upload nothing.
    EXPECT_EQ(buffer->SetData(std::span<const Vector4>(positions), 995, 0, 10).error, ErrorCode::OutOfRange);
    // Reading 10 from element 995 on would end at 1005, past the 1000 of the data above and past
    // the 1000 of the buffer here.
    EXPECT_EQ(buffer->SetData(std::span<const Vector4>(positions), 0, 995, 10).error, ErrorCode::OutOfRange);
    EXPECT_EQ(buffer->SetData(std::span<const Vector4>(positions), -1, 0, 1).error, ErrorCode::OutOfRange);
    // An empty range succeeds without an upload. The count below therefore stays at three: the
    // whole buffer, the eleven elements and the four floats.
    EXPECT_TRUE(buffer->SetData(std::span<const Vector4>(positions), 0, 0, 0).Ok());
    EXPECT_EQ(recorder->bufferUploads().size(), 3u);
}

TEST_F(BufferRecordingTest, ReleasingTwiceIsHarmlessAndAReleasedBufferIsRefused) {
    LogCapture log;
    std::unique_ptr<Shader> shader = MakeShader("Reads", "#pragma buffer vec4 _Points\nvoid main() {}\n");
    Material material(shader.get());
    // With instancing on, the DrawMeshInstanced call further down gets as far as the released
    // buffer, which the log count confirms as the reason for its refusal.
    material.enableInstancing = true;
    std::unique_ptr<ComputeBuffer> buffer = MakeBuffer(4, 16);
    material.SetBuffer("_Points", buffer.get());
    CommandBuffer cb("draws");
    EXPECT_TRUE(cb.DrawProcedural(Matrix4x4::identity, &material, 0, MeshTopology::Points, 4).Ok());

    buffer->Release();
    buffer->Release();
    EXPECT_FALSE(buffer->IsValid());
    // Two calls reach the backend as one release. The CPU bytes go too, but the count stays at 4,
    // so IsValid and not the count tells whether the buffer can be used.
    EXPECT_EQ(recorder->releasedBuffers(), 1);
    EXPECT_TRUE(buffer->data().empty());
    EXPECT_EQ(buffer->count(), 4);
    const Vector4 one[1] = {};
    EXPECT_EQ(buffer->SetData(std::span<const Vector4>(one)).error, ErrorCode::InvalidArgument);
    EXPECT_EQ(cb.DrawProcedural(Matrix4x4::identity, &material, 0, MeshTopology::Points, 4).error,
              ErrorCode::InvalidArgument);
    std::unique_ptr<Mesh> quad = MakeQuad();
    const Matrix4x4 matrices[1] = {Matrix4x4::identity};
    EXPECT_EQ(cb.DrawMeshInstanced(quad.get(), 0, &material, 0, matrices).error, ErrorCode::InvalidArgument);
    // One error comes from the procedural draw and one from the instanced draw. Both name the
    // shader's property, not the buffer's own name.
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "buffer \"_Points\" was released"), 2);

    // A block's buffer that was destroyed outright counts as released too; "no buffer" does not.
    std::unique_ptr<ComputeBuffer> other = MakeBuffer(4, 16);
    MaterialPropertyBlock block;
    block.SetBuffer("_Points", other.get());
    // The material's released buffer is cleared first, so the refusal below can only come from the
    // block.
    material.SetBuffer("_Points", nullptr);
    other.reset();
    EXPECT_EQ(cb.DrawProcedural(Matrix4x4::identity, &material, 0, MeshTopology::Points, 4, 1, &block).error,
              ErrorCode::InvalidArgument);
    // Without the block, the material's null buffer is what the draw finds, and that is accepted.
    EXPECT_TRUE(cb.DrawProcedural(Matrix4x4::identity, &material, 0, MeshTopology::Points, 4).Ok());
    // The first and the last procedural draws are the two commands; the refused ones left nothing
    // in the buffer.
    EXPECT_EQ(cb.sizeInCommands(), 2);
}

TEST_F(BufferRecordingTest, ProceduralDrawsAreRecordedWithTheirBuffers) {
    std::unique_ptr<Shader> shader = MakeShader("Reads", "#pragma buffer float _Bands\nvoid main() {}\n");
    Material material(shader.get());
    // One buffer for each place a value can come from. They are alike in size, so the pointers
    // tell which one won.
    std::unique_ptr<ComputeBuffer> global = MakeBuffer(8, 4), own = MakeBuffer(8, 4), block = MakeBuffer(8, 4);
    const int bands = PropertyToID("_Bands");
    Shader::SetGlobalBuffer(bands, global.get());
    const Matrix4x4 at = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::identity, Vector3::one);
    // Material values are read when the buffer runs, so each draw runs before the next change.
    auto run = [&](const MaterialPropertyBlock* values, int instances) {
        CommandBuffer cb("procedural");
        ASSERT_TRUE(cb.DrawProcedural(at, &material, 0, MeshTopology::Lines, 64, instances, values).Ok());
        // Nothing to draw records nothing; negative counts are refused.
        EXPECT_TRUE(cb.DrawProcedural(at, &material, 0, MeshTopology::Lines, 0).Ok());
        EXPECT_EQ(cb.DrawProcedural(at, &material, 0, MeshTopology::Lines, -1).error, ErrorCode::InvalidArgument);
        EXPECT_EQ(cb.DrawProcedural(at, nullptr, 0, MeshTopology::Lines, 6).error, ErrorCode::InvalidArgument);
        EXPECT_EQ(cb.sizeInCommands(), 1);
        Graphics::ExecuteCommandBuffer(cb);
    };
    // The three runs add one source at a time: the global alone, then the material over it, then
    // the block over both. The instance count of 3 marks the first run.
    run(nullptr, 3);
    material.SetBuffer(bands, own.get());
    run(nullptr, 1);
    MaterialPropertyBlock values;
    values.SetBuffer(bands, block.get());
    run(&values, 1);

    ASSERT_EQ(recorder->proceduralDraws().size(), 3u);
    const RecordedProceduralDraw& first = recorder->proceduralDraws()[0];
    EXPECT_EQ(first.draw.topology, MeshTopology::Lines);
    EXPECT_EQ(first.draw.vertexCount, 64);
    EXPECT_EQ(first.draw.instanceCount, 3);
    EXPECT_EQ(first.draw.matrix.GetPosition(), Vector3(1, 2, 3));
    // The draw's block over the material over the globals.
    EXPECT_EQ(first.GetBuffer("_Bands"), global.get());
    EXPECT_EQ(recorder->proceduralDraws()[1].GetBuffer("_Bands"), own.get());
    EXPECT_EQ(recorder->proceduralDraws()[2].GetBuffer("_Bands"), block.get());
    // Setting null keeps an entry whose buffer is null, as the two checks show. Remove is what
    // takes the name out, so that later tests do not find it among the globals.
    Shader::SetGlobalBuffer(bands, nullptr);
    EXPECT_EQ(Shader::globals().GetBuffer(bands), nullptr);
    EXPECT_TRUE(Shader::globals().Has(bands));
    Shader::globals().Remove(bands);
}

TEST_F(BufferRecordingTest, AShaderThatNeedsStorageBuffersIsRefusedWithoutThem) {
    LogCapture log;
    std::unique_ptr<Shader> shader = MakeShader("Blocks", "#pragma require storage_buffers\nvoid main() {}\n");
    EXPECT_TRUE(shader->requiresStorageBuffers());
    Material material(shader.get());
    CommandBuffer cb("blocks");
    // The fixture's recorder has storage buffers, so this draw passes and the refusal below is due
    // to the backend alone.
    EXPECT_TRUE(cb.DrawProcedural(Matrix4x4::identity, &material, 0, MeshTopology::Points, 1).Ok());
    // The second argument takes storage buffers away. This recorder is installed over the
    // fixture's and removed again at the end of the test.
    auto without = std::make_shared<RecordingRenderBackend>(true, false);
    Graphics::Install(without);
    EXPECT_EQ(cb.DrawProcedural(Matrix4x4::identity, &material, 0, MeshTopology::Points, 1).error,
              ErrorCode::Unsupported);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "needs storage buffers"), 1);
    Graphics::Remove(without.get());
}

TEST(ShaderBufferTest, DeclaredBuffersAreTypedPropertiesAndBadDeclarationsAreRefused) {
    std::unique_ptr<Shader> shader =
        MakeShader("Declares", "#pragma buffer vec4 _Positions\n#pragma buffer float _Bands\n#pass A\n"
                               "#pragma buffer mat4 _Matrices\nvoid main() {}\n");
    // Declarations before the first pass and inside pass A end up in one list, in source order.
    ASSERT_EQ(shader->buffers().size(), 3u);
    EXPECT_EQ(shader->buffers()[0].name, "_Positions");
    EXPECT_EQ(shader->buffers()[0].element, ShaderBufferElement::Vec4);
    EXPECT_EQ(shader->buffers()[1].element, ShaderBufferElement::Float);
    EXPECT_EQ(shader->buffers()[2].element, ShaderBufferElement::Mat4);
    EXPECT_TRUE(shader->HasProperty("_Bands"));
    EXPECT_FALSE(shader->requiresStorageBuffers());

    const char* bad[] = {
        "#pragma buffer vec3 _Positions\n",             // padded differently on the two paths
        "#pragma buffer ivec4 _Positions\n",            // not a read type
        "#pragma buffer vec4\n",                        // no name
        "#pragma buffer vec4 _A _B\n",                  // two names
        "#pragma buffer vec4 9lives\n",                 // not an identifier
        "#pragma buffer vec4 a__b\n",                   // names with "__" are the compiler's
        "#pragma buffer vec4 _A\n#pragma buffer float _A\n",
    };
    for (const char* source : bad) {
        auto made = Shader::Create("Bad", source);
        // The last source declares one name twice with different types. The source is printed on
        // failure because the cases share one shader name.
        EXPECT_EQ(made.status.error, ErrorCode::BadData) << source;
    }
}

// Instanced quads coloured per instance from the block's "_Color" array.
constexpr const char* kInstancedColor = R"(
#pragma multi_compile_instancing
#ifdef INSTANCING_ON
uniform samplerBuffer _Color_Instanced;
#define COLOR texelFetch(_Color_Instanced, vurn_InstanceID)
#else
uniform vec4 _Color;
#define COLOR _Color
#endif
#ifdef VERTEX
out vec4 v_color;
void main() {
    VURN_SETUP_INSTANCE();
    v_color = COLOR;
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 v_color;
void main() { vurn_FragColor = v_color; }
#endif
)";

// The same quads made from the vertex index: centre and size from
// "_Positions", colour from "_Colors".
constexpr const char* kProceduralQuads = R"(
#pragma buffer vec4 _Positions
#pragma buffer vec4 _Colors
#ifdef VERTEX
out vec4 v_color;
const vec2 kCorners[6] = vec2[6](vec2(-0.5, -0.5), vec2(0.5, 0.5), vec2(0.5, -0.5),
                                 vec2(0.5, 0.5), vec2(-0.5, -0.5), vec2(-0.5, 0.5));
void main() {
    int i = vurn_DrawInstanceID();
    vec4 p = _Positions(i);
    v_color = _Colors(i);
    vec2 corner = p.xy + kCorners[gl_VertexID] * p.w;
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(corner, p.z, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 v_color;
void main() { vurn_FragColor = v_color; }
#endif
)";

// 40 columns by 25 rows give 1000 quads. At two pixels a side they fill a target of 80 by 50.
constexpr int kColumns = 40, kRows = 25, kCount = kColumns * kRows;

// Holds one grid of coloured squares in two forms, as matrices and a colour array for instancing
// and as two buffers for the procedural shader. Both must give the same picture, so a change to
// the layout has to be made in both.
class ProceduralDrawTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        target = std::make_unique<RenderTexture>(2 * kColumns, 2 * kRows);
        quad = MakeQuad();
        instancedShader = MakeShader("InstancedColor", kInstancedColor);
        proceduralShader = MakeShader("ProceduralQuads", kProceduralQuads);
        instanced = std::make_unique<Material>(instancedShader.get());
        instanced->enableInstancing = true;
        procedural = std::make_unique<Material>(proceduralShader.get());
        for (int i = 0; i < kCount; ++i) {
            // Centres lie on odd coordinates: instance 41 is in column 1 of row 1, so its centre
            // is (3, 3) and its square covers 2 to 4 both ways.
            const float x = static_cast<float>(2 * (i % kColumns) + 1), y = static_cast<float>(2 * (i / kColumns) + 1);
            // The fourth component is the side length, by which the shader scales its corners. The
            // matrix below puts the same 2 into its scale.
            centres.emplace_back(x, y, 0.0f, 2.0f);
            matrices.push_back(Matrix4x4::TRS(Vector3(x, y, 0), Quaternion::identity, Vector3(2, 2, 1)));
            colors.push_back(ColorOf(i));
        }
        positions = MakeBuffer(kCount, 16, "positions");
        colorBuffer = MakeBuffer(kCount, 16, "colours");
        ASSERT_TRUE(positions->SetData(std::span<const Vector4>(centres)).Ok());
        ASSERT_TRUE(colorBuffer->SetData(std::span<const Vector4>(colors)).Ok());
        procedural->SetBuffer("_Positions", positions.get());
        procedural->SetBuffer("_Colors", colorBuffer.get());
    }
    // Exact in eight bits, and different for neighbours.
    static Vector4 ColorOf(int i) {
        // For instance 7 red is 259 % 256 = 3 and green is 637 % 256 = 125, both over 255, and
        // blue is 0. The factors wrap at different places, which keeps squares apart that lie
        // close together.
        return Vector4(static_cast<float>((i * 37) % 256) / 255.0f, static_cast<float>((i * 91) % 256) / 255.0f,
                       static_cast<float>(i % 7) / 6.0f, 1.0f);
    }
    // The projection spans 0 to 80 and 0 to 50, the size of the target, so one world unit is one
    // pixel and the squares meet exactly on pixel edges.
    CommandBuffer Begin() {
        CommandBuffer cb("quads");
        cb.SetRenderTarget(target.get());
        cb.ClearRenderTarget(true, true, Color::clear);
        cb.SetViewProjectionMatrices(Matrix4x4::identity,
                                     Matrix4x4::Ortho(0, 2.0f * kColumns, 0, 2.0f * kRows, -1, 1));
        return cb;
    }
    std::vector<Color> DrawInstanced() {
        CommandBuffer cb = Begin();
        MaterialPropertyBlock block;
        // The array is set under the plain property name; the shader reads it per instance as
        // _Color_Instanced.
        block.SetVectorArray("_Color", colors);
        EXPECT_TRUE(cb.DrawMeshInstanced(quad.get(), 0, instanced.get(), -1, matrices, &block).Ok());
        Graphics::ExecuteCommandBuffer(cb);
        return Read(target.get());
    }
    // Draws with the fixture's material unless given another. Six vertices are the two triangles
    // of a square, built from the vertex index, with the instance index choosing its centre and
    // colour.
    std::vector<Color> DrawProcedural(Material* material = nullptr) {
        CommandBuffer cb = Begin();
        EXPECT_TRUE(cb.DrawProcedural(Matrix4x4::identity, material ? material : procedural.get(), -1,
                                      MeshTopology::Triangles, 6, kCount)
                        .Ok());
        Graphics::ExecuteCommandBuffer(cb);
        return Read(target.get());
    }
    // The pixel at the centre of instance i's square.
    static Color At(const std::vector<Color>& pixels, int i) {
        // Instance 41 gives x = 2 and y = 2, so index 2 * 80 + 2 = 162, one of the four pixels of
        // its square.
        const int x = 2 * (i % kColumns), y = 2 * (i / kColumns);
        return pixels[static_cast<std::size_t>(y * 2 * kColumns + x)];
    }
    static int Differences(const std::vector<Color>& a, const std::vector<Color>& b) {
        int wrong = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) wrong += Near(a[i], b[i]) ? 0 : 1;
        // Pixels beyond the shorter picture count as wrong, so an empty or smaller picture cannot
        // pass as equal: nothing against 4000 pixels gives 4000.
        return wrong + static_cast<int>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
    }

    std::unique_ptr<RenderTexture> target;
    std::unique_ptr<Mesh> quad;
    // The shaders are declared before the materials that point to them. Members are destroyed in
    // reverse order, so the materials go first.
    std::unique_ptr<Shader> instancedShader, proceduralShader;
    std::unique_ptr<Material> instanced, procedural;
    std::vector<Vector4> centres, colors;
    std::vector<Matrix4x4> matrices;
    std::unique_ptr<ComputeBuffer> positions, colorBuffer;
};

TEST_F(ProceduralDrawTest, AThousandInstancesFromBuffersMatchAThousandInstancedQuadsOnEveryPath) {
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    const std::vector<Color> reference = DrawInstanced();
    // The reference itself is checked against the colours first, or two equally wrong pictures
    // would pass. The samples take two neighbours, the end of the first row, the start of the
    // second, the middle and the last square.
    for (int i : {0, 1, 39, 40, 500, 999})
        EXPECT_TRUE(Near(At(reference, i), Color(colors[static_cast<std::size_t>(i)]))) << i;

    struct Path {
        GlBackendOptions options;
        const char* name;
    };
    // The second option is storageBuffers. The last path also turns the first option off and draws
    // one instance at a time.
    const Path paths[] = {{{true, true}, "storage buffers"},
                          {{true, false}, "buffer textures"},
                          {{false, false}, "buffer textures, one instance at a time"}};
    for (const Path& path : paths) {
        // The buffers were filled in SetUp, before this backend was made, so their contents have
        // to reach each new backend as well.
        ASSERT_TRUE(UseGl(path.options));
        // Only the paths without storage buffers are checked here, since a driver may lack them
        // even when they are asked for.
        if (!path.options.storageBuffers) {
            EXPECT_FALSE(SystemInfo::supportsStorageBuffers()) << path.name;
        }
        EXPECT_EQ(Differences(DrawProcedural(), reference), 0) << path.name;
    }
}

TEST_F(ProceduralDrawTest, ARangedUpdateChangesOnlyThoseInstancesOnEveryPath) {
    for (bool storage : {true, false}) {
        if (!UseGl(GlBackendOptions{true, storage})) GTEST_SKIP() << "no offscreen OpenGL on this machine";
        const std::vector<Color> before = DrawProcedural();
        std::vector<Vector4> white(kCount, Vector4(1, 1, 1, 1));
        // Writes elements 10 to 20, the same bounds as in the check below. The squares on both
        // sides must keep the colours of the earlier picture.
        ASSERT_TRUE(colorBuffer->SetData(std::span<const Vector4>(white), 10, 10, 11).Ok());
        const std::vector<Color> after = DrawProcedural();
        for (int i = 0; i < kCount; ++i) {
            const Color expected = i >= 10 && i <= 20 ? Color::white : At(before, i);
            EXPECT_TRUE(Near(At(after, i), expected)) << i << (storage ? " storage" : " texels");
        }
        // Puts the colours back for the second round. Otherwise squares 10 to 20 would be white
        // before the update, and the round would prove nothing.
        ASSERT_TRUE(colorBuffer->SetData(std::span<const Vector4>(colors)).Ok());
    }
}

// Per-instance matrices (mat4), grey levels (float) and offsets (vec2), read the same on both paths.
constexpr const char* kElementTypes = R"(
#pragma buffer mat4 _Matrices
#pragma buffer float _Greys
#pragma buffer vec2 _Offsets
#ifdef VERTEX
out vec4 v_color;
const vec2 kCorners[6] = vec2[6](vec2(-0.5, -0.5), vec2(0.5, 0.5), vec2(0.5, -0.5),
                                 vec2(0.5, 0.5), vec2(-0.5, -0.5), vec2(-0.5, 0.5));
void main() {
    int i = vurn_DrawInstanceID();
    float g = _Greys(i);
    v_color = vec4(g, g, g, 1.0);
    vec4 world = _Matrices(i) * vec4(kCorners[gl_VertexID], 0.0, 1.0) + vec4(_Offsets(i), 0.0, 0.0);
    gl_Position = vurn_MatrixVP * world;
}
#endif
#ifdef FRAGMENT
in vec4 v_color;
void main() { vurn_FragColor = v_color; }
#endif
)";

TEST_F(ProceduralDrawTest, FloatVec2AndMatrixElementsReadAlikeOnBothPaths) {
    std::unique_ptr<Shader> shader = MakeShader("Elements", kElementTypes);
    Material material(shader.get());
    constexpr int kInstances = 8;
    // The strides match the declared elements: 64 bytes for a mat4, 4 for a float and, below, 8
    // for a vec2.
    std::unique_ptr<ComputeBuffer> m = MakeBuffer(kInstances, 64), g = MakeBuffer(kInstances, 4),
                                   o = MakeBuffer(kInstances, 8);
    std::vector<float> greys, offsets;
    for (int i = 0; i < kInstances; ++i) {
        // The greys run from 30 / 255 to 240 / 255 in steps of 30, so none equals the cleared
        // background.
        greys.push_back(static_cast<float>(i + 1) * 30.0f / 255.0f);
        offsets.push_back(0.0f);
        offsets.push_back(2.0f * static_cast<float>(i));  // instance i one row of squares up
    }
    // The first eight matrices are the squares at the left end of the bottom row, where the
    // offsets start from.
    ASSERT_TRUE(m->SetData(std::span<const Matrix4x4>(std::span(matrices).first(kInstances))).Ok());
    ASSERT_TRUE(g->SetData(std::span<const float>(greys)).Ok());
    // Sixteen floats fill eight vec2 elements, each an x of 0 followed by its y.
    ASSERT_TRUE(o->SetData(std::span<const float>(offsets)).Ok());
    material.SetBuffer("_Matrices", m.get());
    material.SetBuffer("_Greys", g.get());
    // The offsets come as a global value.
    Shader::SetGlobalBuffer("_Offsets", o.get());
    std::vector<Color> pictures[2];
    for (int storage = 0; storage < 2; ++storage) {
        // The first picture comes from buffer textures and the second from storage buffers, if the
        // driver has them.
        if (!UseGl(GlBackendOptions{true, storage == 1})) GTEST_SKIP() << "no offscreen OpenGL on this machine";
        CommandBuffer cb = Begin();
        ASSERT_TRUE(cb.DrawProcedural(Matrix4x4::identity, &material, 0, MeshTopology::Triangles, 6, kInstances).Ok());
        Graphics::ExecuteCommandBuffer(cb);
        pictures[storage] = Read(target.get());
    }
    Shader::globals().Remove(PropertyToID("_Offsets"));
    // Instance i sits at column i, moved up i rows.
    for (int i = 0; i < kInstances; ++i) {
        const Color grey(greys[static_cast<std::size_t>(i)], greys[static_cast<std::size_t>(i)],
                         greys[static_cast<std::size_t>(i)], 1.0f);
        // Instance 3 moves up 6 units, three rows, and lands on square 3 + 3 * 40 = 123.
        EXPECT_TRUE(Near(At(pictures[0], i + i * kColumns), grey)) << i;
        // The place it came from must be empty, which shows that the offset was applied. Instance
        // 0 has an offset of 0 and stays where it was.
        EXPECT_TRUE(Near(At(pictures[0], i), i == 0 ? grey : Color::clear)) << i;
    }
    EXPECT_EQ(Differences(pictures[0], pictures[1]), 0);
}

TEST_F(ProceduralDrawTest, ADrawReadingAReleasedBufferIsSkippedWithOneError) {
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    LogCapture log;
    // Set as a global, the buffer is only met when the draw runs.
    procedural->properties().Remove(PropertyToID("_Colors"));
    Shader::SetGlobalBuffer("_Colors", colorBuffer.get());
    // Shows that the global is found and the picture is right before the release, so the blank
    // picture afterwards is due to the release.
    EXPECT_EQ(Differences(DrawProcedural(), DrawInstanced()), 0);
    colorBuffer->Release();
    colorBuffer->Release();
    const std::vector<Color> blank = DrawProcedural();
    // The target was cleared by Begin, so an unchanged picture means that the draw was skipped
    // while the other commands ran.
    EXPECT_TRUE(std::all_of(blank.begin(), blank.end(), [](Color c) { return Near(c, Color::clear); }));
    (void)DrawProcedural();
    // Two draws were skipped and one error was logged, so a draw repeated every frame does not
    // fill the log.
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "buffer \"_Colors\" was released"), 1);
    // A buffer destroyed outright is refused the same way; "no buffer" reads as zeros.
    colorBuffer.reset();
    const std::vector<Color> stillBlank = DrawProcedural();
    // The destroyed buffer is still named by the global here, and the draw must notice that
    // without touching it.
    EXPECT_TRUE(std::all_of(stillBlank.begin(), stillBlank.end(), [](Color c) { return Near(c, Color::clear); }));
    Shader::SetGlobalBuffer("_Colors", nullptr);
    const std::vector<Color> zeros = DrawProcedural();
    EXPECT_TRUE(Near(At(zeros, 0), Color::clear));
    Shader::globals().Remove(PropertyToID("_Colors"));
}

// Storage blocks declared by the shader itself, bound by block name.
constexpr const char* kOwnBlocks = R"(
#pragma require storage_buffers
#ifdef VERTEX
layout(std430) readonly buffer _Positions { vec4 centres[]; };
layout(std430) readonly buffer _Colors_Buffer { vec4 tints[]; };
out vec4 v_color;
const vec2 kCorners[6] = vec2[6](vec2(-0.5, -0.5), vec2(0.5, 0.5), vec2(0.5, -0.5),
                                 vec2(0.5, 0.5), vec2(-0.5, -0.5), vec2(-0.5, 0.5));
void main() {
    vec4 p = centres[gl_InstanceID];
    v_color = tints[gl_InstanceID];
    gl_Position = vurn_MatrixVP * vec4(p.xy + kCorners[gl_VertexID] * p.w, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 v_color;
void main() { vurn_FragColor = v_color; }
#endif
)";

TEST_F(ProceduralDrawTest, AShadersOwnStorageBlocksDrawWhereTheyExistAndAreRefusedWhereNot) {
    std::unique_ptr<Shader> shader = MakeShader("OwnBlocks", kOwnBlocks);
    Material material(shader.get());
    material.SetBuffer("_Positions", positions.get());
    // The shader's blocks are named _Positions and _Colors_Buffer, so a buffer is matched to a
    // block by the property name alone or with _Buffer after it.
    material.SetBuffer("_Colors", colorBuffer.get());
    if (!UseGl(GlBackendOptions{true, false})) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    {
        LogCapture log;
        CommandBuffer cb = Begin();
        // This refusal comes while recording, before anything reaches the backend.
        EXPECT_EQ(cb.DrawProcedural(Matrix4x4::identity, &material, 0, MeshTopology::Triangles, 6, kCount).error,
                  ErrorCode::Unsupported);
        // Run anyway, the backend refuses it too.
        ProceduralDrawCommand direct;
        direct.material = &material;
        direct.vertexCount = 6;
        direct.instanceCount = kCount;
        // AddDraw takes the command as it is, without the check made by DrawProcedural, so the
        // draw gets as far as the backend.
        cb.AddDraw(direct);
        Graphics::ExecuteCommandBuffer(cb);
        // One error is from recording and the other from running the command.
        EXPECT_EQ(log.CountContaining(LogLevel::Error, "needs storage buffers"), 2);
    }
    // Goes back to the default options, so the same material can now draw if the driver has
    // storage buffers.
    ASSERT_TRUE(UseGl());
    if (!SystemInfo::supportsStorageBuffers()) GTEST_SKIP() << "this driver has no storage buffers";
    EXPECT_EQ(Differences(DrawProcedural(&material), DrawInstanced()), 0);
}

TEST_F(ProceduralDrawTest, TheDeviceNameIsTheDriversOnGlAndEmptyWhileRecording) {
    // Asked before UseGl, while no driver is in use, the name is an empty string and not an error.
    EXPECT_EQ(SystemInfo::graphicsDeviceName(), "");
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    EXPECT_FALSE(SystemInfo::graphicsDeviceName().empty());
}

} // namespace
} // namespace engine::testing
