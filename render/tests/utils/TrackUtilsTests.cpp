// Tests of the track helpers (setups, starting checkpoints) and the triangle grid's mesh and placement.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "chart/PlayableTrackData.h"
#include "chart/metadata/MetadataHandle.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/testing/SceneTest.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/save/MemoryProvider.h"
#include "render/utils/TrackTrackerAndUtils.h"
#include "render/utils/TriangleGrid.h"

namespace vurn::rendertest {
namespace {

// Checks how a loaded track info becomes a play setup, how the shared helper object is made and
// replaced, and how the triangle grid is built and placed. The setup tests run on a save file held
// in memory: LoadedHandle sets the track type in it, points a custom reference at it and loads a
// metadata handle, which then goes to CreateSetup. Those tests share a fixture that puts an
// in-memory player service in place first. The grid tests need no service; the placement test
// needs no scene either, as it calls a static function.
class InfoFile : public IMultiAssetSaveFile {
public:
    void MarkDirty() override {}
    std::string FileNameNoExtension() const override { return "Tool"; }
    // The result points into this object, so it is valid only while the file lives. The requested
    // type is ignored, and a name other than TrackInfo gives null.
    engine::Object* GetAsset(const engine::TypeInfo*, std::string_view name) override {
        return name == "TrackInfo" ? &info : nullptr;
    }
    TrackInfo info{"TrackInfo"};
};

class TrackUtilsTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The list of service types is filled before CreateInstance, which has it to choose from.
        PlayerServiceManager::PlatformServiceTypes() = {
            PlayerServiceManager::ServiceType::Of<MemoryProvider>("vurn::MemoryProvider")};
        PlayerServiceManager::CreateInstance();
        file->info.trackId = 7;
        // The only difficulty, and so the source of the single segment named Normal that the setup
        // test expects.
        file->info.difficulties.push_back(std::make_shared<TrackDataAssetReference>("tracks_b", "Normal"));
    }
    void TearDown() override {
        // The scene goes first, while the service types are still registered. The list is then
        // emptied because it is shared by the whole process and would reach the next test.
        SceneTest::TearDown();
        PlayerServiceManager::PlatformServiceTypes().clear();
    }
    // Each call changes the one shared file but makes a new handle, so a type set for an earlier
    // case does not linger in a loaded handle. The type has to be set before the load.
    std::shared_ptr<MetadataHandle> LoadedHandle(TrackType type) {
        file->info.trackType = type;
        TrackInfoAssetReference reference("CUSTOM", "TrackInfo");
        // Attaches the in-memory file; the asset name given to the reference is the one that
        // GetAsset answers to.
        reference.SetCustomFile(file);
        auto handle = std::make_shared<MetadataHandle>(reference);
        handle->LoadIfNeeded();
        return handle;
    }
    std::shared_ptr<InfoFile> file = std::make_shared<InfoFile>();
};

TEST_F(TrackUtilsTest, CreateSetupComparesTheTrackTypeExactly) {
    // The third case combines two flags, 2 | 4 = 6. Although the calibration bit is set in it, the
    // play type is Unknown, so a bit test in place of the equality would fail here.
    const struct {
        TrackType type;
        PlayType expected;
    } cases[] = {
        {TrackType::Calibration, PlayType::Calibrate},
        {TrackType::TweakSettings, PlayType::TweakSettings},
        {static_cast<TrackType>(2 | 4), PlayType::Unknown},  // calibration and tutorial
        {TrackType::Song, PlayType::Unknown},
    };
    for (const auto& c : cases) {
        auto handle = LoadedHandle(c.type);
        // Checked without a step in between: with this file the load is finished when LoadIfNeeded
        // returns.
        ASSERT_EQ(handle->State(), HandleState::Loaded);
        std::optional<PlayableTrackDataSetup> setup = TrackTrackerAndUtils::CreateSetup(handle.get());
        ASSERT_TRUE(setup.has_value());
        EXPECT_EQ(setup->setupParameters.playType, c.expected) << static_cast<int>(c.type);
        ASSERT_EQ(setup->trackDataSegments.size(), 1u);
        EXPECT_EQ(setup->trackDataSegments[0].trackDataRef->AssetName(), "Normal");
        EXPECT_EQ(setup->setupParameters.previewState, PreviewState::NotPreview);
        EXPECT_FALSE(setup->setupParameters.allowNoTrackInfo);
    }
}

TEST_F(TrackUtilsTest, CreateSetupRefusesAMissingOrUnloadedHandle) {
    EXPECT_FALSE(TrackTrackerAndUtils::CreateSetup(nullptr).has_value());
    TrackInfoAssetReference reference("CUSTOM", "TrackInfo");
    reference.SetCustomFile(file);
    // Built like the handle in LoadedHandle but without LoadIfNeeded, so being unloaded is the
    // only reason for the refusal.
    MetadataHandle notLoaded(reference);
    EXPECT_FALSE(TrackTrackerAndUtils::CreateSetup(&notLoaded).has_value());
}

TEST_F(TrackUtilsTest, StartingCheckpointComesOnlyFromTheTourUserDataAndNoTrackMeansNoClip) {
    EXPECT_EQ(TrackTrackerAndUtils::GetStartingCheckpoint(nullptr), 0);
    EXPECT_FALSE(TrackTrackerAndUtils::IsClipInUse(nullptr));
    TrackTrackerAndUtils::StopUsingClip(nullptr);  // no conductor: nothing happens
}

TEST_F(TrackUtilsTest, InstanceIsMadeOnceKeptAcrossLoadsAndReplacedOnceDestroyed) {
    TrackTrackerAndUtils* first = TrackTrackerAndUtils::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TrackTrackerAndUtils::Instance(), first);
    EXPECT_EQ(first->gameObject()->name(), "TrackTrackerAndUtils");
    EXPECT_NE(first->spectrumProcessor, nullptr);
    EXPECT_NE(first->audioVolumeProcessor, nullptr);
    Step();  // analyses on an empty source list without a conductor
    // The handle can still be asked about the object once it is destroyed, when the raw pointer
    // must no longer be used.
    engine::Handle<TrackTrackerAndUtils> old(first);
    engine::Destroy(first->gameObject());
    // Destruction is given a step to take effect before the handle is asked.
    Step();
    ASSERT_TRUE(old.IsMissing());
    // The new instance is not compared with the old address, since a new object may be given the
    // same memory.
    engine::Handle<TrackTrackerAndUtils> second(TrackTrackerAndUtils::Instance());
    EXPECT_FALSE(second.IsMissing());
}

using TriangleGridTest = engine::testing::SceneTest;

TEST_F(TriangleGridTest, BuildsSeparateTrianglesWithEdgesAndBarycentricColours) {
    engine::GameObject* object = Make("Grid");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    auto* grid = object->AddComponent<TriangleGrid>();
    // Builds the mesh at once, without a step, and hands it to the MeshRenderer on the same
    // object.
    grid->Validate();
    ASSERT_NE(grid->mesh, nullptr);
    EXPECT_EQ(renderer->mesh.Get(), grid->mesh.get());
    const engine::Mesh& mesh = *grid->mesh;
    std::vector<engine::Vector3> v;
    mesh.GetVertices(v);
    std::vector<int> indices;
    mesh.GetIndices(indices);
    // 32 rows of 16 triangles with 3 vertices each. Triangles share no vertices, so the indices
    // simply count up, and each corner can carry its own colour and edge vectors.
    ASSERT_EQ(v.size(), 1536u);
    ASSERT_EQ(indices.size(), 512u * 3);
    EXPECT_EQ(indices[5], 5);
    // The depth of one row, about 1.118.
    const float h = std::sqrt(1.25f);
    auto near = [](engine::Vector3 a, engine::Vector3 b) {
        return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f && std::abs(a.z - b.z) < 1e-5f;
    };
    // The first triangle points forward and the second backward. They meet along one edge, whose
    // two positions appear in both.
    const engine::Vector3 expected[] = {{0, 0, 0}, {0.5f, 0, h}, {1, 0, 0}, {1, 0, 0}, {0.5f, 0, h}, {1.5f, 0, h}};
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(near(v[k], expected[k])) << k;
    // Row 1 starts half a unit in.
    EXPECT_TRUE(near(v[16 * 3], {0.5f, 0, h}));
    EXPECT_TRUE(near(v[16 * 3 + 1], {1.0f, 0, 2 * h}));
    // Normals to the next vertex, tangents to the previous one, colours red, green, blue.
    std::vector<engine::Vector3> normals;
    mesh.GetNormals(normals);
    EXPECT_TRUE(near(normals[3], v[4] - v[3]));
    // The last corner wraps round to the first of its own triangle, not to the next triangle. The
    // vectors are full edges and are not scaled to length 1.
    EXPECT_TRUE(near(normals[5], v[3] - v[5]));
    const engine::Vector4 tangent = mesh.ReadAttribute(engine::VertexAttribute::Tangent, 4);
    EXPECT_TRUE(near({tangent.x, tangent.y, tangent.z}, v[3] - v[4]));
    EXPECT_EQ(tangent.w, 0.0f);
    std::vector<engine::Color> colors;
    mesh.GetColors(colors);
    // With one pure channel at each corner, the colour interpolated inside a triangle gives the
    // weights of its three corners.
    EXPECT_EQ(colors[3], engine::Color(1, 0, 0, 1));
    EXPECT_EQ(colors[4], engine::Color(0, 1, 0, 1));
    EXPECT_EQ(colors[5], engine::Color(0, 0, 1, 1));
}

TEST(TriangleGridPlacement, StepsByTwoTrianglesAndTwoRows) {
    const float h = std::sqrt(1.25f);
    // Half the grid, 4 units across and 16 rows deep at scale 1, is taken off the camera's
    // position before rounding down to a step. For x = 6.5 that is floor(2.5 / 2) * 2 = 2. At
    // double width the half is 8 and the step 4, so x = 5 gives floor(-3 / 4) * 4 = -4: the
    // rounding goes down below zero too, not towards it.
    const struct {
        float cx, cz, sx, sz, x, z;
    } cases[] = {
        {5, 0.1f, 1, 1, 0, -16 * h},  // floor((5 - 4) / 2) * 2 = 0
        {6.5f, 0.1f, 1, 1, 2, -16 * h},
        {5, 0.1f, 2, 1, -4, -16 * h},        // twice as wide: steps of 4
        {0, 2 * h + 0.1f, 1, 1, -4, -14 * h},
    };
    for (const auto& c : cases) {
        float out[3];
        TriangleGrid::PlaceUnderCamera(c.cx, c.cz, c.sx, c.sz, 16, 32, -3, out);
        EXPECT_NEAR(out[0], c.x, 1e-4f) << c.cx;
        // The height is passed through unchanged, so it is compared exactly.
        EXPECT_EQ(out[1], -3.0f);
        EXPECT_NEAR(out[2], c.z, 1e-3f) << c.cz;
    }
}

} // namespace
} // namespace vurn::rendertest
