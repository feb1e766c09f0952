// Tests of the authored HUD content: the HUD template's wiring and medals
// animator, the score pop-up's clip, the pause panel, the fonts the layered
// texts use, and golden images of the HUD and the pause panel through offscreen OpenGL.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ProcessInstance.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/content/Sprite.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/SceneTest.h"
#include "engine/testing/ScriptedTouches.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "framework/game/FontAssetSystem.h"
#include "framework/game/Game.h"
#include "engine/animation/AnimationClip.h"
#include "play/ITrackHud.h"
#include "play/PlayState.h"
#include "render/hud/ComboTextController.h"
#include "render/hud/Hud.h"
#include "render/hud/HudComponents.h"
#include "render/hud/InGameTrackDetails.h"
#include "render/hud/PauseMenuInfo.h"
#include "render/hud/TrackInfoSetter.h"
#include "render/track/TrackAnimation.h"
#include "render/track/TrackCanvasesAndCamera.h"
#include "render/track/TrackRenderer.h"
#include "render/track/TrackScreenCanvas.h"
#include "ui/tests/GoldenImageSupport.h"
#include "ui/text/TextCharacter.h"
#include "ui/text/TextNumber.h"

namespace vurn {
namespace {

using HudAssetTest = engine::testing::SceneTest;

// A game whose only system is the font system, brought up with the authored
// font entries, so layered texts find their fonts as they do in play.
class HudWithFontsTest : public engine::testing::SceneTest {
protected:
    // The installer has to be set before Game::Create, which runs it. The settings are filled
    // first because the font system is given their address.
    void SetUp() override {
        SceneTest::SetUp();
        for (const char* name : {"Default", "Number", "Number_Outline"})
            settings.fonts.push_back(
                {name, engine::Resources::Load<engine::RichTextFontAsset>(std::string("Fonts/") + name), {}, {}});
        // Brought up before the game's first pass, which then leaves it be.
        Game::SetSystemsInstallerForTests([this](Game& game) {
            // The game owns the system; the fixture keeps just a pointer to it.
            fonts = game.AddGameSystem<FontAssetSystem>();
            fonts->Init(&settings);
            fonts->SetHasAppliedSettings(true);
        });
        ASSERT_NE(Game::Create(), nullptr);
    }
    void TearDown() override {
        // The scene is taken down first. The installer is then replaced by an empty one, as the
        // lambda holds this fixture's address and must not be called by a later test's game.
        SceneTest::TearDown();
        Game::SetSystemsInstallerForTests({});
    }

    // Lives in the fixture because the font system is initialised with a pointer to it.
    FontAssetSystemSettings settings;
    FontAssetSystem* fonts = nullptr;
};

// Returns a value, so it cannot use gtest's fatal ASSERT, which needs a void function. It records
// the failure and returns null, and the callers check for that.
engine::GameObject* MakeFrom(const char* name, engine::Transform* parent) {
    auto* templ = engine::Resources::Load<engine::ObjectTemplate>(name);
    EXPECT_NE(templ, nullptr) << name;
    if (!templ) return nullptr;
    engine::GameObject* made = engine::Instantiate(templ);
    // Passing false keeps the authored local placement under the new parent instead of the world
    // position the object was made at.
    if (made && parent) made->transform()->SetParent(parent, false);
    return made;
}

TEST_F(HudAssetTest, TheHudTemplateIsWiredAndAnswersThePlaysHudCalls) {
    engine::RectTransform* canvas = MakeRect("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    engine::GameObject* made = MakeFrom("Hud", canvas);
    ASSERT_NE(made, nullptr);
    Hud* hud = made->GetComponent<Hud>();
    ASSERT_NE(hud, nullptr);
    // The HUD registers itself as the play's ITrackHud when it is made; nothing here installs it.
    EXPECT_EQ(engine::ProcessInstance<ITrackHud>::Get(), hud);
    for (TextNumber* number : {hud->score.Get(), hud->comboText.Get(), hud->progressText.Get()})
        ASSERT_NE(number, nullptr);
    EXPECT_EQ(hud->score->numDigits, 6);
    ASSERT_NE(hud->comboText->GetComponent<ComboTextController>(), nullptr);
    ASSERT_NE(hud->multiplierText.Get(), nullptr);
    ASSERT_NE(hud->multiplierX.Get(), nullptr);
    ASSERT_NE(hud->currentDifficultyText.Get(), nullptr);
    ASSERT_NE(hud->scoreAndProgressGroup.Get(), nullptr);
    ASSERT_EQ(hud->medals.size(), 3u);
    for (const Hud::MedalContainer& medal : hud->medals) {
        ASSERT_NE(medal.image.Get(), nullptr);
        // A fill amount shows on an image of type Filled only; on another type a medal would look
        // complete from the start.
        EXPECT_EQ(medal.image->type(), engine::Image::Type::Filled);
        EXPECT_NE(medal.backing.Get(), nullptr);
    }
    EXPECT_TRUE(hud->medals[2].isGold);
    ASSERT_EQ(hud->CheckpointPassTexts.size(), 3u);
    EXPECT_EQ(hud->screenEffectScale, engine::Vector3(5.5f, 5.5f, 5.5f));
    // Passing true includes inactive children, as these parts need not be switched on in the
    // template.
    ASSERT_NE(made->GetComponentInChildren<InGameTrackDetails>(true), nullptr);
    ASSERT_NE(made->GetComponentInChildren<PauseButton>(true), nullptr);
    Step(2);
    // Digits are made on the first frame: six for the score.
    EXPECT_EQ(hud->score->_digits.size(), 6u);

    // The conductor's calls: pass texts, the bonus, the medals' triggers.
    hud->CheckpointPassText(1, 0.5f);
    EXPECT_TRUE(hud->CheckpointPassTexts[1]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(hud->CheckpointPassTexts[1]->barOffset, 0.5f);
    hud->CheckpointPassText(7, 0.0f);  // no such text: nothing
    hud->FullHealthBonus(true, 1.0f, 250);
    EXPECT_EQ(hud->fullHealthBonusText->text(), "+250");
    // Ending the bonus hides its object, so the text set by the call before does not linger on the
    // screen.
    hud->FullHealthBonus(false, 0.0f, 0);
    EXPECT_FALSE(hud->fullHealthBonusAnim->gameObject()->activeSelf());
    engine::Animator* medals = hud->hudMedalsAnimator.Get();
    ASSERT_NE(medals, nullptr);
    ASSERT_NE(medals->runtimeAnimatorController, nullptr);
    // The trigger only asks for the change of state. The animator needs frames to get there, so
    // the state is read after thirty steps.
    hud->HudMedalsTrigger("Center");
    Step(30);
    EXPECT_TRUE(medals->GetCurrentAnimatorStateInfo(0).IsName("Center"));
    hud->ShakeScoreMultiplier();
    Step();
    // One frame into the shake the container must have left its resting scale of 1.
    EXPECT_NE(hud->scoreMultiplierContainer->localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(HudAssetTest, TheGameStartPutsOneHudUnderTheHudContainerUntilItIsDestroyed) {
    engine::RectTransform* canvasRect = MakeRect("Track Screen Canvas");
    canvasRect->gameObject()->AddComponent<engine::Canvas>();
    auto* screen = canvasRect->gameObject()->AddComponent<TrackScreenCanvas>();
    engine::RectTransform* container = MakeRect("Hud Container", canvasRect);
    screen->hudContainer = container->gameObject();
    // Nothing may be registered beforehand, or the checks below could pass on a HUD that
    // CreateUnder did not make.
    ASSERT_EQ(engine::ProcessInstance<ITrackHud>::Get(), nullptr);

    // The result carries a status and a handle. The status is checked first, with its message in
    // the failure text.
    auto made = Hud::CreateUnder(*screen);
    ASSERT_TRUE(made.Ok()) << made.status.message;
    Hud* hud = made.value.Get();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->transform()->parent(), container);
    EXPECT_EQ(Hud::Instance(), hud);
    EXPECT_EQ(engine::ProcessInstance<ITrackHud>::Get(), hud);
    // A second game start keeps the one HUD.
    auto again = Hud::CreateUnder(*screen);
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(again.value.Get(), hud);
    // Comparing the handles would miss a second copy made and left lying under the container, so
    // the children are counted as well.
    EXPECT_EQ(container->childCount(), 1);

    engine::Destroy(hud->gameObject());
    Step();
    // The handle notices that its object is gone and turns false, where a plain pointer would
    // still look valid.
    EXPECT_FALSE(made.value);
    EXPECT_EQ(Hud::Instance(), nullptr);
    EXPECT_EQ(engine::ProcessInstance<ITrackHud>::Get(), nullptr);

    // Without a HUD container the HUD sits on the canvas itself.
    screen->hudContainer = {};
    auto onCanvas = Hud::CreateUnder(*screen);
    ASSERT_TRUE(onCanvas.Ok());
    EXPECT_EQ(onCanvas.value->transform()->parent(), canvasRect);
    // Both registrations were given up with the first HUD, so a new one can take their place.
    EXPECT_EQ(engine::ProcessInstance<ITrackHud>::Get(), onCanvas.value.Get());
}

TEST_F(HudAssetTest, TheScreenTriggerReachesThePlayStatesTrackCanvasesAnimatorsOnly) {
    auto* hud = Make("Hud")->AddComponent<Hud>();
    auto* renderer = Make("Renderer")->AddComponent<TrackRenderer>();
    auto* controller = engine::Resources::Load<engine::AnimatorController>("Animators/Hud Medals");
    ASSERT_NE(controller, nullptr);
    // Two play states with the same equipment: animators 0 and 1 belong to the first, 2 and 3 to
    // the second.
    PlayState first, second;
    std::vector<engine::Animator*> animators;
    for (PlayState* playState : {&first, &second}) {
        auto* canvases = Make("Canvases")->AddComponent<TrackCanvasesAndCamera>();
        for (int i = 0; i < 2; ++i) {
            auto* animator = Make("Screen")->AddComponent<engine::Animator>();
            animator->runtimeAnimatorController = controller;
            canvases->trackHUDScreenAnimators.emplace_back(animator);
            animators.push_back(animator);
        }
        canvases->trackHUDScreenAnimators.emplace_back();  // a missing one is passed over
        // The render state is put together by hand. The trigger needs only the play state to find
        // it by and the canvases to act on, so no camera or template is involved.
        auto state = std::make_unique<TrackRenderer::RenderSetupAndState>();
        state->setup.playState = playState;
        state->trackCanvasesAndCamera = canvases;
        renderer->renders.push_back(std::move(state));
    }
    // Called through the interface, the way the play reaches the HUD without knowing its class.
    ITrackHud& seam = *engine::ProcessInstance<ITrackHud>::Get();
    ASSERT_EQ(&seam, static_cast<ITrackHud*>(hud));
    seam.HudScreenTrigger(second, "Center");
    // The first play state is rendered by the same renderer, yet its animators must stay
    // untouched, or one player's checkpoint would animate another's screen.
    EXPECT_FALSE(animators[0]->IsTriggerSet("Center"));
    EXPECT_FALSE(animators[1]->IsTriggerSet("Center"));
    EXPECT_TRUE(animators[2]->IsTriggerSet("Center"));
    EXPECT_TRUE(animators[3]->IsTriggerSet("Center"));
    PlayState unrendered;
    seam.HudScreenTrigger(unrendered, "Center");  // no render state: nothing
}

TEST_F(HudAssetTest, TheRevivalExplainerShowsItsTextAndPlays) {
    engine::AnimationClip explain("Explain");
    // Runs for a full second, so the animation is certainly still playing when it is checked right
    // after the call.
    explain.SetCurve("", "Transform", "localScale.x", engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f));
    engine::GameObject* explainer = Make("Explainer");
    auto* animation = explainer->AddComponent<engine::Animation>();
    animation->AddClip(&explain, "Explain");
    // The call under test names no clip, so the explainer's default clip is the one that has to be
    // set.
    animation->clip = &explain;
    auto* layered = Make("Text", explainer->transform())->AddComponent<TextCharacter>();
    // Both kinds of text are present, which shows that the layered one is preferred and the rich
    // one left empty.
    auto* rich = MakeRect("Other", explainer->transform())->gameObject()->AddComponent<engine::RichTextUI>();
    // Switched off at first, so the call itself must enable the object before its animation can
    // play.
    explainer->SetActive(false);

    Hud::PlayRevivalExplainer(explainer, "Revived with 40 HP");
    EXPECT_TRUE(explainer->activeSelf());
    EXPECT_EQ(layered->Text(), "Revived with 40 HP");
    EXPECT_EQ(rich->text(), "") << "the layered text is the explainer's";
    EXPECT_TRUE(animation->isPlaying());

    // Without a layered text the rich text takes it; without an explainer nothing happens.
    engine::DestroyImmediate(layered->gameObject());
    Hud::PlayRevivalExplainer(explainer, "Revived with 10 HP");
    EXPECT_EQ(rich->text(), "Revived with 10 HP");
    // Passes if the call returns without touching the missing object; there is no result to check.
    Hud::PlayRevivalExplainer(nullptr, "none");
}

// What the conductor's medal update takes from the medal content: a sprite to
// fill per checkpoint, a model per checkpoint whose clip animation it plays,
// and a burst that plays by itself.
TEST_F(HudAssetTest, TheMedalSpritesModelsAndBurstAreAuthored) {
    engine::RectTransform* canvas = MakeRect("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    engine::GameObject* made = MakeFrom("Hud", canvas);
    ASSERT_NE(made, nullptr);
    Hud* hud = made->GetComponent<Hud>();
    ASSERT_NE(hud, nullptr);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // A filled image without a sprite draws whole, so the sprite is what makes the fill show.
        const Hud::MedalContainer& medal = hud->medals[static_cast<std::size_t>(i)];
        // The sprites and models are numbered from 0 like the medals, so the loop index names the
        // content as well as the container.
        auto* filled = engine::Resources::Load<engine::Sprite>("Sprites/Medal Filled " + std::to_string(i));
        ASSERT_NE(filled, nullptr);
        // Compared by pointer: the HUD has to use this very asset, not one that merely looks like
        // it.
        EXPECT_EQ(medal.image->sprite(), filled);
        EXPECT_NE(medal.backing->sprite(), nullptr);

        engine::GameObject* model = MakeFrom(("Medal Model " + std::to_string(i)).c_str(), nullptr);
        ASSERT_NE(model, nullptr);
        // Searched through the children too, since the mesh need not sit on the model's top
        // object.
        auto* renderer = model->GetComponentInChildren<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_NE(renderer->mesh.Get(), nullptr);
        ASSERT_EQ(renderer->sharedMaterials.size(), 1u);
        EXPECT_NE(renderer->sharedMaterials[0].Get(), nullptr);
        auto* spin = model->GetComponentInChildren<engine::Animation>();
        ASSERT_NE(spin, nullptr);
        // The clip is looked up by the name it is played by; a renamed clip would leave the medal
        // standing still.
        EXPECT_NE((*spin)["Spin"], nullptr);
    }
    engine::GameObject* burst = MakeFrom("Medal Particle", nullptr);
    ASSERT_NE(burst, nullptr);
    std::vector<engine::ParticleSystem*> systems;
    burst->GetComponentsInChildren(systems);
    ASSERT_FALSE(systems.empty());
    // Each system has to start by itself, as one that does not would be missing from the burst
    // without any error.
    for (engine::ParticleSystem* system : systems) EXPECT_TRUE(system->main.playOnAwake);
}

TEST_F(HudAssetTest, ThePopUpHasItsClipAndThePanelItsSetter) {
    engine::GameObject* popUp = MakeFrom("Score Over Time Effect", nullptr);
    ASSERT_NE(popUp, nullptr);
    auto* effect = popUp->GetComponent<ScoreOverTimeEffect>();
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->effectAnimation.Get(), nullptr);
    // The clip must be found on the very animation the effect refers to, not just somewhere in the
    // template.
    EXPECT_NE((*effect->effectAnimation)["GotScore"], nullptr);
    ASSERT_NE(effect->scoreText.Get(), nullptr);
    // The pop-up is made here without a canvas above it, so its text has to be the kind drawn in
    // the world.
    EXPECT_EQ(effect->scoreText->renderingType, TextCharacter::RenderingType::World);

    engine::RectTransform* canvas = MakeRect("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    engine::GameObject* panel = MakeFrom("Pause Panel", canvas);
    ASSERT_NE(panel, nullptr);
    auto* menu = panel->GetComponent<PauseMenuInfo>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->setter.Get(), nullptr);
    // The setter writes the track's name and the menu holds it too; if the two referred to
    // different texts, one would stay unfilled.
    EXPECT_EQ(menu->setter->trackName.Get(), menu->trackName.Get());
    EXPECT_NE(menu->setter->albumCover.Get(), nullptr);
    EXPECT_EQ(menu->difficultyIcons->childCount(), 5);
}

TEST_F(HudAssetTest, ThePausePanelGolden) {
    testing::OffscreenGl gl;
    // The picture needs a working OpenGL context, so a machine without one skips the test instead
    // of failing it.
    if (!gl.Start()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    constexpr int width = 108, height = 192;
    // Given the same size as the render target further down, so that layout and picture agree.
    engine::testing::ScriptedTouches screen(width, height);
    engine::RectTransform* canvasRect = MakeRect("Canvas");
    auto* canvas = canvasRect->gameObject()->AddComponent<engine::Canvas>();
    // Authored for 1080 x 1920, drawn at a tenth.
    canvas->SetScaleFactor(0.1f);
    engine::GameObject* panel = MakeFrom("Pause Panel", canvasRect);
    ASSERT_NE(panel, nullptr);
    auto* menu = panel->GetComponent<PauseMenuInfo>();
    // Fixed texts keep the picture the same from run to run.
    menu->trackName->SetText("HOLD THE LINE");
    menu->trackTime->SetText("1:05 / 3:20");
    menu->trackArtist->SetText("Vurn");
    // The present and the wanted amount are both set to 1. With only one of them set, the panel
    // would be on its way during the two steps and the picture would depend on timing.
    menu->SetInAmount(1.0f);
    menu->SetDesiredInAmount(1.0f);
    Step(2);
    auto* rect = dynamic_cast<engine::RectTransform*>(panel->transform());
    // Fully in, the panel's lower anchor sits in the corner of the canvas; checked here so that a
    // misplaced panel is told apart from a drawing error.
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.0f, 0.0f));

    auto target = std::make_unique<engine::RenderTexture>(width, height);
    engine::RenderTexture::SetActive(target.get());
    engine::CommandBuffer clear;
    // A bright blue that the panel's backing does not have, so any spot left uncovered stands out.
    clear.ClearRenderTarget(true, true, engine::Color(0.3f, 0.5f, 0.8f, 1));
    engine::Graphics::ExecuteCommandBuffer(clear);
    // The test makes no camera that would clear the target, so the clear above has to be executed
    // before this draws over it.
    engine::RenderPipeline::RenderCameras();
    // The target is released as the active one before it is read, and before it goes out of scope.
    engine::RenderTexture::SetActive(nullptr);
    const std::vector<engine::Color> pixels = testing::OffscreenGl::Read(target.get());
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width * height));
    // Fully in, the panel's dark backing covers the screen.
    const engine::Color backing = pixels[(height - 4) * width + 4];
    // The sample is row 188, column 4, near a corner: 188 * 108 + 4 = 20308. The clear colour has
    // 0.8 blue, so a value below 0.3 means the backing was drawn there.
    EXPECT_LT(backing.b, 0.3f);
    EXPECT_EQ(testing::CompareWithGolden("tests/hud/golden/pause_panel_108x192.ppm", pixels, width, height), 0);
}

// Uses the fixture with the font system, because the layered texts find their fonts through it and
// would otherwise have none to draw with.
TEST_F(HudWithFontsTest, TheHudGolden) {
    testing::OffscreenGl gl;
    if (!gl.Start()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    constexpr int width = 216, height = 384;
    engine::testing::ScriptedTouches screen(width, height);
    engine::RectTransform* canvasRect = MakeRect("Canvas");
    auto* canvas = canvasRect->gameObject()->AddComponent<engine::Canvas>();
    // Authored for 1080 x 1920, drawn at a fifth.
    canvas->SetScaleFactor(0.2f);
    engine::GameObject* made = MakeFrom("Hud", canvasRect);
    ASSERT_NE(made, nullptr);
    Hud* hud = made->GetComponent<Hud>();
    ASSERT_NE(hud, nullptr);
    // What the conductor writes mid-play.
    hud->score->desiredNumber = 48250;
    hud->comboText->desiredNumber = 137;
    // Goes through the HUD's own method, where the score and the combo are given as numbers to
    // count towards.
    hud->ChangeProgressText(72);
    hud->multiplierText->Text("4");
    hud->multiplierText->color = engine::Color(1.0f, 0.78f, 0.25f, 1.0f);
    // The X is a text of its own and has to be coloured along with the number, or the two halves
    // of the multiplier would differ.
    hud->multiplierX->color = hud->multiplierText->color;
    hud->currentDifficultyText->SetText("NORMAL");
    // Full alpha makes sure the group is visible in the picture whatever alpha it was authored
    // with.
    hud->scoreAndProgressGroup->SetAlpha(1.0f);
    // Two medals complete and the third at two fifths, so the picture shows a full fill as well as
    // a partial one.
    const float fills[] = {1.0f, 1.0f, 0.4f};
    for (std::size_t i = 0; i < hud->medals.size(); ++i) hud->medals[i].image->SetFillAmount(fills[i]);
    // The medals as at the end of a checkpoint's notes.
    hud->HudMedalsTrigger("Center");
    // Past the digits' change flash.
    Step(30);
    // Each layer is a text with a font of its own. Checking them here names the layer that lacks
    // one, which a differing picture could not do.
    for (int layer = 0; layer < TextCharacter::LayerCount; ++layer) {
        engine::RichTextBase* text = hud->multiplierText->GetLayerText(layer);
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->font(), nullptr) << "layer " << layer;
    }
    // The score 48250 has five digits, yet six are made: the count follows numDigits and not the
    // value.
    EXPECT_EQ(hud->score->_digits.size(), 6u);

    auto target = std::make_unique<engine::RenderTexture>(width, height);
    engine::RenderTexture::SetActive(target.get());
    engine::CommandBuffer clear;
    // A dark background, against which the light texts and medal fills stand out.
    clear.ClearRenderTarget(true, true, engine::Color(0.05f, 0.05f, 0.1f, 1));
    engine::Graphics::ExecuteCommandBuffer(clear);
    engine::RenderPipeline::RenderCameras();
    engine::RenderTexture::SetActive(nullptr);
    const std::vector<engine::Color> pixels = testing::OffscreenGl::Read(target.get());
    // The comparison walks the pixels by width and height, so a short read has to stop the test
    // first.
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width * height));
    EXPECT_EQ(testing::CompareWithGolden("tests/hud/golden/hud_216x384.ppm", pixels, width, height), 0);
}

} // namespace
} // namespace vurn
