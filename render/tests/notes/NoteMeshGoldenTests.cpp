// The built-in Expert chart's notes drawn on offscreen OpenGL at one fixed time, against a golden image,
// instanced and one note at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "chart/SplineTractDataHelper.h"
#include "engine/ProcessInstance.h"
#include "engine/content/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "judging/tests/SectionRulesTestSupport.h"
#include "render/colors/GameplayColorBlend.h"
#include "render/notes/NoteRenderingSettings.h"
#include "render/tests/colors/GameplayColorTestSupport.h"
#include "render/track/TrackRenderer.h"

namespace vurn::rendertest {
namespace {

using testing::MakeNote;

// The golden image has this size: a 14-byte header and 128 x 96 x 3 = 36864 colour bytes. Changing
// either value needs a new golden file, as the test compares the lengths.
constexpr int kWidth = 128, kHeight = 96;
// A match note, a tap note and a drum beat lie ahead of the wheel then.
constexpr float kTime = 36.6f;
// Relative to the working directory, as are the asset paths below.
const char* const kGolden = "tests/notes/golden/expert_notes_128x96.ppm";

// Binary mode keeps the bytes unchanged, which matters because this also reads back the image. A
// file that cannot be opened gives an empty string, so the failure shows up in the caller's next
// check.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Rows top down, as a picture is viewed; the target's rows come bottom up.
void WritePpm(const std::string& path, const std::vector<engine::Color>& pixels) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << kWidth << " " << kHeight << "\n255\n";
    // Starts at row 95, so the first pixel written is number 95 x 128 = 12160.
    for (int row = kHeight - 1; row >= 0; --row)
        for (int x = 0; x < kWidth; ++x) {
            const engine::Color c = pixels[static_cast<std::size_t>(row * kWidth + x)];
            // Clamping before scaling keeps each value within one byte: 0.95 becomes 242 and 1.2
            // becomes 255. Alpha is dropped.
            for (float v : {c.r, c.g, c.b}) out.put(static_cast<char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)));
        }
}

class NoteMeshGoldenTest : public testing::SectionRulesTest {
protected:
    // The order matters: the blend table exists before Paint looks blends up in it, the painting
    // is done before the note colours are updated, and the finished settings are installed for the
    // renderer, which is not handed them as an argument.
    void SetUp() override {
        SectionRulesTest::SetUp();
        auto made = engine::Shader::Create("Note", ReadText("../assets/resources/Shaders/Note.glsl"));
        ASSERT_TRUE(made.Ok()) << made.status.message;
        // The fixture keeps the shader because the settings are built with only a raw pointer to
        // it.
        shader = std::move(made.value);
        // Blends of plain colours: the first colour red, the second blue, drums amber with dark edges.
        base = MakeBlender({0, 120, 240});
        table = GameplayColorBlender::CreateColorBlenders(*base);
        Paint(NoteColorType::NoteB, {{GameplayColorType::RGB, {0.95f, 0.2f, 0.25f, 1}}, {GameplayColorType::NoteBaseGlow, {0.45f, 0.05f, 0.1f, 1}}});
        Paint(NoteColorType::NoteA, {{GameplayColorType::RGB, {0.2f, 0.45f, 1.0f, 1}}, {GameplayColorType::NoteBaseGlow, {0.05f, 0.15f, 0.45f, 1}}});
        Paint(NoteColorType::Beat, {{GameplayColorType::BeatIdleTop, {1.0f, 0.75f, 0.2f, 1}}, {GameplayColorType::BeatIdleEdge, {0.4f, 0.25f, 0.05f, 1}}});
        settings = NoteRenderingSettings::MakeBuiltIn(shader.get());
        for (int type = 0; type < kNoteColorTypeCount; ++type) settings->UpdateNoteRenderingColors(static_cast<NoteColorType>(type));
        engine::ProcessInstance<NoteRenderingSettings>::Install(settings);
    }
    // Releases in reverse: the backend leaves Graphics before it is dropped, and it goes before
    // the context its OpenGL objects belong to. The backend is null if UseGl did not get that far.
    void TearDown() override {
        engine::ProcessInstance<NoteRenderingSettings>::Clear();
        if (backend) engine::Graphics::Remove(backend.get());
        backend.reset();
        gl.reset();
        settings.reset();
        table.reset();
        engine::ProcessInstance<GameplayColorBlender::Table>::Clear();
        SectionRulesTest::TearDown();
    }
    // Overwrites just the listed slots, using the enum value as the index; the other slots keep
    // what the table was made with.
    static void Paint(NoteColorType type, std::initializer_list<std::pair<GameplayColorType, engine::Color>> colors) {
        GameplayColorBlend* blend = GameplayColorBlend::ColorBlendForNoteColorType(type);
        ASSERT_NE(blend, nullptr);
        for (const auto& [slot, color] : colors) blend->gameplayColors[static_cast<std::size_t>(slot)] = color;
    }
    // Creates the context once and a new backend for each call, because instancing is chosen at
    // creation. Returns false when either cannot be made, which the test turns into a skip.
    bool UseGl(bool instancing) {
        if (!gl) {
            auto context = engine::OffscreenGlContext::Create();
            if (!context.Ok()) return false;
            gl = std::move(context.value);
        }
        if (backend) engine::Graphics::Remove(backend.get());
        auto created = engine::GlRenderBackend::Create(engine::GlBackendOptions{instancing});
        if (!created.Ok()) return false;
        backend = created.value;
        engine::Graphics::Install(backend);
        return true;
    }
    std::vector<Note> ExpertNotes() {
        auto json = engine::ParseJson(ReadText("../assets/common/tracks_b/Built In Song Expert.json"));
        EXPECT_TRUE(json.Ok());
        std::vector<Note> notes;
        // Takes only the time, type, column and colour index of each note from the chart.
        for (const auto& n : json.value["data"]["notes"])
            notes.push_back(MakeNote(n["time"].get<float>(), n["type"].get<int>(), n["column"].get<int>(), n["colorIndex"].get<int>()));
        return notes;
    }
    // The chart's notes ahead of the wheel at kTime, seen from behind and above the wheel.
    std::vector<engine::Color> Render() {
        engine::RenderTexture target(kWidth, kHeight, 16);
        engine::Camera* camera = Make("Camera")->AddComponent<engine::Camera>();
        camera->SetTargetTexture(&target);
        camera->backgroundColor = engine::Color(0.05f, 0.05f, 0.08f, 1.0f);
        camera->fieldOfView = 50.0f;
        // The spline's point at kTime gives the local frame for the camera. The eye is 0.4 up and
        // 0.45 back, and it looks at a point 0.15 below and 1.2 ahead, so the view tilts down by
        // about 18 degrees.
        const OrientedPoint at = SplineTractDataHelper::GetPoint(Playable().Spline(), kTime, playState.get());
        const engine::Vector3 eye = at.LocalToWorld(engine::Vector3(0.0f, 0.4f, -0.45f));
        const engine::Vector3 look = at.LocalToWorld(engine::Vector3(0.0f, -0.15f, 1.2f));
        // Uses the track's own up direction, so the picture does not roll with the track's
        // banking.
        camera->transform()->SetPositionAndRotation(eye, engine::Quaternion::LookRotation(look - eye, at.LocalToWorldDirection(engine::Vector3(0, 1, 0))));
        TrackRenderSetupAndState state;
        state.setup.trackData = &Playable();
        state.setup.playState = playState.get();
        state.setup.currentTime = kTime;
        // Only queues the draws for this camera; Render then carries them out, so it has to come
        // second.
        TrackRenderer::DrawNoteMeshes(state, camera);
        camera->Render();
        // Empties the queue so that the second mode does not draw the first mode's notes again.
        engine::Graphics::ClearQueuedDraws();
        auto pixels = engine::Graphics::backend()->ReadPixels(&target, engine::RectInt(0, 0, kWidth, kHeight));
        EXPECT_TRUE(pixels.Ok());
        // The camera still points at the local render target, so it is destroyed before that goes
        // out of scope.
        engine::DestroyImmediate(camera->gameObject());
        return pixels.value;
    }

    std::unique_ptr<engine::Shader> shader;
    std::unique_ptr<GameplayColorBlender> base;
    std::shared_ptr<GameplayColorBlender::Table> table;
    std::shared_ptr<NoteRenderingSettings> settings;
    // Has to outlive the backend.
    std::unique_ptr<engine::OffscreenGlContext> gl;
    std::shared_ptr<engine::RenderBackend> backend;
};

TEST_F(NoteMeshGoldenTest, TheExpertChartsNotesMatchTheGoldenImageInstancedAndOneByOne) {
    Play(ExpertNotes());
    // Both modes are held to the same golden image, which also ties them to each other within the
    // tolerance.
    for (bool instancing : {true, false}) {
        if (!UseGl(instancing)) GTEST_SKIP() << "no offscreen OpenGL on this machine";
        const std::vector<engine::Color> pixels = Render();
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth * kHeight));
        const std::string actual = (std::filesystem::temp_directory_path() /
                                    (std::string("expert_notes_") + (instancing ? "instanced" : "one_by_one") + ".ppm")).string();
        // Written before the golden file is opened, so a run without one still leaves a picture to
        // look at.
        WritePpm(actual, pixels);
        std::ifstream golden(kGolden, std::ios::binary);
        ASSERT_TRUE(golden.good()) << "no golden image; this run's is " << actual;
        const std::string expected((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
        const std::string made = ReadText(actual);
        // Equal lengths make expected[i] valid for every i in the loop below.
        ASSERT_EQ(made.size(), expected.size());
        int off = 0;
        // Without the unsigned casts, the bytes 127 and 128 could read as 127 and -128 and differ
        // by 255 instead of 1.
        for (std::size_t i = 0; i < made.size(); ++i)
            if (std::abs(static_cast<unsigned char>(made[i]) - static_cast<unsigned char>(expected[i])) > 2) ++off;
        // Rasterisers may differ on a few edge pixels.
        EXPECT_LE(off, kWidth * kHeight * 3 / 200) << (instancing ? "instanced" : "one by one") << "; this run's image is " << actual;
    }
}

} // namespace
} // namespace vurn::rendertest
