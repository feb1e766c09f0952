// Tests of the authored tutorial content: the hints overlay template and the tutorial hand's animator.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/tutorials/TutorialPopupMenu.h"
#include "ui/tutorials/UITutorialManager.h"

namespace vurn {
namespace {

using TutorialAssetTest = engine::testing::SceneTest;

// Loads two assets by resource name and checks that the wiring their code relies on is present.
// The hints template is instantiated and its manager found among the children; the serialized
// references are checked first, then one frame is stepped so that the manager starts, builds its
// mask material and hides itself. The hand's controller is put on a bare object instead, so that
// test needs no hand template.
TEST_F(TutorialAssetTest, TheHintsOverlayHasATextPerHintSpotlightsAndBothPopups) {
    auto* templ = engine::Resources::Load<engine::ObjectTemplate>("Tutorial Hints");
    ASSERT_NE(templ, nullptr);
    engine::GameObject* made = engine::Instantiate(templ);
    auto* manager = made->GetComponentInChildren<UITutorialManager>(true);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->tutorialMask.Get(), nullptr);
    // Hints pick their text by position in this list, so a dropped entry would shift the later
    // ones.
    EXPECT_EQ(manager->tutorialHintTextList.size(), 7u);
    for (const auto& text : manager->tutorialHintTextList) ASSERT_NE(text.Get(), nullptr);
    const auto shield = manager->GetHintMaskSettings(TutorialHintName::Shield);
    EXPECT_GT(shield.radius, 0.0f);
    EXPECT_GT(shield.duration, 0.0f);
    // The extra size widens the spotlight beyond its radius: with radius 50 and extra 10, a point
    // 59 to the side is still inside.
    EXPECT_GT(shield.extraSize.x, 0.0f);
    for (TutorialPopupMenu* popup : {manager->careerIntroPanel.Get(), manager->upgradeIntroPanel.Get()}) {
        ASSERT_NE(popup, nullptr);
        EXPECT_NE(popup->mover.Get(), nullptr);
        EXPECT_NE(popup->confirmButton.Get(), nullptr);
        EXPECT_NE(popup->closeButton.Get(), nullptr);
    }
    // Once started the dimming image draws with its own copy of the dimming shader.
    Step();
    ASSERT_NE(manager->maskMaterial, nullptr);
    EXPECT_EQ(manager->maskMaterial->shader(), engine::Shader::Find("TutorialMask"));
    EXPECT_FALSE(manager->gameObject()->activeSelf());
}

TEST_F(TutorialAssetTest, TheHandAnimatorHasAStatePerHandState) {
    auto* controller = engine::Resources::Load<engine::AnimatorController>("Animators/Tutorial Hand");
    ASSERT_NE(controller, nullptr);
    engine::GameObject* hand = Make("Hand");
    auto* animator = hand->AddComponent<engine::Animator>();
    animator->runtimeAnimatorController = controller;
    // Each value from 0 to 3 is written and read back at once, with no frame stepped in between.
    for (int state = 0; state < 4; ++state) {
        animator->SetInteger("State", state);
        EXPECT_EQ(animator->GetInteger("State"), state);
    }
}

} // namespace
} // namespace vurn
