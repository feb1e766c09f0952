// Tests of mesh data: packed streams against interleaved records, index formats, sub-mesh ranges,
// topologies, combining, freeing the CPU copy, and the sprite and trail renderers built on meshes.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/math/Half.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tests/render/RenderTestSupport.h"
#include "engine/testing/LogCapture.h"

namespace engine::testing {
namespace {

using VA = VertexAttribute;
using VF = VertexAttributeFormat;

// Colour's red and green with the texture coordinate's z as blue.
constexpr const char* kStreamShader = R"(
#ifdef VERTEX
out vec4 v_color;
void main() {
    v_color = vec4(vurn_Color.rg, vurn_TexCoord0.z, 1.0);
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 v_color;
void main() { vurn_FragColor = v_color; }
#endif
)";

// The 36-byte record: three floats, four floats and four half floats.
struct Record {
    // Position takes bytes 0 to 11, colour 12 to 27 and uv 28 to 35. InterleavedQuad lists its
    // attributes in this same order.
    float position[3];
    float color[4];
    std::uint16_t uv[4];
};
// Records are handed to the vertex buffer as raw bytes, so any padding would shift the attributes
// away from the declared layout.
static_assert(sizeof(Record) == 36);

// Lower left, lower right, upper left, upper right. With the projection used by Draw they reach
// the edges of the target.
const Vector3 kCorners[4] = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
const Color kColors[4] = {Color::red, Color::green, Color::blue, Color::white};

// Valid for i from 0 to 3, the size of both corner tables.
Record MakeRecord(int i) {
    Record r{};
    std::memcpy(r.position, &kCorners[i], sizeof r.position);
    const Color c = kColors[i];
    const float color[4] = {c.r, c.g, c.b, c.a};
    std::memcpy(r.color, color, sizeof color);
    // Only z varies, in quarter steps that a half float holds exactly: corner 3 gets 0.75. The
    // shader shows it as blue, which makes the half floats visible in the picture.
    for (int k = 0; k < 4; ++k) r.uv[k] = FloatToHalf(k == 2 ? 0.25f * static_cast<float>(i) : 0.5f);
    return r;
}

class MeshDrawTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        auto created = Shader::Create("Streams", kStreamShader);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // shader.
        ASSERT_TRUE(created.Ok()) << created.status.message;
        shader = std::move(created.value);
        // The material is built from a raw pointer to the shader, so the shader must outlive it.
        // The member order below sees to that.
        material = std::make_unique<Material>(shader.get());
        // The tests compute pixel positions from this width of 64, so changing it means changing
        // them too.
        target = std::make_unique<RenderTexture>(64, 64);
    }
    // Clears to black, draws the mesh once and returns the pixels row by row from the bottom, so
    // pixel (x, y) is at y * 64 + x. A null material selects the fixture's own.
    std::vector<Color> Draw(Mesh& mesh, Material* m = nullptr) {
        CommandBuffer cb("mesh");
        cb.SetRenderTarget(target.get());
        cb.ClearRenderTarget(true, true, Color::black);
        // An identity view with a -1 to 1 projection lets mesh x and y map straight onto the
        // target: -1 is the left or bottom edge, 1 the right or top.
        cb.SetViewProjectionMatrices(Matrix4x4::identity, Matrix4x4::Ortho(-1, 1, -1, 1, -1, 1));
        cb.DrawMesh(&mesh, Matrix4x4::identity, m ? m : material.get());
        Graphics::ExecuteCommandBuffer(cb);
        return Read(target.get());
    }
    // ASSERT_TRUE returns from this helper only, so after a failure here the calling test still
    // goes on.
    static void SetQuadIndices(Mesh& mesh) {
        ASSERT_TRUE(mesh.SetIndexBufferParams(6, IndexFormat::UInt16).Ok());
        // Triangles 0-2-3 and 0-3-1 share the diagonal from lower left to upper right and together
        // cover the quad.
        const std::uint16_t indices[] = {0, 2, 3, 0, 3, 1};
        ASSERT_TRUE(mesh.SetIndexBufferData(std::span<const std::uint16_t>(indices), 0, 0, 6).Ok());
        // Comes last because SetSubMesh checks its range and the indices in it against what the
        // buffer already holds.
        ASSERT_TRUE(mesh.SetSubMesh(0, SubMeshDescriptor{0, 6}).Ok());
    }
    // Destroyed in reverse order: the target, then the material, then the shader it points to.
    std::unique_ptr<Shader> shader;
    std::unique_ptr<Material> material;
    std::unique_ptr<RenderTexture> target;
};

// Fills the vertices only; the caller adds the indices. It uses EXPECT_TRUE because gtest's ASSERT
// macros need a function that returns void.
std::unique_ptr<Mesh> InterleavedQuad() {
    auto mesh = std::make_unique<Mesh>("interleaved");
    // Each entry gives attribute, format, component count and stream. All are in stream 0, so the
    // stride is 12 + 16 + 8 = 36 bytes.
    const VertexAttributeDescriptor layout[] = {{VA::Position, VF::Float32, 3, 0},
                                                {VA::Color, VF::Float32, 4, 0},
                                                {VA::TexCoord0, VF::Float16, 4, 0}};
    EXPECT_TRUE(mesh->SetVertexBufferParams(4, layout).Ok());
    std::vector<Record> records;
    for (int i = 0; i < 4; ++i) records.push_back(MakeRecord(i));
    EXPECT_TRUE(mesh->SetVertexBufferData(std::span<const Record>(records), 0, 0, 4).Ok());
    return mesh;
}

TEST_F(MeshDrawTest, TwoStreamsDrawTheSamePictureAsOneInterleavedStream) {
    std::unique_ptr<Mesh> one = InterleavedQuad();
    EXPECT_EQ(one->GetVertexBufferStride(0), 36);
    SetQuadIndices(*one);

    Mesh two("two streams");
    // Colour shrinks to four bytes here and shares stream 1 with the half floats: 4 + 8 = 12
    // bytes, the same stride as the positions alone.
    const VertexAttributeDescriptor layout[] = {{VA::Position, VF::Float32, 3, 0},
                                                {VA::Color, VF::UNorm8, 4, 1},
                                                {VA::TexCoord0, VF::Float16, 4, 1}};
    ASSERT_TRUE(two.SetVertexBufferParams(4, layout).Ok());
    EXPECT_EQ(two.vertexBufferCount(), 2);
    EXPECT_EQ(two.GetVertexBufferStride(0), 12);
    EXPECT_EQ(two.GetVertexBufferStride(1), 12);
    ASSERT_TRUE(two.SetVertexBufferData(std::span<const Vector3>(kCorners), 0, 0, 4, 0).Ok());
    // Matches stream 1 byte for byte, with no padding between the colour bytes and the half
    // floats.
    struct Packed {
        std::uint8_t color[4];
        std::uint16_t uv[4];
    };
    std::vector<Packed> packed(4);
    for (int i = 0; i < 4; ++i) {
        const Color32 c(kColors[i]);
        packed[static_cast<std::size_t>(i)] = Packed{{c.r, c.g, c.b, c.a}, {}};
        // An array member cannot be assigned from another array, so the uv is copied as bytes. The
        // temporary record lives until the end of this statement.
        std::memcpy(packed[static_cast<std::size_t>(i)].uv, MakeRecord(i).uv, sizeof Packed::uv);
    }
    // Written in two halves: the second write lands after the first.
    ASSERT_TRUE(two.SetVertexBufferData(std::span<const Packed>(packed), 0, 0, 2, 1).Ok());
    // The arguments after the data are the first source element, the first destination element,
    // the count and the stream.
    ASSERT_TRUE(two.SetVertexBufferData(std::span<const Packed>(packed), 2, 2, 2, 1).Ok());
    SetQuadIndices(two);
    // Reading back converts from the stored format, so byte 255 returns as 1.0 and the green is
    // exact.
    EXPECT_EQ(Color(two.ReadAttribute(VA::Color, 1)), Color::green);
    EXPECT_FLOAT_EQ(two.ReadAttribute(VA::TexCoord0, 3).z, 0.75f);
    EXPECT_EQ(two.bounds().size(), Vector3(2, 2, 0));

    // The checks so far need only the CPU data and run on any machine; those below need real
    // pixels.
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    const std::vector<Color> a = Draw(*one), b = Draw(two);
    int differ = 0;
    // Allows about one step of an 8-bit channel, since one mesh stores its colours as floats and
    // the other as bytes.
    for (std::size_t i = 0; i < a.size(); ++i) differ += Near(a[i], b[i], 1.5f / 255.0f) ? 0 : 1;
    EXPECT_EQ(differ, 0);
    // Corners: red and green from the colours, blue from the half floats.
    EXPECT_TRUE(Near(a[0], Color(1, 0, 0, 1), 0.05f)) << a[0].r << " " << a[0].b;
    // The last pixel, at the upper right: white gives red and green of 1, and corner 3's z gives
    // blue of 0.75. The tolerance is needed because a pixel centre lies slightly inside the
    // corner.
    EXPECT_TRUE(Near(a[63 * 64 + 63], Color(1, 1, 0.75f, 1), 0.05f)) << a[63 * 64 + 63].b;
}

TEST_F(MeshDrawTest, ThirtyTwoBitIndicesDrawAllSeventyThousandVertices) {
    // A 350 x 200 grid over the whole target; the top rows use indices past 65535.
    constexpr int kColumns = 350, kRows = 200;
    Mesh grid("grid");
    const VertexAttributeDescriptor layout[] = {{VA::Position, VF::Float32, 3, 0}};
    ASSERT_TRUE(grid.SetVertexBufferParams(kColumns * kRows, layout).Ok());
    std::vector<Vector3> points;
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x)
            points.emplace_back(-1.0f + 2.0f * x / (kColumns - 1), -1.0f + 2.0f * y / (kRows - 1), 0.0f);
    ASSERT_TRUE(grid.SetVertexBufferData(std::span<const Vector3>(points), 0, 0, kColumns * kRows).Ok());
    std::vector<std::uint32_t> indices;
    // Stops one row and one column early because each cell reaches up and to the right. The
    // largest index is then 69999, the last vertex.
    for (int y = 0; y + 1 < kRows; ++y)
        for (int x = 0; x + 1 < kColumns; ++x) {
            const auto i = static_cast<std::uint32_t>(y * kColumns + x);
            // Two triangles per cell, where i is the lower left corner and i + kColumns the vertex
            // above it. The 349 x 199 cells give 416706 indices.
            indices.insert(indices.end(), {i, i + kColumns, i + kColumns + 1, i, i + kColumns + 1, i + 1});
        }
    ASSERT_TRUE(grid.SetIndexBufferParams(static_cast<int>(indices.size()), IndexFormat::UInt32).Ok());
    ASSERT_TRUE(grid.SetIndexBufferData(std::span<const std::uint32_t>(indices), 0, 0, static_cast<int>(indices.size())).Ok());
    ASSERT_TRUE(grid.SetSubMesh(0, SubMeshDescriptor{0, static_cast<int>(indices.size())}).Ok());
    EXPECT_EQ(grid.vertexCount(), 70000);
    // The sub-mesh's vertex count is derived from its indices. They run from 0 to 69999, so none
    // may be cut to 16 bits on the way.
    EXPECT_EQ(grid.GetSubMesh(0).vertexCount, 70000);

    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    Material white(Shader::Find("UnlitColor"));
    white.SetColor("_Color", Color::white);
    const std::vector<Color> pixels = Draw(grid, &white);
    // The grid covers the whole target, so a pixel that is not white means some triangles were
    // drawn in the wrong place or not at all.
    int unlit = 0;
    for (const Color& p : pixels) unlit += Near(p, Color::white) ? 0 : 1;
    EXPECT_EQ(unlit, 0);
}

TEST_F(MeshDrawTest, FreeingTheCpuCopyAfterUploadKeepsThePicture) {
    std::unique_ptr<Mesh> mesh = InterleavedQuad();
    SetQuadIndices(*mesh);
    // Taken by value before the upload, so it can be compared with what the mesh reports once its
    // data is gone.
    const Bounds bounds = mesh->bounds();
    // Without a renderer nothing can be handed over, so nothing is freed.
    EXPECT_EQ(mesh->UploadMeshData(true).error, ErrorCode::Unsupported);
    EXPECT_TRUE(mesh->isReadable());
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    const std::vector<Color> before = Draw(*mesh);
    // True asks for the CPU copy to be freed. Counts, sub-mesh ranges and bounds must survive,
    // because drawing and queries still use them.
    ASSERT_TRUE(mesh->UploadMeshData(true).Ok());
    EXPECT_FALSE(mesh->isReadable());
    EXPECT_TRUE(mesh->GetVertexBufferData(0).empty());
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(mesh->subMeshCount(), 1);
    EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 6);
    EXPECT_EQ(mesh->bounds().size(), bounds.size());
    EXPECT_EQ(Draw(*mesh), before);
    // Starts after the successful upload, so it counts just the two refused writes below.
    LogCapture log;
    const Record r = MakeRecord(0);
    EXPECT_FALSE(mesh->SetVertexBufferData(std::span<const Record>(&r, 1), 0, 0, 1).Ok());
    // Returns no status that is checked here, so the logged error is the sign that the write was
    // refused.
    mesh->SetVertices({Vector3::zero});
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "freed after upload"), 2);
    EXPECT_EQ(Draw(*mesh), before);
}

TEST_F(MeshDrawTest, LinesTopologyDrawsLines) {
    Mesh line("line");
    // A height of 0.01 falls at (0.01 + 1) / 2 * 64 = 32.32, inside pixel row 32. A height of 0
    // would lie on the border between rows 31 and 32.
    line.SetVertices({{-1, 0.01f, 0}, {1, 0.01f, 0}});
    // Lines take indices in pairs, so three are refused.
    EXPECT_EQ(line.SetIndices({0, 1, 1}, MeshTopology::Lines).error, ErrorCode::InvalidArgument);
    ASSERT_TRUE(line.SetIndices({0, 1}, MeshTopology::Lines).Ok());
    EXPECT_EQ(line.GetTopology(0), MeshTopology::Lines);
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    Material white(Shader::Find("UnlitColor"));
    white.SetColor("_Color", Color::white);
    const std::vector<Color> pixels = Draw(line, &white);
    int lit = 0, litOnRow = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i].r > 0.5f) {
            ++lit;
            // Dividing the pixel's index by the width gives its row.
            litOnRow += i / 64 == 32 ? 1 : 0;
        }
    // One pixel in each of the 64 columns, and the next check puts them all in the same row.
    EXPECT_EQ(lit, 64);
    EXPECT_EQ(litOnRow, 64);
}

TEST(MeshLayoutTest, RefusesLayoutsAndWritesThatDoNotFit) {
    struct Case {
        const char* what;
        std::vector<VertexAttributeDescriptor> layout;
        int vertices;
    };
    // Each layout has one reason to be refused. A repeated attribute counts even when the second
    // one is in another stream, and a colour of three single bytes fails where the four-byte
    // colour of the two-stream test is accepted.
    const Case cases[] = {
        {"no attributes", {}, 4},
        {"no position", {{VA::Color, VF::Float32, 4, 0}}, 4},
        {"twice", {{VA::Position, VF::Float32, 3, 0}, {VA::Position, VF::Float32, 3, 1}}, 4},
        {"five components", {{VA::Position, VF::Float32, 5, 0}}, 4},
        {"stream 4", {{VA::Position, VF::Float32, 3, 4}}, 4},
        {"three bytes", {{VA::Position, VF::Float32, 3, 0}, {VA::Color, VF::UNorm8, 3, 0}}, 4},
        {"negative count", {{VA::Position, VF::Float32, 3, 0}}, -1},
    };
    for (const Case& c : cases) {
        // A fresh mesh for each case shows that a refused layout does not switch the mesh to
        // vertex streams.
        Mesh mesh;
        EXPECT_EQ(mesh.SetVertexBufferParams(c.vertices, c.layout).error, ErrorCode::InvalidArgument) << c.what;
        EXPECT_FALSE(mesh.usesVertexStreams()) << c.what;
    }
    Mesh mesh;
    // Streams 0 and 2 are used and 1 is skipped. The count is the highest stream plus one, so it
    // is 3, and the gap has a stride of 0.
    const VertexAttributeDescriptor layout[] = {{VA::Position, VF::Float32, 3, 0}, {VA::Normal, VF::SNorm8, 4, 2}};
    ASSERT_TRUE(mesh.SetVertexBufferParams(3, layout).Ok());
    EXPECT_EQ(mesh.vertexBufferCount(), 3);
    EXPECT_EQ(mesh.GetVertexBufferStride(1), 0);
    const Vector3 points[4] = {};
    // Four vertices do not fit into three.
    EXPECT_EQ(mesh.SetVertexBufferData(std::span<const Vector3>(points), 0, 0, 4).error, ErrorCode::OutOfRange);
    // Here the source runs short: starting at element 2 and taking 3 would need five points, and
    // there are four.
    EXPECT_EQ(mesh.SetVertexBufferData(std::span<const Vector3>(points), 2, 0, 3).error, ErrorCode::OutOfRange);
    // Stream 1 holds no attribute, so there is nothing to write to.
    EXPECT_EQ(mesh.SetVertexBufferData(std::span<const Vector3>(points), 0, 0, 1, 1).error, ErrorCode::OutOfRange);
    const std::int8_t normal[4] = {0, -127, 127, 0};
    // Start and count are in elements of the source type, here single bytes. Four bytes at offset
    // 4 are therefore the normal of vertex 1.
    ASSERT_TRUE(mesh.SetVertexBufferData(std::span<const std::int8_t>(normal), 0, 4, 4, 2).Ok());
    // Signed bytes are scaled by 127, so -127 reads as -1 and 127 as 1.
    EXPECT_EQ(mesh.ReadAttribute(VA::Normal, 1), Vector4(0, -1, 1, 0));
    // An attribute missing from the layout gives back the caller's default.
    EXPECT_EQ(mesh.ReadAttribute(VA::Tangent, 1, Vector4(9, 9, 9, 9)), Vector4(9, 9, 9, 9));
}

TEST(MeshLayoutTest, SubMeshRangesAreCheckedUnlessTheCallerVouchesForThem) {
    Mesh mesh;
    // The last vertex lies far out and the first sub-mesh does not use it, so the bounds check
    // below shows whether unused vertices are counted.
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {5, 5, 5}});
    ASSERT_TRUE(mesh.SetIndexBufferParams(6, IndexFormat::UInt16).Ok());
    const std::uint32_t wide[3] = {0, 1, 2};
    // 32-bit data is not narrowed to fit a 16-bit buffer; the element type must match the format.
    EXPECT_EQ(mesh.SetIndexBufferData(std::span<const std::uint32_t>(wide), 0, 0, 3).error, ErrorCode::InvalidArgument);
    const std::uint16_t indices[6] = {0, 1, 2, 0, 2, 9};
    // Accepted although index 9 has no vertex: the indices are checked when a sub-mesh claims
    // them, not when they are written.
    ASSERT_TRUE(mesh.SetIndexBufferData(std::span<const std::uint16_t>(indices), 0, 0, 6).Ok());
    // Writing six indices from position 1 would end at 7 in a buffer of 6.
    EXPECT_EQ(mesh.SetIndexBufferData(std::span<const std::uint16_t>(indices), 0, 1, 6).error, ErrorCode::OutOfRange);
    mesh.SetSubMeshCount(2);
    ASSERT_TRUE(mesh.SetSubMesh(0, SubMeshDescriptor{0, 3}).Ok());
    EXPECT_EQ(mesh.GetSubMesh(0).vertexCount, 3);
    EXPECT_EQ(mesh.bounds().max(), Vector3(1, 2, 0));
    // Index 9 is past the vertices: refused, unless the caller says not to look.
    EXPECT_EQ(mesh.SetSubMesh(1, SubMeshDescriptor{3, 3}).error, ErrorCode::OutOfRange);
    // Starting at 3 and taking 4 ends at 7, past the six indices.
    EXPECT_EQ(mesh.SetSubMesh(1, SubMeshDescriptor{3, 4}, MeshUpdateFlags::DontValidateIndices).error,
              ErrorCode::OutOfRange);  // the range itself is always checked
    // The range fits the buffer, but four indices do not make whole triangles, hence the different
    // error.
    EXPECT_EQ(mesh.SetSubMesh(1, SubMeshDescriptor{0, 4}).error, ErrorCode::InvalidArgument);
    mesh.SetBounds(Bounds(Vector3::zero, Vector3(100, 100, 100)));
    ASSERT_TRUE(mesh.SetSubMesh(1, SubMeshDescriptor{3, 3},
                                MeshUpdateFlags::DontValidateIndices | MeshUpdateFlags::DontRecalculateBounds)
                    .Ok());
    EXPECT_EQ(mesh.bounds().size(), Vector3(100, 100, 100));  // explicit bounds kept
    // The last field is the base vertex, which is added to each index on reading: the stored 0 and
    // 1 come back as 1 and 2.
    SubMeshDescriptor lines{0, 2, MeshTopology::Lines, 1};
    ASSERT_TRUE(mesh.SetSubMesh(1, lines).Ok());
    std::vector<int> read;
    mesh.GetIndices(read, 1);
    EXPECT_EQ(read, (std::vector<int>{1, 2}));
    // Index lists again: the buffer goes.
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}, 0).Ok());
    EXPECT_FALSE(mesh.usesIndexBuffer());
    // Going back to index lists for sub-mesh 0 does not drop sub-mesh 1.
    EXPECT_EQ(mesh.subMeshCount(), 2);
}

TEST(MeshLayoutTest, CombineMeshesMovesPartsAndMergesOrKeepsSubMeshes) {
    std::unique_ptr<Mesh> quad = MakeQuad();
    // One part is built on vertex streams and the other comes from MakeQuad, so combining has to
    // read the streams as well.
    std::unique_ptr<Mesh> streams = InterleavedQuad();
    ASSERT_TRUE(streams->SetTriangles({0, 2, 3}).Ok());
    const CombineInstance parts[] = {
        {quad.get(), 0, Matrix4x4::Translate(Vector3(10, 0, 0))},
        {streams.get(), 0, Matrix4x4::Scale(Vector3(2, 2, 2))},
    };
    Mesh merged("merged");
    // By default the parts become one sub-mesh and their matrices are applied.
    ASSERT_TRUE(merged.CombineMeshes(parts).Ok());
    EXPECT_EQ(merged.vertexCount(), 8);
    EXPECT_EQ(merged.subMeshCount(), 1);
    // The quad's first corner, -0.5, moved by 10.
    EXPECT_EQ(merged.vertices()[0], Vector3(9.5f, -0.5f, 0));
    // The quad's four vertices come first, so this is corner 1 of the second part, (1, -1, 0),
    // scaled by 2.
    EXPECT_EQ(merged.vertices()[5], Vector3(2, -2, 0));
    // Six indices from the quad and three from the single triangle.
    EXPECT_EQ(merged.triangles().size(), 9u);
    EXPECT_EQ(merged.triangles()[6], 4);  // the second part's indices follow its vertices
    EXPECT_EQ(merged.colors()[0], Color::white);  // the quad had none
    EXPECT_EQ(merged.colors()[5], Color::green);
    EXPECT_EQ(merged.bounds().max().x, 10.5f);

    Mesh kept("kept");
    // The first false keeps one sub-mesh per part; the second leaves the matrices out, so vertex 0
    // is back at -0.5.
    ASSERT_TRUE(kept.CombineMeshes(parts, false, false).Ok());
    EXPECT_EQ(kept.subMeshCount(), 2);
    EXPECT_EQ(kept.vertices()[0], Vector3(-0.5f, -0.5f, 0));
    // The second part's 0, 2, 3 are still raised by the four vertices in front of them, even with
    // separate sub-meshes.
    EXPECT_EQ(kept.GetTriangles(1), (std::vector<int>{4, 6, 7}));

    const CombineInstance missing[] = {{quad.get(), 3}};
    EXPECT_EQ(kept.CombineMeshes(missing).error, ErrorCode::OutOfRange);
    // A mesh cannot be a part of its own result.
    const CombineInstance self[] = {{&kept, 0}};
    EXPECT_EQ(kept.CombineMeshes(self).error, ErrorCode::InvalidArgument);
    EXPECT_EQ(kept.vertexCount(), 8);  // a refused combine keeps the mesh
}

TEST(MeshLayoutTest, AnArrayCopyHoldsWhatEitherWayOfWritingHeld) {
    // Streams with an index buffer and a base vertex: the copy has plain arrays and index lists.
    std::unique_ptr<Mesh> streams = InterleavedQuad();
    ASSERT_TRUE(streams->SetIndexBufferParams(6, IndexFormat::UInt16).Ok());
    const std::uint16_t indices[] = {0, 2, 3, 0, 3, 1};
    ASSERT_TRUE(streams->SetIndexBufferData(std::span<const std::uint16_t>(indices), 0, 0, 6).Ok());
    streams->SetSubMeshCount(2);
    ASSERT_TRUE(streams->SetSubMesh(0, SubMeshDescriptor{0, 6}).Ok());
    // Base vertex 1 turns the stored indices 0 and 2 into 1 and 3. The copy has no base vertex to
    // lean on, so its list must already hold the sums.
    ASSERT_TRUE(streams->SetSubMesh(1, SubMeshDescriptor{0, 2, MeshTopology::Lines, 1}).Ok());
    std::unique_ptr<Mesh> copy = CopyMeshAsArrays(*streams, "copy");
    EXPECT_EQ(copy->GetName(), "copy");
    EXPECT_FALSE(copy->usesVertexStreams());
    std::vector<Vector3> vertices;
    streams->GetVertices(vertices);
    EXPECT_EQ(copy->vertices(), vertices);
    std::vector<Color> colors;
    streams->GetColors(colors);
    EXPECT_EQ(copy->colors(), colors);
    std::vector<Vector4> uvs;
    streams->GetUVs(0, uvs);
    ASSERT_EQ(copy->uv().size(), 4u);
    // The stream holds four components per coordinate, while the array has room for x and y alone.
    EXPECT_EQ(copy->uv()[2], Vector2(uvs[2].x, uvs[2].y));
    // Attributes the source lacks stay empty in the copy and are not filled with defaults.
    EXPECT_TRUE(copy->normals().empty());
    EXPECT_TRUE(copy->uv2().empty());
    ASSERT_EQ(copy->subMeshCount(), 2);
    std::vector<int> want, got;
    for (int i = 0; i < 2; ++i) {
        streams->GetIndices(want, i);
        copy->GetIndices(got, i);
        EXPECT_EQ(got, want) << i;
        EXPECT_EQ(copy->GetTopology(i), streams->GetTopology(i)) << i;
    }
    EXPECT_EQ(copy->bounds().size(), streams->bounds().size());
    // The copy is its own: changing it leaves the original.
    copy->SetVertices({Vector3::zero});
    streams->GetVertices(vertices);
    // The vector still held the four vertices read earlier, so a size of 4 also shows that
    // GetVertices replaces its contents.
    EXPECT_EQ(vertices.size(), 4u);
}

TEST(HalfTest, RoundTripsAndRounds) {
    // Besides plain values, the table covers the limits of the format: 65504 is the largest finite
    // half, 0x0001 the smallest subnormal and 0x0400 the smallest normal. 1e6 is too large and
    // becomes infinity, 0x7c00.
    const std::pair<float, std::uint16_t> cases[] = {
        {0.0f, 0x0000}, {-0.0f, 0x8000}, {1.0f, 0x3c00},  {-2.0f, 0xc000},     {0.5f, 0x3800},
        {65504.0f, 0x7bff}, {1e6f, 0x7c00}, {5.9604645e-8f, 0x0001}, {6.1035156e-5f, 0x0400}, {1.0009766f, 0x3c01},
    };
    for (const auto& [value, bits] : cases) {
        EXPECT_EQ(FloatToHalf(value), bits) << value;
        // Infinity cannot give back the 1e6 it came from, so that case is checked in one
        // direction.
        if (bits != 0x7c00) {
            EXPECT_FLOAT_EQ(HalfToFloat(bits), value) << value;
        }
    }
    EXPECT_EQ(FloatToHalf(1.0f + 1.0f / 4096.0f), 0x3c00);  // halfway rounds to even
}

class WorldRendererTest : public RenderTest {};

TEST_F(WorldRendererTest, SpritesAreQuadsOrTilesWithTheirColourAndFlips) {
    Texture2D texture(64, 32, TextureFormat::RGBA32);
    // The left half of the texture. At 32 pixels per unit, 32 pixels make a sprite one unit wide
    // and high.
    auto sprite = Sprite::Create(&texture, Rect(0, 0, 32, 32), Vector2(0.5f, 0.5f), 32.0f);
    auto* r = Make("sprite")->AddComponent<SpriteRenderer>();
    // Without a sprite there is no mesh, so callers must be ready for null.
    EXPECT_EQ(r->GetMesh(), nullptr);
    r->sprite = sprite.get();
    r->color = Color::yellow;
    Mesh* mesh = r->GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(mesh->bounds().size(), Vector3(1, 1, 0));
    // The upper right corner of the sprite: 32 of the texture's 64 columns is 0.5, and its full
    // height is 1.
    EXPECT_EQ(mesh->uv()[3], Vector2(0.5f, 1.0f));
    EXPECT_EQ(mesh->colors()[0], Color::yellow);
    EXPECT_EQ(r->propertyBlock().GetTexture("_MainTex"), &texture);

    r->flipX = true;
    // Settings are plain fields, so a change takes effect at the next GetMesh call.
    mesh = r->GetMesh();
    EXPECT_EQ(mesh->vertices()[1].x, -0.5f);  // the lower right corner now on the left
    // Flipping moves the vertex and leaves its texture coordinate alone, which is what mirrors the
    // picture.
    EXPECT_EQ(mesh->uv()[1].x, 0.5f);

    r->flipX = false;
    r->drawMode = SpriteDrawMode::Tiled;
    // A width of 2.5 needs three one-unit tiles, the last one cut, with four vertices each.
    r->size = Vector2(2.5f, 1.0f);
    mesh = r->GetMesh();
    EXPECT_EQ(mesh->vertexCount(), 12);
    EXPECT_EQ(mesh->bounds().size(), Vector3(2.5f, 1, 0));
    EXPECT_EQ(mesh->vertices()[8].x, 0.75f);  // the last tile starts at 2 - 1.25 and is cut in half
    // Half a tile shows half of the sprite's 0 to 0.5 range, so its right edge stops at 0.25.
    EXPECT_EQ(mesh->uv()[9].x, 0.25f);
    const std::uint64_t version = mesh->version();
    r->GetMesh();
    EXPECT_EQ(mesh->version(), version);  // unchanged settings build nothing
}

TEST_F(WorldRendererTest, TrailsLeavePointsApartThatAgeOutWithWidthAndColour) {
    GameObject* go = Make("trail");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 1.0f;
    trail->minVertexDistance = 0.5f;
    // Evaluated from the newest point at 0 to the oldest at 1, then multiplied by 2, so the trail
    // tapers from 2 to nothing.
    trail->widthCurve = AnimationCurve({Keyframe(0.0f, 1.0f), Keyframe(1.0f, 0.0f)});
    trail->widthMultiplier = 2.0f;
    Gradient g;
    g.SetKeys({GradientColorKey(Color::white, 0.0f), GradientColorKey(Color::black, 1.0f)},
              {GradientAlphaKey(1.0f, 0.0f), GradientAlphaKey(1.0f, 1.0f)});
    trail->colorGradient = g;
    for (int i = 0; i <= 10; ++i) {
        go->transform()->SetPosition(Vector3(0.2f * static_cast<float>(i), 0, 0));
        // Step takes the current time, not the time since the last call. On the last pass the
        // first point is exactly one second old and is still kept.
        trail->Step(0.1f * static_cast<float>(i));
    }
    // Points at 0, 0.6, 1.2, 1.8 and the newest following the transform at 2.
    ASSERT_EQ(trail->positionCount(), 5);
    EXPECT_NEAR(trail->GetPosition(1).x, 0.6f, 1e-5f);
    EXPECT_NEAR(trail->GetPosition(4).x, 2.0f, 1e-5f);
    const Mesh* mesh = trail->GetMesh();
    // Two vertices for each of the five points, and six indices for each of the four stretches
    // between them.
    ASSERT_EQ(mesh->vertexCount(), 10);
    EXPECT_EQ(mesh->triangles().size(), 24u);
    // Width 2 at the newest point, 0 at the oldest; white to black.
    EXPECT_NEAR(Vector3::Distance(mesh->vertices()[8], mesh->vertices()[9]), 2.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(mesh->vertices()[0], mesh->vertices()[1]), 0.0f, 1e-4f);
    EXPECT_EQ(mesh->colors()[9], Color::white);
    EXPECT_EQ(mesh->colors()[0], Color::black);
    // The vertices are already in world space. With the object now at x = 2, its own matrix would
    // move the trail a second time.
    EXPECT_EQ(trail->localToWorldMatrix(), Matrix4x4::identity);
    // Standing still, the older points expire after a second.
    trail->Step(2.25f);
    EXPECT_EQ(trail->positionCount(), 2);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    // A cleared trail gives an empty mesh, not null.
    EXPECT_EQ(trail->GetMesh()->vertexCount(), 0);
}

TEST_F(WorldRendererTest, UploadReachesTheRecordingBackend) {
    auto recorder = std::make_shared<RecordingRenderBackend>();
    backend = recorder;
    Graphics::Install(recorder);
    std::unique_ptr<Mesh> quad = MakeQuad();
    // With a backend installed the upload succeeds, and false keeps the CPU copy readable.
    ASSERT_TRUE(quad->UploadMeshData(false).Ok());
    ASSERT_EQ(recorder->uploadedMeshes().size(), 1u);
    EXPECT_TRUE(quad->isReadable());
}

} // namespace
} // namespace engine::testing
