// Tests of the portal between backgrounds, the track camera's skies and the layers' sky materials.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "chart/BackgroundAtTime.h"
#include "chart/FacetedGroundSettings.h"
#include "chart/LightingSettings.h"
#include "engine/ProcessInstance.h"
#include "engine/render/Camera.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProperties.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/SceneTest.h"
#include "framework/game/GlobalReferences.h"
#include "world/background/BackgroundActiveLayer.h"
#include "world/background/BackgroundManager.h"
#include "world/background/BackgroundSeams.h"
#include "playerdata/graphics/GraphicsQualitySettings.h"
#include "world/camera/MainCamera.h"
#include "world/portal/BackgroundEffect.h"
#include "world/portal/MaterialPropertyVariable.h"

namespace vurn {
namespace {

// Background 0 from 0 to 60 s, background 1 from 60 s to 120 s; no path: the
// track runs along +z at one unit per second, so the portal plane is z = 60.
std::vector<BackgroundAtTime> TwoBackgrounds() {
    // The two spans touch at 60 s, so there is exactly one change of background for the tests to
    // look at.
    std::vector<BackgroundAtTime> entries(2);
    entries[0].index = 0;
    entries[0].startTime = 0.0f;
    entries[0].endTime = 60.0f;
    entries[1].index = 1;
    entries[1].startTime = 60.0f;
    entries[1].endTime = 120.0f;
    return entries;
}

// The chart's rule: the last entry starting at or before the time.
int IndexAt(const std::vector<BackgroundAtTime>& entries, float time) {
    // An empty list, or a time before the first start, also gives 0. The loop does not stop early,
    // so the entries must be in ascending order of start time; at exactly 60 s the answer is
    // already 1.
    int found = 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].startTime <= time) found = static_cast<int>(i);
    return found;
}

// Time and camera position are independent inputs here. The default camera z of 0 is far from the
// plane at 60, so tests that vary only the time are not affected by the switch close to the plane.
PortalEffectState StateAt(const std::vector<BackgroundAtTime>& entries, float time, float cameraZ = 0.0f,
                          bool multiple = true, bool itemSelect = false) {
    BackgroundEffect::PortalInputs in;
    in.entries = entries;
    in.index = IndexAt(entries, time);
    in.time = time;
    in.multipleBackgroundsActive = multiple;
    in.itemSelectActive = itemSelect;
    in.cameraPosition = engine::Vector3(0.0f, 0.0f, cameraZ);
    return BackgroundEffect::GetPortalEffectState(in);
}

TEST(PortalEffectState, ThePortalFadesInAndGrowsBeforeTheNextBackground) {
    const std::vector<BackgroundAtTime> entries = TwoBackgrounds();
    const struct {
        // Alpha rises from 0 at 57 s to 1 at 57.5 s. The size grows faster than alpha: at half
        // alpha it is 1.125, already three quarters of 1.5. Warpedness stays at 1 until the last
        // second, is 0.5 at 59.5 s and reaches 0 at the change.
        float time, alpha, size, warpedness;
    } cases[] = {{56.9f, 0.0f, 0.0f, 1.0f}, {57.25f, 0.5f, 1.125f, 1.0f}, {57.5f, 1.0f, 1.5f, 1.0f},
                 {59.5f, 1.0f, 1.5f, 0.5f}, {60.0f, 1.0f, 1.5f, 0.0f}};
    for (const auto& c : cases) {
        const PortalEffectState s = StateAt(entries, c.time);
        EXPECT_TRUE(s.doPortal) << c.time;
        // This holds even at 60 s, when the chart's index is already 1: the camera has not reached
        // the plane, so the old sky remains the main one.
        EXPECT_EQ(s.mainTex, 0) << c.time;
        EXPECT_NEAR(s.alpha, c.alpha, 1e-4f) << c.time;
        EXPECT_NEAR(s.size, c.size, 1e-4f) << c.time;
        EXPECT_NEAR(s.warpedness, c.warpedness, 1e-4f) << c.time;
        EXPECT_FLOAT_EQ(s.forceSecondAmount, 0.0f);
        EXPECT_EQ(s.center, engine::Vector3(0, 0, 60));
        EXPECT_EQ(s.plane.normal, engine::Vector3::forward);
        // The plane equation is normal · p + distance = 0, so a plane at z = 60 facing forward has
        // distance -60.
        EXPECT_FLOAT_EQ(s.plane.distance, -60.0f);
    }
    EXPECT_FALSE(StateAt(entries, 49.0f).doPortal) << "no target before 10 s from the end";
    // The portal is on from 50 s although its alpha is still 0 until 57 s, so doPortal alone does
    // not mean that something is visible.
    EXPECT_TRUE(StateAt(entries, 51.0f).doPortal);
    const PortalEffectState after = StateAt(entries, 64.0f, 64.0f);
    EXPECT_FALSE(after.doPortal) << "past the plane the next background is the main sky";
    EXPECT_EQ(after.mainTex, 1);
    // The camera is left at z 0, before the plane. More than 5 s after the start the position no
    // longer counts and the index alone decides, whereas at 64 s the camera had to be past the
    // plane.
    EXPECT_EQ(StateAt(entries, 66.0f).mainTex, 1) << "no target 5 s after the start";
    EXPECT_FALSE(StateAt(entries, 66.0f).doPortal);
}

TEST(PortalEffectState, WithOneBackgroundAssetThereIsNeverAPortal) {
    const std::vector<BackgroundAtTime> entries = TwoBackgrounds();
    // Steps of 0.25 are exact in binary, so the loop hits 60 s precisely.
    for (float time = 0.0f; time < 120.0f; time += 0.25f) {
        // The camera trails the time by 1.3 units, so just after 60 s it is still before the
        // plane. The main sky must change with the time all the same, since no portal is involved.
        const PortalEffectState s = StateAt(entries, time, time - 1.3f, false);
        ASSERT_FALSE(s.doPortal) << time;
        ASSERT_EQ(s.mainTex, time < 60.0f ? 0 : 1) << time;
        ASSERT_FLOAT_EQ(s.alpha, 0.0f);
    }
    EXPECT_EQ(StateAt({}, 10.0f).mainTex, 0) << "no entries: the defaults";
}

TEST(PortalEffectState, TheMainSkySwitchesOneUnitBeforeThePlane) {
    const std::vector<BackgroundAtTime> entries = TwoBackgrounds();
    // The time is fixed at 58 s, so the differences come from the camera alone. The amount goes
    // from 0 to 1 between 1.5 and 1 units before the plane: at 58.75 the distance is 1.25, which
    // gives 0.5. On reaching 1 the main sky switches and the portal ends.
    const struct {
        float cameraZ, forceSecond;
        int mainTex;
        bool doPortal;
    } cases[] = {{58.0f, 0.0f, 0, true}, {58.75f, 0.5f, 0, true}, {59.0f, 1.0f, 1, false}, {61.0f, 1.0f, 1, false}};
    for (const auto& c : cases) {
        const PortalEffectState s = StateAt(entries, 58.0f, c.cameraZ);
        EXPECT_NEAR(s.forceSecondAmount, c.forceSecond, 1e-4f) << c.cameraZ;
        EXPECT_EQ(s.mainTex, c.mainTex) << c.cameraZ;
        EXPECT_EQ(s.doPortal, c.doPortal) << c.cameraZ;
        if (!c.doPortal) {
            // At 58 s the time alone would give a warpedness of 1; the switch overrides it.
            EXPECT_FLOAT_EQ(s.warpedness, 0.0f);
        }
    }
}

TEST(PortalEffectState, InTheItemSelectMenuTheViewSwitchesWithoutAVisiblePortal) {
    const std::vector<BackgroundAtTime> entries = TwoBackgrounds();
    // In the menu the amount follows the time over the last 10 s, so 55 s gives (55 - 50) / 10 =
    // 0.5. The camera stays at z 50, ten units from the plane, which shows that distance plays no
    // part.
    const struct {
        float time, forceSecond;
    } cases[] = {{50.0f, 0.0f}, {55.0f, 0.5f}, {57.5f, 0.75f}, {60.0f, 1.0f}};
    for (const auto& c : cases) {
        const PortalEffectState s = StateAt(entries, c.time, 50.0f, true, true);
        EXPECT_FLOAT_EQ(s.alpha, 0.0f) << c.time;
        EXPECT_NEAR(s.forceSecondAmount, c.forceSecond, 1e-4f) << c.time;
        // The main sky changes only when the amount is complete, here at 60 s.
        EXPECT_EQ(s.mainTex, c.forceSecond >= 1.0f ? 1 : 0) << c.time;
    }
    EXPECT_NEAR(StateAt(entries, 57.25f, 50.0f, true, true).size, 1.125f, 1e-4f)
        << "the size keeps the alpha it had before the menu hid it";
}

TEST(PortalEffectState, WithoutAManagerTheDefaultsStand) {
    // Both the manager and the camera transform are null. The default size is the full 1.5, unlike
    // the 0 computed for a portal that has not begun to fade in.
    const PortalEffectState s = BackgroundEffect::GetPortalEffectState(nullptr, nullptr);
    EXPECT_FALSE(s.doPortal);
    EXPECT_EQ(s.mainTex, 0);
    EXPECT_FLOAT_EQ(s.size, 1.5f);
}

TEST(ShaderPropertyId, TheIdentifierIsAskedOnceAndKept) {
    ShaderPropertyId id("_PortalTestProperty");
    // Constructing the object only stores the name; the lookup waits for the first call of Id.
    EXPECT_FALSE(id.generated);
    const int first = id.Id();
    EXPECT_EQ(first, engine::PropertyToID("_PortalTestProperty"));
    EXPECT_TRUE(id.generated);
    // A name changed after the first lookup has no effect, so it has to be set before the
    // identifier is used.
    id.name = "_SomethingElse";
    EXPECT_EQ(id.Id(), first);
    EXPECT_EQ(FloatVariable().values.size(), 1u) << "a new variable has one default value";
}

class BackgroundEffectTest : public engine::testing::SceneTest {};

TEST_F(BackgroundEffectTest, TheLayerSkyGetsBothCubesTintedByTheBackingColour) {
    engine::Material sky("Sky");
    engine::Cubemap dawn(4);
    FacetedGroundSettings::Values a;
    // Without this flag the side would count as unset and its colour and texture would be ignored,
    // as happens to the default second side below.
    a.isSet = true;
    a.skyboxColor = engine::Color(1.0f, 0.5f, 0.25f, 1.0f);
    a.skyboxTexture = &dawn;
    const FacetedGroundSettingsBlendResult blend(a, FacetedGroundSettings::Values(), 0.25f);
    LightingSettings lighting;
    lighting.skyboxBackingColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);

    // The two skies are not mixed here: each side's cube and colour is written separately, and the
    // blend amount of 0.25 is handed to the shader beside them.
    BackgroundEffect::ApplyToBackgroundMaterial(&sky, nullptr, blend, lighting);
    EXPECT_EQ(sky.properties().GetTexture(engine::PropertyToID("_Cube")), &dawn);
    EXPECT_EQ(sky.properties().GetTexture(engine::PropertyToID("_CubeB")), nullptr);
    // Each channel is the product of the two colours: 1, 0.5 and 0.25 times 0.5. For the unset
    // side white times 0.5 leaves the backing colour itself.
    EXPECT_EQ(sky.properties().GetColor(engine::PropertyToID("_CubeColor")), engine::Color(0.5f, 0.25f, 0.125f, 1.0f));
    EXPECT_EQ(sky.properties().GetColor(engine::PropertyToID("_CubeColorB")), engine::Color(0.5f, 0.5f, 0.5f, 1.0f))
        << "an unset side is white";
    EXPECT_FLOAT_EQ(sky.properties().GetFloat(engine::PropertyToID("_LerpToBAmount")), 0.25f);
    BackgroundEffect::ApplyToBackgroundMaterial(nullptr, nullptr, blend, lighting);  // nothing, no crash
}

// Stands in for the portal calculation. It ignores the manager and the camera and returns whatever
// state the test has set, so the drawing can be checked without a chart or a running time.
struct ScriptedPortal : IBackgroundEffect {
    PortalEffectState state;
    PortalEffectState GetPortalEffectState(BackgroundManager*, engine::Transform*) override { return state; }
};

TEST_F(BackgroundEffectTest, TheTrackCameraShowsThePortalOrTheMainBackgroundsTexture) {
    auto portal = std::make_shared<ScriptedPortal>();
    engine::ProcessInstance<IBackgroundEffect>::Install(portal);
    // The background cameras render into textures only when the quality level has a pipeline
    // asset.
    GraphicsQualitySettings::ActiveSettings.renderPipeline =
        engine::RuntimeAssets::Adopt(std::make_unique<engine::RenderPipelineAsset>());

    engine::GameObject* object = Make("Main Camera");
    // The object stays inactive while components are added and their fields filled, so that
    // enabling finds the cameras and shaders already in place.
    object->SetActive(false);
    engine::Camera* track = object->AddComponent<engine::Camera>();
    MainCamera* rig = object->AddComponent<MainCamera>();
    rig->backgroundCamera = Make("Background Camera")->AddComponent<engine::Camera>();
    rig->backgroundCamera2 = Make("Background Camera 2")->AddComponent<engine::Camera>();
    BackgroundEffect* effect = object->AddComponent<BackgroundEffect>();
    effect->mainCameraSkyboxMaterial.shader.shader = engine::Shader::Find("BackgroundTextureSky");
    effect->portalSkyboxMaterial.shader.shader = engine::Shader::Find("PortalSky");
    object->SetActive(true);
    EXPECT_FALSE(effect->enabled()) << "the rig holds the effect off until the game has loaded";
    effect->SetEnabled(true);
    EXPECT_TRUE(effect->didRegister);
    engine::RenderTexture screen(64, 64);
    track->SetTargetTexture(&screen);

    portal->state.doPortal = true;
    // Layers alternate, so an index is reduced to its parity: 3 means layer 1, and 2 further down
    // means layer 0.
    portal->state.mainTex = 3;  // layer 1 is the main sky
    portal->state.plane = engine::Plane(engine::Vector3::forward, 7.0f);
    portal->state.center = engine::Vector3(1, 2, 3);
    portal->state.alpha = 0.25f;
    portal->state.warpedness = 0.5f;
    portal->state.size = 1.25f;
    portal->state.forceSecondAmount = 0.75f;
    // Has to come before the render call, which reads the textures borrowed in this step.
    Step();  // the rig borrows both background textures
    ASSERT_TRUE(rig->currentTempBackgroundTexture && rig->currentTempBackgroundTexture2);
    // Starts above zero so that the reset to 0 during the render call can be seen.
    engine::RenderSettings::fogDensity = 0.5f;
    effect->OnWillRender(track);
    engine::Material* sky = track->skybox();
    ASSERT_EQ(sky, effect->portalSkyboxMaterial.materialInstance());
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity, 0.0f);
    const engine::ShaderProperties& p = sky->properties();
    // The main layer's texture goes in the first slot whichever camera made it. With layer 1 as
    // the main sky the second camera's texture comes first, and the other one is seen through the
    // portal.
    EXPECT_EQ(p.GetTexture(engine::PropertyToID("_BackgroundTexture")), rig->currentTempBackgroundTexture2.Get());
    EXPECT_EQ(p.GetTexture(engine::PropertyToID("_BackgroundTexture2")), rig->currentTempBackgroundTexture.Get());
    // The plane is packed as its normal in xyz and its distance in w.
    EXPECT_EQ(p.GetVector(engine::PropertyToID("_PortalPlane")), engine::Vector4(0, 0, 1, 7));
    EXPECT_EQ(p.GetVector(engine::PropertyToID("_PortalCenterPoint")), engine::Vector4(1, 2, 3, 0));
    // The order is alpha, warpedness, size, forced second amount. Four different values make a
    // swapped pair show up.
    EXPECT_EQ(p.GetVector(engine::PropertyToID("_PortalProperties")), engine::Vector4(0.25f, 0.5f, 1.25f, 0.75f));

    // Without a portal the effect changes to its other material, which needs just the main layer's
    // texture, now from the first camera.
    portal->state.doPortal = false;
    portal->state.mainTex = 2;
    effect->OnWillRender(track);
    ASSERT_EQ(track->skybox(), effect->mainCameraSkyboxMaterial.materialInstance());
    EXPECT_EQ(track->skybox()->properties().GetTexture(engine::PropertyToID("_BackgroundTexture")),
              rig->currentTempBackgroundTexture.Get());

    engine::Camera* other = Make("Other")->AddComponent<engine::Camera>();
    effect->OnWillRender(other);
    EXPECT_EQ(other->skybox(), nullptr) << "other cameras are left alone";

    // The render texture is a local variable, while the camera belongs to the scene, so the camera
    // must let go of it before this function ends.
    track->SetTargetTexture(nullptr);
    effect->SetEnabled(false);
    EXPECT_FALSE(effect->didRegister);
    // The quality settings and the installed portal are shared by the whole process and would
    // otherwise carry over into later tests.
    GraphicsQualitySettings::ResetActiveSettings();
    engine::ProcessInstance<IBackgroundEffect>::Clear();
}

// The build settings' sky material, without build settings.
struct SkyContext : IBackgroundWorldContext {
    // Borrowed, not owned: the test keeps the material alive until the context has been cleared.
    engine::Material* sky = nullptr;
    bool HasBuildSettings() override { return true; }
    engine::Material* BackgroundSkyboxMaterial() override { return sky; }
};

TEST_F(BackgroundEffectTest, WithoutABackgroundTextureTheTrackCameraDrawsTheMainLayersOwnSky) {
    // No pipeline asset in the quality level: the background cameras never render a texture.
    engine::Material source("Background Skybox");
    auto context = std::make_shared<SkyContext>();
    context->sky = &source;
    // Installed before the manager is created, so the sky material can be asked for from the
    // start.
    engine::ProcessInstance<IBackgroundWorldContext>::Install(context);
    GlobalReferences globals;
    BackgroundManager::CreateInstance(&globals);
    auto portal = std::make_shared<ScriptedPortal>();
    engine::ProcessInstance<IBackgroundEffect>::Install(portal);

    engine::GameObject* object = Make("Main Camera");
    object->SetActive(false);
    engine::Camera* track = object->AddComponent<engine::Camera>();
    MainCamera* rig = object->AddComponent<MainCamera>();
    rig->backgroundCamera = Make("Background Camera")->AddComponent<engine::Camera>();
    rig->backgroundCamera2 = Make("Background Camera 2")->AddComponent<engine::Camera>();
    BackgroundEffect* effect = object->AddComponent<BackgroundEffect>();
    // The texture sky has its shader, so falling back to the layer's sky is due to the missing
    // textures and not to a missing material. The portal shader is left out because the scripted
    // state never asks for a portal here.
    effect->mainCameraSkyboxMaterial.shader.shader = engine::Shader::Find("BackgroundTextureSky");
    object->SetActive(true);
    effect->SetEnabled(true);

    for (const int mainTex : {0, 1}) {
        portal->state.mainTex = mainTex;
        // Gives the rig its chance to borrow textures, so finding none afterwards means something.
        Step();
        ASSERT_FALSE(rig->currentTempBackgroundTexture || rig->currentTempBackgroundTexture2);
        effect->OnWillRender(track);
        // The main index selects the active layer directly, and both values are tried because each
        // layer has its own sky material.
        BackgroundActiveLayer* layer = BackgroundManager::Instance()->activeLayers()[static_cast<std::size_t>(mainTex)].Get();
        ASSERT_NE(track->skybox(), nullptr) << "not the texture sky with nothing to sample";
        EXPECT_EQ(track->skybox(), layer->SkyboxMaterial()) << mainTex;
        EXPECT_NE(track->skybox(), effect->mainCameraSkyboxMaterial.materialInstance());
    }
    // The effect is switched off while the portal it reads from is still installed.
    effect->SetEnabled(false);
    engine::ProcessInstance<IBackgroundEffect>::Clear();
    engine::ProcessInstance<IBackgroundWorldContext>::Clear();
}

} // namespace
} // namespace vurn
