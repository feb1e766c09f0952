// Tests of the track texture's drawing: wedge visibility, wheel lines, side bands, ticks, spin fills, tutorials.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingRenderBackend.h"
#include "judging/tests/SectionRulesTestSupport.h"
#include "render/track/TrackRenderer.h"
#include "render/track/TrackRendererDrawFrame.h"

namespace vurn::rendertest {
namespace {

using testing::MakeNote;
using engine::Color;

// Draws the track with a recording backend installed, then checks the rectangles left in the
// instance buffers. The fixture's Draw takes the chart and the play state from the base fixture,
// maps the frame and runs the renderer; the tests then read the buffers in the shared render state
// through Quads. A test therefore calls Play before its first Draw, except the one that draws
// without a chart. Rules that need no scene, such as line colour, tick stepping and tutorial fill,
// are tested by direct calls to the track_draw functions.
struct Quad {
    float x, y, w, h;
    Color color;
};

std::vector<Quad> Quads(const InstanceBuffer& buffer) {
    std::vector<Quad> out;
    for (int i = 0; i < buffer.count(); ++i) {
        const engine::Matrix4x4& m = buffer.transformAt(i);
        const engine::Vector4& c = buffer.colorAt(i);
        // The translation column gives the corner and the diagonal gives the size, which holds
        // only while the instances are unrotated. The tests add half of w or h to reach a centre.
        out.push_back({m.m03, m.m13, m.m00, m.m11, Color(c.x, c.y, c.z, c.w)});
    }
    return out;
}

// Alpha is left out of the comparison, so a breathing or fading quad can still be matched by
// colour. Tests that care about alpha check it themselves.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
}

class TrackTextureDrawTest : public testing::SectionRulesTest {
protected:
    void SetUp() override {
        SectionRulesTest::SetUp();
        recorder = std::make_shared<engine::RecordingRenderBackend>();
        engine::Graphics::Install(recorder);
        renderer = Make("Renderer")->AddComponent<TrackRenderer>();
        // The three colours differ in their channels, so a band's colour tells which of them the
        // renderer picked.
        renderer->trackBackgroundColor_Easy = Color(0, 1, 0, 1);
        renderer->trackBackgroundColor_Normal = Color(0, 0, 1, 1);
        renderer->trackBackgroundColor_Hard = Color(1, 0, 1, 1);
    }
    // The play's frame at `now` with a 2 s lead-in: 512 pixels a second.
    TrackRenderSetupAndState& Draw(float now) {
        // The setup is filled again on each call, so a Play made between two draws is picked up by
        // the second one.
        state.setup.trackData = &Playable();
        state.setup.playState = playState.get();
        state.setup.currentTime = now;
        state.frameSettings = TrackRenderFrameSettings::Map(now, 2.0f, 1024.0f, 1);
        cmd.Clear();
        renderer->DrawTrackMeshes(state, cmd);
        return state;
    }
    // Band quads: tall ones left of the track's left edge (a 40 degree track on the -30..30 face).
    std::vector<Quad> LeftBands() const {
        // 256 pixels over 60 degrees is about 4.27 pixels a degree, which puts the left edge of a
        // 40 degree track at -85.33. The filter's one pixel margin drops quads that start on the
        // edge itself, and its height limit drops ticks, which are at most 10.24 pixels high, and
        // bands of no height.
        const float leftX = -0.5f * 256.0f / 60.0f * 40.0f;
        std::vector<Quad> out;
        for (const Quad& q : Quads(state.coloredInstances))
            if (q.x < leftX - 1.0f && q.w > 0.0f && q.h > 100.0f) out.push_back(q);
        return out;
    }

    std::shared_ptr<engine::RecordingRenderBackend> recorder;
    TrackRenderer* renderer = nullptr;
    // Kept from one Draw to the next within a test. GoogleTest makes a new fixture for each test,
    // so the frame count starts afresh there.
    TrackRenderSetupAndState state;
    engine::CommandBuffer cmd;
};

TEST_F(TrackTextureDrawTest, CalibrationAndPreviewPlaysHideTheWheelsWedges) {
    engine::GameObject* wedge = Make("Wedge");
    wheel->wedgeMeshAnimators.push_back({0.0f, wedge->transform(), {}, -1, {}});
    Play({MakeNote(5.0f)});
    Draw(1.0f);
    // Drawing the song first shows that the wedge is visible in an ordinary play, so the later
    // false comes from the track type.
    EXPECT_TRUE(wedge->activeSelf());
    // The render state takes the calibration play at its next draw (the song play is gone by then).
    Play({MakeNote(5.0f)}, TrackType::Calibration);
    Draw(1.0f);
    EXPECT_FALSE(wedge->activeSelf());
}

TEST_F(TrackTextureDrawTest, WheelLinesSitAtEveryColumnStrictlyInsideTheTrack) {
    Play({MakeNote(5.0f)});
    // The expected angles hold only for the full 60 degrees. Its edges at -30 and 30 are multiples
    // of 7.5 too, but get no line, which leaves seven.
    ASSERT_FLOAT_EQ(wheel->trackWidthAngle, 60.0f);
    Draw(1.0f);
    // The gradient buffer holds the lines, then the heat bar.
    const std::vector<Quad> quads = Quads(state.wheelLineInstances);
    ASSERT_EQ(quads.size(), 8u);
    const float pxPerDeg = 256.0f / 60.0f;
    const float expected[] = {-22.5f, -15.0f, -7.5f, 0.0f, 7.5f, 15.0f, 22.5f};
    for (int i = 0; i < 7; ++i) {
        const Quad& q = quads[static_cast<std::size_t>(i)];
        // The x axis runs against the angle: the line at -22.5 degrees is centred at +96 pixels.
        EXPECT_NEAR(q.x + q.w * 0.5f, -expected[i] * pxPerDeg, 1e-3f) << "line " << i;
        // An eighth of a 7.5 degree column, which comes to 4 pixels.
        EXPECT_NEAR(q.w, pxPerDeg * 7.5f * 0.125f, 1e-4f);
        EXPECT_FLOAT_EQ(q.y, 512.0f);
    }
}

TEST(WheelLineColorTest, BordersBlendHalfWayAndSpinAndHeatTakeOver) {
    const Color own(1, 0, 0, 1), next(0, 0, 1, 1), spin(0, 1, 0, 1), heat(1, 1, 0, 1);
    ExpectColor(track_draw::WheelLineColor(0.0f, own, next, spin, 0.0f, heat, 0.0f), own);
    // At half a column the two colours mix equally, and the sign of the offset makes no
    // difference.
    ExpectColor(track_draw::WheelLineColor(0.5f, own, next, spin, 0.0f, heat, 0.0f), Color(0.5f, 0, 0.5f, 1));
    ExpectColor(track_draw::WheelLineColor(-0.5f, own, next, spin, 0.0f, heat, 0.0f), Color(0.5f, 0, 0.5f, 1));
    // 0.45 lies close to the border, yet a full spin amount hides the blend completely. In the
    // next check full heat wins over full spin.
    ExpectColor(track_draw::WheelLineColor(0.45f, own, next, spin, 1.0f, heat, 0.0f), spin);
    ExpectColor(track_draw::WheelLineColor(0.45f, own, next, spin, 1.0f, heat, 1.0f), heat);
}

TEST_F(TrackTextureDrawTest, AfterAChangeAtCheckpointOneOnlyNormalBandsShowAndBreathe) {
    Play({MakeNote(5.0f)});
    // A track narrower than the 60 degree face leaves room at its sides for the bands that
    // LeftBands looks for.
    wheel->trackWidthAngle = 40.0f;
    playState->currentCheckpoint = 1;
    renderer->breathMinAlpha = 0.2f;
    renderer->breathLightSpeed = 2.0f;
    float low = 1.0f, high = 0.0f;
    // 200 frames are about 3.3 s. At a speed of 2 the way from 0.2 to 1 takes 0.4 s, so the alpha
    // reaches both bounds several times.
    for (int frame = 0; frame < 200; ++frame) {
        // Draw does not move the clock, so it is advanced by hand. The chart time stays at 1 s,
        // which leaves the breath as the only thing that changes.
        clock.Advance(1.0f / 60.0f);
        Draw(1.0f);
        ASSERT_EQ(LeftBands().size(), 1u) << "the old bands have no height";
        for (const Quad& band : LeftBands()) {
            ExpectColor(band.color, renderer->trackBackgroundColor_Normal);
            low = std::min(low, band.color.a);
            high = std::max(high, band.color.a);
        }
    }
    // The stored alpha may pass a bound by one step (2 / 60) before it turns.
    EXPECT_NEAR(low, 0.2f, 2.0f / 60.0f + 1e-4f);
    EXPECT_NEAR(high, 1.0f, 2.0f / 60.0f + 1e-4f);
}

TEST_F(TrackTextureDrawTest, AChangeGrowsTheNewBandsOverTheOldOnesThenBreathes) {
    Play({MakeNote(5.0f)});
    renderer->PlayChangeSectionEffect(0.5f);
    EXPECT_FALSE(renderer->enableAnimAlphaBreath);
    EXPECT_FLOAT_EQ(renderer->trackBackgroundPercent, 1.0f);
    EXPECT_FLOAT_EQ(renderer->trackBackgroundAnimationPercent, 0.0f);
    // No Draw is called here: the effect moves on through the engine's steps alone.
    Step(60);
    EXPECT_FLOAT_EQ(renderer->trackBackgroundAnimationPercent, 1.0f);
    EXPECT_TRUE(renderer->enableAnimAlphaBreath);
    EXPECT_FLOAT_EQ(renderer->trackBackgroundPercent, 0.0f);
}

TEST_F(TrackTextureDrawTest, WholeTicksThatAreNotStrongTakeTheWeakHeight) {
    Play({MakeNote(5.0f)});
    Draw(1.0f);
    const PlayableTrackData& chart = Playable();
    // A strong tick is 10.24 pixels high and a weak one a quarter of that, 2.56.
    const float hs = 512.0f * 0.02f;
    int strong = 0, weakWhole = 0;
    for (const Quad& q : Quads(state.coloredInstances)) {
        if (q.x > -127.0f || q.h <= 0.0f || q.h > hs + 1e-3f) continue;  // the left ticks only
        // Quads are placed at chart time times 512, so the centre's y gives the time back, and the
        // chart turns that into a tick number.
        const float t = (q.y + q.h * 0.5f) / 512.0f;
        const float tick = chart.GetTickAtTime(t);
        if (std::fabs(tick - std::round(tick)) > 1e-3f) {
            EXPECT_NEAR(q.h, hs * 0.25f, 1e-3f);
            continue;
        }
        // Rounding removes the small error picked up on the way from pixels to time before the
        // chart is asked.
        const bool isStrong = chart.IsStrongTick(std::round(tick));
        EXPECT_NEAR(q.h, isStrong ? hs : hs * 0.25f, 1e-3f) << "tick " << tick;
        (isStrong ? strong : weakWhole)++;
    }
    // Both counts must be above zero, or the loop could pass without having met one of the two
    // kinds.
    EXPECT_GT(strong, 0);
    EXPECT_GT(weakWhole, 0);
}

// From 0 a length of 0.5 leads to 0.25. Zero, negative and NaN lengths return false and leave the
// tick alone, since a walk that does not move forward would never reach its end. NaN needs its own
// case because every ordered comparison with it is false.
TEST(TickStepTest, ANonPositiveTickLengthEndsTheWalk) {
    struct Case {
        float length;
        bool steps;
        float next;
    };
    for (const Case& c : {Case{0.5f, true, 0.25f}, Case{0.0f, false, 0.0f}, Case{-1.0f, false, 0.0f},
                          Case{std::nanf(""), false, 0.0f}}) {
        float tick = 0.0f;
        EXPECT_EQ(track_draw::StepTick(tick, c.length), c.steps) << c.length;
        EXPECT_FLOAT_EQ(tick, c.next);
    }
}

TEST_F(TrackTextureDrawTest, AFailedSpinFadesToAFifthAndAnInvalidatedOneShowsAtAQuarter) {
    Play({MakeNote(2.0f, Note::PositiveSpinCode), MakeNote(4.0f)});
    ASSERT_EQ(Playable().SpinnerSections().size(), 1u);
    playState->notePeicesAlpha = 1.0f;
    // The spin's fill is recognised as the quad over the whole face, from -128 and 256 wide.
    // Without one the result is -1, which no expectation below accepts.
    const auto background = [&] {
        for (const Quad& q : Quads(state.coloredInstances))
            if (std::fabs(q.x + 128.0f) < 1e-3f && std::fabs(q.w - 256.0f) < 1e-3f) return q.color.a;
        return -1.0f;
    };
    Draw(1.0f);
    EXPECT_NEAR(background(), 0.5f * 0.3f, 1e-4f);
    playState->EditSpinSectionState(0)->failedAtTime = 1.0f;
    Draw(1.0f);
    EXPECT_NEAR(background(), 0.5f * 0.3f, 1e-4f) << "full at the failure";
    Draw(1.1f);
    EXPECT_NEAR(background(), 0.5f * 0.2f * 0.3f, 1e-4f) << "a fifth 0.1 s later";
    // Zero counts as not failed. Read as a failure one second ago it would bring the fade to a
    // fifth into the last check, which expects only the quarter: 0.0375.
    playState->EditSpinSectionState(0)->failedAtTime = 0.0f;
    NoteAt(0).clearType = NoteClearType::Invalidated;
    Draw(1.0f);
    EXPECT_NEAR(background(), 0.5f * 0.25f * 0.3f, 1e-4f);
}

TEST(TutorialFillTest, RequirementsAndTheirAbsence) {
    struct Case {
        const char* name;
        float done, required, fill;
    };
    // A 4 s hold with 0.5 of it required but at most 1.5 s.
    const float hold = std::min(0.5f * 4.0f, 1.5f);
    for (const Case& c : {Case{"half way", 0.75f, hold, 0.5f}, Case{"held 1.5 s", 1.5f, hold, 1.0f},
                          Case{"held longer", 3.0f, hold, 1.0f}, Case{"nothing required", 0.0f, 0.0f, 1.0f},
                          Case{"a negative requirement", 0.0f, -1.0f, 1.0f}}) {
        // The fill stops at 1 even where 3 / 1.5 gives 2, and a requirement of zero or less counts
        // as met, with no division by zero.
        EXPECT_FLOAT_EQ(track_draw::TutorialFill(c.done, c.required), c.fill) << c.name;
    }
}

TEST_F(TrackTextureDrawTest, WithoutAPlayOnlyTheFrameEnds) {
    state.setup.trackData = nullptr;
    state.frameSettings = TrackRenderFrameSettings::Map(1.0f, 2.0f, 1024.0f, 1);
    renderer->DrawTrackMeshes(state, cmd);
    EXPECT_EQ(state.trackRenderFrameCount, 1);
    // Other commands may be recorded without a chart; only draws are ruled out.
    for (const engine::RenderCommand& c : cmd.commands()) EXPECT_FALSE(std::holds_alternative<engine::DrawCommand>(c));
}

}  // namespace
}  // namespace vurn::rendertest
