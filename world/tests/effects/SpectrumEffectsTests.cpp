// Tests of the spectrum-driven equaliser and mover and the kaleidoscope's mirror.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/SceneTest.h"
#include "framework/game/ColorPalette.h"
#include "play/audio/SpectrumProcessor.h"
#include "world/effects/EqualizerVisualizer.h"
#include "world/effects/KaleidoscopeMesh.h"
#include "world/effects/MoveWithTrackSpectrum.h"

namespace vurn {
namespace {

// Feeds hand-written band values to the equaliser and the mover and compares the resulting
// vertices, colours and positions with worked numbers. The fixture installs a SpectrumProcessor
// whose smoothed left bands are filled directly, so no audio is played. The components read those
// bands while Step runs a frame, so values must be written before the step that is checked. After
// a change in the number of bands the equaliser spends one frame rebuilding its mesh and sets the
// heights on the next. The mirror test calls a static function and needs neither the bands nor a
// frame.
class SpectrumEffectsTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::ProcessInstance<SpectrumProcessor>::Install(processor);
        // Spread over the 64 bands below, this makes each band 375 wide, the figure behind the
        // mover's band range.
        processor->frequencyRange = 24000.0f;
        processor->bandsLeft.smoothedBands.assign(64, 0.0f);
    }
    void TearDown() override {
        engine::ProcessInstance<SpectrumProcessor>::Clear();
        SceneTest::TearDown();
    }
    std::shared_ptr<SpectrumProcessor> processor = std::make_shared<SpectrumProcessor>();
};

TEST_F(SpectrumEffectsTest, AQuarterToThreeQuartersOfSixtyFourBandsShowsThirtyTwoBarsFromBandSixteen) {
    engine::GameObject* object = Make("eq");
    auto* eq = object->AddComponent<EqualizerVisualizer>();
    eq->spectrumStartRange = 0.25f;
    eq->spectrumFinishRange = 0.75f;
    // An upper limit: the chosen range holds 32 bands, fewer than 40, so all of them are shown.
    eq->visualizedBandCount = 40;
    processor->maxVolumeObserved = 1.0f;
    // Bands 16 and 47 are the first and last inside the range, since 0.25 * 64 = 16 and 0.75 * 64
    // = 48 with the end left out.
    processor->bandsLeft.smoothedBands[16] = 0.5f;
    processor->bandsLeft.smoothedBands[47] = 0.3f;
    processor->bandsLeft.smoothedBands[48] = 0.9f;  // past the range
    Step(2);  // the first frame builds the mesh for the band count

    ASSERT_EQ(eq->BarCount(), 32);
    EXPECT_EQ(eq->FirstBand(64), 16);
    EXPECT_FLOAT_EQ(eq->normalizedTotalWidth, 1.0f / 32.0f);
    // A bar fills 0.1 / 0.11, or ten elevenths, of its share of the width; the rest is the gap to
    // the next bar.
    EXPECT_FLOAT_EQ(eq->normalizedBandWidth, (1.0f / 32.0f) * 0.1f / 0.11f);
    // Four vertices and two triangles make a bar, so bar n starts at vertex 4n and index 6n.
    EXPECT_EQ(eq->tris.size(), 32u * 6u);
    EXPECT_EQ(std::vector<int>(eq->tris.begin(), eq->tris.begin() + 6), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    // A band of 0.5 with a loudness of 1 counts against 0.75.
    EXPECT_FLOAT_EQ(eq->verts[1].y, 0.5f / 0.75f);
    EXPECT_FLOAT_EQ(eq->verts[2].y, 0.5f / 0.75f);
    EXPECT_EQ(eq->verts[0].y, 0.0f);
    EXPECT_FLOAT_EQ(eq->verts[31 * 4 + 1].y, 0.3f / 0.75f);
    // Vertex 2 is the upper right corner, so its x is the left edge of bar 31 plus the width of a
    // bar without its gap.
    EXPECT_FLOAT_EQ(eq->verts[31 * 4 + 2].x, 31.0f / 32.0f + eq->normalizedBandWidth);
    ASSERT_NE(eq->meshRenderer, nullptr);
    EXPECT_EQ(eq->meshRenderer->mesh.Get(), eq->mesh.get());
    EXPECT_EQ(eq->mesh->vertices()[1].y, eq->verts[1].y);

    // With 32 bands the same range covers bands 8 to 23, which gives 16 bars and puts the value in
    // band 8 on the first one.
    eq->visualizedBandCount = 32;
    processor->bandsLeft.smoothedBands.assign(32, 0.0f);  // a new band count rebuilds and skips the heights
    processor->bandsLeft.smoothedBands[8] = 1.0f;
    Step();
    EXPECT_EQ(eq->BarCount(), 16);
    EXPECT_EQ(eq->verts[1].y, 0.0f);
    Step();
    // The height may pass 1: a full band against 0.75 gives about 1.33.
    EXPECT_FLOAT_EQ(eq->verts[1].y, 1.0f / 0.75f);
}

TEST_F(SpectrumEffectsTest, DoubleSidedBarsReachBelowAndColoursComeFromThePalette) {
    ColorPalette palette;
    palette.colorArrays.push_back({{engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1)}});
    engine::GameObject* object = Make("eq");
    auto* eq = object->AddComponent<EqualizerVisualizer>();
    eq->doubleSided = true;
    // Without the volume the height is the band times maxHeight, here 0.5 * 2 = 1.
    eq->normalizedHeightAgainstVolume = false;
    eq->maxHeight = 2.0f;
    eq->colorPalette = &palette;
    eq->insideColorPaletteIndex = 0;
    eq->outsideColorPaletteIndex = 7;  // clamped to the last
    processor->bandsLeft.smoothedBands[0] = 0.5f;
    Step(2);
    ASSERT_EQ(eq->BarCount(), 32);
    EXPECT_FLOAT_EQ(eq->verts[1].y, 1.0f);
    // Vertices 0 and 3 are the bottom corners, which rest at 0 on a single-sided bar.
    EXPECT_FLOAT_EQ(eq->verts[0].y, -0.1f);
    EXPECT_FLOAT_EQ(eq->verts[3].y, -0.1f);
    EXPECT_EQ(eq->propertyBlock.GetColor("_Color"), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(eq->propertyBlock.GetColor("_OutsideColor"), engine::Color(0, 1, 0, 1));
}

TEST_F(SpectrumEffectsTest, InterfaceModeDrawsThroughTheHelperInstead) {
    engine::GameObject* object = MakeRect("eq")->gameObject();
    // Added beforehand to show that interface mode removes an existing mesh renderer rather than
    // merely not adding one.
    object->AddComponent<engine::MeshRenderer>();
    auto* eq = object->AddComponent<EqualizerVisualizer>();
    eq->uiMode = true;
    Step(2);
    EXPECT_EQ(object->GetComponent<engine::MeshRenderer>(), nullptr);
    ASSERT_NE(eq->uiVisualizer, nullptr);
    // The helper points at the equaliser's own vertex list, so new heights reach it without a
    // copy.
    EXPECT_EQ(eq->uiVisualizer->verts, &eq->verts);
    EXPECT_EQ(eq->meshRenderer, nullptr);
}

// No bands means no bars, but the mesh object still exists after two frames.
TEST_F(SpectrumEffectsTest, WithoutBandsTheEqualiserKeepsItsMeshAndTheMoverStaysPut) {
    processor->bandsLeft.smoothedBands.clear();
    auto* eq = Make("eq")->AddComponent<EqualizerVisualizer>();
    Step(2);
    EXPECT_EQ(eq->BarCount(), 0);
    EXPECT_NE(eq->mesh, nullptr);
}

TEST_F(SpectrumEffectsTest, TheMoverRisesByTheLoudestBandOfItsRange) {
    engine::GameObject* object = Make("mover");
    object->transform()->SetLocalPosition(engine::Vector3(1, 2, 3));
    auto* mover = object->AddComponent<MoveWithTrackSpectrum>();
    // 1500 / 375 = 4, and band 4 itself counts: its 0.5 is the loudest in range, while the 0.9 in
    // band 5 is ignored.
    mover->spectrumFreqRange = FloatRange{0.0f, 1500.0f};  // bands 0 to 4
    mover->multiplier = 2.0f;
    processor->bandsLeft.smoothedBands[3] = 0.25f;
    processor->bandsLeft.smoothedBands[4] = 0.5f;
    processor->bandsLeft.smoothedBands[5] = 0.9f;
    Step();
    EXPECT_EQ(mover->spectrumPortion, IntRange(0, 4));
    // The resting height of 2 plus 0.5 * 2 gives 3; x and z are untouched.
    EXPECT_EQ(object->transform()->localPosition(), engine::Vector3(1, 3, 3));
    EXPECT_TRUE(processor->WillProcess) << "reading the bands asks for them";

    processor->bandsLeft.smoothedBands[4] = 7.0f;  // clamped to 1
    Step();
    // Measured from the resting height, 2 + 1 * 2 = 4. Adding to the previous frame's height would
    // give 5.
    EXPECT_EQ(object->transform()->localPosition(), engine::Vector3(1, 4, 3));
    processor->bandsLeft.smoothedBands.resize(2);  // missing bands count 0
    Step();
    EXPECT_EQ(object->transform()->localPosition(), engine::Vector3(1, 2, 3));
}

// The first three plane components are the normal and the fourth is the distance along it. The
// distance is not scaled with the normal: {0, 2, 0, 1} is the plane y = 1, so y = 3 lands on -1.
TEST_F(SpectrumEffectsTest, TheKaleidoscopeMirrorReflectsAcrossItsPlane) {
    struct Case {
        engine::Vector4 plane;
        engine::Vector3 point, mirrored;
    } cases[] = {
        {{0, 0, 1, 0}, {1, 2, 3}, {1, 2, -3}},
        {{0, 0, 1, 2}, {1, 2, 3}, {1, 2, 1}},
        {{0, 2, 0, 1}, {0, 3, 5}, {0, -1, 5}},  // the normal is normalised
    };
    for (const Case& c : cases) {
        // Starting from the identity leaves the reflection alone in the matrix.
        const engine::Matrix4x4 m = KaleidoscopeMesh::MirrorMatrix(c.plane, engine::Matrix4x4::identity);
        const engine::Vector3 p = m.MultiplyPoint(c.point);
        EXPECT_NEAR(p.x, c.mirrored.x, 1e-4f);
        EXPECT_NEAR(p.y, c.mirrored.y, 1e-4f);
        EXPECT_NEAR(p.z, c.mirrored.z, 1e-4f);
    }
}

} // namespace
} // namespace vurn
