// A short chart's track texture (bands, wheel lines, ticks, a spin fill, a hold's strip, the heat bar) drawn on
// offscreen OpenGL at one fixed time, against a golden image.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/ProcessInstance.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "judging/tests/SectionRulesTestSupport.h"
#include "render/colors/GameplayColorBlend.h"
#include "render/tests/colors/GameplayColorTestSupport.h"
#include "render/track/TrackRenderer.h"

namespace vurn::rendertest {
namespace {

using testing::MakeNote;
using T = GameplayColorType;

// A quarter of the texture's size each way.
constexpr int kWidth = 64, kHeight = 256;
// The frame maps 2 s ahead of this time, up to 3 s, so the chart's notes from 1.3 s to 2.9 s all
// fall inside it.
constexpr float kTime = 1.0f;
// Relative to the working directory, like the shader paths in SetUp, so the test has to be started
// from the right folder.
const char* const kGolden = "tests/track/golden/track_texture_64x256.ppm";

// Reads in binary so that no byte is translated, as the same helper loads shader text and image
// bytes. A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Rows top down, as a picture is viewed; the target's rows come bottom up.
void WritePpm(const std::string& path, const std::vector<engine::Color>& pixels) {
    // Binary mode matters: in text mode some platforms would write an extra byte before each pixel
    // byte of value 10, which would break the size check. The file is 14 header bytes plus 64 *
    // 256 * 3, or 49166 in all.
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << kWidth << " " << kHeight << "\n255\n";
    for (int row = kHeight - 1; row >= 0; --row)
        for (int x = 0; x < kWidth; ++x) {
            const engine::Color c = pixels[static_cast<std::size_t>(row * kWidth + x)];
            // Values outside 0 to 1 are clamped before scaling, so they cannot wrap round in the
            // byte. 0.5 becomes 127.5 and rounds to 128. Alpha is not written.
            for (float v : {c.r, c.g, c.b}) out.put(static_cast<char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)));
        }
}

// SetUp prepares shaders, colours and the renderer without a GL context. The test opens GL itself
// through UseGl, so that a machine without it can skip and not fail, and then calls Render, which
// needs the backend installed. TearDown copes with both outcomes.
class TrackTextureGoldenTest : public testing::SectionRulesTest {
protected:
    void SetUp() override {
        SectionRulesTest::SetUp();
        // The order of the names fixes the indices used below: materials[0] draws the quads and
        // materials[1] the freestyle strip.
        for (const char* name : {"TrackQuad", "FreestyleStrip"}) {
            auto made = engine::Shader::Create(name, ReadText(std::string("../assets/resources/Shaders/") + name + ".glsl"));
            ASSERT_TRUE(made.Ok()) << made.status.message;
            shaders.push_back(std::move(made.value));
            materials.push_back(std::make_unique<engine::Material>(shaders.back().get()));
        }
        base = MakeBlender({0, 120, 240});
        // Comes before the Paint calls, which find their blends through a static lookup and not
        // through this fixture's members.
        table = GameplayColorBlender::CreateColorBlenders(*base);
        Paint(NoteColorType::SpinLeft, T::SpinFillColor, {0.2f, 1.0f, 0.4f, 1});
        Paint(NoteColorType::NoteB, T::NoteHoldMesh, {1.0f, 0.3f, 0.3f, 1});
        Paint(NoteColorType::Scratch, T::ScratchWheelHeat, {1.0f, 0.6f, 0.0f, 1});
        renderer = Make("Renderer")->AddComponent<TrackRenderer>();
        renderer->trackBackgroundColor_Easy = engine::Color(0.1f, 0.3f, 0.9f, 1);
        renderer->unlitColoredInstanced = materials[0].get();
        renderer->unlitVertexColoredInstanced = materials[0].get();
        renderer->freestyleSectionStripMaterial = materials[1].get();
        // Narrower than the 60 degree face, so that the side bands are in the picture.
        wheel->trackWidthAngle = 40.0f;
        wheel->wheelState.heat = 0.4f;
    }
    void TearDown() override {
        // The backend is taken out of Graphics before it is released, and released before the
        // context, because GL objects can only be freed while their context exists. It is null
        // when UseGl did not get that far.
        if (backend) engine::Graphics::Remove(backend.get());
        backend.reset();
        gl.reset();
        table.reset();
        // Resetting the member drops only the fixture's share. The process-wide entry has to be
        // cleared as well, or a later test could find this table.
        engine::ProcessInstance<GameplayColorBlender::Table>::Clear();
        SectionRulesTest::TearDown();
    }
    static void Paint(NoteColorType type, GameplayColorType slot, engine::Color color) {
        GameplayColorBlend* blend = GameplayColorBlend::ColorBlendForNoteColorType(type);
        // A failed ASSERT returns from Paint only, so SetUp carries on with the next colour.
        ASSERT_NE(blend, nullptr);
        blend->gameplayColors[static_cast<std::size_t>(slot)] = color;
    }
    bool UseGl() {
        auto context = engine::OffscreenGlContext::Create();
        if (!context.Ok()) return false;
        // Stored before the backend is created, so that the context outlives this function
        // together with the backend that uses it.
        gl = std::move(context.value);
        auto created = engine::GlRenderBackend::Create(engine::GlBackendOptions{true});
        if (!created.Ok()) return false;
        backend = created.value;
        engine::Graphics::Install(backend);
        return true;
    }
    // The texture's view (256 x 1024 units from the bottom row on) drawn into a quarter-size target.
    std::vector<engine::Color> Render() {
        engine::RenderTexture target(kWidth, kHeight, 0);
        engine::Camera* camera = Make("Track Camera")->AddComponent<engine::Camera>();
        camera->SetEnabled(false);
        camera->orthographic = true;
        // The orthographic size is half the height: 1024 units high, and 256 wide through the
        // target's aspect of 64 to 256. One pixel covers 4 x 4 units.
        camera->orthographicSize = 512.0f;
        camera->SetTargetTexture(&target);
        TrackRenderSetupAndState state;
        state.setup.trackData = &Playable();
        state.setup.playState = playState.get();
        state.setup.currentTime = kTime;
        state.frameSettings = TrackRenderFrameSettings::Map(kTime, 2.0f, 1024.0f, 1);
        state.trackTextureCameraTransform = camera->transform();
        engine::CommandBuffer cmd("Track texture");
        cmd.SetRenderTarget(&target);
        cmd.ClearRenderTarget(false, true, engine::Color(0, 0, 0, 1));
        // The renderer places the camera first; its matrices are read after.
        renderer->DrawTrackMeshes(state, cmd);
        // The matrices have to be set ahead of the draws, but are right only once DrawTrackMeshes
        // has placed the camera. The draws are therefore recorded in their own buffer first and
        // appended here behind the matrices.
        engine::CommandBuffer frame("Frame");
        frame.SetRenderTarget(&target);
        frame.SetViewport(camera->pixelRect());
        frame.ClearRenderTarget(false, true, engine::Color(0, 0, 0, 1));
        frame.SetViewProjectionMatrices(camera->worldToCameraMatrix(), camera->projectionMatrix());
        frame.Append(cmd);
        engine::Graphics::ExecuteCommandBuffer(frame);
        auto pixels = engine::Graphics::backend()->ReadPixels(&target, engine::RectInt(0, 0, kWidth, kHeight));
        // EXPECT and not ASSERT, as ASSERT cannot be used in a function that returns a value. The
        // caller's check of the pixel count stops the test after a failed read.
        EXPECT_TRUE(pixels.Ok());
        return pixels.value;
    }

    // Declared before the materials and so destroyed after them, since each material was made from
    // a raw pointer to its shader.
    std::vector<std::unique_ptr<engine::Shader>> shaders;
    std::vector<std::unique_ptr<engine::Material>> materials;
    std::unique_ptr<GameplayColorBlender> base;
    std::shared_ptr<GameplayColorBlender::Table> table;
    TrackRenderer* renderer = nullptr;
    std::unique_ptr<engine::OffscreenGlContext> gl;
    std::shared_ptr<engine::RenderBackend> backend;
};

TEST_F(TrackTextureGoldenTest, AShortChartsTrackTextureMatchesTheGoldenImage) {
    Note holdEnd = MakeNote(2.6f, Note::SectionContinuationCode, 1);
    Play({MakeNote(1.3f, Note::PositiveSpinCode), MakeNote(1.9f, Note::FreestyleSectionStart, -1), holdEnd,
          MakeNote(2.9f)});
    if (!UseGl()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    const std::vector<engine::Color> pixels = Render();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth * kHeight));
    // The image is written before the golden one is opened, so a run without a golden image still
    // leaves its picture to look at.
    const std::string actual = (std::filesystem::temp_directory_path() / "track_texture_64x256.ppm").string();
    WritePpm(actual, pixels);
    std::ifstream golden(kGolden, std::ios::binary);
    ASSERT_TRUE(golden.good()) << "no golden image; this run's is " << actual;
    const std::string expected((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
    const std::string made = ReadText(actual);
    // Equal sizes keep the loop below from reading past the end of the expected bytes.
    ASSERT_EQ(made.size(), expected.size());
    // Counts bytes, not pixels, that differ by more than 2. The limit is 16384 * 3 / 200, so up to
    // 245 bytes may be off, about half a percent. The bytes are compared as unsigned, because 127
    // and 128 would otherwise seem 255 apart where char is signed.
    int off = 0;
    for (std::size_t i = 0; i < made.size(); ++i)
        if (std::abs(static_cast<unsigned char>(made[i]) - static_cast<unsigned char>(expected[i])) > 2) ++off;
    // Rasterisers may differ on a few edge pixels.
    EXPECT_LE(off, kWidth * kHeight * 3 / 200) << "this run's image is " << actual;
}

} // namespace
} // namespace vurn::rendertest
