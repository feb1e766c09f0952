// Tests of the HUD's answers to the conductor: the layout, the medal row with
// the tour settings' sprites, colours, models and burst, and the game start's
// screen canvas with its pause panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/ProcessInstance.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/content/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/game/BuildSettingsSystem.h"
#include "render/hud/Hud.h"
#include "render/hud/HudGameStart.h"
#include "render/hud/PauseMenuInfo.h"
#include "render/track/TrackAnimation.h"
#include "render/track/TrackScreenCanvas.h"
#include "ui/text/TextCharacter.h"
#include "ui/text/TextNumber.h"

namespace vurn {
namespace {

const engine::Color kBronze{0.8f, 0.5f, 0.25f, 1.0f};
// The alpha of 0.5 lets the reset test tell a backing that halves the colour's own alpha (0.25)
// from one that is simply set to a half.
const engine::Color kSilver{0.8f, 0.8f, 0.9f, 0.5f};

// A HUD made by the game start, with tour settings of two checkpoints.
class HudPlayTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        tour = Make("Build Settings")->AddComponent<BuildSettingsTour>();
        // Two entries per list make index 1 the last valid checkpoint, which is where the reset
        // test's checkpoint of 7 has to land.
        for (int i = 0; i < 2; ++i) {
            tour->medalMeshes.emplace_back(
                engine::Resources::Load<engine::ObjectTemplate>("Medal Model " + std::to_string(i)));
            tour->tourMedalFilledSprites.emplace_back(
                engine::Resources::Load<engine::Sprite>("Sprites/Medal Filled " + std::to_string(i)));
        }
        tour->medalParticle = engine::Resources::Load<engine::ObjectTemplate>("Medal Particle");
        tour->difficultyBackingColours = {kBronze, kSilver};
        // Installed before the canvas and the HUD are made, so code that asks for the tour
        // settings during their creation or the first frame finds these.
        engine::ProcessInstance<BuildSettingsTour>::Install(tour);
        canvas = start.EnsureScreenCanvas();
        // A fatal assertion in SetUp makes gtest skip the test body, so the tests use canvas, hud
        // and medals 0 to 2 without checking them again. TearDown still runs.
        ASSERT_NE(canvas, nullptr);
        ASSERT_TRUE(Hud::CreateUnder(*canvas).Ok());
        hud = Hud::Instance();
        ASSERT_NE(hud, nullptr);
        ASSERT_EQ(hud->medals.size(), 3u);
        Step();
    }
    void TearDown() override {
        // Cleared before the base tears the scene down, because the installed pointer refers to a
        // component that belongs to this test's scene.
        engine::ProcessInstance<BuildSettingsTour>::Clear();
        SceneTest::TearDown();
    }
    // A missing container gives -1, which no real count equals, so the comparison fails instead of
    // dereferencing null.
    int ChildCount(engine::Transform* container) const { return container ? container->childCount() : -1; }

    HudGameStart start;
    BuildSettingsTour* tour = nullptr;
    TrackScreenCanvas* canvas = nullptr;
    Hud* hud = nullptr;
};

TEST_F(HudPlayTest, TheLayoutReachesTheContainersTheFadeTheNumbersAndTheMultiplier) {
    ITrackHud::HudLayout layout;
    layout.hudInAmount = 0.5f;
    layout.hudContainer = true;
    // The bottom flag differs from the other two, so a layout that fed one flag to every container
    // would fail here.
    layout.hudBottomContainer = false;
    layout.hudTopContainer = true;
    layout.multiplier = 13;  // the last digit is shown
    layout.multiplierColor = kBronze;
    layout.score = 48250;
    layout.combo = 137;
    hud->UpdateLayout(layout);
    EXPECT_TRUE(canvas->hudContainer->activeSelf());
    EXPECT_FALSE(canvas->hudBottomContainer->activeSelf());
    EXPECT_TRUE(canvas->hudTopContainer->activeSelf());
    EXPECT_FLOAT_EQ(hud->hudAlpha->alpha(), 0.5f);
    // At half in, the two offsets have opposite signs: the HUD's own rectangle is 25 up and the
    // bottom one 75 down.
    EXPECT_FLOAT_EQ(hud->hudPosition->offsetMax().y, 25.0f);
    EXPECT_FLOAT_EQ(canvas->hudBottomPosition->offsetMin().y, -75.0f);
    EXPECT_EQ(hud->score->desiredNumber, 48250);
    EXPECT_EQ(hud->comboText->desiredNumber, 137);
    EXPECT_EQ(hud->multiplierText->Text(), "3");
    EXPECT_FALSE(hud->multiplierText->BaseLayerOnly());
    EXPECT_EQ(hud->multiplierX->color, kBronze);

    // A multiplier of one shows only the base layers; a HUD gone out hides its container.
    layout.multiplier = 1;
    // The layout object is reused, so the score, combo, colour and the other two container flags
    // keep their earlier values.
    layout.hudInAmount = 0.0f;
    layout.hudContainer = false;
    hud->UpdateLayout(layout);
    EXPECT_TRUE(hud->multiplierText->BaseLayerOnly());
    EXPECT_TRUE(hud->multiplierX->BaseLayerOnly());
    EXPECT_FALSE(canvas->hudContainer->activeSelf());
}

TEST_F(HudPlayTest, AResetTakesTheClampedCheckpointsSpriteAndColourAndEmptiesTheRow) {
    // Gives the first slot a model, so that its absence after the reset proves it was removed and
    // not merely never made.
    hud->MedalEarned(0, 0, false, false);
    ASSERT_TRUE(hud->medals[0].currentModel);
    hud->ResetMedals(7);  // past the lists: their last entries
    for (const Hud::MedalContainer& medal : hud->medals) {
        EXPECT_EQ(medal.image->sprite(), tour->tourMedalFilledSprites[1].Get());
        EXPECT_EQ(medal.backing->sprite(), tour->tourMedalFilledSprites[1].Get());
        EXPECT_EQ(medal.image->color(), kSilver);
        // For silver this is 0.5 * 0.5 = 0.25, while the image keeps the full 0.5.
        EXPECT_FLOAT_EQ(medal.backing->color().a, kSilver.a * 0.5f);
        EXPECT_FLOAT_EQ(medal.image->fillAmount(), 0.0f);
        EXPECT_FALSE(medal.currentModel);
    }
}

TEST_F(HudPlayTest, APlacedMedalFadesFromHalfASecondAfterItsTimeAndIsGoneFromPointSeven) {
    // Bronze has an alpha of one, so the 0.8 expected of an unfaded medal comes from this group's
    // alpha.
    hud->multiplierAlpha->SetAlpha(0.8f);
    struct Case {
        float medalTime;
        bool waiting;
        float alpha;  // of the image, in the bronze colour
    };
    // The fade runs from 0.5 to 0.7 seconds, so at 0.6 half is left: 0.8 * 0.5 = 0.4. The last
    // time is close to the largest float and must still give a plain zero, not an overflowed or
    // negative alpha.
    for (const Case& c : {Case{0.0f, true, 0.8f}, Case{0.3f, false, 0.8f}, Case{0.6f, false, 0.4f},
                          Case{0.7f, false, 0.0f}, Case{3.4e38f, false, 0.0f}}) {
        hud->PlaceMedal(1, {0, c.medalTime, c.waiting, 1.0f});
        const engine::Image* image = hud->medals[1].image.Get();
        EXPECT_NEAR(image->color().a, c.alpha, 1e-5f) << c.medalTime;
        EXPECT_NEAR(hud->medals[1].backing->color().a, c.alpha * 0.5f, 1e-5f) << c.medalTime;
        // A medal that has faded out must also be disabled; the tolerance on the alpha above would
        // not notice one that is still being drawn.
        EXPECT_EQ(image->enabled(), c.alpha > 0.0f) << c.medalTime;
    }
    // Out of the row: nothing happens.
    hud->PlaceMedal(3, {0, 0.0f, true, 1.0f});
    // The row's indices are 0 to 2, so 3 and -1 lie just past either end. No expectation follows;
    // both calls only have to return.
    hud->PlaceMedal(-1, {0, 0.0f, true, 1.0f});
}

TEST_F(HudPlayTest, AnEarnedMedalIsMadeOnceWithItsBurstAndAgainWhenItTurnsGold) {
    engine::Transform* container = hud->medals[2].medalModelContainer.Get();
    // The first argument picks the slot and the second the model, here the third slot and Medal
    // Model 1. The last argument asks for the burst.
    hud->MedalEarned(2, 1, false, true);
    const engine::GameObject* model = hud->medals[2].currentModel.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->transform()->parent(), container);
    // Finding the text at position 0 is a prefix test, so the instance's name may carry a suffix
    // after the template's.
    EXPECT_EQ(model->name().rfind("Medal Model 1", 0), 0u) << model->name();
    EXPECT_NE(model->GetComponentInChildren<TrackAnimation>(true), nullptr) << "the spin is not on the track's clock";
    EXPECT_EQ(ChildCount(container), 2) << "the model and its burst";
    EXPECT_FALSE(hud->medals[2].isGold);

    hud->MedalEarned(2, 1, false, true);
    // The same pointer means the repeated call kept the model. It added no burst either, or the
    // count after the gold call would be 4.
    EXPECT_EQ(hud->medals[2].currentModel.Get(), model) << "made again without a change";

    hud->MedalEarned(2, 1, true, true);
    Step();
    // The old pointer is only compared from here on, never dereferenced, since its object has been
    // replaced.
    EXPECT_NE(hud->medals[2].currentModel.Get(), model);
    EXPECT_TRUE(hud->medals[2].isGold);
    EXPECT_TRUE(hud->medals[2].isShowed);
    // Of the two earlier children the first burst is still running; the frame stepped above lets
    // the old model go, and the gold model and its burst make three.
    EXPECT_EQ(ChildCount(container), 3) << "the new model and two bursts";

    // The bursts end after three seconds; the model stays.
    Step(185);
    EXPECT_EQ(ChildCount(container), 1);
    EXPECT_TRUE(hud->medals[2].currentModel);

    // Gold needs four medals.
    hud->MedalEarned(1, 0, true, false);
    // The third argument is true here as well, so the flag alone does not turn a medal gold.
    EXPECT_FALSE(hud->medals[1].isGold);
}

TEST_F(HudPlayTest, TheScreenCanvasIsMadeOnceAndItsPausePanelsButtonsPressThePanel) {
    EXPECT_EQ(start.EnsureScreenCanvas(), canvas);
    EXPECT_EQ(hud->ScreenCanvas(), canvas);
    // CreateUnder is given the canvas, yet the HUD hangs under its hudContainer, so hiding that
    // container hides the HUD too.
    EXPECT_EQ(hud->transform()->parent(), canvas->hudContainer->transform());
    PauseMenuInfo* panel = start.PausePanel();
    ASSERT_NE(panel, nullptr);
    int wired = 0;
    // Inactive children are included, because the panel may be hidden at this point. The sum
    // counts subscribers over all its buttons, not the buttons themselves.
    for (engine::Button* button : panel->gameObject()->GetComponentsInChildren<engine::Button>(true))
        wired += button->onClick.SubscriberCount();
    EXPECT_EQ(wired, 3) << "replay, resume and home";
}

} // namespace
} // namespace vurn
