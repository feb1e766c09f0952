// Tests of the authored results screen and continue menu: every scene field
// and button is wired, each sits in its state's menu group, and the results
// screen's own clips carry a play from its entry to its buttons.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "play/PlayState.h"
#include "progression/revival/ContinueMenuInfo.h"
#include "text/components/TranslatedRichTextUI.h"
#include "tour/results/RequirementWithRewardItem.h"
#include "tour/results/SetListRewardAmountItem.h"
#include "tour/results/TourSongCompletedMenu.h"
#include "tour/tests/menu/TourMenuTestSupport.h"
#include "ui/menus/VurnMenuGroup.h"

namespace vurn {
namespace {

class ResultsScreenContentTest : public testing::TourMenuTest {
protected:
    // Loads an authored asset and places it under the test canvas. The path is relative, so the
    // tests depend on the working directory they are started from. A read failure is reported
    // without stopping the test and gives null, so callers must check the result before using it.
    engine::GameObject* Place(const std::string& name) {
        std::ifstream file("../assets/resources/" + name + ".asset");
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        auto read = engine::ReadAssetJson<engine::ObjectTemplate>(text);
        EXPECT_TRUE(read.status.Ok()) << read.status.message;
        if (!read.status.Ok()) return nullptr;
        // The fixture keeps the template, so the raw pointer handed to Instantiate stays valid for
        // the whole test and not just for this call.
        templates.push_back(std::move(read.value));
        return engine::Instantiate(templates.back().get(), canvas);
    }
    // Matches the exact name of the object that carries the Button component, so a renamed object
    // fails just as a missing button does.
    static bool HasButton(engine::GameObject* root, const std::string& name) {
        for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(true))
            if (button->gameObject()->name() == name) return true;
        return false;
    }

    std::vector<std::unique_ptr<engine::ObjectTemplate>> templates;
};

TEST_F(ResultsScreenContentTest, TheResultsScreenIsWiredInTheResultsStatesGroupAndItsClipsReachTheButtons) {
    engine::GameObject* root = Place("Results Screen");
    ASSERT_NE(root, nullptr);
    auto* group = root->GetComponent<VurnMenuGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->gameStateName(), "LevelComplete");
    auto* menu = root->GetComponentInChildren<TourSongCompletedMenu>(true);
    ASSERT_NE(menu, nullptr);
    // Fatal, because the next line indexes the first entry. Exactly one menu is expected, and it
    // must be the one found in the hierarchy, not a second instance.
    ASSERT_EQ(group->menus().size(), 1u);
    EXPECT_EQ(group->menus()[0].Get(), menu);

    for (const char* name : {"Home", "Retry", "Retry Trial", "Next Song", "Double"})
        EXPECT_TRUE(HasButton(root, name)) << name;
    // Each operand is a scene reference that counts as false when unset. One missing reference
    // fails the whole expression, so the fields are split over several checks to narrow down which
    // group is at fault.
    EXPECT_TRUE(menu->buttonsContainer && menu->buttonsContainerCanvasGroup && menu->retryButton &&
                menu->retryTrialButton && menu->nextSongButton && menu->doubleGoldButton && menu->homeButtonBadge);
    EXPECT_TRUE(menu->completionUIText && menu->difficultyTitleTop && menu->difficultyTitleBottom &&
                menu->difficultyBarContainer && menu->difficultyFillImage && menu->trackNameUIText &&
                menu->rewardUiText && menu->x2RewardText && menu->goldBonusText && menu->goldTextContainer);
    EXPECT_TRUE(menu->newBestScoreTextObject && menu->doubleRewardsAnimationBlockingObject && menu->medalsContainer);
    EXPECT_EQ(menu->newBestScoreObjects.size(), 2u);
    EXPECT_TRUE(menu->setListRewardRequirementTemplate && menu->setListRewardRequirementsContainer &&
                menu->setListRewardRequirementsContainerBackingGroup);
    // A requirement row carries its gold inside the part that appears with its mark.
    const RequirementWithRewardItem* row = menu->setListRewardRequirementTemplate.Get();
    // Stops here if the row is incomplete, since the checks after it go through rewardAmountItem
    // and mover.
    ASSERT_TRUE(row && row->rewardAmountItem && row->mover);
    EXPECT_TRUE(row->rewardAmountItem->amount && row->rewardAmountItem->backing);
    EXPECT_TRUE(row->rewardAmountItem->transform()->IsChildOf(row->mover.Get()));
    // Three of each, one per medal: the image, its outline and the point its flying copy starts
    // from are matched by index, so the lists must have equal lengths.
    EXPECT_EQ(menu->medalUIImages.size(), 3u);
    EXPECT_EQ(menu->medalUIImageOutlines.size(), 3u);
    EXPECT_EQ(menu->spawnMedalObjectPositions.size(), 3u);
    for (const auto& image : menu->medalUIImages) EXPECT_TRUE(image);
    for (const auto& spawn : menu->spawnMedalObjectPositions) EXPECT_TRUE(spawn);
    // Zero durations would let the tally or the count finish at once, with nothing to see, so the
    // authored values must be above zero.
    EXPECT_GT(menu->durationPerTallyingMedal, 0.0f);
    EXPECT_GT(menu->rewardCountDuration, 0.0f);
    ASSERT_TRUE(menu->startupAnimation);
    // Clips are looked up by name in the startup animation, so the spelling in the asset has to
    // match these strings exactly.
    for (const char* clip : {"TourSongCompleteNewBest", "TourSongCompleteNewBestFailure", "TourSongCompleteSuccess",
                             "TourSongCompleteFailure", "TourSongCompleteSuccessContainerIn",
                             "TourSongCompleteSuccessMedalsOut"})
        EXPECT_NE((*menu->startupAnimation)[clip], nullptr) << clip;

    // A play set up and shown: the entry clip ends, the medals tally, the container comes in, the buttons follow.
    PlayState play;
    // The percentage is the only thing set: the play has no chart, and the screen must still get
    // through its states with the authored clips.
    play.currentPercentage = 100;
    menu->Setup(&play, nullptr);
    menu->OpenMenu(false);
    int frames = 0;
    // Limited to 1200 frames, 20 seconds at 60 a second, so a screen stuck in a state fails the
    // check below and does not hang the run.
    while (menu->state.progressState != TourSongCompletedMenu::ProgressState::Done && frames < 1200) {
        Step(1, 1.0 / 60.0);
        ++frames;
    }
    EXPECT_EQ(menu->state.progressState, TourSongCompletedMenu::ProgressState::Done);
    // Done ends the state sequence, but the reward count and the buttons' entry come after it. Two
    // more seconds give them time to finish before full opacity is required.
    for (int i = 0; i < 120; ++i) Step(1, 1.0 / 60.0);
    EXPECT_TRUE(menu->buttonsContainer->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(menu->buttonsContainerCanvasGroup->alpha(), 1.0f);
}

TEST_F(ResultsScreenContentTest, TheContinueMenuIsWiredInTheContinueStatesGroup) {
    // Only the wiring is checked here. The menu is never opened, so its countdown does not run.
    engine::GameObject* root = Place("Continue Menu");
    ASSERT_NE(root, nullptr);
    auto* group = root->GetComponent<VurnMenuGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->gameStateName(), "ContinueMenu");
    auto* menu = root->GetComponentInChildren<ContinueMenuInfo>(true);
    ASSERT_NE(menu, nullptr);
    // The three ways to continue, by advert, free or by item, each need their control, along with
    // the countdown's text and image and the group that fades the menu.
    EXPECT_TRUE(menu->trackDifficulty && menu->trackProcess && menu->countDownText && menu->countDownImage &&
                menu->continueByAdButton && menu->continueFree && menu->continueByItemButton && menu->canvasGroup);
    EXPECT_FLOAT_EQ(menu->countDownTime, 5.5f);
}

} // namespace
} // namespace vurn
