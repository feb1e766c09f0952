// Tests of the track renderer: per-camera states, their life, the frame mapping, shader values and camera shakes.
#include <gtest/gtest.h>

#include <memory>

#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Shader.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "play/PlayState.h"
#include "render/track/TrackCameraRig.h"
#include "render/track/TrackCanvasBeatRegion.h"
#include "core/debug/DebugOptions.h"
#include "render/track/TrackRenderer.h"

namespace vurn::rendertest {
namespace {

using State = TrackRenderer::RenderSetupAndState;

// Registers a camera every frame in its Update, as track play does after the per-frame updates.
class Registrar : public engine::MonoBehaviour {
public:
    // Must be set before the first step, since Update uses it without a check.
    TrackRenderer* renderer = nullptr;
    // Sent again unchanged every frame, so the track time stands still while frames pass.
    TrackRenderSetup setup;
    void Update() override { renderer->AddCameraRender(setup); }
};

// A rig with one camera per player and a short shake style "Thud" (0.5 s).
class TestRig : public ITrackCameraRig {
public:
    // Player 0 uses the first entry and every other index the second. A null entry stands for a
    // player without a camera.
    engine::Camera* cameras[2] = {nullptr, nullptr};
    CameraShakeStyle thud;
    TestRig() {
        thud.name = "Thud";
        // The curve falls in a straight line from 1 at the start to 0 at 0.5 s, so it is 0.8 after
        // 0.1 s; the offset test relies on that.
        thud.shakes.push_back({engine::Vector3(0, 1, 0), engine::AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 0.0f)});
    }
    engine::Camera* GameplayCamera(int playerIndex) override { return cameras[playerIndex == 0 ? 0 : 1]; }
    const CameraShakeStyle* GetCameraStyle(std::string_view name) override { return name == "Thud" ? &thud : nullptr; }
};

// Runs a real TrackRenderer against a recording backend, a two-camera rig and a template made in
// code. Registering a camera creates or refreshes its state, stepping the scene ages it, and
// RenderCameras does the drawing a headless frame leaves out.
class TrackRendererTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        recorder = std::make_shared<engine::RecordingRenderBackend>();
        engine::Graphics::Install(recorder);
        rig = std::make_shared<TestRig>();
        // The renderer finds player cameras and shake styles through this process-wide instance,
        // which TearDown clears again.
        engine::ProcessInstance<ITrackCameraRig>::Install(rig);
        templ = MakeTemplate();
        renderer = Make("Conductor")->AddComponent<TrackRenderer>();
        renderer->trackCanvasesAndCameraTemplate = templ.get();
        player = Make("Player")->AddComponent<engine::Camera>();
        // Both players share one camera unless a test changes an entry.
        rig->cameras[0] = rig->cameras[1] = player;
    }
    void TearDown() override {
        // A static option that one test turns off; restored here so that it stays on for the
        // others even if that test stops early.
        DebugOptions::EnableTrackCamera = true;
        engine::ProcessInstance<ITrackCameraRig>::Clear();
        SceneTest::TearDown();
    }
    // The canvases root with an orthographic track camera and a world canvas holding one image.
    static std::unique_ptr<engine::ObjectTemplate> MakeTemplate() {
        // Built detached, so the source object never becomes part of the scene under test.
        engine::GameObject* root = engine::GameObject::CreateDetached("Canvases");
        auto* canvases = root->AddComponent<TrackCanvasesAndCamera>();
        engine::GameObject* cameraObject = Make("Track Camera", root->transform());
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographic = true;
        // Half of 1024, so the camera's view is as high as the canvas below, whose 256 × 1024 the
        // track texture is expected to have.
        camera->orthographicSize = 512.0f;
        canvases->trackCamera = camera;
        engine::RectTransform* canvasRect = MakeRect("World Canvas", root->transform());
        canvasRect->gameObject()->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
        canvasRect->SetSizeDelta(engine::Vector2(256, 1024));
        canvases->worldTrackCanvas = canvasRect;
        engine::RectTransform* mark = MakeRect("Mark", canvasRect);
        // Gives the track camera something to draw; with an empty canvas the recorder would have
        // no draw to show that the texture was the target.
        mark->gameObject()->AddComponent<engine::Image>();
        mark->SetSizeDelta(engine::Vector2(64, 64));
        engine::GameObject* beat = MakeRect("Beat Region", canvasRect)->gameObject();
        beat->AddComponent<TrackCanvasBeatRegion>();
        canvases->beatHoldRegion = beat;
        auto made = engine::ObjectTemplate::FromObject(*root);
        // The template keeps its own content, so the source can go at once.
        engine::DestroyImmediate(root);
        return made;
    }
    // Registers directly with a camera, past the rig. Without a play state the registration counts
    // as a preview.
    void Register(engine::Camera* camera, float time, PlayState* playState = nullptr) {
        TrackRenderSetup setup;
        setup.camera = camera;
        setup.currentTime = time;
        setup.playState = playState;
        renderer->AddCameraRender(setup);
    }
    std::shared_ptr<engine::RecordingRenderBackend> recorder;
    std::shared_ptr<TestRig> rig;
    // The renderer holds only a plain pointer to the template, so the fixture owns it.
    std::unique_ptr<engine::ObjectTemplate> templ;
    TrackRenderer* renderer = nullptr;
    engine::Camera* player = nullptr;
};

// Registers the same camera twice with no step between. The second call replaces the setup but not
// the frame's time mapping, so the two times, 11 and 10, differ on purpose.
TEST_F(TrackRendererTest, OneCameraKeepsOneStateWithTheLatestSetupAndTheFirstMappingOfTheFrame) {
    PlayState first, second;
    Register(player, 10.0f, &first);
    Register(player, 11.0f, &second);
    ASSERT_EQ(renderer->renders.size(), 1u);
    State& state = *renderer->renders[0];
    EXPECT_EQ(state.setup.currentTime, 11.0f) << "the second setup";
    EXPECT_EQ(state.frameSettings.trackRenderTargetBottomPixelTime, 10.0f) << "the frame settings of the first";
    EXPECT_EQ(renderer->GetRenderForPlayState(&second), &state) << "two players on one camera share the state";
    EXPECT_EQ(renderer->GetRenderForPlayState(&first), nullptr);
    EXPECT_EQ(renderer->createdStates, 1);
    ASSERT_NE(state.trackTexture, nullptr);
    EXPECT_EQ(state.trackTexture->width(), 256);
    EXPECT_EQ(state.trackTexture->height(), 1024);
    EXPECT_FALSE(state.trackTextureCamera->enabled()) << "the engine never renders the track camera on its own";
    EXPECT_EQ(state.trackTextureCamera->targetTexture(), state.trackTexture);
    EXPECT_EQ(renderer->PrepTrackCamera(player).second, &state);
    EXPECT_EQ(renderer->PrepTrackCamera(nullptr).first, nullptr);

    engine::Camera* other = Make("Other")->AddComponent<engine::Camera>();
    Register(other, 10.0f);
    EXPECT_EQ(renderer->renders.size(), 2u);
    // With two states, the texture returned is the second one's.
    EXPECT_EQ(renderer->TrackTexture(), renderer->renders[1]->trackTexture);
}

// Counts frames from the single registration in frame n: five steps reach n + 5, where the state
// still exists, and one more removes it.
TEST_F(TrackRendererTest, AStateLivesFiveFramesAfterItsLastRegistration) {
    Register(player, 1.0f);
    // A handle turns false once its object is destroyed, which a plain pointer could not show.
    engine::Handle<TrackCanvasesAndCamera> canvases = renderer->renders[0]->trackCanvasesAndCamera;
    ASSERT_TRUE(canvases);
    Step(5);
    EXPECT_EQ(renderer->renders.size(), 1u) << "kept in frame n + 5";
    Step();
    EXPECT_TRUE(renderer->renders.empty()) << "destroyed at the start of frame n + 6";
    EXPECT_FALSE(canvases) << "with its canvases";
    Register(player, 1.0f);
    // createdStates counts every state made so far, not the ones alive, so it is 2 with a single
    // state in the list.
    EXPECT_EQ(renderer->createdStates, 2) << "a camera registered again gets a fresh state";
}

// Runs the whole path for one camera: registration in Update, preparation at camera time, shader
// values, and the canvas drawn into the track texture.
TEST_F(TrackRendererTest, ARegisteredCameraDrawsTheTrackTextureAndSetsTheTrackValues) {
    PlayState playing;
    auto* registrar = Make("Registrar")->AddComponent<Registrar>();
    registrar->renderer = renderer;
    registrar->setup = TrackRenderSetup{player, 10.0f, 0, false, &playing, nullptr};
    Step();
    // The headless frame draws no cameras; the pipeline draws them as the render event would.
    engine::RenderPipeline::RenderCameras();
    ASSERT_EQ(renderer->renders.size(), 1u);
    const State& state = *renderer->renders[0];
    // At 512 pixels per unit of time the bottom row is 10 × 512 = 5120. The camera sits at the
    // middle of its view, half the height or 512 further up, which makes 5632.
    EXPECT_EQ(state.trackTextureCameraTransform->position(), engine::Vector3(0.0f, 5120.0f + 512.0f, -100.0f))
        << "the camera's view spans the rows from the bottom row's time on";
    const auto& globals = engine::Shader::globals();
    EXPECT_FLOAT_EQ(globals.GetFloat(engine::Shader::PropertyToID("_TrackTime")), 10.0f);
    // A quarter of the track time: 10 / 4 = 2.5.
    EXPECT_FLOAT_EQ(globals.GetFloat(engine::Shader::PropertyToID("_BackgroundTime")), 2.5f);
    EXPECT_FLOAT_EQ(globals.GetFloat(engine::Shader::PropertyToID("_BeatTime")), 10.0f) << "the time without a chart";
    EXPECT_FLOAT_EQ(globals.GetFloat(engine::Shader::PropertyToID("_TrackRenderTargetPixelsTimePerTrackTime")), 512.0f);
    // The canvases' first frame was ended by the camera's render, so the count has gone from 0 to
    // 1.
    EXPECT_EQ(state.trackRenderFrameCount, 1);
    bool drawnIntoTexture = false;
    // Other cameras may be recorded as well, so one matching draw is enough.
    for (const engine::RecordedDraw& draw : recorder->draws()) drawnIntoTexture |= draw.target.Get() == state.trackTexture;
    EXPECT_TRUE(drawnIntoTexture) << "the track camera drew its canvas into the texture";
}

// Calls UpdateShaderValues by hand in both of its modes: without a buffer the globals change at
// once, with one the values are only recorded.
TEST_F(TrackRendererTest, PreviewsLeaveTheBackgroundAndBeatTimesAlone) {
    const int background = engine::Shader::PropertyToID("_BackgroundTime");
    const int beat = engine::Shader::PropertyToID("_BeatTime");
    // Marker values that show whether the two times were written.
    engine::Shader::globals().Set(background, -1.0f);
    engine::Shader::globals().Set(beat, -1.0f);
    Register(player, 4.0f);  // no play state: a preview
    renderer->UpdateShaderValues(*renderer->renders[0], nullptr);
    EXPECT_EQ(engine::Shader::globals().GetFloat(background), -1.0f);
    EXPECT_EQ(engine::Shader::globals().GetFloat(beat), -1.0f);
    EXPECT_FLOAT_EQ(engine::Shader::globals().GetFloat(engine::Shader::PropertyToID("_TrackTime")), 4.0f);

    engine::CommandBuffer buffer("Values");
    PlayState playing;
    // Changes the stored setup directly, so the same state turns from a preview into play.
    renderer->renders[0]->setup.playState = &playing;
    renderer->UpdateShaderValues(*renderer->renders[0], &buffer);
    EXPECT_EQ(engine::Shader::globals().GetFloat(background), -1.0f) << "recorded into the buffer, not set at once";
    // The buffer is never executed, which is why the globals above still hold their markers while
    // the values sit here as commands.
    EXPECT_EQ(buffer.sizeInCommands(), 8);
}

// Turning the track camera off stops the preparation at camera time but not the bookkeeping of
// states.
TEST_F(TrackRendererTest, WithTheTrackCameraOffNothingIsPreparedYetStatesComeAndGo) {
    // Set before the first registration, so the state is created with its camera object already
    // inactive.
    DebugOptions::EnableTrackCamera = false;
    auto* registrar = Make("Registrar")->AddComponent<Registrar>();
    registrar->renderer = renderer;
    registrar->setup.camera = player;
    // The first step creates the state and the second registers it again, which ends the canvases'
    // first frame and brings the count to 1.
    Step(2);
    engine::RenderPipeline::RenderCameras();
    ASSERT_EQ(renderer->renders.size(), 1u);
    EXPECT_FALSE(renderer->renders[0]->trackTextureCamera->gameObject()->activeSelf());
    EXPECT_EQ(renderer->renders[0]->trackRenderFrameCount, 1)
        << "the first frame's canvases ended at the second's registration, not at camera time";
    for (const engine::RecordedDraw& draw : recorder->draws())
        EXPECT_NE(draw.target.Get(), renderer->renders[0]->trackTexture) << "not prepared at camera time";
    engine::Destroy(registrar);
    // Five frames of grace and the one that removes the state make six; the seventh is a spare.
    Step(7);
    EXPECT_TRUE(renderer->renders.empty());
}

// Headless no camera draws, so the next frame's registration ends the canvases' frame: regions not asked
// for again go back to the pool, and a new span takes a pooled one rather than copying the template.
TEST_F(TrackRendererTest, RegionsOfFramesNoCameraDrewGoBackToThePool) {
    Register(player, 1.0f);
    // The list holds pointers to its states, and the registrations below keep this one alive, so
    // the reference stays good across the steps.
    State& state = *renderer->renders[0];
    auto& beats = *state.trackCanvasesAndCamera->beatHoldRegions;
    // Marks the region as asked for in canvas frame 0, the count before any frame has ended.
    auto* first = beats.GetRegion(state.trackRenderFrameCount, 1.5f, 1.0f, 1.0f, 3);
    ASSERT_NE(first, nullptr);
    Step();
    // The first registration of a new engine frame ends canvas frame 0. The region was asked for
    // in it and stays active.
    Register(player, 1.1f);
    EXPECT_EQ(state.trackRenderFrameCount, 1);
    EXPECT_EQ(beats.activeRegions.size(), 1u) << "asked for in the frame that ended";
    Register(player, 1.2f);
    EXPECT_EQ(state.trackRenderFrameCount, 1) << "a second registration in one frame ends nothing";
    Step();
    // Ends canvas frame 1, in which nobody asked for the region, so it is hidden and pooled.
    Register(player, 1.3f);
    EXPECT_TRUE(beats.activeRegions.empty());
    ASSERT_EQ(beats.unusedRegions.size(), 1u);
    EXPECT_FALSE(first->sceneObject->activeSelf());
    EXPECT_EQ(beats.GetRegion(state.trackRenderFrameCount, 4.0f, 0.5f, 1.0f, 9), first) << "taken from the pool";
}

// Registers through the ITrackRenderer interface, which names a player instead of a camera and
// leaves it to the rig to find one.
TEST_F(TrackRendererTest, TheConductorsRegistrationFindsThePlayersCamera) {
    // The fixture never installs the renderer under this interface; creating the component has
    // already done so.
    ITrackRenderer& seam = engine::ProcessInstance<ITrackRenderer>::GetOrBase();
    // The cast makes both sides pointers to the same interface part of the object, whose address
    // may differ from the component's.
    ASSERT_EQ(&seam, static_cast<ITrackRenderer*>(renderer));
    PlayState playing;
    ITrackRenderer::RenderSetup setup;
    setup.currentTime = 3.0f;
    setup.playState = &playing;
    seam.AddCameraRender(setup);
    ASSERT_NE(renderer->GetRenderForPlayState(&playing), nullptr);
    EXPECT_EQ(renderer->GetRenderForPlayState(&playing)->setup.camera.Get(), player);
    // Only the rig's entry is removed; the camera itself and the first registration remain, so the
    // list must stay at one state.
    rig->cameras[1] = nullptr;
    setup.playerIndex = 1;
    seam.AddCameraRender(setup);
    EXPECT_EQ(renderer->renders.size(), 1u) << "no camera, nothing registered";
}

TEST(TrackRenderFrameSettingsTest, TheBottomRowIsTheTimeSnappedDownToAWholePixel) {
    // 1024 pixels over 2.5 units of time give 409.6 pixels per unit, and 10 × 409.6 = 4096 is
    // already a whole row, so nothing is left over and w is 0.
    const auto at = TrackRenderFrameSettings::Map(10.0f, 2.5f, 1024.0f, 3);
    EXPECT_FLOAT_EQ(at.trackRenderTargetPixelsTimePerTrackTime, 409.6f);
    EXPECT_EQ(at.trackRenderTargetBottomPixel, 4096.0f);
    EXPECT_EQ(at.trackRenderTargetBottomPixelTime, 10.0f);
    EXPECT_EQ(at.splineUV, engine::Vector4(1.0f, 0.5f, 0.0f, 0.0f));
    EXPECT_TRUE(at.renderTrackCanvas);
    // 10.001 × 409.6 = 4096.4096 snaps down to row 4096. The remaining 0.4096 of a row is 0.0004
    // of the texture's height, which lies between 0 and 0.5 / 1024.
    const auto later = TrackRenderFrameSettings::Map(10.001f, 2.5f, 1024.0f, 4);
    EXPECT_EQ(later.trackRenderTargetBottomPixel, 4096.0f);
    EXPECT_GT(later.splineUV.w, 0.0f);
    EXPECT_LT(later.splineUV.w, 0.5f / 1024.0f) << "less than a pixel";
}

// Adds a registered state to shake and a way to pass time in tenths of a second. Shakes live in
// the state, so they disappear with it if it is not kept registered.
class TrackShakeTest : public TrackRendererTest {
protected:
    State& Shaken() {
        Register(player, 0.0f);
        return *renderer->renders[0];
    }
    // Keeps the state registered while the clock moves on.
    void Run(int frames) {
        // Registering before every step renews the five frames of grace; a run of seven steps
        // without it would destroy the state the test still refers to.
        for (int i = 0; i < frames; ++i) {
            Register(player, 0.0f);
            Step(1, 0.1);
        }
    }
};

// Tells the two kinds apart: a looping shake is found again by name and updated in place, while a
// one-shot is added each time.
TEST_F(TrackShakeTest, LoopingShakesRefreshAndOneShotsAddUp) {
    State& state = Shaken();
    state.DoShake("Unknown");
    state.DoLoopingShake("Unknown", 0.5f);
    EXPECT_EQ(state.activeShakes.Length, 0) << "an unknown name starts nothing";

    state.DoLoopingShake("Thud", 0.25f);
    // Copied before time moves on, to be compared after the second call.
    const float started = state.activeShakes.Values[0].startedAtTime;
    Step(1, 0.1);
    state.DoLoopingShake("Thud", 0.75f);
    ASSERT_EQ(state.activeShakes.Length, 1);
    EXPECT_EQ(state.activeShakes.Values[0].startedAtTime, started) << "only intensity and refresh time change";
    EXPECT_EQ(state.activeShakes.Values[0].intensity, 0.75f);
    EXPECT_FLOAT_EQ(state.activeShakes.Values[0].lastActiveTime, Time::time());

    state.DoShake("Thud");
    state.DoShake("Thud");
    EXPECT_EQ(state.activeShakes.Length, 3) << "each one-shot adds a shake";
    // At its start the one-shot curve is 1 along y; the looping one 0.75 × its value 0.1 s in.
    const engine::Vector3 offset = state.UpdateAndReturnShakes();
    // The two one-shots add 1 each and the looping shake 0.75 × 0.8 = 0.6, 2.6 in all. Had the
    // second looping call restarted the curve, the sum would be 2.75.
    EXPECT_NEAR(offset.y, 2.0f + 0.75f * 0.8f, 1e-4f);
}

TEST_F(TrackShakeTest, ShakesAreDroppedEveryFrameOnceTheirStyleHasRunOutSinceTheLastRefresh) {
    State& state = Shaken();
    state.DoLoopingShake("Thud", 1.0f);
    // Ten steps of 0.1 s are twice the style's 0.5 s, so the shake is still there only because
    // each round refreshes it.
    for (int i = 0; i < 10; ++i) {
        Run(1);
        state.DoLoopingShake("Thud", 1.0f);
    }
    EXPECT_EQ(state.activeShakes.Length, 1) << "kept while refreshed";
    // Started at the same clock time as the last refresh, so both shakes run out together.
    state.DoShake("Thud");
    Run(5);
    EXPECT_EQ(state.activeShakes.Length, 2) << "0.5 s has not yet passed";
    // These steps bring the clock to 0.7 s after the last refresh, clearly past the style's
    // length.
    Run(2);
    EXPECT_EQ(state.activeShakes.Length, 0) << "pruned by the renderer although nothing read the offset";
}

} // namespace
} // namespace vurn::rendertest
