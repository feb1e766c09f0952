// Reward cards: a new track's lock, play button and disc title; the amounts,
// names and colours of other grants; the card's flight to the top bar.
#include <gtest/gtest.h>

#include "progression/LevelUnlockSettings.h"
#include "progression/cards/UpgradeItemValues.h"
#include "progression/tests/cards/CardTestSupport.h"
#include "ui/tutorials/UITutorialManager.h"

namespace vurn {
namespace {

using progression_testing::Grant;
using progression_testing::MakeTable;

// Runs cards against a four-level table that alternates tracks and health. The two health grants
// differ, 20 and 30, so a sum shows which levels went into it.
class RewardCardTest : public card_testing::CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        // Level 1 and 3 grant the first and second level-up tracks.
        UseTable(MakeTable({{100, {Grant(UnlockType::NEW_TRACK, 0)}},
                            {100, {Grant(UnlockType::INCREASE_MAXHP, 20)}},
                            {100, {Grant(UnlockType::NEW_TRACK, 0)}},
                            {100, {Grant(UnlockType::INCREASE_MAXHP, 30)}}}));
        // The count matches the two NEW_TRACK grants above. The table must be in place first,
        // because the level-up view takes its track count from it.
        UseLevelUpTracks(2);
    }

    // An animation the card has not found yet counts as not playing, so a missing component fails
    // the expectation and does not crash the test.
    static bool Playing(const UnlockItemObject* card, const char* clip) {
        return card->trackUnlockAnimation && card->trackUnlockAnimation->IsPlaying(clip);
    }
    static engine::GameObject* PlayButton(const UnlockItemObject* card) { return card->playButton->gameObject(); }
};

TEST_F(RewardCardTest, ANewTrackAtOrBelowTheShownLevelIsUnlockedWithAPlayButtonAndAHigherOneIsLocked) {
    SetLevels(3, 2);
    UnlockItemObject* card = MakeCard();
    Step();
    card->LoadSetting(1, Grant(UnlockType::NEW_TRACK, 0), 0, 0.0f);
    EXPECT_TRUE(card->isUnlocked);
    // The index comes from the level's place among the track grants and not from the grant itself:
    // the same grant gives 0 at level 1 and 1 at level 3.
    EXPECT_EQ(card->currentTrackIndex, 0);
    EXPECT_EQ(card->trackTitle->text(), "Title 0");
    EXPECT_TRUE(Playing(card, UnlockItemObject::UnlockedStateClip));
    EXPECT_TRUE(Shown(PlayButton(card)));
    EXPECT_TRUE(Shown(card->newTrackItemObject.Get()));
    EXPECT_FALSE(Shown(card->otherRewardObject.Get()));
    EXPECT_EQ(card->trackShadow->colorTopLeft, card_testing::kTrackColor);
    EXPECT_EQ(GradientOf(card->trackTitle.Get()), card_testing::kTrackColor);
    // Raise calls the listeners directly, whether or not the button is shown. That is what lets
    // the hidden button be clicked further down.
    card->playButton->onClick.Raise();
    EXPECT_EQ(menus.playedTrackIndices, std::vector<int>{0});

    // Level 3 is above the shown level 2: locked, no button; its click (kept from before) is replaced.
    card->LoadSetting(3, Grant(UnlockType::NEW_TRACK, 0), 0, 0.0f);
    EXPECT_FALSE(card->isUnlocked);
    EXPECT_EQ(card->currentTrackIndex, 1);
    EXPECT_EQ(card->trackTitle->text(), "Title 1");
    EXPECT_TRUE(Playing(card, UnlockItemObject::LockedStateClip));
    EXPECT_FALSE(Shown(PlayButton(card)));
    card->playButton->onClick.Raise();
    // One new entry, and it is 1: had the second load added a listener beside the first, index 0
    // would have been reported again.
    EXPECT_EQ(menus.playedTrackIndices, (std::vector<int>{0, 1}));
}

TEST_F(RewardCardTest, TheButtonHidesForAnAlwaysUnlockedCardWhileAGoldTrackUnlockAnimatesAndUnderTheTutorialOverlay) {
    SetLevels(1, 1);
    UnlockItemObject* card = MakeCard();
    // Level 3 is above the shown level 1 and would be locked without this flag. The flag unlocks
    // the look of the card but gives it no play button.
    card->alwaysUnlocked = true;
    Step();
    card->LoadSetting(3, Grant(UnlockType::NEW_TRACK, 0), 0, 0.0f);
    EXPECT_TRUE(card->isUnlocked);
    EXPECT_TRUE(Playing(card, UnlockItemObject::UnlockedStateClip));
    EXPECT_FALSE(Shown(PlayButton(card)));

    card->alwaysUnlocked = false;
    menus.coinTrackUnlock = true;
    // Level 1 is not above the shown level, so the card is unlocked by the normal rule, and the
    // running coin track unlock is what hides the button.
    card->LoadSetting(1, Grant(UnlockType::NEW_TRACK, 0), 0, 0.0f);
    EXPECT_TRUE(card->isUnlocked);
    EXPECT_FALSE(Shown(PlayButton(card)));
    // The click handler must check the flag too, since hiding the button does not stop a raised
    // click.
    card->playButton->onClick.Raise();
    EXPECT_TRUE(menus.playedTrackIndices.empty()) << "ignored while the unlock animates";

    // The tutorial overlay up hides it too; once the overlay is down it shows again.
    menus.coinTrackUnlock = false;
    engine::GameObject* overlay = MakeRect("Tutorial Overlay")->gameObject();
    overlay->AddComponent<UITutorialManager>();
    // The manager needs a frame before it can be found as the instance, which the assertion below
    // confirms.
    Step();
    ASSERT_EQ(UITutorialManager::Instance(), overlay->GetComponent<UITutorialManager>());
    overlay->SetActive(true);  // the manager hides its overlay until a hint shows
    card->LoadSetting(1, Grant(UnlockType::NEW_TRACK, 0), 0, 0.0f);
    EXPECT_FALSE(Shown(PlayButton(card)));
    overlay->SetActive(false);
    // The card is loaded again after each change of the overlay, so the expectation reads a fresh
    // decision about the button.
    card->LoadSetting(1, Grant(UnlockType::NEW_TRACK, 0), 0, 0.0f);
    EXPECT_TRUE(Shown(PlayButton(card)));
    // The frame after Destroy lets the overlay go within this test, while the engine is still up.
    engine::Destroy(overlay);
    Step();
}

TEST_F(RewardCardTest, ATrackThatLoadsLaterFillsTheCoverAndTitleOnALaterFrame) {
    SetLevels(1, 1);
    UnlockItemObject* card = MakeCard();
    card->LoadSetting(1, Grant(UnlockType::NEW_TRACK, 0), 0, 0.0f);
    EXPECT_EQ(card->trackTitle->text(), "Title 0");
    // A track whose metadata has not loaded yet when the card takes it.
    AddTrack(*other, "Late Song", 300, 0, "Late Title");
    TrackInfoAssetReference late("CUSTOM", "Late Song");
    late.SetCustomFile(file);
    std::shared_ptr<MetadataHandle> handle = system->BorrowHandle<MetadataHandle>(late);
    card->SetChosenListItem(handle);
    // Gives back the test's own borrow now that the card has the handle. The shared pointer still
    // keeps the handle readable for the checks below.
    system->ReturnHandle(handle.get());
    // Its list loads it, as the level-up list does its tracks.
    handle->LoadIfNeeded();
    // Asking for the load does not change the title at once; the old one stays until a later
    // frame.
    EXPECT_EQ(card->trackTitle->text(), "Title 0");
    // Stops at the first frame with the new title and gives up after 60, so a load that never ends
    // shows up in the expectations below.
    for (int i = 0; i < 60 && card->trackTitle->text() != "Late Title"; ++i) Step();
    EXPECT_EQ(handle->State(), HandleState::Loaded);
    EXPECT_EQ(card->trackTitle->text(), "Late Title");
    EXPECT_TRUE(Shown(PlayButton(card)));
}

TEST_F(RewardCardTest, TheCardReturnsItsTrackBorrowWhenItGoes) {
    UnlockItemObject* card = MakeCard();
    card->LoadSetting(1, Grant(UnlockType::NEW_TRACK, 0), 0, 0.0f);
    std::shared_ptr<MetadataHandle> held = card->chosenListItem();
    ASSERT_NE(held, nullptr);
    // The track list may hold borrows as well, so the test compares with the count before and not
    // with zero. The held pointer keeps the handle alive for the second reading.
    const int borrows = system->BorrowCount(held.get());
    engine::DestroyImmediate(card->gameObject());
    EXPECT_EQ(system->BorrowCount(held.get()), borrows - 1);
}

TEST_F(RewardCardTest, AnEnergyGrantShowsOnlyItsChangeAmountInMutedColours) {
    UnlockItemObject* card = MakeCard();
    card->LoadSetting(2, Grant(UnlockType::GET_ENERGY, 5), 0, 0.0f);
    EXPECT_TRUE(Shown(card->changeAmountText));
    EXPECT_EQ(card->changeAmountText->intParam1, 5);
    EXPECT_FALSE(Shown(card->oldAmountText));
    EXPECT_FALSE(Shown(card->amountText));
    EXPECT_FALSE(Shown(card->changeIcon.Get()));
    EXPECT_FALSE(Shown(card->newTrackItemObject.Get()));
    EXPECT_TRUE(Shown(card->otherRewardObject.Get()));
    EXPECT_EQ(card->otherRewardName->text(), "Energy");
    EXPECT_EQ(card->itemShadow->colorTopLeft, card_testing::kItemColor);
    EXPECT_EQ(GradientOf(card->amountText.Get()), card_testing::kItemColor);
    // Half the saturation: (0.1, 0.9, 0.1) becomes (0.5, 0.9, 0.5).
    const engine::Color muted = GradientOf(card->changeAmountText.Get());
    // The strongest channel stays at 0.9. The saturation is 0.8 / 0.9, about 0.889, and half of it
    // is 0.444, so the weak channels rise to 0.9 * (1 - 0.444) = 0.5.
    EXPECT_NEAR(muted.r, 0.5f, 0.01f);
    EXPECT_NEAR(muted.g, 0.9f, 0.01f);
    EXPECT_EQ(GradientOf(card->oldAmountText.Get()), muted);
}

TEST_F(RewardCardTest, AnIncreaseShowsTheValueAtTheLevelAndAtTheShownCardWithTheChangeIcon) {
    SetLevels(1, 1);
    UnlockItemObject* card = MakeCard();
    card->LoadSetting(4, Grant(UnlockType::INCREASE_MAXHP, 30), 0, 0.0f);
    EXPECT_EQ(card->oldAmountText->intParam1, table->GetCurrentMaxHpByLevel(1));
    EXPECT_EQ(card->amountText->intParam1, table->GetCurrentMaxHpByLevel(4));
    // Level 2 adds 20 and level 4 adds 30, which makes 50 between levels 1 and 4. The starting
    // health cancels out, so the test need not know it.
    EXPECT_EQ(card->amountText->intParam1 - card->oldAmountText->intParam1, 50);
    EXPECT_TRUE(Shown(card->oldAmountText));
    EXPECT_TRUE(Shown(card->amountText));
    EXPECT_TRUE(Shown(card->changeIcon.Get()));
    EXPECT_FALSE(Shown(card->changeAmountText));
    EXPECT_EQ(card->amountText->translation.key,
              UnlockTypeUtils::GetTranslationForUnlockType(UnlockType::INCREASE_MAXHP).key);
    EXPECT_EQ(card->otherRewardName->text(), "HP");
    EXPECT_EQ(card->itemShadow->colorTopLeft, card_testing::kIncreaseColor);

    // An item of amount -1 takes the same form; items have no level value.
    UnlockSetting unknown = Grant(UnlockType::GET_SHIELD_ITEM, -1);
    // The card is loaded again without a reset, so the zeros below also show that the health
    // values from before were overwritten.
    card->LoadSetting(4, unknown, 0, 0.0f);
    EXPECT_TRUE(Shown(card->changeIcon.Get()));
    EXPECT_FALSE(Shown(card->changeAmountText));
    EXPECT_EQ(card->oldAmountText->intParam1, 0);
    EXPECT_EQ(card->amountText->intParam1, 0);
}

TEST_F(RewardCardTest, WhileAGoldTrackUnlockAnimatesAnAmountPulsesWithTheMaxHealthSound) {
    menus.coinTrackUnlock = true;
    UnlockItemObject* card = MakeCard();
    // Starts from a scale the pulse would not leave behind, so that ending at 1 proves the
    // animation ran and finished.
    card->amountTextContainer->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
    card->LoadSetting(4, Grant(UnlockType::INCREASE_MAXHP, 30), 0, 0.0f);
    Step(2);
    EXPECT_EQ(sounds.Count("max hp"), 1);
    Step(30);
    EXPECT_NEAR(card->amountTextContainer->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(RewardCardTest, EachKindHasItsFixedNameAndColourGroup) {
    struct Case {
        UnlockType type;
        const char* name;
        engine::Color color;
    };
    const Case cases[] = {
        {UnlockType::INCREASE_MAXHP, "HP", card_testing::kIncreaseColor},
        {UnlockType::INCREASE_REVIAL_HP, "Increase\nRevival HP", card_testing::kIncreaseColor},
        {UnlockType::INCREASE_CRYSTAL_BONUS, "Increase\n Gold Bonus", card_testing::kIncreaseColor},
        {UnlockType::GET_ENERGY, "Energy", card_testing::kItemColor},
        {UnlockType::GET_REVIALITEM, "Revival", card_testing::kItemColor},
        {UnlockType::GET_SHIELD_ITEM, "Shield", card_testing::kItemColor},
        {UnlockType::GET_GOLD, "kept", card_testing::kItemColor},
        {UnlockType::GET_CRYSTAL, "kept", card_testing::kItemColor},
        {UnlockType::NEW_TRACK, "kept", card_testing::kTrackColor},
        {static_cast<UnlockType>(42), "kept", card_testing::kTrackColor},
    };
    UnlockItemObject* card = MakeCard();
    for (const Case& c : cases) {
        // Written anew for each case, so that a kind without a fixed name can be told by the text
        // it leaves alone. The cast 42 shows the fallback: no name and the track colour.
        card->otherRewardName->SetText("kept");
        UnlockSetting setting = Grant(c.type, 1);
        card->SetNameByUnlockType(setting);
        EXPECT_EQ(card->otherRewardName->text(), c.name) << static_cast<int>(c.type);
        EXPECT_EQ(UnlockItemObject::GetRewardColorByUnlockType(c.type).colorBottomRight, c.color)
            << static_cast<int>(c.type);
    }
    // A group without its entry is all zero.
    BuildSettingsTourRendering::SetGradients(tour->unlockTypeColors, {Corners(card_testing::kTrackColor)});
    // Gold belongs to the second group and the list now has one entry, so the lookup goes past its
    // end. It must give zeros, alpha included, and not read outside the list.
    const GradientEffectColors missing = UnlockItemObject::GetRewardColorByUnlockType(UnlockType::GET_GOLD);
    for (const engine::Color& corner :
         {missing.colorBottomLeft, missing.colorBottomRight, missing.colorTopLeft, missing.colorTopRight})
        EXPECT_EQ(corner, (engine::Color{0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(RewardCardTest, UpgradeValuesComeFromTheLevelTableAndAreZeroWithoutIt) {
    EXPECT_EQ(UpgradeItemValues::GetUpgradeValueForLevel(UnlockType::INCREASE_MAXHP, 2),
              table->GetCurrentMaxHpByLevel(2));
    // Energy is no upgrade, so this lookup gives 0, while the inventory lookup has a value for the
    // same kind and level.
    EXPECT_EQ(UpgradeItemValues::GetUpgradeValueForLevel(UnlockType::GET_ENERGY, 2), 0);
    EXPECT_EQ(UpgradeItemValues::GetInventoryValueForLevel(UnlockType::GET_ENERGY, 2), 20);
    // The table itself stays alive in the fixture; just the static pointer is gone, and both
    // lookups must cope with that.
    LevelUpUnlockManager::Instance = nullptr;
    EXPECT_EQ(UpgradeItemValues::GetUpgradeValueForLevel(UnlockType::INCREASE_MAXHP, 2), 0);
    EXPECT_EQ(UpgradeItemValues::GetInventoryValueForLevel(UnlockType::GET_ENERGY, 2), 0);
}

} // namespace
} // namespace vurn
