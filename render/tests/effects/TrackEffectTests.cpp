// Tests of the track effects: fever-time fog and burst, the section-change sequence, the scrolling material.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "chart/FeverTimeData.h"
#include "chart/PlayableTrackDataSection.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/SceneTest.h"
#include "render/effects/AtmosphereController.h"
#include "render/effects/ScrollMaterialUV.h"
#include "render/effects/ShaderAsMaterial.h"
#include "render/effects/WheelPanelCamera.h"
#include "render/effects/TrackEffect.h"
#include "render/track/TrackRenderer.h"

namespace vurn::rendertest {
namespace {

// Drives the track effects frame by frame in a small scene and checks which particle systems,
// colours and material offsets result. The fixture wires an atmosphere and a track effect to
// stopped particle systems, and a section starting at 30 seconds points at fever data that each
// test fills in. Fever tests pass a time straight to the effect, while the sequence and animation
// tests advance the scene's own clock by stepping. The later tests cover a scrolling material, a
// camera's texture and a material made on demand.
class TrackEffectTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        atmosphere = Make("Atmosphere")->AddComponent<AtmosphereController>();
        atmosphere->feverTimeEffect_goldenFog_normal = System("Fog");
        atmosphere->feverTimeEffect_goldenFog_hard = System("Hard Fog");
        atmosphere->feverTimeEffect_dust = System("Dust");
        effect = Make("Track Effect")->AddComponent<TrackEffect>();
        effect->atmosphere = atmosphere;
        effect->hudFeverTimeExplosion = System("Explosion");
        // The systems are wired before this first frame, so the components already have them when
        // it runs.
        Step();
        fever = std::make_unique<FeverTimeData>();
        section.startTime = 30.0f;
        // The section gets a bare pointer; the fixture keeps ownership, so the data lasts as long
        // as the test.
        section.feverTimeData = fever.get();
    }
    engine::ParticleSystem* System(const std::string& name) {
        engine::ParticleSystem* system = Make(name)->AddComponent<engine::ParticleSystem>();
        system->main.playOnAwake = false;
        // Together with the cleared flag this leaves the system idle, so a later isPlaying can
        // only come from the code under test.
        system->Stop();
        return system;
    }
    // Evaluates one frame at a time chosen by the test; the scene does not advance, so times may
    // jump forwards or back between calls.
    void Render(float t, int checkpoint = 0) {
        effect->UpdateTrackEffect(TrackEffect::Frame{&section, t, true, checkpoint});
    }

    AtmosphereController* atmosphere = nullptr;
    TrackEffect* effect = nullptr;
    std::unique_ptr<FeverTimeData> fever;
    PlayableTrackDataSection section;
};

TEST_F(TrackEffectTest, ASparkPlaysFogAndDustThroughItsEndInclusiveOnlyBeforeTheFourthCheckpoint) {
    // Fever times count from the section's start: 30 + 10 gives 40 seconds, and a length of 2 ends
    // it at 42. Both ends are inside, so 39.99 and 42.01 are the nearest misses.
    fever->feverTimeSettings = {{FeverTimeEffectType::Spark, 10.0f, 2.0f}};
    // The rows run in order on the same systems, so the row at 42.01 also proves that fog started
    // earlier is stopped again. In the last row checkpoint index 3 holds back the fog and dust,
    // yet the fever flag is still set.
    for (const auto& [t, checkpoint, fog, feverFlag] : std::vector<std::tuple<float, int, bool, bool>>{
             {39.99f, 0, false, false}, {40.0f, 0, true, true}, {42.0f, 2, true, true},
             {42.01f, 0, false, false}, {41.0f, 3, false, true}}) {
        Render(t, checkpoint);
        EXPECT_EQ(atmosphere->feverTimeEffect_goldenFog_normal->isPlaying(), fog) << t << " at " << checkpoint;
        EXPECT_EQ(atmosphere->feverTimeEffect_dust->isPlaying(), fog) << t;
        EXPECT_FALSE(atmosphere->feverTimeEffect_goldenFog_hard->isPlaying());
        EXPECT_EQ(TrackEffect::IsInFeverTime(), feverFlag) << t;
    }
}

TEST_F(TrackEffectTest, ABurstDoesNotRestartAPlayingExplosion) {
    // This burst covers 30 to 35 seconds, so both renders below fall inside it.
    fever->feverTimeSettings = {{FeverTimeEffectType::Burst, 0.0f, 5.0f}};
    engine::ParticleSystem* explosion = effect->hudFeverTimeExplosion.Get();
    Render(31.0f);
    ASSERT_TRUE(explosion->isPlaying());
    Step(10);
    // No step runs between this reading and the second render, so an unchanged play time means the
    // system was left alone; a restart would put it back to zero.
    const float playedFor = explosion->time();
    ASSERT_GT(playedFor, 0.0f);
    Render(32.0f);
    EXPECT_FLOAT_EQ(explosion->time(), playedFor);
}

TEST_F(TrackEffectTest, ASecondSectionChangeWithinThreeSecondsDoesNothing) {
    engine::ParticleSystem* first = System("First");
    engine::ParticleSystem* second = System("Second");
    effect->sectionChangeEffectsList = {first, second};
    // The two systems start half a second apart: the first within one step, the second within the
    // 40 steps that follow.
    effect->scEffectInterval = 0.5f;
    effect->PlaySectionChangeEffect();
    Step();
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FALSE(second->isPlaying());
    Step(40);
    EXPECT_TRUE(second->isPlaying());
    // An index of -1 means the sequence has run out. The next call is therefore refused because of
    // the time since the last start, not because a sequence is still under way.
    EXPECT_EQ(effect->currentScEffectIndex, -1);
    // Stopped by hand so that a restart would be visible.
    first->Stop();
    effect->PlaySectionChangeEffect();  // about 0.7 s after the first start
    Step();
    EXPECT_FALSE(first->isPlaying());
    // At about 60 steps a second the total is now 192 steps, or 3.2 seconds after the first start,
    // just past the three-second limit.
    Step(150);
    effect->PlaySectionChangeEffect();
    Step();
    EXPECT_TRUE(first->isPlaying());
}

// A section change plays the strap and has the renderer change the side colours over the effect's duration.
TEST_F(TrackEffectTest, ASideColourChangePlaysTheStrapAndTheRenderersSectionChangeForItsDuration) {
    engine::ParticleSystem* strap = System("Strap");
    effect->feverTimeEffect_strap = strap;
    effect->ChangeTrackSideColor();  // no renderer: the strap alone
    EXPECT_TRUE(strap->isPlaying());

    // The effect is not handed this renderer; it has to find it in the scene by itself.
    auto* renderer = Make("Renderer")->AddComponent<TrackRenderer>();
    effect->trackBackgroundChangeDuration = 0.5f;
    effect->ChangeTrackSideColor();
    // Checked before any step: the call itself switches the breathing off and sets the background
    // to full.
    EXPECT_FALSE(renderer->enableAnimAlphaBreath);
    EXPECT_FLOAT_EQ(renderer->trackBackgroundPercent, 1.0f);
    // Twenty steps are about 0.33 seconds of the 0.5, so the animation is part way. Twenty more
    // bring it to about 0.67, past the end, where breathing returns and the background drops to
    // zero.
    Step(20);
    EXPECT_GT(renderer->trackBackgroundAnimationPercent, 0.0f);
    EXPECT_LT(renderer->trackBackgroundAnimationPercent, 1.0f);
    Step(20);
    EXPECT_TRUE(renderer->enableAnimAlphaBreath);
    EXPECT_FLOAT_EQ(renderer->trackBackgroundPercent, 0.0f);
}

TEST_F(TrackEffectTest, AQuickMoveShiftsBackByPointEightFiveAndDecays) {
    auto material = std::make_unique<engine::Material>("Gradient");
    // In this vector x and y are the texture's scale, and z and w its offset.
    material->SetVector("_GradientTexture_ST", engine::Vector4(1, 1, 0, 0));
    ScrollMaterialUV* scroll = Make("Scroll")->AddComponent<ScrollMaterialUV>();
    scroll->materials = {material.get()};
    Step();
    scroll->DoQuickMove();
    Step();
    // The offset shrinks by a factor of 0.85 each frame: -0.85 here, then -0.7225 after the next
    // step. The scale in x must stay at 1 throughout.
    EXPECT_NEAR(material->GetVector("_GradientTexture_ST").z, -0.85f, 1e-6f);
    Step();
    EXPECT_NEAR(material->GetVector("_GradientTexture_ST").z, -0.85f * 0.85f, 1e-6f);
    EXPECT_FLOAT_EQ(material->GetVector("_GradientTexture_ST").x, 1.0f);
}

TEST_F(TrackEffectTest, TheWheelPanelCameraDrawsIntoItsOwnPointFilteredTexture) {
    engine::GameObject* object = Make("Wheel Panel Camera");
    // The camera comes first, so the panel finds it on the object when added. No step follows, so
    // the texture must be made and assigned at that moment.
    engine::Camera* camera = object->AddComponent<engine::Camera>();
    WheelPanelCamera* panel = object->AddComponent<WheelPanelCamera>();
    ASSERT_NE(panel->renderTexture(), nullptr);
    EXPECT_EQ(panel->renderTexture()->width(), 256);
    EXPECT_EQ(panel->renderTexture()->height(), 32);
    EXPECT_EQ(panel->renderTexture()->filterMode(), engine::FilterMode::Point);
    EXPECT_EQ(camera->targetTexture(), panel->renderTexture());
}

TEST(ShaderAsMaterialTest, TheMaterialIsMadeOnTheFirstReadOnly) {
    auto made = engine::Shader::Create("Plain", "void main() {}\n");
    // The shader is used through a bare pointer below, so the test stops here if it was not made.
    ASSERT_TRUE(made.Ok()) << made.status.message;
    engine::RenderTexture texture(4, 4);
    ShaderAsMaterial withShader;
    withShader.shader.shader = made.value.get();
    withShader.textures = {{"_MainTex", &texture}};
    engine::Material* first = withShader.materialInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->shader(), made.value.get());
    EXPECT_EQ(first->GetTexture("_MainTex"), &texture);
    // A second read must return the same material rather than build another.
    EXPECT_EQ(withShader.materialInstance(), first);

    ShaderAsMaterial without;
    // A missing shader gives null, and that result is remembered just like a material would be.
    EXPECT_EQ(without.materialInstance(), nullptr);
    without.shader.shader = made.value.get();  // too late: the first read decided
    EXPECT_EQ(without.materialInstance(), nullptr);
}

} // namespace
} // namespace vurn::rendertest
