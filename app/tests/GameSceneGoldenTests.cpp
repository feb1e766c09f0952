// The game scene of a computer-player play of the built-in Expert chart, drawn on offscreen OpenGL at fixed
// moments (2 s, 10 s, in the first spin or else at the first drum beat, 30 s, paused) and compared with small golden images;
// and a tour song's Expert chart in the middle of its spin, its freestyle section and its scratch zone.
// VURN_WRITE_GOLDEN=1 writes the images instead (tests/golden/).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/PlaySession.h"
#include "chart/FreestyleSection.h"
#include "chart/Note.h"
#include "chart/PlayableNoteSections.h"
#include "chart/PlayableTrackData.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "play/PlayState.h"
#include "playerdata/graphics/GraphicsQualitySettings.h"
#include "play/Track.h"
#include "world/camera/MainCamera.h"

namespace vurn {
namespace {

constexpr int kWidth = 96, kHeight = 54;
// Mean difference per channel, out of 255, that still matches (software rasterisers differ a little).
constexpr double kTolerance = 3.0;

std::vector<unsigned char> ToRgb(const std::vector<engine::Color>& pixels) {
    std::vector<unsigned char> rgb;
    rgb.reserve(pixels.size() * 3);
    // Rows top down, as a picture is viewed; the target's rows come bottom up.
    for (int row = kHeight - 1; row >= 0; --row)
        for (int x = 0; x < kWidth; ++x) {
            const engine::Color c = pixels[static_cast<std::size_t>(row * kWidth + x)];
            for (float v : {c.r, c.g, c.b})
                rgb.push_back(static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)));
        }
    return rgb;
}

void WritePpm(const std::string& path, const std::vector<unsigned char>& rgb) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << kWidth << " " << kHeight << "\n255\n";
    out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
}

std::vector<unsigned char> ReadPpm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int w = 0, h = 0, max = 0;
    in >> magic >> w >> h >> max;
    in.get();
    if (magic != "P6" || w != kWidth || h != kHeight || max != 255) return {};
    return {std::istreambuf_iterator<char>(in), {}};
}

class GameSceneGoldenTest : public ::testing::Test {
protected:
    // The level's background cadence counts rendered frames, which the load's frames shift from run to
    // run; every frame's render keeps the pictures the same.
    static void DrawBackgroundsEveryFrame() { GraphicsQualitySettings::ActiveSettings.framesPerBackgroundRender = 1; }

    struct Moment {
        std::string name;
        double seconds;
    };

    // A computer-player play of `track` (the built-in Expert chart when empty), drawn on offscreen GL.
    void StartDrawnPlay(const std::string& track) {
        auto made = engine::OffscreenGlContext::Create();
        if (!made.Ok()) GTEST_SKIP() << "no offscreen OpenGL on this machine: " << made.status.message;
        context = std::move(made.value);
        PlaySession::Options options;
        options.track = track;
        options.computerPlayer = true;
        options.drawn = true;
        session.emplace(options);
        ASSERT_TRUE(session->Start()) << "the play did not start";
        auto madeBackend = engine::GlRenderBackend::Create();
        ASSERT_TRUE(madeBackend.Ok()) << madeBackend.status.message;
        backend = madeBackend.value;
        engine::Graphics::Install(backend);
        DrawBackgroundsEveryFrame();
    }
    // Steps the play to each moment in time order and compares its picture there.
    void CompareAtMoments(std::vector<Moment> moments) {
        std::sort(moments.begin(), moments.end(), [](const Moment& a, const Moment& b) { return a.seconds < b.seconds; });
        for (const Moment& moment : moments) {
            while (session->PlayFrames() < std::lround(moment.seconds * PlaySession::FramesPerSecond))
                ASSERT_TRUE(session->StepFrame()) << "the play ended before " << moment.name;
            Compare(moment.name, Draw());
        }
    }
    void TearDown() override {
        if (backend) engine::Graphics::Remove(backend.get());
    }

    std::unique_ptr<engine::OffscreenGlContext> context;
    std::optional<PlaySession> session;
    std::shared_ptr<engine::RenderBackend> backend;
    // The main camera drawn once into a small target, as the window would show it.
    std::vector<unsigned char> Draw() {
        MainCamera* rig = MainCamera::Instance();
        engine::Camera* camera = rig ? rig->trackCamera.Get() : nullptr;
        EXPECT_NE(camera, nullptr) << "the game scene has no camera rig";
        if (!camera) return {};
        engine::RenderTexture target(kWidth, kHeight, 24);
        camera->SetTargetTexture(&target);
        engine::RenderPipeline::RenderCameras();
        camera->SetTargetTexture(nullptr);
        auto pixels = engine::Graphics::backend()->ReadPixels(&target, engine::RectInt(0, 0, kWidth, kHeight));
        EXPECT_TRUE(pixels.Ok()) << pixels.status.message;
        return pixels.Ok() ? ToRgb(pixels.value) : std::vector<unsigned char>{};
    }
    void Compare(const std::string& name, const std::vector<unsigned char>& rgb) {
        const std::string path = "tests/golden/game_" + name + "_96x54.ppm";
        if (std::getenv("VURN_WRITE_GOLDEN")) {
            WritePpm(path, rgb);
            return;
        }
        const std::vector<unsigned char> golden = ReadPpm(path);
        ASSERT_EQ(golden.size(), rgb.size()) << path << " is missing or not 96 x 54 (VURN_WRITE_GOLDEN=1 writes it)";
        double sum = 0;
        for (std::size_t i = 0; i < rgb.size(); ++i) sum += std::abs(int(rgb[i]) - int(golden[i]));
        const double mean = sum / static_cast<double>(rgb.size());
        EXPECT_LE(mean, kTolerance) << name << " differs from " << path;
        if (mean > kTolerance) WritePpm("/tmp/vurn-game-" + name + "-actual.ppm", rgb);
    }
};

TEST_F(GameSceneGoldenTest, TheExpertPlayMatchesItsPicturesAtFixedMomentsInASpinAndPaused) {
    StartDrawnPlay("");
    if (IsSkipped() || HasFatalFailure()) return;
    const PlayableTrackData* chart = session->FirstPlayState()->trackData();
    ASSERT_NE(chart, nullptr);
    // The built-in chart has no spin section, so its first drum beat stands in for one.
    std::string sectionName = "spin";
    float sectionTime = -1.0f;
    for (const SpinnerSection& section : chart->SpinnerSections())
        if (!section.IsEmpty()) {
            sectionTime = (section.startsAtTime + section.endsAtTime) * 0.5f;
            break;
        }
    if (sectionTime < 0.0f)
        for (const Note& note : chart->Notes())
            if (note.type == Note::HitCode) {
                sectionName = "beat";
                sectionTime = note.time;
                break;
            }
    ASSERT_GT(sectionTime, 0.0f) << "the Expert chart has neither a spin nor a drum beat";
    CompareAtMoments({{"2s", 2.0}, {"10s", 10.0}, {sectionName, sectionTime}, {"30s", 30.0}});
    if (HasFatalFailure()) return;
    Track::Instance()->PauseGame();
    for (int frame = 0; frame < PlaySession::FramesPerSecond; ++frame) ASSERT_TRUE(session->StepFrame());
    EXPECT_TRUE(Track::IsPaused());
    Compare("paused", Draw());
}

TEST_F(GameSceneGoldenTest, ASongsSpinFreestyleSectionAndScratchZoneMatchTheirPictures) {
    StartDrawnPlay("../assets/common/tour_tracks_b/Glass Circuit Expert.json");
    if (IsSkipped() || HasFatalFailure()) return;
    const PlayableTrackData* chart = session->FirstPlayState()->trackData();
    ASSERT_NE(chart, nullptr);
    ASSERT_FALSE(chart->SpinnerSections().empty());
    ASSERT_FALSE(chart->FreestyleSections().empty());
    ASSERT_FALSE(chart->ScratchSections().empty());
    const SpinnerSection& spin = chart->SpinnerSections().front();
    const FreestyleSection& freestyle = chart->FreestyleSections().front();
    const ScratchSection& scratch = chart->ScratchSections().front();
    CompareAtMoments({{"song_spin", (spin.startsAtTime + spin.endsAtTime) * 0.5},
                      {"song_freestyle", (freestyle.Time() + freestyle.EndTime()) * 0.5},
                      {"song_scratch", (scratch.startsAtTime + scratch.endsAtTime) * 0.5}});
}

} // namespace
} // namespace vurn
