// Tests of the waveform textures: loading a chart's or a clip's samples, the
// draw's columns and instanced batches, the picture from offscreen GL, and the
// waits that keep the column workers off freed samples.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/tests/PlayableTrackDataTestSupport.h"
#include "editor/AudioSpectrumTextureGenerator.h"
#include "engine/ProcessInstance.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RecordingRenderBackend.h"
#include "framework/game/GlobalReferences.h"
#include "play/AudioClipAssetReferenceLoad.h"
#include "ui/tests/GoldenImageSupport.h"

namespace vurn {
namespace {

namespace fs = std::filesystem;
using SpectrumGenerator = AudioSpectrumTextureGenerator;

// Packs the game's "Spectrum Quad" and global references from assets/ (each
// bundle of its one file) with the bar shader, and loads the references.
template <class Base>
class WithSpectrumContent : public Base {
protected:
    // Needs VURN_STREAMING_ASSETS to name the built streaming assets, since the shader is copied
    // from there, and a working directory beside assets/, since the bundle files are read through
    // "..".
    void SetUp() override {
        const char* built = std::getenv("VURN_STREAMING_ASSETS");
        Base::SetUp();
        ASSERT_NE(built, nullptr);
        const fs::path shaders = this->root / "streaming" / "resources" / "Shaders";
        fs::create_directories(shaders);
        fs::copy_file(fs::path(built) / "resources" / "Shaders" / "SpectrumQuad.glsl", shaders / "SpectrumQuad.glsl");
        for (const auto& [bundle, file] : std::map<std::string, std::string>{
                 {"common/effects_b", "Spectrum Quad.json"}, {"tour/settings_b", "Global References.json"}})
            this->AddBundle(bundle, {{file, fwtest::ReadFileBytes(fs::path("..") / "assets" / bundle / file)}});
        // Qualified because the chart fixture has a Build of its own that returns a chart; this
        // one must build the bundles added above.
        fwtest::BundleTest::Build();
        manager.emplace();
        references.emplace("tour/settings_b", "Global References");
        // Loading completes over several frames, so the fixture runs frames until the reference
        // reports that it is done.
        ASSERT_TRUE(this->FramesUntil([&] { return references->isDoneLoading(); }));
        ASSERT_NE(references->asset(), nullptr);
    }
    // GoogleTest calls this even after a failed assertion in SetUp, so each step must cope with
    // members that were never filled; resetting an empty optional does nothing.
    void TearDown() override {
        // The installed instance is the asset held by references, so it is taken out before that
        // reference goes. The manager is reset after the reference that loads through it.
        engine::ProcessInstance<GlobalReferences>::Clear();
        references.reset();
        manager.reset();
        Base::TearDown();
    }
    // Kept apart from SetUp so that a test can look at the state before the references are
    // installed.
    void InstallReferences() { engine::ProcessInstance<GlobalReferences>::Install(references->asset()); }
    engine::Material* LoadedMaterial() {
        // Gives null both when nothing is loaded yet and when the object is not a Material, so
        // tests check the result before use.
        return dynamic_cast<engine::Material*>(references->asset()->spectrumQuadMaterial.loadedObject());
    }

    std::optional<AssetBundleManager> manager;
    std::optional<AssetReference<GlobalReferences>> references;
};

using SpectrumQuadContentTest = WithSpectrumContent<fwtest::BundleTest>;

TEST_F(SpectrumQuadContentTest, TheGlobalReferencesNameAnInstancedMaterialSoTheGameCanDraw) {
    EXPECT_FALSE(SpectrumGenerator::CanDraw());
    InstallReferences();
    // CanDraw does not turn true at once: installing the references leaves the material still to
    // load, hence the wait over frames.
    ASSERT_TRUE(FramesUntil([] { return SpectrumGenerator::CanDraw(); }));
    engine::Material* material = LoadedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetName(), "Spectrum Quad");
    // The flag on the material and the support in the shader are checked separately, since an
    // instanced draw needs both.
    EXPECT_TRUE(material->enableInstancing);
    ASSERT_NE(material->shader(), nullptr);
    EXPECT_TRUE(material->shader()->supportsInstancing());
    // A colour with zero alpha would load without error and still show no bars.
    EXPECT_GT(material->GetColor("_Color").a, 0.0f);
}

// A chart of one clip (bars 0 .. 30, 60 s) whose samples are made here, the
// game's bar material, and the recording backend.
class SpectrumGeneratorTest : public WithSpectrumContent<chart_testing::PlayableTrackDataTest> {
protected:
    // A low rate keeps the sample arrays small and the sums easy: one second is 1,000 frames.
    static constexpr int kRate = 1000;

    void SetUp() override {
        WithSpectrumContent::SetUp();
        InstallReferences();
        recording = std::make_shared<engine::RecordingRenderBackend>();
        engine::Graphics::Install(recording);
    }
    void TearDown() override {
        // The generator goes first, while the backend and the clip's samples still exist, because
        // its workers may still be reading and its texture may still be in use.
        generator.reset();
        // The backend is missing if SetUp failed before creating it.
        if (recording) engine::Graphics::Remove(recording.get());
        clipLoad.reset();
        WithSpectrumContent::TearDown();
    }

    bool WaitForMaterial() {
        return FramesUntil([] { return SpectrumGenerator::CanDraw(); });
    }
    // The clip's samples: `seconds` of stereo frames of (left, right).
    void GiveClipSamples(float left, float right, int seconds = 64) {
        auto made = engine::AudioClip::Create("music", seconds * kRate, 2, kRate, false);
        ASSERT_TRUE(made.Ok());
        // Samples are interleaved, two floats a frame: 64 s at 1,000 frames a second makes 128,000
        // values.
        std::vector<float> samples(static_cast<std::size_t>(seconds * kRate * 2));
        for (std::size_t i = 0; i < samples.size(); i += 2) {
            samples[i] = left;
            samples[i + 1] = right;
        }
        ASSERT_TRUE(made.value->SetData(samples, 0).Ok());
        // The clip is put into the load that belongs to the clip's asset reference; through it the
        // chart and the generator find these samples without any audio file.
        clipLoad = AudioClipAssetReferenceLoad::For(clip.clipAssetReference);
        clipLoad->AdoptLoadedClip(std::move(made.value));
        ASSERT_TRUE(clipLoad->RawData().IsLoaded);
    }
    // The chart of one song over the clip, its raw samples complete.
    std::unique_ptr<PlayableTrackData> LoadedChart() {
        SetSegments({MakeChart({chart_testing::MakeNote(1.0f)})});
        auto chart = Build();
        // An EXPECT is used because an ASSERT cannot return from a function with a result. The
        // tests therefore check the returned chart themselves.
        EXPECT_TRUE(chart && chart->LoadAllRawClipInfo());
        return chart;
    }
    // The pointers refer to the backend's own records, so fetch them again after a Reset or
    // further draws.
    std::vector<const engine::RecordedDraw*> InstancedDraws() const {
        std::vector<const engine::RecordedDraw*> out;
        for (const engine::RecordedDraw& d : recording->draws())
            if (d.draw.instanced) out.push_back(&d);
        return out;
    }

    std::shared_ptr<engine::RecordingRenderBackend> recording;
    std::shared_ptr<AudioClipAssetReferenceLoad> clipLoad;
    std::unique_ptr<SpectrumGenerator> generator = std::make_unique<SpectrumGenerator>();
};

TEST_F(SpectrumGeneratorTest, NothingDrawsWithoutTheMaterial) {
    // The material is loaded first, so the refusal below can come only from the cleared
    // references.
    ASSERT_TRUE(WaitForMaterial());
    engine::ProcessInstance<GlobalReferences>::Clear();
    EXPECT_FALSE(SpectrumGenerator::CanDraw());
    // A start that cannot draw must leave no trace: no draw in progress and no texture.
    generator->StartDrawingClipInfo(0.0f, 1.0f, 10);
    EXPECT_FALSE(generator->isDrawingClip());
    EXPECT_EQ(generator->renderTexture(), nullptr);
}

TEST_F(SpectrumGeneratorTest, PixelWidthsBelowThreeDrawTwoColumns) {
    ASSERT_TRUE(WaitForMaterial());
    struct Case {
        int asked;
        int width;
    };
    // Negative, zero and one all rise to two columns; from two upwards the asked width is kept.
    for (const Case& c : {Case{-5, 2}, Case{0, 2}, Case{1, 2}, Case{2, 2}, Case{3, 3}, Case{640, 640}}) {
        SCOPED_TRACE(c.asked);
        // Drops the draws of the previous case, so the count of one below belongs to this width
        // alone.
        recording->Reset();
        generator->StartDrawingClipInfo(0.0f, 1.0f, c.asked);
        EXPECT_TRUE(generator->isDrawingClip());
        // No samples were given in this test, yet the stop still submits one instance for each
        // column.
        generator->StopDrawingClipInfo();
        EXPECT_FALSE(generator->isDrawingClip());
        EXPECT_EQ(generator->PixelWidthForDraw(), c.width);
        ASSERT_NE(generator->renderTexture(), nullptr);
        EXPECT_EQ(generator->renderTexture()->width(), c.width);
        EXPECT_EQ(generator->renderTexture()->height(), SpectrumGenerator::TEXTURE_PIXEL_HEIGHT);
        const auto draws = InstancedDraws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0]->instanceCount(), c.width);
        EXPECT_EQ(draws[0]->target.Get(), generator->renderTexture());
    }
    // Sets a width without starting a draw. The clear must then shrink the texture from the last
    // case's 640 to the minimum of 2.
    generator->PixelWidthForDraw(1);
    generator->DrawEmptySpectrum();
    EXPECT_EQ(generator->renderTexture()->width(), 2);
    EXPECT_EQ(recording->ClearColor(generator->renderTexture()), engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(SpectrumGeneratorTest, WideDrawsGoInBatchesOfTheMostInstancesKeptAcrossDraws) {
    ASSERT_TRUE(WaitForMaterial());
    GiveClipSamples(0.5f, 0.25f);
    ASSERT_TRUE(generator->SetClipInfo(&clip, nullptr));
    // 50 s over 2,500 columns is 0.02 s, or 20 frames, a column. The instances split as 1023 +
    // 1023 + 454 = 2,500.
    generator->StartDrawingClipInfo(0.0f, 50.0f, 2500);
    generator->StopDrawingClipInfo();
    auto draws = InstancedDraws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0]->instanceCount(), 1023);
    EXPECT_EQ(draws[1]->instanceCount(), 1023);
    EXPECT_EQ(draws[2]->instanceCount(), 454);
    EXPECT_EQ(generator->matrixBatchCount(), 3);
    // Instances keep their columns across the batches: the last is column 2499.
    EXPECT_FLOAT_EQ(draws[2]->draw.matrices.back().MultiplyPoint3x4(engine::Vector3(0, 0, 0)).x, 2499.0f);
    // The middle of the 256 pixel height is 128, and the left level of 0.5 reaches half of the
    // upper 128: 128 + 64 = 192.
    EXPECT_FLOAT_EQ(draws[0]->draw.matrices[0].MultiplyPoint3x4(engine::Vector3(0, 1, 0)).y, 192.0f);
    // The texture is drawn through an orthographic projection of its pixels.
    const engine::Vector3 corner =
        draws[0]->projection.MultiplyPoint(engine::Vector3(2500.0f, static_cast<float>(SpectrumGenerator::TEXTURE_PIXEL_HEIGHT), 0.0f));
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);

    // A narrower draw reuses the batches it has.
    recording->Reset();
    generator->StartDrawingClipInfo(0.0f, 50.0f, 900);
    generator->StopDrawingClipInfo();
    EXPECT_EQ(generator->matrixBatchCount(), 3);
    // 900 columns fit in one batch of 1,023, so a single draw is made although three batches are
    // still held.
    ASSERT_EQ(InstancedDraws().size(), 1u);
}

// A lone full-scale sample shows which start the generator used: it is placed where the rounded
// and the unrounded start disagree, so the wrong start would light another column or none.
TEST_F(SpectrumGeneratorTest, TheFirstColumnStartsOnAMultipleOfTheColumnLength) {
    ASSERT_TRUE(WaitForMaterial());
    // 0.1 s columns of a clip at 1,005 samples a second: the columns' first
    // samples from 1.2 s and from 1.23 s part where their roundings cross.
    const int rate = 1005;
    const int width = 200;
    const float seconds = 20.0f / width;
    // floor(1.23 / 0.1) * 0.1 = 12 * 0.1 = 1.2, the start the generator is expected to use.
    const float rounded = std::floor(1.23f / seconds) * seconds;
    ASSERT_NEAR(rounded, 1.2f, 1e-6f);
    const int n = peak_amplitudes::SamplesPerColumn(seconds, rate);
    int column = -1;
    std::int64_t spike = 0;
    // Finds the first column whose first sample differs between the two starts, and takes the
    // sample belonging to the rounded one. The loop ends as soon as column is set.
    for (int i = 0; i < width && column < 0; ++i) {
        const std::int64_t from = peak_amplitudes::FirstSampleOfColumn(rounded + double(seconds) * i, rate, n);
        if (from != peak_amplitudes::FirstSampleOfColumn(1.23 + double(seconds) * i, rate, n)) {
            column = i;
            spike = from;
        }
    }
    // If the two starts agreed on every column, the spike could not tell them apart and the test
    // would prove nothing.
    ASSERT_GE(column, 0);
    // One channel, so a sample index is also a frame index. 30 s is enough for a draw that begins
    // near 1.2 s and runs for 20 s.
    auto made = engine::AudioClip::Create("music", 30 * rate, 1, rate, false);
    ASSERT_TRUE(made.Ok());
    std::vector<float> samples(static_cast<std::size_t>(30 * rate), 0.0f);
    samples[static_cast<std::size_t>(spike)] = 1.0f;
    ASSERT_TRUE(made.value->SetData(samples, 0).Ok());
    clipLoad = AudioClipAssetReferenceLoad::For(clip.clipAssetReference);
    clipLoad->AdoptLoadedClip(std::move(made.value));
    ASSERT_TRUE(generator->SetClipInfo(&clip, nullptr));
    generator->StartDrawingClipInfo(1.23f, 20.0f, width);
    generator->StopDrawingClipInfo();
    const auto draws = InstancedDraws();
    ASSERT_EQ(draws.size(), 1u);
    for (int i = 0; i < width; ++i) {
        const engine::Matrix4x4& m = draws[0]->draw.matrices[static_cast<std::size_t>(i)];
        // Measures the bar as top minus bottom, so its position does not matter. The mono peak of
        // 1.0 fills all 256 pixels, and silence gives 0.
        const float height = m.MultiplyPoint3x4(engine::Vector3(0, 1, 0)).y - m.MultiplyPoint3x4(engine::Vector3(0, 0, 0)).y;
        EXPECT_FLOAT_EQ(height, i == column ? 256.0f : 0.0f) << i;
    }
}

TEST_F(SpectrumGeneratorTest, SamplesLoadOncePerChartAndHashAndNeverWhileDrawing) {
    ASSERT_TRUE(WaitForMaterial());
    GiveClipSamples(0.5f, 0.25f);
    auto chart = LoadedChart();
    ASSERT_TRUE(chart);
    generator->SetTrackData(chart.get());
    ASSERT_EQ(generator->audioDataRangeLookup().size(), 1u);
    const AudioDataRange range = generator->audioDataRangeLookup()[0];
    EXPECT_EQ(range.offset, 0);
    // The length counts floats over both channels, 128,000, not the 64,000 frames.
    EXPECT_EQ(range.length, 64 * kRate * 2);
    EXPECT_EQ(range.frequency, kRate);
    EXPECT_EQ(range.channels, 2);
    EXPECT_EQ(range.trackDataIndex, 0);
    EXPECT_EQ(range.clipIndex, 0);
    ASSERT_EQ(generator->audioData().size(), static_cast<std::size_t>(range.length));
    // Index 1 is the right channel of the first frame, which shows that the samples stay
    // interleaved.
    EXPECT_EQ(generator->audioData()[1], 0.25f);

    // The same chart and hash load nothing: new samples stay unread.
    GiveClipSamples(1.0f, 1.0f);
    generator->SetTrackData(chart.get());
    // Still the old left level, although the clip behind the chart now holds 1.0.
    EXPECT_EQ(generator->audioData()[0], 0.5f);
    // A new hash loads again, unless a draw is in progress.
    clip.clipAssetReference->rawDataSamples = 64 * kRate + 1;
    ASSERT_TRUE(chart->LoadAllRawClipInfo());
    generator->StartDrawingTrackData(0.0f, 10.0f, 100);
    ASSERT_TRUE(generator->isDrawingTrackData());
    // The column workers read the sample buffer during a draw, so both setters must leave it alone
    // even though the hash is new.
    generator->SetTrackData(chart.get());
    EXPECT_FALSE(generator->SetClipInfo(&clip, chart.get()));
    EXPECT_EQ(generator->audioData()[0], 0.5f);
    // A second start while drawing does nothing, of either kind.
    const engine::RenderTexture* drawingInto = generator->renderTexture();
    generator->StartDrawingTrackData(0.0f, 10.0f, 300);
    generator->StartDrawingClipInfo(0.0f, 10.0f, 300);
    EXPECT_FALSE(generator->isDrawingClip());
    // The first start's width of 100 and its texture must survive the two later starts that asked
    // for 300.
    EXPECT_EQ(generator->PixelWidthForDraw(), 100);
    EXPECT_EQ(generator->renderTexture(), drawingInto);
    generator->StopDrawingTrackData();
    // A single draw of 100 instances shows that the ignored starts queued nothing for the stop to
    // submit.
    ASSERT_EQ(InstancedDraws().size(), 1u);
    EXPECT_EQ(InstancedDraws()[0]->instanceCount(), 100);
    // The same call that was refused during the draw goes through once it has stopped.
    generator->SetTrackData(chart.get());
    EXPECT_EQ(generator->audioData()[0], 1.0f);

    // A clip replaces the chart's samples; the same clip and hash again is refused.
    EXPECT_TRUE(generator->SetClipInfo(&clip, chart.get()));
    // The ranges describe a chart's clips, so a lone clip leaves the lookup empty.
    EXPECT_TRUE(generator->audioDataRangeLookup().empty());
    EXPECT_FALSE(generator->SetClipInfo(&clip, chart.get()));
    // The same clip without a chart counts as a different request and loads again.
    EXPECT_TRUE(generator->SetClipInfo(&clip, nullptr));
    // A null clip is accepted as a change: it empties the samples and still returns true.
    EXPECT_TRUE(generator->SetClipInfo(nullptr, nullptr));
    EXPECT_TRUE(generator->audioData().empty());
}

TEST_F(SpectrumGeneratorTest, AChartDrawMixesItsSectionsIntoBars) {
    ASSERT_TRUE(WaitForMaterial());
    GiveClipSamples(0.5f, 0.25f);
    auto chart = LoadedChart();
    ASSERT_TRUE(chart);
    generator->SetTrackData(chart.get());
    // 2,000 columns of 0.04 s over 0 .. 80 s: the song's section ends at 60 s.
    generator->StartDrawingTrackData(0.0f, 80.0f, 2000);
    generator->StopDrawingTrackData();
    const auto draws = InstancedDraws();
    // 2,000 columns need two batches, 1,023 and 977.
    ASSERT_EQ(draws.size(), 2u);
    int bars = 0;
    for (const auto* draw : draws)
        for (const engine::Matrix4x4& m : draw->draw.matrices) {
            const float bottom = m.MultiplyPoint3x4(engine::Vector3(0, 0, 0)).y;
            const float top = m.MultiplyPoint3x4(engine::Vector3(0, 1, 0)).y;
            // Columns past the section's end are still submitted, with zero height; skipping them
            // leaves the visible bars to count.
            if (top - bottom <= 0.0f) continue;
            ++bars;
            // Left goes up from the middle at 128 and right goes down: 0.25 * 128 = 32 below gives
            // 96, and 0.5 * 128 = 64 above gives 192.
            EXPECT_NEAR(bottom, 96.0f, 1e-3f);
            EXPECT_NEAR(top, 192.0f, 1e-3f);
        }
    // 60 s / 0.04 s = 1,500 columns; the tolerance of 2 leaves room for rounding at the section's
    // ends.
    EXPECT_NEAR(bars, 1500, 2);
    // Disposing forgets the samples, so the chart loads again after it.
    generator->Dispose();
    EXPECT_TRUE(generator->audioData().empty());
    EXPECT_EQ(generator->renderTexture(), nullptr);
    // Same chart and same hash as before, so this loads only if Dispose also forgot which chart it
    // had.
    generator->SetTrackData(chart.get());
    EXPECT_FALSE(generator->audioData().empty());
}

// The owner may go (or hide) between a start and its late update's stop.
TEST_F(SpectrumGeneratorTest, DisposingOrDestroyingDuringADrawWaitsForTheColumns) {
    ASSERT_TRUE(WaitForMaterial());
    GiveClipSamples(0.5f, 0.25f);
    auto chart = LoadedChart();
    ASSERT_TRUE(chart);
    generator->SetTrackData(chart.get());
    generator->StartDrawingTrackData(0.0f, 60.0f, 2000);
    // Called while columns may still be in work, so it has to wait for them before freeing the
    // samples and the texture.
    generator->Dispose();
    EXPECT_FALSE(generator->isDrawingTrackData());
    // The owner's late stop still arrives after the disposal and must do nothing: no instanced
    // draw is recorded.
    generator->StopDrawingTrackData();
    EXPECT_TRUE(InstancedDraws().empty());

    generator->SetTrackData(chart.get());
    generator->StartDrawingTrackData(0.0f, 60.0f, 2000);
    // The destructor has to wait just as Dispose does. There is nothing to assert afterwards; the
    // test passes if no worker touches freed memory.
    generator.reset();

    // Repeats the destruction for a clip draw, so that both kinds of draw are covered.
    auto clipGenerator = std::make_unique<SpectrumGenerator>();
    ASSERT_TRUE(clipGenerator->SetClipInfo(&clip, nullptr));
    clipGenerator->StartDrawingClipInfo(0.0f, 60.0f, 2000);
    clipGenerator.reset();
}

TEST_F(SpectrumGeneratorTest, TheDrawnTextureIsTransparentBlackOutsideTheBars) {
    testing::OffscreenGl gl;
    // Machines without an offscreen context skip the test instead of failing it; the other tests
    // here need no real GL.
    if (!gl.Start()) GTEST_SKIP() << "no offscreen OpenGL";
    constexpr int kWidth = 50;
    ASSERT_TRUE(WaitForMaterial());
    GiveClipSamples(0.5f, 0.25f);
    auto chart = LoadedChart();
    ASSERT_TRUE(chart);
    generator->SetTrackData(chart.get());
    // 60 / 1.6 = 37.5, so column 37 is only half inside the section, yet it gets a full bar
    // because the height comes from the peak and not from an average.
    generator->StartDrawingTrackData(0.0f, 80.0f, kWidth);
    generator->StopDrawingTrackData();
    engine::RenderTexture* texture = generator->renderTexture();
    ASSERT_NE(texture, nullptr);
    const std::vector<engine::Color> pixels = testing::OffscreenGl::Read(texture);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth * SpectrumGenerator::TEXTURE_PIXEL_HEIGHT));
    ASSERT_NE(LoadedMaterial(), nullptr);
    // Taken from the loaded material, so a change of the asset's colour does not break this
    // comparison.
    const engine::Color bar = LoadedMaterial()->GetColor("_Color");
    // Mismatches are counted and checked once, since an assertion for each of the 12,800 pixels
    // could flood the output.
    int wrong = 0;
    for (int y = 0; y < SpectrumGenerator::TEXTURE_PIXEL_HEIGHT; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Columns of 1.6 s: the section's 60 s fill columns 0 .. 37, rows 96 .. 191.
            const bool inBar = x < 38 && y >= 96 && y < 192;
            const engine::Color expected = inBar ? bar : engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
            // Pixels are stored row by row, so a pixel's index is y * 50 + x.
            const engine::Color& got = pixels[static_cast<std::size_t>(y * kWidth + x)];
            // One step of an 8-bit channel is about 0.004, so 0.02 absorbs rounding but not a
            // wrong colour.
            if (std::abs(got.r - expected.r) > 0.02f || std::abs(got.g - expected.g) > 0.02f ||
                std::abs(got.b - expected.b) > 0.02f || std::abs(got.a - expected.a) > 0.02f)
                ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(testing::CompareWithGolden("tests/golden/chart_waveform.ppm", pixels, kWidth, SpectrumGenerator::TEXTURE_PIXEL_HEIGHT), 0);

    // Run on the texture that still shows the bars, so this proves that they are wiped. A cleared
    // pixel has no rounding, hence the exact comparison.
    generator->DrawEmptySpectrum();
    for (const engine::Color& c : testing::OffscreenGl::Read(generator->renderTexture()))
        ASSERT_EQ(c, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace vurn
