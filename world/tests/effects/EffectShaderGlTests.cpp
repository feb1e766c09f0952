// The equaliser and kaleidoscope shaders drawn offscreen: bar colours from
// base to top, and the mirrored copy clipped to its side of the plane.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/tests/render/RenderTestSupport.h"
#include "framework/game/ColorPalette.h"
#include "play/audio/SpectrumProcessor.h"
#include "world/effects/EqualizerVisualizer.h"
#include "world/effects/KaleidoscopeMesh.h"

namespace vurn {
namespace {

using namespace engine;
using engine::testing::Near;

class EffectShaderGlTest : public engine::testing::RenderTest {
protected:
    void TearDown() override {
        // The processor sits in a process-wide slot, so it is taken out before the next test can
        // read its bands.
        ProcessInstance<SpectrumProcessor>::Clear();
        RenderTest::TearDown();
    }
    // The colour at a point of the view, alpha aside.
    Color At(const std::vector<Color>& pixels, float x, float y) const {
        // Maps -1 to 1 onto 64 pixels: x 0.45 gives 1.45 * 0.5 * 64 = 46.4 and so column 46. Both
        // coordinates must stay below 1, since 1 itself would give 64, one past the last column or
        // row.
        const int px = static_cast<int>((x + 1.0f) * 0.5f * kSize), py = static_cast<int>((y + 1.0f) * 0.5f * kSize);
        const Color c = pixels[static_cast<std::size_t>(py * kSize + px)];
        return Color(c.r, c.g, c.b, 1.0f);
    }
    // VURN_WRITE_PICTURES=<folder> keeps the picture to look at.
    void Keep(const std::vector<Color>& pixels, const char* name) const {
        const char* folder = std::getenv("VURN_WRITE_PICTURES");
        if (!folder) return;
        std::ofstream file(std::string(folder) + "/" + name + ".ppm", std::ios::binary);
        file << "P6\n" << kSize << " " << kSize << "\n255\n";
        // Row 0 of the pixels is the bottom of the view, but a PPM file begins with the top row,
        // so the rows are written last to first.
        for (int row = kSize - 1; row >= 0; --row)
            for (int x = 0; x < kSize; ++x) {
                const Color c = pixels[static_cast<std::size_t>(row * kSize + x)];
                // Clamped first, because a value above 1 would not fit in a byte. Adding 0.5
                // rounds to the nearest step: 0.5 becomes 128.
                for (float v : {c.r, c.g, c.b}) file.put(static_cast<char>(Mathf::Clamp01(v) * 255.0f + 0.5f));
            }
    }
    static constexpr int kSize = 64;
};

TEST_F(EffectShaderGlTest, EqualiserBarsShadeFromTheInsideToTheOutsideColour) {
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    auto processor = std::make_shared<SpectrumProcessor>();
    // Each band is at full level, so the bar reaches a known height and the colours can be sampled
    // at fixed points.
    processor->bandsLeft.smoothedBands.assign(64, 1.0f);
    ProcessInstance<SpectrumProcessor>::Install(processor);
    ColorPalette palette;
    palette.colorArrays.push_back({{Color::red, Color::blue}});
    Material bars(Shader::Find("Equalizer"));
    ASSERT_NE(bars.shader(), nullptr);

    RenderTexture view(kSize, kSize, 24);
    Camera* camera = MakeOrthoCamera(&view);
    auto* eq = Make("eq")->AddComponent<EqualizerVisualizer>();
    eq->material = &bars;
    eq->colorPalette = &palette;
    eq->insideColorPaletteIndex = 0;
    eq->outsideColorPaletteIndex = 1;
    eq->visualizedBandCount = 1;  // one bar from x 0 to 0.91
    eq->normalizedHeightAgainstVolume = false;
    Step(2);
    camera->Render();
    const std::vector<Color> pixels = Read(&view);
    Keep(pixels, "equaliser");
    // y 0.02 falls in row 32, whose centre is about 0.016 above the base, so nearly pure red is
    // expected. y 0.95 falls in row 62 with its centre at about 0.953, which gives about 0.95
    // blue.
    EXPECT_TRUE(Near(At(pixels, 0.45f, 0.02f), Color(0.97f, 0, 0.03f, 1), 0.03f)) << "inside at the base";
    EXPECT_TRUE(Near(At(pixels, 0.45f, 0.95f), Color(0.05f, 0, 0.95f, 1), 0.03f)) << "outside at the top";
    EXPECT_TRUE(Near(At(pixels, -0.5f, 0.5f), Color::black)) << "nothing left of the base";
    EXPECT_TRUE(Near(At(pixels, 0.95f, 0.5f), Color::black)) << "the spacing after the bar";
}

TEST_F(EffectShaderGlTest, TheKaleidoscopeMirrorsItsMeshAcrossThePlaneAndClipsEachSide) {
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    Material lit(Shader::Find("Kaleidoscope"));
    ASSERT_NE(lit.shader(), nullptr);
    lit.SetColor("_Color", Color::white);
    RenderTexture view(kSize, kSize, 24);
    Camera* camera = MakeOrthoCamera(&view);

    // The first quad lies on the kept side, so it and its mirror image both show. The second lies
    // wholly on the clipped side: neither it nor a copy mirrored onto x > 0 may appear.
    struct Case {
        float left, right;
        bool seen;
    } cases[] = {{0.2f, 0.8f, true}, {-0.8f, -0.2f, false}};
    for (const Case& c : cases) {
        auto mesh = std::make_unique<Mesh>("quad");
        mesh->SetVertices({{c.left, 0.1f, 0}, {c.right, 0.9f, 0}, {c.right, 0.1f, 0}, {c.left, 0.9f, 0}});
        // The two triangles share the diagonal from corner 0 to corner 1 and wind the same way, so
        // the recalculated normals agree across the quad.
        ASSERT_TRUE(mesh->SetTriangles({0, 1, 2, 1, 0, 3}).Ok());
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        GameObject* object = Make("kaleidoscope");
        auto* renderer = object->AddComponent<MeshRenderer>();
        // The renderer gets a bare pointer while the loop body owns the mesh, so the object has to
        // be gone before the body ends.
        renderer->mesh = mesh.get();
        renderer->SetSharedMaterial(&lit);
        object->AddComponent<KaleidoscopeMesh>()->plane1 = Vector4(1, 0, 0, 0);  // keeps x > 0, mirrors onto x < 0
        Step(1, 1e-5);
        // The mirror copy is queued for the frame's cameras; draw before the queue empties.
        camera->Render();
        const std::vector<Color> pixels = Read(&view);
        Keep(pixels, c.seen ? "kaleidoscope" : "kaleidoscope_clipped");
        // Only whether something was drawn matters, not how brightly the lit material came out,
        // hence a low threshold on red.
        EXPECT_EQ(At(pixels, 0.5f, 0.5f).r > 0.1f, c.seen) << c.left;
        EXPECT_EQ(At(pixels, -0.5f, 0.5f).r > 0.1f, c.seen) << c.left << ": the mirror copy";
        // Both quads and their mirror images lie above y 0, so this point stays black and shows
        // that nothing spills over.
        EXPECT_TRUE(Near(At(pixels, 0.0f, -0.5f), Color::black));
        // Destroyed at once and not at the end of a frame: the mesh is freed right after this, and
        // the next case must not draw the old quad.
        DestroyImmediate(object);
    }
}

} // namespace
} // namespace vurn
