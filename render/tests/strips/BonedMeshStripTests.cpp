// Tests of the boned mesh strip: its layout, v spreading, row changes, rebuilds and skinning.
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/testing/SceneTest.h"
#include "render/strips/BonedMeshStrip.h"

namespace vurn::rendertest {
namespace {

using Vert = BonedMeshStrip::RowStripVert;

class BonedMeshStripTest : public engine::testing::SceneTest {
protected:
    // Only sets the row count. Each test calls CreatePoints itself, because the arguments of that
    // call are what most of them vary.
    BonedMeshStrip* Strip(int points) {
        BonedMeshStrip* strip = Make("Strip")->AddComponent<BonedMeshStrip>();
        strip->points = points;
        return strip;
    }
    // Vertices are stored row by row, so with two vertices per row the left one of row r has index
    // 2r.
    static float V(const BonedMeshStrip& s, int vertex) { return s._mesh->uv()[static_cast<std::size_t>(vertex)].y; }
};

TEST_F(BonedMeshStripTest, TheDefaultRowMakesTwoVerticesAndTwoTrianglesPerBand) {
    BonedMeshStrip* strip = Strip(16);
    strip->CreatePoints();
    ASSERT_NE(strip->_mesh, nullptr);
    EXPECT_EQ(strip->_mesh->vertexCount(), 32);
    // 16 rows leave 15 bands between them, each with 2 triangles of 3 indices: 15 * 2 * 3 = 90.
    EXPECT_EQ(strip->_mesh->triangles().size(), 90u);
    EXPECT_EQ(strip->Verts.size(), 32u);
    EXPECT_FLOAT_EQ(V(*strip, 0), 0.0f);
    // Without a row of its own the strip uses the row number as v, so vertex 31, in row 15, has v
    // = 15.
    EXPECT_FLOAT_EQ(V(*strip, 31), 15.0f);
    engine::SkinnedMeshRenderer* renderer = strip->skinnedMeshRenderer.Get();
    ASSERT_NE(renderer, nullptr);
    // One bone per row plus the strip's own transform, which takes slot 0. Row r is therefore
    // renderer bone r + 1, while _transformPoints counts rows from 0.
    EXPECT_EQ(renderer->bones.size(), 17u);
    EXPECT_EQ(renderer->bones[0].Get(), strip->transform());
    EXPECT_FALSE(renderer->enabled());
    // The second band is the pattern shifted by one row.
    const std::vector<int>& t = strip->_mesh->triangles();
    EXPECT_EQ(std::vector<int>(t.begin() + 6, t.begin() + 12), (std::vector<int>{2, 5, 3, 2, 4, 5}));
    EXPECT_EQ(strip->_transformPoints[3]->gameObject()->name(), "Bone3");
}

TEST_F(BonedMeshStripTest, AutomaticVRunsFromZeroToOneAndOneRowKeepsItsOwn) {
    const Vert row[] = {{{-1, 0, 0}, {0, 1, 0}, {0, 0.25f}}, {{1, 0, 0}, {0, 1, 0}, {1, 0.25f}}};
    const int pattern[] = {0, 3, 1, 0, 2, 3};
    // The row's own v of 0.25 is the starting value and the spread is added to it. With 9 rows
    // each step is 1/8, so row 1 has 0.25 + 0.125 = 0.375 and row 8 has 1.25. A single row has no
    // steps to divide by and keeps 0.25.
    struct Case {
        int rows;
        float secondRowV, lastRowV;
    } cases[] = {{9, 0.375f, 1.25f}, {1, 0.25f, 0.25f}, {2, 1.25f, 1.25f}};
    for (const Case& c : cases) {
        BonedMeshStrip* strip = Strip(c.rows);
        strip->CreatePoints(row, pattern, {}, 0, -1.0f);
        EXPECT_FLOAT_EQ(V(*strip, 0), 0.25f) << c.rows;
        EXPECT_FLOAT_EQ(V(*strip, (c.rows - 1) * 2), c.lastRowV) << c.rows;
        if (c.rows > 1) {
            EXPECT_FLOAT_EQ(V(*strip, 2), c.secondRowV) << c.rows;
        } else {
            EXPECT_TRUE(strip->_mesh->triangles().empty());
        }
    }
}

TEST_F(BonedMeshStripTest, RowsFromTheChangeRowOnUseTheAfterRow) {
    const Vert close[] = {{{-1, 0, 0}, {}, {}}, {{1, 0, 0}, {}, {}}};
    const Vert far[] = {{{-2, 0, 0}, {}, {}}, {{2, 0, 0}, {}, {}}};
    const int pattern[] = {0, 3, 1, 0, 2, 3};
    BonedMeshStrip* strip = Strip(9);
    strip->CreatePoints(close, pattern, far, 6, -1.0f);
    // The change row itself already uses the second row: rows 0 to 5 have x = -1, rows 6 to 8 have
    // x = -2.
    for (int r = 0; r < 9; ++r) EXPECT_FLOAT_EQ(strip->Verts[static_cast<std::size_t>(r * 2)].x, r < 6 ? -1.0f : -2.0f) << r;
    // Index 16 is the left vertex of row 8, and rows are built one unit apart along z.
    EXPECT_FLOAT_EQ(strip->Verts[16].z, 8.0f);
    // An empty second row switches the change off even though the change row is still 6.
    strip->CreatePoints(close, pattern, {}, 6, -1.0f);
    for (int r = 0; r < 9; ++r) EXPECT_FLOAT_EQ(strip->Verts[static_cast<std::size_t>(r * 2)].x, -1.0f) << r;
}

TEST_F(BonedMeshStripTest, ReadingTheBonesAfterAChangeOfPointsRebuildsTheDefaultStrip) {
    const Vert wide[] = {{{-1, 0, 0}, {}, {}}, {{0, 0, 0}, {}, {}}, {{1, 0, 0}, {}, {}}};
    const int pattern[] = {0, 4, 1};
    BonedMeshStrip* strip = Strip(4);
    strip->CreatePoints(wide, pattern, {}, 0, -1.0f);
    // The row count still matches, so reading the bones must leave the custom strip alone: 4 rows
    // of 3 vertices make 12.
    EXPECT_EQ(strip->TransformPoints().size(), 4u);
    EXPECT_EQ(strip->_mesh->vertexCount(), 12);
    const engine::Handle<engine::Transform> old = strip->_transformPoints[0];
    strip->points = 5;
    EXPECT_EQ(strip->TransformPoints().size(), 5u);
    // The rebuild goes back to the default row of 2 vertices, giving 5 * 2 = 10. The custom row is
    // not remembered.
    EXPECT_EQ(strip->_mesh->vertexCount(), 10);
    EXPECT_TRUE(old.IsMissing());
    // Five children, not nine, show that the old bones were removed from the strip as well.
    EXPECT_EQ(strip->transform()->childCount(), 5);
}

TEST_F(BonedMeshStripTest, NoRowsBuildAnEmptyStrip) {
    BonedMeshStrip* strip = Strip(0);
    strip->CreatePoints();
    ASSERT_NE(strip->_mesh, nullptr);
    EXPECT_EQ(strip->_mesh->vertexCount(), 0);
    EXPECT_TRUE(strip->_mesh->triangles().empty());
    // The strip's own transform remains as a bone even when there are no rows.
    EXPECT_EQ(strip->skinnedMeshRenderer->bones.size(), 1u);
    EXPECT_TRUE(strip->TransformPoints().empty());
}

TEST_F(BonedMeshStripTest, ABoneMovedAnywhereCarriesItsRow) {
    BonedMeshStrip* strip = Strip(3);
    // Moving the strip off the origin makes a mix-up of local and world space visible in the
    // results.
    strip->transform()->SetPosition(engine::Vector3(5, 0, 0));
    strip->CreatePoints();
    engine::Transform* bone = strip->_transformPoints[2].Get();
    bone->SetPositionAndRotation(engine::Vector3(0, 10, 0), engine::Quaternion::AngleAxis(90.0f, engine::Vector3(0, 1, 0)));
    engine::Mesh baked;
    strip->skinnedMeshRenderer->BakeMesh(baked);
    // Row 2 sits at its bone: its x along the bone's right, which now points back.
    const engine::Matrix4x4 toWorld = strip->transform()->localToWorldMatrix();
    // Baked vertices are in the strip's space, hence the matrix. Vertex 4 is the left one of row
    // 2, at x = -1 from its bone. A quarter turn about y takes +x to -z, so it ends up at z = +1.
    const engine::Vector3 left = toWorld.MultiplyPoint3x4(baked.vertices()[4]);
    EXPECT_NEAR(left.x, 0.0f, 1e-4f);
    EXPECT_NEAR(left.y, 10.0f, 1e-4f);
    EXPECT_NEAR(left.z, 1.0f, 1e-4f);
    // Row 0 stays where it was built.
    const engine::Vector3 first = toWorld.MultiplyPoint3x4(baked.vertices()[0]);
    EXPECT_NEAR(first.x, 4.0f, 1e-4f);
    EXPECT_NEAR(first.z, 0.0f, 1e-4f);
}

} // namespace
} // namespace vurn::rendertest
