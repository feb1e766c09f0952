// Tests of the camera rig: field of view, pose blend, override cameras, split screen and background cameras.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/ProcessInstance.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/render/Light.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/SceneTest.h"
#include "framework/states/ConcreteGameStates.h"
#include "framework/states/GameStates.h"
#include "play/GameplayVariables.h"
#include "playerdata/graphics/GraphicsQualitySettings.h"
#include "render/track/TrackCameraRig.h"
#include "world/Layers.h"
#include "world/background/BackgroundSeams.h"
#include "world/background/BackgroundTrackWorld.h"
#include "world/camera/BackgroundEffectSeam.h"
#include "world/camera/MainCamera.h"

namespace vurn {
namespace {

// Answers a single question from a flag the tests can flip between frames; the other questions
// fall through to the base context.
struct WorldMenuContext : IBackgroundWorldContext {
    bool inWorldMenu = false;
    bool IsInWorldMenu() override { return inWorldMenu; }
};

PortalEffectState Portal(bool doPortal, int mainTex) {
    PortalEffectState state;
    state.doPortal = doPortal;
    state.mainTex = mainTex;
    return state;
}

// Hands out whatever state the test stored last and ignores its arguments, so a test can change
// the portal between two frames without a real background.
struct ScriptedPortal : IBackgroundEffect {
    PortalEffectState state;
    PortalEffectState GetPortalEffectState(BackgroundManager*, engine::Transform*) override { return state; }
};

class MainCameraTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Both seams and the pipeline are in place before a test makes its rig, so the rig's first
        // frame already finds them.
        engine::ProcessInstance<IBackgroundWorldContext>::Install(context);
        engine::ProcessInstance<IBackgroundEffect>::Install(portal);
        pipeline = engine::RuntimeAssets::Adopt(std::make_unique<engine::RenderPipelineAsset>());
        GraphicsQualitySettings::ActiveSettings.renderPipeline = pipeline;
    }
    void TearDown() override {
        // The active settings and the playing root are static and outlive the fixture. Left alone,
        // they would carry this test's pipeline and game state into the next one.
        GraphicsQualitySettings::ResetActiveSettings();
        GameStates::PlayingGameRoot = nullptr;
        engine::ProcessInstance<IBackgroundWorldContext>::Clear();
        engine::ProcessInstance<IBackgroundEffect>::Clear();
        SceneTest::TearDown();
    }

    engine::Camera* MakeCamera(const char* name) {
        return Make(name)->AddComponent<engine::Camera>();
    }

    // The rig with both background cameras; its fields are set before it wakes.
    MainCamera* MakeRig(bool stack = false) {
        engine::GameObject* object = Make("Main Camera");
        // Kept inactive while it is put together, so that waking does not happen on adding the
        // component, when the background cameras and the stack choice are still unset. The track
        // camera is not assigned here: the rig has it after waking, which is why the object gets
        // its own camera first.
        object->SetActive(false);
        object->AddComponent<engine::Camera>();
        MainCamera* rig = object->AddComponent<MainCamera>();
        rig->backgroundCamera = MakeCamera("Background Camera");
        rig->backgroundCamera2 = MakeCamera("Background Camera 2");
        rig->useCameraStackForBackgrounds = stack;
        object->SetActive(true);
        return rig;
    }

    std::shared_ptr<WorldMenuContext> context = std::make_shared<WorldMenuContext>();
    std::shared_ptr<ScriptedPortal> portal = std::make_shared<ScriptedPortal>();
    engine::RenderPipelineAsset* pipeline = nullptr;
};

TEST_F(MainCameraTest, TheFieldOfViewFollowsTheAspect) {
    MainCamera* rig = MakeRig();
    const float fov = GameplayVariables::Current().camFieldOfView;
    // Below an aspect of 0.5625 the view is heightened to keep its width. At 0.5 the tangent of
    // the half angle grows by 0.5625 / 0.5 = 1.125, so a field of view of 60 degrees would become
    // about 66.
    const float tall = 2.0f * std::atan(std::tan(fov * engine::Mathf::Deg2Rad * 0.5f) * 1.125f) * engine::Mathf::Rad2Deg;
    // Wide screens narrow the view to 0.85 of the setting, except in the world menu. The tall
    // correction applies in both places, so the menu flag must not switch off the whole
    // adjustment.
    const struct {
        float aspect;
        bool worldMenu;
        float expected;
    } cases[] = {
        {0.5625f, false, fov},       {0.5f, false, tall},         {2.0f, false, fov * 0.85f},
        {16.0f / 9.0f, false, fov * 0.85f}, {2.0f, true, fov},   {0.5f, true, tall},
    };
    for (const auto& c : cases) {
        context->inWorldMenu = c.worldMenu;
        rig->trackCamera->SetAspect(c.aspect);
        Step();
        EXPECT_NEAR(rig->trackCamera->fieldOfView, c.expected, 1e-3f) << c.aspect << " world menu " << c.worldMenu;
    }
}

TEST_F(MainCameraTest, ALiveOverrideCameraKeepsEveryFieldOfView) {
    MainCamera* rig = MakeRig();
    engine::Camera* menu = MakeCamera("Menu Camera");
    // Neither 40 nor 33 is a value the correction would produce by itself at this wide aspect, so
    // a camera that was adjusted after all would show.
    menu->fieldOfView = 40.0f;
    rig->trackCamera->fieldOfView = 33.0f;
    rig->trackCamera->SetAspect(2.0f);
    rig->SetOverrideCamera(menu);
    Step();
    EXPECT_EQ(rig->CurrentCamera(), menu);
    EXPECT_FLOAT_EQ(menu->fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(rig->trackCamera->fieldOfView, 33.0f);

    // A destroyed override counts as none: the track camera is current and corrected again.
    engine::Destroy(menu->gameObject());
    Step(2);
    EXPECT_EQ(rig->CurrentCamera(), rig->trackCamera.Get());
    EXPECT_NEAR(rig->trackCamera->fieldOfView, GameplayVariables::Current().camFieldOfView * 0.85f, 1e-3f);
}

TEST_F(MainCameraTest, TheOverrideAmountBlendsThePoseAndIsClamped) {
    MainCamera* rig = MakeRig();
    engine::Transform* target = Make("Override Pose")->transform();
    target->SetPositionAndRotation(engine::Vector3(4.0f, 2.0f, -6.0f), engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    rig->overrideToTransform = target;
    // The blend starts from the rig's default pose, not from where the rig stands now. That makes
    // each case independent of the one before it.
    const engine::Vector3 home = MainCamera::defaultPosition();
    // Amounts outside 0 to 1 are clamped: 1.5 lands on the target as 1 does, and -1 stays at home
    // as 0 does, so the camera never shoots past either end.
    const struct {
        float amount;
        float towardsTarget;
    } cases[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-1.0f, 0.0f}};
    for (const auto& c : cases) {
        rig->overrideToTransformAmount = c.amount;
        // Called directly, without a frame, so the pose is the only thing that has to change.
        rig->UpdateCameraTransform();
        const engine::Vector3 expected = engine::Vector3::Lerp(home, target->position(), c.towardsTarget);
        EXPECT_NEAR((rig->transform()->position() - expected).magnitude(), 0.0f, 1e-4f) << c.amount;
        const engine::Quaternion rotation =
            engine::Quaternion::Slerp(MainCamera::defaultRotation(), target->rotation(), c.towardsTarget);
        // The angle between the two is compared, not their components, because a quaternion and
        // its negative describe the same rotation.
        EXPECT_NEAR(engine::Quaternion::Angle(rig->transform()->rotation(), rotation), 0.0f, 0.05f) << c.amount;
    }
}

TEST_F(MainCameraTest, OverrideSwitchesEnableOneCameraAndCopyThePoseUnlessToldNotTo) {
    MainCamera* rig = MakeRig();
    engine::Camera* first = MakeCamera("Menu A");
    engine::Camera* second = MakeCamera("Menu B");
    rig->RegisterSceneCamera(first);
    rig->RegisterSceneCamera(second);
    // Registering the same camera again must not add a second entry, so the size below stays at 2.
    rig->RegisterSceneCamera(first);
    EXPECT_EQ(rig->registeredCameras.size(), 2u);

    rig->transform()->SetPosition(engine::Vector3(1.0f, 2.0f, 3.0f));
    rig->SetOverrideCamera(first);
    EXPECT_TRUE(first->enabled());
    EXPECT_FALSE(second->enabled());
    EXPECT_FALSE(rig->trackCamera->enabled());
    // The camera that takes over receives the pose of the one it replaces, so the picture does not
    // jump on a switch.
    EXPECT_EQ(first->transform()->position(), engine::Vector3(1.0f, 2.0f, 3.0f));

    // Placed away from the current pose at 1, 2, 3, so a copy that should have been skipped would
    // be noticed.
    second->transform()->SetPosition(engine::Vector3(9.0f, 9.0f, 9.0f));
    rig->DontKeepCameraPositionWithNextOverrideChange();
    rig->SetOverrideCamera(second);
    EXPECT_EQ(second->transform()->position(), engine::Vector3(9.0f, 9.0f, 9.0f));
    EXPECT_FALSE(first->enabled());

    // Moved away from 9, 9, 9 first: only a real copy from the second camera can bring it back
    // there.
    first->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    rig->SetOverrideCamera(first);  // the flag lasted one switch
    EXPECT_EQ(first->transform()->position(), engine::Vector3(9.0f, 9.0f, 9.0f));

    // Null ends the override. The track camera comes on again and both registered cameras go off,
    // whichever of them was live.
    rig->SetOverrideCamera(nullptr);
    EXPECT_TRUE(rig->trackCamera->enabled());
    EXPECT_FALSE(first->enabled());
    EXPECT_FALSE(second->enabled());
    EXPECT_EQ(rig->CurrentCamera(), rig->trackCamera.Get());
}

TEST_F(MainCameraTest, OnlyTheMainBackgroundsCameraRendersOutsideAPortal) {
    MainCamera* rig = MakeRig();
    // In a portal both cameras are needed, whatever mainTex says. Outside one, 0 selects the first
    // camera and the other values tried, 3 and -1, select the second.
    const struct {
        bool doPortal;
        int mainTex;
        bool first;
        bool second;
    } cases[] = {{false, 3, false, true}, {true, 3, true, true}, {false, 0, true, false}, {false, -1, false, true},
                 {true, 0, true, true}};
    for (const auto& c : cases) {
        portal->state = Portal(c.doPortal, c.mainTex);
        Step();
        EXPECT_EQ(rig->backgroundCamera->enabled(), c.first) << c.mainTex << " portal " << c.doPortal;
        EXPECT_EQ(rig->backgroundCamera2->enabled(), c.second) << c.mainTex << " portal " << c.doPortal;
        // The second camera has a target texture exactly while it renders, so a switched-off
        // camera keeps no temporary texture.
        EXPECT_EQ(rig->backgroundCamera2->targetTexture() != nullptr, c.second);
        // The mask, depth and clear flags hold in each case, also while the camera is off, so it
        // is ready when it comes on.
        EXPECT_EQ(rig->backgroundCamera2->cullingMask, Layers::Background2().Mask());
        EXPECT_FLOAT_EQ(rig->backgroundCamera2->depth, -2.0f);
        EXPECT_EQ(rig->backgroundCamera2->clearFlags, engine::CameraClearFlags::Skybox);
    }
}

TEST_F(MainCameraTest, InStackModeTheFirstBackgroundCameraDrawsToTheScreenUnderTheTrackCamera) {
    MainCamera* rig = MakeRig(true);
    // A portal needs both backgrounds, so this one state shows the stacked first camera and the
    // textured second camera side by side.
    portal->state = Portal(true, 0);
    Step(2);
    engine::Camera* first = rig->backgroundCamera.Get();
    EXPECT_TRUE(first->enabled());
    EXPECT_EQ(first->targetTexture(), nullptr);
    EXPECT_EQ(first->renderType, engine::CameraRenderType::Base);
    ASSERT_EQ(first->cameraStack.size(), 1u);
    EXPECT_EQ(first->cameraStack[0].Get(), rig->trackCamera.Get());
    EXPECT_EQ(rig->trackCamera->renderType, engine::CameraRenderType::Overlay);
    // Only the first camera moves to the stack. It draws straight to the screen and needs no
    // texture, while the second still renders into its own.
    EXPECT_FALSE(rig->currentTempBackgroundTexture);
    EXPECT_TRUE(rig->currentTempBackgroundTexture2);

    rig->UseCameraStackForBackground(false);
    rig->UseCameraStackForBackground(true);
    // Switching on twice in a row must not stack the track camera a second time.
    rig->UseCameraStackForBackground(true);
    EXPECT_EQ(first->cameraStack.size(), 1u);
    rig->UseCameraStackForBackground(false);
    // Switching off has to undo both halves: the stack entry goes and the track camera becomes a
    // base camera again, as an overlay camera draws only as part of a stack.
    EXPECT_TRUE(first->cameraStack.empty());
    EXPECT_EQ(rig->trackCamera->renderType, engine::CameraRenderType::Base);
}

TEST_F(MainCameraTest, WithoutAPipelineBothBackgroundCamerasAreOff) {
    MainCamera* rig = MakeRig();
    // This state would turn both cameras on, so the missing pipeline is the only reason left for
    // them to be off.
    portal->state = Portal(true, 0);
    GraphicsQualitySettings::ActiveSettings.renderPipeline = nullptr;
    Step();
    EXPECT_FALSE(rig->backgroundCamera->enabled());
    EXPECT_FALSE(rig->backgroundCamera2->enabled());
}

TEST_F(MainCameraTest, DuringPlayBackgroundTexturesAreScaledAndPointFiltered) {
    MainCamera* rig = MakeRig();
    engine::RenderTexture screen(1080, 1920);
    // The background textures take their size from what the track camera draws to, so a target of
    // known size makes the numbers below independent of the machine's screen.
    rig->trackCamera->SetTargetTexture(&screen);
    pipeline->msaaSampleCount = 2;
    portal->state = Portal(true, 0);

    Step();  // not playing: the whole screen's size
    ASSERT_TRUE(rig->currentTempBackgroundTexture);
    EXPECT_EQ(rig->currentTempBackgroundTexture->width(), 1080);

    GameStates::PlayingGameRoot = Make("Playing Root")->AddComponent<PlayingGameRootGameState>();
    // Even a scale of 0 gives 540 by 960, half of 1080 by 1920, so the setting cannot shrink the
    // backgrounds away.
    GraphicsQualitySettings::ActiveSettings.backgroundRenderScale = 0.0f;
    GraphicsQualitySettings::ScreenRenderScale = 1.0f;
    Step();
    for (const engine::RenderTexture* texture :
         {rig->currentTempBackgroundTexture.Get(), rig->currentTempBackgroundTexture2.Get()}) {
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), 540);
        EXPECT_EQ(texture->height(), 960);
        EXPECT_EQ(texture->filterMode(), engine::FilterMode::Point);
        EXPECT_EQ(texture->depth(), 16);
        // Follows the sample count of 2 that was set on the pipeline above.
        EXPECT_EQ(texture->antiAliasing(), 2);
    }
    EXPECT_EQ(rig->backgroundCamera->targetTexture(), rig->currentTempBackgroundTexture.Get());
    // The screen texture is a local of this test while the rig lives until TearDown, so the camera
    // has to let go of it first.
    rig->trackCamera->SetTargetTexture(nullptr);
}

TEST_F(MainCameraTest, ASecondPlayersCameraSplitsTheScreenAndTheWheelLayers) {
    MainCamera* rig = MakeRig();
    // Assigned after the rig has woken; the split is worked out during the frame, so the next step
    // picks it up.
    rig->player2Camera = MakeCamera("Player 2 Camera");
    portal->state = Portal(true, 0);
    Step();
    const engine::Camera* left = rig->trackCamera.Get();
    const engine::Camera* right = rig->player2Camera.Get();
    EXPECT_EQ(left->rect, engine::Rect(0.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(right->rect, engine::Rect(0.5f, 0.0f, 0.5f, 1.0f));
    // Each half shows its own player's wheel and hides the other's. Both wheels are in the same
    // scene, so only the culling masks keep them apart.
    EXPECT_NE(left->cullingMask & Layers::Wheel().Mask(), 0);
    EXPECT_EQ(left->cullingMask & Layers::Wheel2().Mask(), 0);
    EXPECT_NE(right->cullingMask & Layers::Wheel2().Mask(), 0);
    EXPECT_EQ(right->cullingMask & Layers::Wheel().Mask(), 0);
    // The background is not split: it is drawn once across the whole width behind both halves.
    EXPECT_EQ(rig->backgroundCamera->rect, engine::Rect(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(engine::ProcessInstance<ITrackCameraRig>::GetOrBase().GameplayCamera(1), right);

    // An inactive second camera counts as no second player. The first gets the whole screen back
    // and asking for camera 1 gives null, although the field is still set.
    rig->player2Camera->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(left->rect, engine::Rect(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(engine::ProcessInstance<ITrackCameraRig>::GetOrBase().GameplayCamera(1), nullptr);
}

TEST_F(MainCameraTest, TheRigAnswersTheTrackRendererAndANewRigTakesOver) {
    MainCamera* rig = MakeRig();
    rig->shakeStyles.resize(2);
    rig->shakeStyles[0].name = "HitNote";
    // Two styles share a name on purpose: the lookup returns the first of them, and the next check
    // shows that it is case-sensitive.
    rig->shakeStyles[1].name = "HitNote";
    ITrackCameraRig& seam = engine::ProcessInstance<ITrackCameraRig>::GetOrBase();
    EXPECT_EQ(seam.GameplayCamera(0), rig->trackCamera.Get());
    EXPECT_EQ(seam.GetCameraStyle("HitNote"), &rig->shakeStyles[0]);
    EXPECT_EQ(seam.GetCameraStyle("hitnote"), nullptr);
    EXPECT_EQ(MainCamera::Instance(), rig);

    MainCamera* next = MakeRig();
    EXPECT_EQ(MainCamera::Instance(), next);
    // The older rig is switched off, not destroyed, so two rigs never render at once.
    EXPECT_FALSE(rig->gameObject()->activeSelf());
    engine::Destroy(next->gameObject());
    Step();
    // The older rig does not step back in when the newer one goes. Both the instance and the track
    // renderer's seam are left empty.
    EXPECT_EQ(MainCamera::Instance(), nullptr);
    EXPECT_EQ(engine::ProcessInstance<ITrackCameraRig>::Get(), nullptr);
}

TEST_F(MainCameraTest, TheConductorsWorldMovesTheRigAndReadsItsLag) {
    BackgroundTrackWorld world;
    EXPECT_FLOAT_EQ(world.CameraSplineOffset(), 0.0f);
    world.UpdateCameraTransform();  // no rig: nothing to move
    MainCamera* rig = MakeRig();
    rig->cameraSplineOffset = 0.25f;
    EXPECT_FLOAT_EQ(world.CameraSplineOffset(), 0.25f);
    engine::Transform* target = Make("Override Pose")->transform();
    target->SetPosition(engine::Vector3(0.0f, 10.0f, 0.0f));
    rig->overrideToTransform = target;
    // At the full amount the rig sits exactly on the target, so the position can be compared
    // without a tolerance.
    rig->overrideToTransformAmount = 1.0f;
    world.UpdateCameraTransform();
    EXPECT_EQ(rig->transform()->position(), engine::Vector3(0.0f, 10.0f, 0.0f));
    // A plain base context, made on the spot, finds the camera through the live rig; true asks for
    // the second one.
    EXPECT_EQ(IBackgroundWorldContext().BackgroundCamera(true), rig->backgroundCamera2.Get());
}

TEST_F(MainCameraTest, TheAuthoredRigHasItsCamerasLightAndTheSharedShakeStyles) {
    auto* templ = engine::Resources::Load<engine::ObjectTemplate>("Main Camera Rig");
    ASSERT_NE(templ, nullptr);
    MainCamera* rig = engine::Instantiate(templ)->GetComponent<MainCamera>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(MainCamera::Instance(), rig);
    ASSERT_NE(rig->trackCamera.Get(), nullptr);
    for (const engine::Camera* camera : {rig->backgroundCamera.Get(), rig->backgroundCamera2.Get(),
                                         rig->player2Camera.Get()}) {
        ASSERT_NE(camera, nullptr);
        // As children of the rig, the cameras move along whenever its pose is changed.
        EXPECT_TRUE(camera->transform()->IsChildOf(rig->transform()));
    }
    // Authored inactive, so a single-player game starts with an undivided screen.
    EXPECT_FALSE(rig->player2Camera->gameObject()->activeSelf());
    ASSERT_NE(rig->mainDirectionLight.Get(), nullptr);
    EXPECT_EQ(rig->mainDirectionLight->type, engine::LightType::Directional);
    const auto* shared = engine::Resources::Load<CameraShakeStyles>("Camera Shake Styles");
    ASSERT_NE(shared, nullptr);
    // Equal counts, together with finding each shared name below, show that the rig's own list has
    // not drifted from the shared asset.
    ASSERT_EQ(rig->shakeStyles.size(), shared->cameraShakeStyles.size());
    for (const CameraShakeStyle& style : shared->cameraShakeStyles) {
        const CameraShakeStyle* own = rig->GetCameraStyle(style.name);
        ASSERT_NE(own, nullptr) << style.name;
        EXPECT_FLOAT_EQ(own->totalLength(), style.totalLength()) << style.name;
    }
    // The portal is left in its default state, for which only the first background camera may
    // render.
    Step();
    EXPECT_TRUE(rig->backgroundCamera->enabled());  // the main layer's camera
    EXPECT_FALSE(rig->backgroundCamera2->enabled());
}

TEST(CameraShakeStyleLength, TheLongestCurveOrFlashCounts) {
    CameraShakeStyle style;
    EXPECT_FLOAT_EQ(style.totalLength(), 0.0f);
    style.shakes.resize(2);
    // The key at 0.4 outlasts the 0.3 flash. The second shake has no keys and must count as zero
    // length.
    style.shakes[0].curve.AddKey(0.4f, 1.0f);
    style.screenFlashes.push_back({engine::Gradient(), 0.3f});
    EXPECT_FLOAT_EQ(style.totalLength(), 0.4f);
    // Now a flash is the longest part: 0.9 against the curve's 0.4. Lengths are compared and not
    // added up.
    style.screenFlashes.push_back({engine::Gradient(), 0.9f});
    EXPECT_FLOAT_EQ(style.totalLength(), 0.9f);
}

} // namespace
} // namespace vurn
