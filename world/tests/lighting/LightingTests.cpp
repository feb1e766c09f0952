// Tests of the lighting applied to the scene and of a background layer's lighting pass.
#include <gtest/gtest.h>

#include <memory>

#include "chart/WorldReferences.h"
#include "engine/ProcessInstance.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/SceneTest.h"
#include "render/track/TrackAnimation.h"
#include "world/Layers.h"
#include "world/background/BackgroundActiveLayer.h"
#include "world/background/BackgroundSeams.h"
#include "world/camera/MainCamera.h"
#include "world/lighting/BackgroundLayerLighting.h"
#include "world/lighting/LightingState.h"
#include "world/lighting/WorldMenuLightingSeam.h"

namespace vurn {
namespace {

using State = AssetReference<>::AssetLoadState;

// A reference that finishes loading in the call that starts it, so a layer can receive its
// background without waiting for a real load. It does not own the target, which the test keeps
// alive.
class ReadyBackgroundReference : public BackgroundAssetReference {
public:
    Background* target = nullptr;

protected:
    State StartLoading() override { return CheckIfLoaded(); }
    State CheckIfLoaded() override {
        m_loadedAsset = target;
        // A null target is reported as loaded as well; the state says nothing about whether there
        // is an asset.
        return State::Loaded;
    }
};

struct MenuContext : IBackgroundWorldContext {
    bool inWorldMenu = false;
    bool IsInWorldMenu() override { return inWorldMenu; }
};

// Both menus are absent until a test fills them in. The values are returned by copy, so a change
// made here takes effect at the next lighting update.
struct ScriptedMenus : IWorldMenuLighting {
    std::optional<LevelSelectLighting> levelSelect;
    std::optional<CareerLighting> career;
    std::optional<LevelSelectLighting> LevelSelect() override { return levelSelect; }
    std::optional<CareerLighting> Career() override { return career; }
};

// The lighting writes to static render settings and remembers what it applied, so both are reset
// around a test. The two installed seams let a test decide whether the world menu is open and what
// its menus ask for.
class LightingTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::RenderSettings::Reset();
        engine::ProcessInstance<IBackgroundWorldContext>::Install(context);
        engine::ProcessInstance<IWorldMenuLighting>::Install(menus);
    }
    void TearDown() override {
        engine::RenderSettings::Reset();
        engine::ProcessInstance<IBackgroundWorldContext>::Clear();
        engine::ProcessInstance<IWorldMenuLighting>::Clear();
        // Without this the next test could find the settings of this one still recorded as
        // applied.
        LightingState::s_appliedSettings = {};
        SceneTest::TearDown();
    }

    // A rig whose main light the lighting reaches.
    engine::Light* MakeRigWithLight() {
        engine::GameObject* object = Make("Main Camera");
        // Kept inactive while it is put together, so that activation finds the camera and the
        // light already in place.
        object->SetActive(false);
        object->AddComponent<engine::Camera>();
        MainCamera* rig = object->AddComponent<MainCamera>();
        engine::Light* light = Make("Sun")->AddComponent<engine::Light>();
        rig->mainDirectionLight = light;
        object->SetActive(true);
        return light;
    }

    BackgroundActiveLayer* MakeLayer(Background* background) {
        BackgroundActiveLayer* layer = Make("Active Layer 0")->AddComponent<BackgroundActiveLayer>();
        layer->Setup(Layers::Background(), Layers::HeightMap());
        reference.target = background;
        if (background) {
            // The same request is made twice with frames between: a first change is held back for
            // a while, and the second call lets it through. A null background skips all this and
            // leaves the layer empty.
            layer->RecreateFromOverride(&reference, 5.0f);
            Step(15);  // past the debounce of the first change
            layer->RecreateFromOverride(&reference, 5.0f);
        }
        return layer;
    }

    // The values differ from one another so that a mix-up of fields shows. The ambience's alpha of
    // 0.6 is also its intensity, which the fog test reads back.
    static LightingSettings Fogged(float density, float multiplier) {
        LightingSettings s;
        s.fogDensity = density;
        s.fogMultiplier = multiplier;
        s.fogHeight = 4.0f;
        s.color = engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
        s.ambience = engine::Color(0.2f, 0.2f, 0.2f, 0.6f);
        s.fogColor = engine::Color(0.1f, 0.2f, 0.3f, 1.0f);
        s.intensity = 1.5f;
        s.skyboxCloudsIntensity = 0.7f;
        s._rotation = engine::Quaternion::Euler(30.0f, 0.0f, 0.0f);
        return s;
    }

    std::shared_ptr<MenuContext> context = std::make_shared<MenuContext>();
    std::shared_ptr<ScriptedMenus> menus = std::make_shared<ScriptedMenus>();
    ReadyBackgroundReference reference;
};

TEST_F(LightingTest, FogDensityIsMultipliedForTheEngineButNotTheShaders) {
    const LightingSettings s = Fogged(0.02f, 3.0f);
    LightingState::UpdateLighting(LightingSettingsToApply{s, SphereSizeSettings{60.0f, 2.0f}, 10.0f});
    // 0.02 * 3 for the engine's own fog, while the shaders get the plain 0.02.
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity, 0.06f);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_FogDensity"), 0.02f);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_FogHeight"), 4.0f);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_SphereRadius"), 60.0f);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_SphereXScale"), 2.0f);
    // Without a light the ambient and fog are still set.
    EXPECT_EQ(engine::RenderSettings::ambientLight, s.ambience);
    // Taken from the alpha of the ambience colour.
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity, 0.6f);
    EXPECT_EQ(engine::RenderSettings::fogColor, s.fogColor);
    // The applied settings are recorded even when there is no light to write to.
    EXPECT_TRUE(LightingState::s_appliedSettings.IsAbout(LightingSettingsToApply{s, {60.0f, 2.0f}, 10.0f}));
}

TEST_F(LightingTest, TheRigsLightTakesTheColourIntensityAndWrappedDirection) {
    engine::Light* light = MakeRigWithLight();
    LightingSettings s = Fogged(0.02f, 1.0f);
    // Darkening scales the colour and not the intensity: (1, 0.5, 0) becomes (0.5, 0.25, 0), and
    // the intensity stays at 1.5.
    s.darkenAmount = 0.5f;
    // A sphere of size 0 bends nothing, so the light must point exactly as the settings say.
    LightingState::UpdateLighting(LightingSettingsToApply{s, SphereSizeSettings{0.0f, 1.0f}, 10.0f});
    EXPECT_EQ(light->color, engine::Color(0.5f, 0.25f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(light->intensity, 1.5f);
    EXPECT_NEAR(engine::Quaternion::Angle(light->transform()->rotation(), s.rotation()), 0.0f, 0.05f);
    // Remembered because the wrapping below may turn the light but must not move it.
    const engine::Vector3 place = light->transform()->position();

    // Wrapped around a sphere the direction follows the track's turn; the light stays put.
    LightingState::UpdateLighting(LightingSettingsToApply{s, SphereSizeSettings{20.0f, 1.0f}, 15.0f});
    EXPECT_GT(engine::Quaternion::Angle(light->transform()->rotation(), s.rotation()), 1.0f);
    EXPECT_EQ(light->transform()->position(), place);
}

TEST_F(LightingTest, TheAnimatedStateIsFullSettingsTurnedAsItsObject) {
    LightingState* state = Make("Light Mover")->AddComponent<LightingState>();
    state->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 45.0f, 0.0f));
    state->fogDensity = 0.3f;
    const LightingSettings s = state->AnimatedLightingState();
    // Use amount, darkening and fog multiplier come out neutral, so the animated values pass
    // through unscaled.
    EXPECT_FLOAT_EQ(s.useAmount, 1.0f);
    EXPECT_FLOAT_EQ(s.darkenAmount, 0.0f);
    EXPECT_FLOAT_EQ(s.fogDensity, 0.3f);
    EXPECT_FLOAT_EQ(s.fogMultiplier, 1.0f);
    EXPECT_EQ(s.color, engine::Color::white);
    EXPECT_NEAR(engine::Quaternion::Angle(s._rotation, state->transform()->rotation()), 0.0f, 0.05f);
}

TEST_F(LightingTest, ALayerBlendsTheLooksOfItsBackgroundOverTime) {
    FacetedGroundSettings day, night;
    day.lighting.intensity = 1.0f;
    night.lighting.intensity = 0.0f;
    night.heightScale = 3.0f;
    Background background;
    // An entry holds its start time, the length of its transition and its look. The looks are held
    // by address, so they must outlive the layer's use of them.
    background.facetedGroundSettingsAtTime = {{0.0f, 0.0f, &day}, {4.0f, 2.0f, &night}};
    BackgroundActiveLayer* layer = MakeLayer(&background);
    ASSERT_EQ(layer->background(), &background);
    // The night starts at 4 and takes 2, so 4.5 gives t = 0.5 / 2 = 0.25. The time has to be set
    // before the lighting is updated.
    layer->SetTrackTimeAndPosition(4.5f, 0.0f);  // a quarter into the night's transition
    layer->UpdateBackgroundLighting();
    const BackgroundLayerLighting* lighting = BackgroundLayerLighting::Of(*layer);
    ASSERT_NE(lighting, nullptr);
    EXPECT_FLOAT_EQ(lighting->currentVisualBlend.t, 0.25f);
    // The day keeps the default height scale of 1, so the blend is 1 + 0.25 * (3 - 1) = 1.5.
    EXPECT_FLOAT_EQ(lighting->currentVisualBlend.values.heightScale, 1.5f);
    EXPECT_FLOAT_EQ(lighting->currentLightingSettings.intensity, 0.75f);

    // Updating computes the layer's lighting; this separate call hands it to the scene.
    layer->ApplyLightingSettings();
    EXPECT_FLOAT_EQ(LightingState::s_appliedSettings.lightingSettings.intensity, 0.75f);
}

TEST_F(LightingTest, ABackgroundsLightingClipIsUsedUnchangedWhenItHasNoLooks) {
    Background background;
    engine::AnimationClip clip("Sunset");
    background.lightingAnimation = &clip;
    BackgroundActiveLayer* layer = MakeLayer(&background);
    BackgroundLayerLighting* lighting = BackgroundLayerLighting::Of(*layer);
    // Writes the values a playing clip would animate, so the result does not depend on the clip's
    // curves.
    lighting->lightMover()->fogDensity = 0.25f;
    lighting->lightMover()->intensity = 2.0f;
    layer->UpdateBackgroundLighting();
    EXPECT_EQ(lighting->currentVisualBlend.b.lightingAnimation(), &clip);
    // With a clip and no looks the blend sits fully on side B, so nothing is mixed into the
    // animated values.
    EXPECT_FLOAT_EQ(lighting->currentVisualBlend.t, 1.0f);
    EXPECT_FLOAT_EQ(lighting->currentLightingSettings.fogDensity, 0.25f);
    EXPECT_FLOAT_EQ(lighting->currentLightingSettings.intensity, 2.0f);
    EXPECT_EQ(lighting->lightingAnimation()->clip.Get(), &clip);
}

// Lighting is layered in order: the background's look, then level select over it, then career over
// both. The three intensities 5, 1 and 3 show which one won.
TEST_F(LightingTest, TheWorldMenusLightingAndDarkeningWin) {
    FacetedGroundSettings ground, levelSelect, career;
    ground.lighting.intensity = 5.0f;
    levelSelect.lighting.intensity = 1.0f;
    career.lighting.intensity = 3.0f;
    Background background;
    background.facetedGroundSettingsAtTime = {{0.0f, 0.0f, &ground}};
    BackgroundActiveLayer* layer = MakeLayer(&background);
    const BackgroundLayerLighting* lighting = BackgroundLayerLighting::Of(*layer);
    context->inWorldMenu = true;
    // Both numbers lie past 1 and must act as 1. An unlimited 2 would overshoot from 5 through 1
    // to -3.
    menus->levelSelect = IWorldMenuLighting::LevelSelectLighting{2.0f, 1.5f, FacetedGroundSettings::Values(&levelSelect)};
    layer->UpdateBackgroundLighting();
    EXPECT_FLOAT_EQ(lighting->currentLightingSettings.intensity, 1.0f);
    EXPECT_FLOAT_EQ(lighting->currentLightingSettings.darkenAmount, 1.0f);
    EXPECT_EQ(lighting->currentLightingSettings.finalColor(), engine::Color(0.0f, 0.0f, 0.0f, 0.0f));

    menus->career = IWorldMenuLighting::CareerLighting{0.5f, FacetedGroundSettings::Values(&career)};
    layer->UpdateBackgroundLighting();
    // Career is blended half way over the level select result: 1 + 0.5 * (3 - 1) = 2.
    EXPECT_FLOAT_EQ(lighting->currentLightingSettings.intensity, 2.0f);
    menus->career->useLightingAmount = 0.0005f;  // too little to count
    // The lighting is worked out afresh on each update, so the intensity returns to 1 and does not
    // start from the earlier 2.
    layer->UpdateBackgroundLighting();
    EXPECT_FLOAT_EQ(lighting->currentLightingSettings.intensity, 1.0f);
}

// The level select asks for darkening with the menu open, yet the result must equal default
// settings, because the menus are consulted only for a layer that has a background.
TEST_F(LightingTest, ALayerWithoutABackgroundBlendsTwoUnsetLooks) {
    BackgroundActiveLayer* layer = MakeLayer(nullptr);
    context->inWorldMenu = true;  // skipped without a background
    menus->levelSelect = IWorldMenuLighting::LevelSelectLighting{0.0f, 1.0f, {}};
    layer->UpdateBackgroundLighting();
    const BackgroundLayerLighting* lighting = BackgroundLayerLighting::Of(*layer);
    // An unset look converts to false, so a reader can tell that there is nothing to draw from.
    EXPECT_FALSE(lighting->currentVisualBlend.values);
    EXPECT_FLOAT_EQ(lighting->currentVisualBlend.t, 1.0f);
    EXPECT_TRUE(lighting->currentLightingSettings.IsAbout(LightingSettings{}));
}

} // namespace
} // namespace vurn
