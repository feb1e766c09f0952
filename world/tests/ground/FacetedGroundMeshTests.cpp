// Tests of the faceted ground: its patterns, cache key, mesh records, quality scale and per-frame values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/ProcessInstance.h"
#include "engine/math/Half.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProperties.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/SceneTest.h"
#include "framework/game/GlobalReferences.h"
#include "playerdata/graphics/GraphicsQualitySettings.h"
#include "world/WorldEffectsServices.h"
#include "world/background/BackgroundActiveLayer.h"
#include "world/ground/FacetedGroundMesh.h"

namespace vurn {
namespace {

using Ground = FacetedGroundMesh;
using Settings = FacetedGroundMesh::CachedMeshSettings;
using Pattern = FacetedGroundMesh::TessellationPatternType;

// Tiles are one unit at scale 1, so expected positions can be read straight from the pattern's
// tile coordinates. Fields not set here keep their defaults.
Settings Flat(int countX, int countY, Pattern pattern = Pattern::Square) {
    Settings s;
    s.CountX = countX;
    s.CountY = countY;
    s.Scale = 1.0f;
    s.pattern = pattern;
    s.sphereSizeSettings = SphereSizeSettings{0.0f, 1.0f};  // a flat world: nothing bent
    return s;
}

// Dereferences the looked-up pattern, so it must be called with one of the three known patterns;
// any other gives null.
std::vector<Ground::FacetedMeshVert> Build(const Settings& s) {
    return Ground::BuildVertices(s, *Ground::PatternFor(s.pattern));
}

TEST(FacetedGroundPatterns, EachTileHasItsTrianglesAndTheTableHasNoFourthPattern) {
    const struct {
        Pattern pattern;
        std::size_t triangles;
    } cases[] = {{Pattern::Square, 10}, {Pattern::Triangle, 14}, {Pattern::Hexagon, 18}};
    for (const auto& c : cases) {
        const Ground::TessellationPattern* p = Ground::PatternFor(c.pattern);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->tris.size(), c.triangles * 3);
        // Vertices are not shared between triangles. Six tiles of the square pattern give 10 * 3 *
        // 6 = 180 of them.
        EXPECT_EQ(Build(Flat(3, 2, c.pattern)).size(), c.triangles * 3 * 6);
    }
    // A value outside the table is answered with null, which callers must check before building.
    EXPECT_EQ(Ground::PatternFor(static_cast<Pattern>(3)), nullptr);
    // Triangles alternate rows by the wrap count.
    const Ground::TessellationPattern& triangle = *Ground::PatternFor(Pattern::Triangle);
    // Odd rows are shifted by half a tile width, 0.577 of 1.155, and the shift is gone again in
    // row 2. Column 2 therefore sits at about 2.887 in row 1 and 2.309 in row 2.
    EXPECT_NEAR(triangle.GetTilePosition(2, 1).x, 0.57735026f + 2 * 1.1547005f, 1e-5f);
    EXPECT_NEAR(triangle.GetTilePosition(2, 2).x, 2 * 1.1547005f, 1e-5f);
}

// An even count cannot be centred exactly, so the extra column goes to the left: four columns run
// from -2 to 1.
TEST(FacetedGroundPatterns, RowsAreCentredOnXZero) {
    const struct {
        int countX, first, last;
    } cases[] = {{5, -2, 2}, {4, -2, 1}, {1, 0, 0}};
    for (const auto& c : cases) {
        const std::vector<Ground::FacetedMeshVert> verts = Build(Flat(c.countX, 1));
        float lo = 1e9f, hi = -1e9f;
        for (const Ground::FacetedMeshVert& v : verts) {
            // The third uv value holds the flat x of the tile's centre, packed as a half float, so
            // its extremes give the first and last column.
            lo = std::min(lo, engine::HalfToFloat(v.uvs[2]));
            hi = std::max(hi, engine::HalfToFloat(v.uvs[2]));
        }
        // A square tile's centre is half a unit right of its column.
        EXPECT_FLOAT_EQ(lo, static_cast<float>(c.first) + 0.5f) << c.countX;
        EXPECT_FLOAT_EQ(hi, static_cast<float>(c.last) + 0.5f) << c.countX;
    }
}

// One square tile is built with an inset, a height and a scale, and the same pattern corner is
// looked up in its two forms: index 3 for the raised top and 103 for the outline.
TEST(FacetedGroundPatterns, TopVerticesArePulledInAndRaisedOutlineVerticesStayFlat) {
    Settings s = Flat(1, 1);
    s.ShapeInset = 0.5f;
    s.ShapeDefaultHeight = 0.2f;
    s.Scale = 2.0f;
    const std::vector<Ground::FacetedMeshVert> verts = Build(s);
    const std::vector<int>& tris = Ground::PatternFor(Pattern::Square)->tris;
    // One vertex is built per entry of the pattern's index list, in the same order, so the
    // position of an index in that list is also its position in a single tile's vertices. The
    // index must occur in the list, or the lookup runs past the end.
    const auto at = [&](int v) {
        return verts[static_cast<std::size_t>(std::find(tris.begin(), tris.end(), v) - tris.begin())];
    };
    const Ground::FacetedMeshVert outline = at(103), top = at(3);
    // Corner 3 lies at (0, 1) on the flat tile, and the scale of 2 moves it to z = 2.
    EXPECT_EQ(outline.position, engine::Vector3(0, 0, 2));
    // The fourth normal component marks the kind of vertex: 0 for the outline, 1 for the top.
    EXPECT_FLOAT_EQ(outline.normal.w, 0.0f);
    // Half way from (0, 1) to the centre is (0.25, 0.75), doubled to (0.5, 1.5). The height is
    // scaled as well: 0.2 * 2 = 0.4.
    EXPECT_EQ(top.position, engine::Vector3(0.5f, 0.4f, 1.5f)) << "half way to (0.5, 0.5), scaled by 2";
    EXPECT_FLOAT_EQ(top.normal.w, 1.0f);
    EXPECT_EQ(engine::Vector3(top.normal.x, top.normal.y, top.normal.z), engine::Vector3::up);
    EXPECT_FLOAT_EQ(engine::HalfToFloat(top.uvs[0]), 0.5f) << "flat x";
    EXPECT_FLOAT_EQ(engine::HalfToFloat(top.uvs[1]), 1.5f) << "flat z";
    EXPECT_FLOAT_EQ(engine::HalfToFloat(top.uvs[3]), 1.0f) << "the tile centre's flat z";

    // An inset of 1 draws the top vertices together at the tile's centre. A larger one must act as
    // 1, since an unlimited 3 would carry them out on the far side.
    for (const float inset : {1.0f, 3.0f}) {
        s.ShapeInset = inset;
        for (const Ground::FacetedMeshVert& v : Build(s)) {
            if (v.normal.w != 1.0f) continue;
            EXPECT_EQ(v.position, engine::Vector3(1.0f, 0.4f, 1.0f)) << inset;
        }
    }
}

// Forty rows of one unit against a radius of 20 make the bend large enough that an unbent row
// would clearly fail.
TEST(FacetedGroundPatterns, TheGroundIsBentAroundTheSphereWithTheSpheresUp) {
    Settings s = Flat(1, 40);
    s.sphereSizeSettings = SphereSizeSettings{20.0f, 1.0f};
    for (const Ground::FacetedMeshVert& v : Build(s)) {
        // The sphere's centre is one radius below the origin, so the ground touches the origin and
        // curves down from there.
        const engine::Vector3 fromCentre = v.position - engine::Vector3(0, -20, 0);
        ASSERT_NEAR(fromCentre.magnitude(), 20.0f, 1e-3f) << "outline vertices lie on the sphere";
        const engine::Vector3 up(v.normal.x, v.normal.y, v.normal.z);
        ASSERT_NEAR(engine::Vector3::Dot(up, fromCentre.normalized()), 1.0f, 1e-4f);
    }
}

// Twelve bytes of position, sixteen of normal and eight of half-float uvs make up the record. The
// offsets matter because the vertex buffers are read by byte position, so reordering or widening a
// field breaks the mesh without a compile error.
TEST(FacetedGroundMeshRecord, ThirtySixBytesAndEachStreamHoldsTheNextCorner) {
    EXPECT_EQ(sizeof(Ground::FacetedMeshVert), 36u);
    EXPECT_EQ(offsetof(Ground::FacetedMeshVert, position), 0u);
    EXPECT_EQ(offsetof(Ground::FacetedMeshVert, normal), 12u);
    EXPECT_EQ(offsetof(Ground::FacetedMeshVert, uvs), 28u);
    const std::vector<Ground::FacetedMeshVert> verts = Build(Flat(2, 1));
    for (int k = 0; k < static_cast<int>(verts.size()); ++k) {
        // The streams rotate within a triangle, so one vertex can see all three corners. For k = 5
        // the base is 3, stream 1 holds corner 3 and stream 2 corner 4.
        const int base = 3 * (k / 3);
        ASSERT_EQ(Ground::StreamRecord(verts, 0, k).position, verts[static_cast<std::size_t>(k)].position);
        ASSERT_EQ(Ground::StreamRecord(verts, 1, k).position,
                  verts[static_cast<std::size_t>(base + (k + 1) % 3)].position);
        ASSERT_EQ(Ground::StreamRecord(verts, 2, k).position,
                  verts[static_cast<std::size_t>(base + (k + 2) % 3)].position);
    }
}

// The offset is the distance less 4, rounded down to a whole number of repeats: 13 with a repeat
// of 2 gives 9 / 2, rounded down to 4, times 2 = 8. Rounding goes down below zero too, so 3 gives
// -1. A repeat of 0 gives 0 instead of a division by zero.
TEST(FacetedGroundZOffset, TheGroundMovesInWholeRepeatsAtLeastFourUnitsBehind) {
    const struct {
        float distance, repeat, zOffset;
    } cases[] = {{3.0f, 1.0f, -1.0f}, {4.0f, 1.0f, 0.0f}, {4.5f, 1.0f, 0.0f}, {13.0f, 2.0f, 8.0f}, {5.0f, 0.0f, 0.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Ground::ZOffsetFor(c.distance, c.repeat), c.zOffset) << c.distance;
}

// Tests that need a scene share a background layer and a plain material here. The mesh cache,
// quality settings and global references outlive a single test, so they are put back around each
// one.
class FacetedGroundTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Ground::ClearCache();
        // Only the address of a fixture member is installed, so the slot has to be cleared in
        // TearDown before that member is destroyed.
        engine::ProcessInstance<GlobalReferences>::Install(&globals);
        layer = Make("Layer")->AddComponent<BackgroundActiveLayer>();
        layer->Setup(Layers::Background(), Layers::HeightMap());
    }
    void TearDown() override {
        Ground::ClearCache();
        GraphicsQualitySettings::ResetActiveSettings();
        engine::ProcessInstance<GlobalReferences>::Clear();
        SceneTest::TearDown();
    }

    // A ground in the layer with a renderer whose material it copies.
    Ground* MakeGround(Pattern pattern = Pattern::Square) {
        // Parented under the layer's container, as an object belonging to that layer would be.
        engine::GameObject* object = Make("Ground", layer->instancesContainer());
        engine::MeshRenderer* renderer = object->AddComponent<engine::MeshRenderer>();
        // Set before the ground is updated, because the ground copies this material and returns it
        // when switched off.
        renderer->SetSharedMaterial(&material);
        Ground* ground = object->AddComponent<Ground>();
        ground->instanceValues.backgroundLayer = layer;
        ground->countX = 4;
        ground->countY = 6;
        ground->scale = 1.0f;
        ground->pattern = pattern;
        return ground;
    }

    GlobalReferences globals;
    engine::Material material{"Ground"};
    BackgroundActiveLayer* layer = nullptr;
};

TEST_F(FacetedGroundTest, EqualKeysShareOneMeshAndASphereChangeBuildsAnother) {
    Settings a = Flat(4, 6);
    a.sphereSizeSettings = SphereSizeSettings{80.0f, 1.0f};
    Settings b = a;
    // Differences of 0.0009 in size, scale and inset still count as equal, while 0.002 does not.
    // The tolerance spares the cache a second mesh for values that differ by rounding alone.
    b.Scale += 0.0009f;
    b.ShapeInset += 0.0009f;
    b.sphereSizeSettings.size += 0.0009f;
    EXPECT_TRUE(Settings::Equal(a, b));
    const std::shared_ptr<Ground::CachedMesh> first = Ground::GetMeshForSettings(a);
    ASSERT_TRUE(first && first->mesh);
    // Compares the shared pointers, so a second mesh with the same contents would fail.
    EXPECT_EQ(Ground::GetMeshForSettings(b), first);
    EXPECT_EQ(Ground::CachedMeshCount(), 1u);

    Settings c = a;
    c.sphereSizeSettings.size += 0.002f;
    EXPECT_FALSE(Settings::Equal(a, c));
    EXPECT_NE(Ground::GetMeshForSettings(c), first);
    EXPECT_EQ(Ground::CachedMeshCount(), 2u);
    Settings d = a;
    d.UseSpectrumData = true;
    EXPECT_FALSE(Settings::Equal(a, d)) << "the flags are part of the key";

    const engine::Mesh& mesh = *first->mesh.Get();
    // Thirty vertices for each of the 24 square tiles, 720 in all.
    EXPECT_EQ(mesh.vertexCount(), 30 * 4 * 6);
    // Sixteen-bit indices reach 65536 vertices, which a grid of some 2200 square tiles would
    // already exceed.
    EXPECT_EQ(mesh.indexFormat(), engine::IndexFormat::UInt32);
    // The three streams share one record layout, one stream for each corner of the triangle.
    for (int stream = 0; stream < 3; ++stream) EXPECT_EQ(mesh.GetVertexBufferStride(stream), 36) << stream;
    EXPECT_GE(mesh.bounds().size().x, 199999.0f) << "never culled";
    EXPECT_FLOAT_EQ(first->zOffsetRepeatedDistance, 1.0f);
    EXPECT_FLOAT_EQ(first->uvScale, 1.0f / 6.0f);
}

// Halving the resolution halves the tile counts and doubles the tile size, so the covered area
// stays about the same: 9 tiles of 0.5 become 4 tiles of 1.
TEST_F(FacetedGroundTest, ALowerQualityGivesFewerLargerTiles) {
    Ground* ground = MakeGround();
    ground->countX = 9;
    ground->countY = 7;
    ground->scale = 0.5f;
    GraphicsQualitySettings::ActiveSettings.groundMeshResolutionScale = 0.5f;
    const Settings s = ground->MeshSettings();
    EXPECT_EQ(s.CountX, 4) << "4.5 rounds to even";
    EXPECT_EQ(s.CountY, 4) << "3.5 rounds to even";
    EXPECT_FLOAT_EQ(s.Scale, 1.0f);
    // The tile size is divided by this value, so a zero has to be replaced before use.
    GraphicsQualitySettings::ActiveSettings.groundMeshResolutionScale = 0.0f;
    EXPECT_EQ(ground->MeshSettings().CountX, 9) << "no scale reads as 1";
}

TEST_F(FacetedGroundTest, APatternOutsideTheTableLeavesTheGroundInvisible) {
    Ground* ground = MakeGround(static_cast<Pattern>(3));
    ground->transform()->SetPosition(engine::Vector3(1, 2, 3));
    ground->UpdateGroundMesh();
    // Run twice because the failure must hold: a later update may not show the renderer or move
    // the object either.
    ground->UpdateGroundMesh();
    engine::MeshRenderer* renderer = ground->GetComponent<engine::MeshRenderer>();
    EXPECT_FALSE(renderer->enabled());
    EXPECT_EQ(renderer->mesh.Get(), nullptr);
    EXPECT_EQ(ground->cachedMesh, nullptr);
    EXPECT_EQ(ground->transform()->position(), engine::Vector3(1, 2, 3)) << "the update is skipped";

    ground->pattern = Pattern::Hexagon;  // a sound pattern later shows
    // The created material is dropped before the retry, and the next update then ends with a
    // visible renderer and a mesh.
    ground->createdMaterial.Reset();
    ground->UpdateGroundMesh();
    EXPECT_TRUE(renderer->enabled());
    EXPECT_NE(renderer->mesh.Get(), nullptr);
}

// The first ApplyFrame blends two set sides and fills the material; the second has an unset side
// B. Values that need both sides must keep what the first call wrote, while those that depend on
// the distance still advance.
TEST_F(FacetedGroundTest, WithoutASideBHeightsAndTexturesStayButTheOffsetAndPlacementMove) {
    Ground* ground = MakeGround();
    ground->UpdateGroundMesh();
    ASSERT_TRUE(ground->createdMaterial && ground->cachedMesh);
    engine::Material& created = *ground->createdMaterial.Get();
    // Writing to the shared original would change every other renderer that uses it.
    EXPECT_NE(&created, &material) << "the ground writes to its own copy";
    EXPECT_EQ(ground->GetComponent<engine::MeshRenderer>()->sharedMaterial(), &created);
    const Ground::ShaderProperties& id = Ground::ShaderProperties::Get();

    engine::Texture2D dunes;
    FacetedGroundSettings::Values a;
    a.isSet = true;
    a.heightScale = 3.0f;
    a.heightMap = &dunes;
    ground->ApplyFrame(FacetedGroundSettingsBlendResult(a, a, 0.0f), 10.0f, 9.0f);
    EXPECT_FLOAT_EQ(created.properties().GetFloat(id._HeightScale), 3.0f);
    EXPECT_EQ(created.properties().GetTexture(id._HeightMap), &dunes);
    // The last argument is the distance: 9 - 4 = 5 at a repeat of 1. The next call gives 20 - 4 =
    // 16 in the same way.
    EXPECT_FLOAT_EQ(created.properties().GetFloat(id._ZOffset), 5.0f);

    // An impossible frame number, so the refresh of the stamp shows even though no frame passes
    // between the two calls.
    ground->cachedMesh->lastUsedOnFrame = -50;
    ground->ApplyFrame(FacetedGroundSettingsBlendResult(a, FacetedGroundSettings::Values(), 0.5f), 11.0f, 20.0f);
    EXPECT_FLOAT_EQ(created.properties().GetFloat(id._HeightScale), 3.0f) << "left as it was";
    EXPECT_EQ(created.properties().GetTexture(id._HeightMapB), &dunes) << "left as it was";
    EXPECT_FLOAT_EQ(created.properties().GetFloat(id._ZOffset), 16.0f);
    EXPECT_NE(ground->cachedMesh->lastUsedOnFrame, -50);
    // The object is placed at the same offset the shader receives, then bent around the sphere of
    // the cached mesh. The two must agree, or the drawn tiles would part from the object's
    // placement.
    const OrientedPoint expected = OrientedPoint(engine::Vector3(0, 0, 16), engine::Quaternion::identity)
                                       .WrappedAroundSphere(ground->cachedMesh->settings.sphereSizeSettings);
    EXPECT_TRUE(OrientedPoint(ground->transform()).IsAbout(expected));
}

TEST_F(FacetedGroundTest, SwitchedOffTheGroundGivesBackItsMaterial) {
    Ground* ground = MakeGround();
    ground->UpdateGroundMesh();
    engine::MeshRenderer* renderer = ground->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer->enabled());
    Ground::EnableFacetedGroundMesh = false;
    ground->UpdateGroundMesh();
    // Switched back on ahead of the checks, since the flag is static and would turn the ground off
    // for later tests.
    Ground::EnableFacetedGroundMesh = true;
    EXPECT_FALSE(renderer->enabled());
    EXPECT_EQ(renderer->sharedMaterial(), &material);
    EXPECT_EQ(renderer->mesh.Get(), nullptr);
    EXPECT_FALSE(ground->createdMaterial);
}

TEST_F(FacetedGroundTest, EffectsFindTheSphereAndHeightMapLayerOfTheLayerAboveThem) {
    // The base class itself is under test: it finds a component's layer by looking up the
    // hierarchy.
    IWorldEffectsServices base;
    engine::GameObject* inside = Make("Effect", layer->instancesContainer());
    engine::GameObject* outside = Make("Loose");
    const engine::Component& in = *inside->transform();
    const engine::Component& out = *outside->transform();
    EXPECT_TRUE(base.SphereOf(in).IsAbout(layer->sphereSizeSettings()));
    EXPECT_EQ(base.HeightMapLayerOf(in), layer->heightMapLayer());
    // Outside any layer there are fallbacks, the default sphere and a height map layer of -1,
    // which is no valid layer.
    EXPECT_TRUE(base.SphereOf(out).IsAbout(SphereSizeSettings::Default));
    EXPECT_EQ(base.HeightMapLayerOf(out), -1);
    // Filled with a recognisable value to show that a failed query leaves the caller's position
    // untouched.
    engine::Vector3 position(9, 9, 9);
    EXPECT_FALSE(base.TryGetGroundPositionInFrontOfCamera(in, position)) << "no active ground in the layer";
    EXPECT_EQ(position, engine::Vector3(9, 9, 9));
}

} // namespace
} // namespace vurn
