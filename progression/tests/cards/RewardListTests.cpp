// A level's reward list (cards made, reused, hidden; the fade; levels the
// table does not hold), the fixed card, the unlock conditions and the level header.
#include <gtest/gtest.h>

#include "engine/content/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/LogCapture.h"
#include "progression/cards/LevelRewardHeader.h"
#include "progression/cards/LevelUnlockConditionsDisplay.h"
#include "progression/cards/UnlockItemUI_Static.h"
#include "progression/cards/UnlockRewardContents.h"
#include "progression/tests/cards/CardTestSupport.h"

namespace vurn {
namespace {

using progression_testing::Grant;
using progression_testing::MakeTable;

// The levels hold 1, 2, 1 and 5 rewards, so the number of active cards tells whether level 2 or
// level 4 was loaded. The grants are energy, which needs no loaded tracks.
class RewardListTest : public card_testing::CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        const UnlockSetting energy = Grant(UnlockType::GET_ENERGY, 1);
        UseTable(MakeTable({{100, {energy}},
                            {100, {energy, energy}},
                            {100, {energy}},
                            {100, {energy, energy, energy, energy, energy}}}));
    }

    // A list whose card template sits outside its content, as in the authored list.
    UnlockRewardContents* MakeList() {
        // The inactive parent keeps the template card out of sight, and being outside the list it
        // is not counted among the content's children.
        engine::Transform* templates = MakeRect("Templates");
        templates->gameObject()->SetActive(false);
        UnlockItemObject* original = MakeCard(templates);
        engine::GameObject* object = MakeRect("Level Rewards")->gameObject();
        // The list stays inactive until its template is assigned, so that its start-up code does
        // not run without one. The Step after activation gives it its first frame.
        object->SetActive(false);
        object->AddComponent<engine::CanvasGroup>();
        auto* list = object->AddComponent<UnlockRewardContents>();
        list->unlockItemUITemplate = original;
        object->SetActive(true);
        Step();
        return list;
    }
    static int ActiveCards(const UnlockRewardContents* list) {
        int n = 0;
        // Adds 1 for a card that exists and is active itself; an empty entry adds 0.
        for (const auto& card : list->UnlockItemObjectList) n += card && card->gameObject()->activeSelf();
        return n;
    }
};

TEST_F(RewardListTest, CardsAreMadeOnDemandReusedAndTheUnneededOnesHiddenAtTheEnd) {
    UnlockRewardContents* list = MakeList();
    ASSERT_EQ(list->UnlockItemObjectList.size(), 3u);
    EXPECT_EQ(ActiveCards(list), 0);
    // MakeList does not set the content, so the list falls back to its own transform.
    EXPECT_EQ(list->contentRectTransform.Get(), list->transform());

    list->SetLevel(4);
    EXPECT_EQ(list->currentLevel, 4);
    // Three cards were there from the start and level 4 has five rewards, so two more are made.
    ASSERT_EQ(list->UnlockItemObjectList.size(), 5u);
    EXPECT_EQ(ActiveCards(list), 5);
    // Once: a second call for the shown level loads nothing.
    list->UnlockItemObjectList[0]->currentDisplayedLevel = -7;
    // The -7 is a mark that no load would write. If it survives, the repeated call did not touch
    // the card.
    list->SetLevel(4);
    EXPECT_EQ(list->UnlockItemObjectList[0]->currentDisplayedLevel, -7);

    list->SetLevel(2);
    EXPECT_EQ(ActiveCards(list), 2);
    // Going from five rewards to two hides three cards and destroys none, so a longer level can
    // use them again.
    ASSERT_EQ(list->UnlockItemObjectList.size(), 5u);
    engine::Transform* content = list->contentRectTransform.Get();
    // The active cards must come first among the children, with the hidden ones behind them.
    for (int i = 0; i < content->childCount(); ++i)
        EXPECT_EQ(content->GetChild(i)->gameObject()->activeSelf(), i < 2) << i;
    EXPECT_TRUE(sounds.played.empty()) << "a level shown at once is inside its own range";

    // Disabled: every card hidden and the level forgotten.
    list->gameObject()->SetActive(false);
    // Forgetting the level matters because a call for the level already shown does nothing:
    // without the reset, the list could not fill its cards again after being enabled.
    EXPECT_EQ(list->currentLevel, -1);
    EXPECT_EQ(ActiveCards(list), 0);
}

TEST_F(RewardListTest, LevelsOutsideTheTableHideEveryCardAndSaySoOnce) {
    UnlockRewardContents* list = MakeList();
    list->SetLevel(4);
    // The two levels just outside the table's 1 to 4. Level 4 was shown before, so there are five
    // cards to hide when the first of them comes.
    for (int level : {0, 5}) {
        // A new capture for each level, so the count of 1 holds for that call alone.
        engine::testing::LogCapture log;
        list->SetLevel(level);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1) << level;
        EXPECT_EQ(ActiveCards(list), 0) << level;
        EXPECT_TRUE(list->currentSettings.settings.empty());
    }
    list->SetLevel(2);
    EXPECT_EQ(ActiveCards(list), 2);
}

TEST_F(RewardListTest, AChangeBehindTheFadeTakesItsDurationOutAndInAndIgnoresCallsMeanwhile) {
    UnlockRewardContents* list = MakeList();
    engine::CanvasGroup* group = list->contentCanvasGroup.Get();
    ASSERT_NE(group, nullptr);
    // The first number is the level and the other two are its range. Level 2 lies within 1 to 4,
    // so the change makes no sound.
    list->LoadUnlockItemInformations(2, 1, 4);
    EXPECT_TRUE(list->tweening);
    EXPECT_FALSE(group->interactable());
    // Made while the fade runs. Had it been accepted, five cards and level 4 would show up below
    // instead of two cards and level 2.
    list->LoadUnlockItemInformations(4, 1, 4);
    Step(3);
    EXPECT_EQ(list->currentLevel, -1) << "not before the fade out";
    EXPECT_LT(group->alpha(), 1.0f);
    Step(3);  // 0.1 s: faded out, loaded, fading in
    EXPECT_EQ(list->currentLevel, 2);
    EXPECT_EQ(ActiveCards(list), 2);
    // Eleven frames since the start, enough for the fade to end. Only then does the group take
    // input again.
    Step(5);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_FALSE(list->tweening);
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(sounds.played.empty());

    // Outside its range: the level-reward change sound, once.
    list->LoadUnlockItemInformations(4, 1, 2);
    // Twelve frames cover the whole change, as eleven were enough above. Level 4 lies outside 1 to
    // 2, which is what brings the sound.
    Step(12);
    EXPECT_EQ(list->currentLevel, 4);
    EXPECT_EQ(sounds.Count("reward change"), 1);
    EXPECT_EQ(sounds.played.size(), 1u);
}

TEST_F(RewardListTest, TheFixedCardShowsItsGrantAsUnlocked) {
    SetLevels(1, 1);
    UnlockItemObject* card = MakeCard();
    // Switched off while the component is added, so that staticSetting is filled before activation
    // reads it. The expectations follow without a Step, so the card must be loaded during
    // activation itself.
    card->gameObject()->SetActive(false);
    auto* fixed = card->gameObject()->AddComponent<UnlockItemUI_Static>();
    fixed->staticSetting = Grant(UnlockType::GET_REVIALITEM, 2);
    card->gameObject()->SetActive(true);
    EXPECT_EQ(fixed->_unlockItem.Get(), card);
    // Level 0 is not in the table: the grant comes from staticSetting and not from a level's
    // rewards.
    EXPECT_EQ(card->currentDisplayedLevel, 0);
    EXPECT_TRUE(card->isUnlocked);
    EXPECT_EQ(card->changeAmountText->intParam1, 2);
    EXPECT_EQ(card->otherRewardName->text(), "Revival");
}

// Tests the display of a level's two conditions, the level itself and its price. The locked and
// unlocked looks of both have different colours, so a mix-up between them fails an expectation.
class ConditionsTest : public RewardListTest {
protected:
    void SetUp() override {
        RewardListTest::SetUp();
        tour->lockIcon = lock.get();
        tour->checkIcon = check.get();
        tour->unlockLevelConditionColorLocked = engine::Color::white;
        tour->unlockLevelConditionColorUnlocked = engine::Color::green;
        tour->unlockWithCoinConditionColorLocked = engine::Color::red;
        tour->unlockWithCoinConditionColorUnlocked = engine::Color::blue;
        using R = BuildSettingsTourRendering;
        R::SetGradient(tour->unlockLevelLockedGradientColor, Corners(engine::Color::gray));
        R::SetGradient(tour->unlockLevelUnlockedGradientColor, Corners(engine::Color::yellow));
        R::SetGradient(tour->unlockCoinLockedGradientColor, Corners(engine::Color::magenta));
        R::SetGradient(tour->unlockCoinUnlockedGradientColor, Corners(engine::Color::cyan));
        engine::Transform* root = MakeRect("Conditions");
        display = root->gameObject()->AddComponent<LevelUnlockConditionsDisplay>();
        display->levelConditionGroup = MakeRect("Level", root)->gameObject();
        display->coinConditionGroup = MakeRect("Coin", root)->gameObject();
        display->levelTextGroup = MakeRect("Level Texts", root)->gameObject();
        display->crystalsTextGroup = MakeRect("Crystal Texts", root)->gameObject();
        display->levelConditionBacking = CardShadow("Level Backing", root);
        display->coinConditionBacking = CardShadow("Coin Backing", root);
        display->levelUnlockCondition = CardAmount("Level Condition", root);
        display->crystalsRequiredCondition = CardAmount("Crystals Condition", root);
        display->coinUnlockCondition = CardAmount("Coin Condition", root);
        display->levelUnlockStateIcon = MakeRect("Level Icon", root)->gameObject()->AddComponent<engine::Image>();
        display->coinUnlockStateIcon = MakeRect("Coin Icon", root)->gameObject()->AddComponent<engine::Image>();
        // The texts in these lists take the state's colour, which the tests read back from the
        // same texts.
        display->levelTexts = {display->levelUnlockCondition->text};
        display->coinTexts = {display->coinUnlockCondition->text};
    }
    LevelUnlockSettings Level(int level, int cost) {
        // This is a copy, so replacing its rewards with one priced track leaves the table as it
        // is. The level must exist in the current table.
        LevelUnlockSettings entry = table->GetUnlockSettingsByLevel(level);
        entry.settings = {Grant(UnlockType::NEW_TRACK, 0, cost)};
        return entry;
    }

    LevelUnlockConditionsDisplay* display = nullptr;
    // Declared before the sprites that point to it: members are destroyed in reverse order, so the
    // texture goes last.
    engine::Texture2D texture{4, 4, engine::TextureFormat::RGBA32};
    // Both sprites show the same picture. The tests compare addresses, so lock and check can still
    // be told apart.
    std::unique_ptr<engine::Sprite> lock = engine::Sprite::Create(&texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 100);
    std::unique_ptr<engine::Sprite> check = engine::Sprite::Create(&texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 100);
};

TEST_F(ConditionsTest, ALockedLevelShowsItsMissingCrystalsAndItsPriceInTheLockedLook) {
    SetLevels(3, 3);
    SetTourValue(&TourData::Crystal, 300);
    SetTourValue(&TourData::Gold, 40);
    display->UpdateUnlockSetting(Level(4, 50));
    Step();
    EXPECT_EQ(display->levelUnlockCondition->stringParam1, "04");
    EXPECT_EQ(display->levelUnlockCondition->intParam1, 4);
    // The total is the sum of the levels below, here 100 + 100 + 100 = 300, so with 300 crystals
    // the missing amount is 0. The level is still locked because the shown level is 3.
    EXPECT_EQ(display->crystalsRequiredCondition->intParam1, table->GetTotalCrystalsNeededByLevel(4) - 300);
    EXPECT_EQ(display->levelUnlockStateIcon->sprite(), lock.get());
    EXPECT_EQ(display->levelUnlockStateIcon->color(), engine::Color::white);
    EXPECT_EQ(display->levelConditionBacking->colorTopLeft, engine::Color::gray);
    EXPECT_TRUE(display->levelTextGroup->activeSelf());
    EXPECT_FALSE(display->crystalsTextGroup->activeSelf());
    EXPECT_TRUE(display->coinConditionGroup->activeSelf());
    EXPECT_EQ(display->coinUnlockCondition->intParam1, 50);
    EXPECT_EQ(display->coinUnlockStateIcon->sprite(), lock.get());
    EXPECT_EQ(display->coinUnlockCondition->text->color(), engine::Color::red);
    EXPECT_EQ(display->coinConditionBacking->colorTopLeft, engine::Color::magenta);

    // Enough gold: the price shows the check in the unlocked colours.
    SetTourValue(&TourData::Gold, 50);
    // There is no new UpdateUnlockSetting call, so the display must read the gold again on its
    // own. Gold equal to the price is enough.
    Step();
    EXPECT_EQ(display->coinUnlockStateIcon->sprite(), check.get());
    EXPECT_EQ(display->coinConditionBacking->colorTopLeft, engine::Color::cyan);
}

TEST_F(ConditionsTest, AFreeLockedLevelHidesItsPriceAndAReachedLevelShowsTheCheck) {
    SetLevels(1, 1);
    display->UpdateUnlockSetting(Level(3, 0));
    Step();
    // The level is locked, but a cost of 0 leaves no price to show.
    EXPECT_FALSE(display->coinConditionGroup->activeSelf());

    // 900 crystals of the 1,000 a level needs in total: 100 missing.
    UseTable(MakeTable({{400, {}}, {600, {}}, {100, {}}}));
    SetTourValue(&TourData::Crystal, 900);
    // 400 + 600, the two levels below level 3; its own 100 does not count. The check guards the
    // numbers that the expectation of 100 rests on.
    ASSERT_EQ(table->GetTotalCrystalsNeededByLevel(3), 1000);
    display->UpdateUnlockSetting(Level(3, 0));
    Step();
    EXPECT_EQ(display->crystalsRequiredCondition->intParam1, 100);

    SetLevels(3, 3);
    // This time there is a price, 80, so the group can be hidden only because the level is
    // reached.
    display->UpdateUnlockSetting(Level(3, 80));
    Step();
    EXPECT_EQ(display->levelUnlockStateIcon->sprite(), check.get());
    EXPECT_EQ(display->levelUnlockCondition->text->color(), engine::Color::green);
    EXPECT_EQ(display->levelConditionBacking->colorTopLeft, engine::Color::yellow);
    EXPECT_FALSE(display->coinConditionGroup->activeSelf()) << "a reached level has no price to show";
}

TEST_F(RewardListTest, TheHeaderWritesItsLevelAndTellsWhetherItLeftATargetSideways) {
    engine::RectTransform* viewport = MakeRect("Viewport");
    // Half the viewport is 50 and half the header is 10, so the header has left it once its centre
    // is more than 60 to either side. At 55 it spans 45 to 65 and still overlaps; at 61 it starts
    // at 51 and is outside.
    viewport->SetSizeDelta({100.0f, 100.0f});
    engine::RectTransform* rect = MakeRect("Header", viewport);
    rect->SetSizeDelta({20.0f, 20.0f});
    auto* header = rect->gameObject()->AddComponent<LevelRewardHeader>();
    header->levelNumText = CardText("Number", rect);
    Step();
    EXPECT_EQ(header->level, -1);
    header->level = 12;
    Step();
    EXPECT_EQ(header->levelNumText->text(), "12");

    struct Case {
        float x;
        bool outside;
    };
    for (const Case& c : {Case{0.0f, false}, Case{55.0f, false}, Case{61.0f, true}, Case{-61.0f, true},
                          Case{-59.0f, false}}) {
        // The height of 500 is far above the viewport in every case, so a result of false shows
        // that only the sideways position counts.
        rect->SetLocalPosition({c.x, 500.0f, 0.0f});
        EXPECT_EQ(header->IsOutsideRect(viewport), c.outside) << c.x;
        // The tested position is stored for both outcomes, inside and outside.
        EXPECT_FLOAT_EQ(header->lastTestedPosition.x, c.x);
    }
}

} // namespace
} // namespace vurn
