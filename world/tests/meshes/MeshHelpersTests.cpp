// Tests of the wireframe conversion, the shared quads, value blending and the vertex colour table.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/ShaderProperties.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/SceneTest.h"
#include "world/meshes/MakeMeshWireframe.h"
#include "world/meshes/MaterialPropertyBlockSettings.h"
#include "render/notes/MeshVertexColors.h"
#include "world/meshes/RenderingUtils.h"

namespace vurn {
namespace {

using MeshHelpersTest = engine::testing::SceneTest;

// Checks the mesh helpers on small hand-built meshes whose indices, corners and colour entries can
// be worked out on paper. Quad supplies the four-corner, two-triangle mesh that the wireframe and
// vertex colour tests start from. The wireframe functions share one static cache, so its size is
// compared with a count read beforehand. The blending test refills one property block several
// times, which also shows that each fill replaces the last.
std::unique_ptr<engine::Mesh> Quad() {
    auto mesh = std::make_unique<engine::Mesh>("quad");
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    EXPECT_TRUE(mesh->SetTriangles({0, 1, 2, 0, 2, 3}).Ok());
    return mesh;
}

// The triangles have the edges 0-1, 1-2, 0-2 and 0-2, 2-3, 0-3. The outline drops 0-2 because both
// triangles use it, which leaves four edges; the full version keeps it twice, so six. Each pair
// has its smaller index first, which is how 2 to 0 and 0 to 2 come out as the same edge.
TEST_F(MeshHelpersTest, AQuadBecomesItsOutlineOrEverySixEdges) {
    const std::vector<int> triangles{0, 1, 2, 0, 2, 3};
    EXPECT_EQ(MakeMeshWireframe::WireframeIndices(triangles, true), (std::vector<int>{0, 1, 1, 2, 2, 3, 0, 3}));
    EXPECT_EQ(MakeMeshWireframe::WireframeIndices(triangles, false),
              (std::vector<int>{0, 1, 1, 2, 0, 2, 0, 2, 2, 3, 0, 3}));

    auto quad = Quad();
    std::shared_ptr<engine::Mesh> outline = MakeMeshWireframe::GetWireframeVersionOfMesh(quad.get(), true);
    ASSERT_NE(outline, nullptr);
    EXPECT_NE(outline.get(), quad.get()) << "a copy, the original untouched";
    EXPECT_EQ(outline->GetTopology(0), engine::MeshTopology::Lines);
    std::vector<int> indices;
    outline->GetIndices(indices, 0);
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 1, 2, 2, 3, 0, 3}));
    // Only the index list is rewritten; the corners are neither split nor merged.
    EXPECT_EQ(outline->vertexCount(), 4);
    EXPECT_EQ(quad->GetTopology(0), engine::MeshTopology::Triangles);
}

TEST_F(MeshHelpersTest, WireframesAreCachedWeaklyPerChoiceAndLineMeshesNotAtAll) {
    auto quad = Quad();
    // The cache is static and may hold entries from elsewhere, so the checks below are relative to
    // this count.
    const int before = MakeMeshWireframe::CachedCount();
    auto first = MakeMeshWireframe::GetWireframeVersionOfMesh(quad.get(), true);
    EXPECT_EQ(MakeMeshWireframe::GetWireframeVersionOfMesh(quad.get(), true), first);
    auto all = MakeMeshWireframe::GetWireframeVersionOfMesh(quad.get(), false);
    EXPECT_NE(all, first);
    EXPECT_EQ(MakeMeshWireframe::CachedCount(), before + 2);

    engine::Mesh* firstMesh = first.get();
    // This was the last owner, while the other wireframe is still held by its own pointer, so the
    // count falls by one and not by two.
    first.reset();
    EXPECT_EQ(MakeMeshWireframe::CachedCount(), before + 1) << "nobody holds it: the cache lets it go";
    auto again = MakeMeshWireframe::GetWireframeVersionOfMesh(quad.get(), true);
    ASSERT_NE(again, nullptr);
    // The old address is deliberately not compared with the new mesh: the allocator may hand out
    // the same address again.
    static_cast<void>(firstMesh);

    auto lines = std::make_unique<engine::Mesh>("lines");
    lines->SetVertices({{0, 0, 0}, {1, 0, 0}});
    ASSERT_TRUE(lines->SetIndices({0, 1}, engine::MeshTopology::Lines).Ok());
    const int cached = MakeMeshWireframe::CachedCount();
    // A mesh already made of lines comes back as itself. The unique pointer still owns it, so the
    // returned shared pointer must not delete it.
    EXPECT_EQ(MakeMeshWireframe::GetWireframeVersionOfMesh(lines.get(), true).get(), lines.get());
    EXPECT_EQ(MakeMeshWireframe::CachedCount(), cached);
    EXPECT_EQ(MakeMeshWireframe::GetWireframeVersionOfMesh(nullptr, true), nullptr);
}

TEST_F(MeshHelpersTest, TheSharedQuadsSpanTheirSquares) {
    engine::Mesh* quad = RenderingUtils::quad();
    EXPECT_EQ(RenderingUtils::quad(), quad) << "made once";
    // The triangles share the edge 0-1, so vertices 0 and 1 are opposite corners, unlike the
    // winding of Quad above.
    EXPECT_EQ(quad->triangles(), (std::vector<int>{0, 1, 2, 1, 0, 3}));
    EXPECT_EQ(quad->vertices()[0], engine::Vector3(-1, -1, 0));
    EXPECT_EQ(RenderingUtils::cornerQuad()->vertices()[0], engine::Vector3(0, 0, 0));
    EXPECT_EQ(RenderingUtils::cornerQuad()->bounds().min(), engine::Vector3(0, 0, 0));
}

TEST_F(MeshHelpersTest, BlendingClampsIndicesAndSwitchesTexturesOnlyAtTheEnd) {
    engine::Texture2D first, second;
    MaterialPropertyBlockSettings settings;
    // Index 5 lies past the end and is clamped to 2, so half way between 1 and 5 gives 3. The
    // middle value 2 plays no part.
    settings.floatVariables.push_back({ShaderPropertyId("_F"), {1.0f, 2.0f, 5.0f}});
    settings.colorVariables.push_back({ShaderPropertyId("_C"), {engine::Color(0, 0, 0, 0), engine::Color(1, 1, 1, 1)}});
    settings.textureVariables.push_back({ShaderPropertyId("_T"), {&first, {}, &second}});
    settings.vectorVariables.push_back({ShaderPropertyId("_V"), {}});

    engine::MaterialPropertyBlock block;
    block.SetFloat("_Stale", 1.0f);
    settings.FillMaterialPropertyBlock(block, 0, 5, 0.5f);
    EXPECT_FLOAT_EQ(block.GetFloat("_F"), 3.0f) << "the first and the last value";
    EXPECT_FLOAT_EQ(block.GetColor("_C").g, 0.5f);
    EXPECT_EQ(block.GetTexture("_T"), &first);
    EXPECT_EQ(block.GetVector("_V"), engine::Vector4(0, 0, 0, 0)) << "no values give the default";
    EXPECT_FALSE(block.properties().Has(engine::PropertyToID("_Stale"))) << "the block is cleared first";

    // Textures cannot be mixed, so the first one stays for every blend below 1.
    settings.FillMaterialPropertyBlock(block, 0, 5, 0.999f);
    EXPECT_EQ(block.GetTexture("_T"), &first);
    settings.FillMaterialPropertyBlock(block, 0, 5, 1.0f);
    EXPECT_EQ(block.GetTexture("_T"), &second);
    // Index -3 is clamped to 0 and index 5 to 2. An unclamped blend of 7 would give 1 + 4 * 7 =
    // 29.
    settings.FillMaterialPropertyBlock(block, -3, 5, 7.0f);
    EXPECT_FLOAT_EQ(block.GetFloat("_F"), 5.0f) << "the blend is clamped to 1";
}

TEST_F(MeshHelpersTest, VertexColoursWithinATenthAreOneEntrySortedByChannel) {
    auto mesh = Quad();
    // The first and third colours differ by 0.05 in red and green and share an entry. The fourth
    // differs from the second by 0.5 in alpha alone, which is enough for an entry of its own.
    mesh->SetColors({engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1), engine::Color(0.95f, 0.05f, 0, 1),
                     engine::Color(0, 1, 0, 0.5f)});
    MeshVertexColors colors;
    colors.mesh = mesh.get();
    colors.UpdateMesh();
    ASSERT_EQ(colors.vertexColors.size(), 3u);
    // Red sorts first; the two greens tie on red, green and blue, so the lower alpha leads.
    EXPECT_EQ(colors.vertexColors[0].originalMeshColor, engine::Color(0, 1, 0, 0.5f));
    // The merged entry keeps the first colour met, not the later one or an average.
    EXPECT_EQ(colors.vertexColors[2].originalMeshColor, engine::Color(1, 0, 0, 1));
    // The indices point into the sorted table, not into the order in which the colours were found.
    EXPECT_EQ(colors.colorForVertex, (std::vector<int>{2, 1, 2, 0}));
}

} // namespace
} // namespace vurn
