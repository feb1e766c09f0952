// The older level-up banner and unlocked-item dialog, through their entry points.
#include <gtest/gtest.h>

#include <utility>

#include "framework/assets/SpriteAssetReference.h"
#include "framework/bundles/AnalyticsFront.h"
#include "progression/cards/ItemUnlockedDialog.h"
#include "progression/cards/LevelUpDialog.h"
#include "progression/tests/cards/CardTestSupport.h"

namespace vurn {
namespace {

// Keeps each reported stage and action pair in call order, so comparing the whole vector checks
// the order of reports as well as their number and text.
class RecordingUnlockAnalytics : public IAnalyticsFront {
public:
    std::vector<std::pair<std::string, std::string>> popups;
    void logUnlockedPopup(const std::string& stage, const std::string& action) override {
        popups.emplace_back(stage, action);
    }
};

// Builds each dialog by hand with two short clips. The analytics recorder and the clips are
// fixture members because dialogs and players hold plain pointers to them until the base teardown.
class UnlockDialogTest : public card_testing::CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        engine::ProcessInstance<IAnalyticsFront>::InstallSelf(&analytics);
        // The last key at 0.25 s makes each clip about 15 frames long at 60 frames a second, far
        // inside the 120 frames that StepWhile allows.
        for (engine::AnimationClip* clip : {&inClip, &outClip})
            clip->SetCurve("", "Transform", "localPosition.z", engine::AnimationCurve::Linear(0, 0, 0.25f, 1));
    }
    void TearDown() override {
        engine::ProcessInstance<IAnalyticsFront>::Remove(&analytics);
        CardTest::TearDown();
    }

    // Adds the same two clips under the names the dialog plays them by. Automatic play is off, so
    // a clip runs only when the dialog asks for it.
    engine::Animation* Player(engine::GameObject* owner, const char* in, const char* out) {
        auto* player = owner->AddComponent<engine::Animation>();
        player->playAutomatically = false;
        player->AddClip(&inClip, in);
        player->AddClip(&outClip, out);
        return player;
    }
    LevelUpDialog* MakeLevelUp() {
        engine::GameObject* object = MakeRect("Level Up Dialog")->gameObject();
        // The object stays inactive until container and animation are assigned, so the dialog's
        // first active frame finds its fields filled.
        object->SetActive(false);
        auto* dialog = object->AddComponent<LevelUpDialog>();
        dialog->containerObject = MakeRect("Container", object->transform())->gameObject();
        dialog->animation = Player(object, "LevelUpIn", "LevelUpOut");
        object->SetActive(true);
        return dialog;
    }
    ItemUnlockedDialog* MakeItemDialog() {
        engine::GameObject* object = MakeRect("Item Unlocked Dialog")->gameObject();
        object->SetActive(false);
        auto* dialog = object->AddComponent<ItemUnlockedDialog>();
        engine::Transform* container = MakeRect("Container", object->transform());
        dialog->containerObject = container->gameObject();
        dialog->title = CardText("Title", container);
        dialog->description = CardText("Description", container);
        engine::Transform* rows = MakeRect("Rows", container);
        // Only this one row is built. The dialog gets it as firstItem, with no separate fields for
        // its description, image or button, and has to find those under the row and make its
        // further rows itself.
        engine::Transform* row = MakeRect("Item", rows);
        CardText("Item Description", row);
        MakeRect("Item Image", row)->gameObject()->AddComponent<engine::Image>();
        engine::Transform* button = MakeRect("Item Button", row);
        button->gameObject()->AddComponent<engine::Button>();
        CardText("Item Button Text", button);
        dialog->firstItem = row->gameObject();
        dialog->animation = Player(object, "UnlockTrackIn", "UnlockTrackOut");
        object->SetActive(true);
        return dialog;
    }
    // Derives every text from one name: "first" gives "first title" and "Play first", while the
    // bare name becomes the analytics stage. imageRef stays unset, so such an item has no picture
    // to wait for.
    static ItemUnlockedInfo Item(const std::string& name) {
        ItemUnlockedInfo info;
        info.title = name + " title";
        info.description = name + " description";
        info.buttonText = "Play " + name;
        info.analyticStageName = name;
        return info;
    }
    // Frames until the dialog leaves `state`, at most two seconds' worth.
    template <class D>
    static void StepWhile(D* dialog, typename D::State state) {
        // The frame limit ends the loop when a dialog is stuck. The helper asserts nothing itself,
        // so callers check the state afterwards.
        for (int i = 0; i < 120 && dialog->state == state; ++i) Step();
    }

    RecordingUnlockAnalytics analytics;
    engine::AnimationClip inClip{"In"}, outClip{"Out"};
};

TEST_F(UnlockDialogTest, TheLevelUpBannerWaitsForTheShownLevelThenPlaysInAndOutAndCloses) {
    // The player's level is 3 while the level on display is still 2, which is what holds the
    // banner back.
    SetLevels(3, 2);
    LevelUpDialog* dialog = MakeLevelUp();
    EXPECT_FALSE(dialog->containerObject->activeSelf());
    Step();
    EXPECT_EQ(LevelUpDialog::Instance(), dialog);
    dialog->LevelUpOccured();
    // The banner counts as busy from the request on, although its state is still None. Other
    // dialogs can therefore give way before it is visible.
    EXPECT_TRUE(dialog->IsBusy());
    Step(3);
    EXPECT_EQ(dialog->state, LevelUpDialog::State::None) << "the shown level is behind";

    SetLevels(3, 3);
    Step();
    EXPECT_EQ(dialog->state, LevelUpDialog::State::AnimatingIn);
    EXPECT_TRUE(dialog->containerObject->activeSelf());
    EXPECT_TRUE(dialog->animation->IsPlaying("LevelUpIn"));
    // No press is needed between the two animations: the end of the first starts the second.
    StepWhile(dialog, LevelUpDialog::State::AnimatingIn);
    EXPECT_EQ(dialog->state, LevelUpDialog::State::AnimatingOut);
    EXPECT_TRUE(dialog->animation->IsPlaying("LevelUpOut"));
    StepWhile(dialog, LevelUpDialog::State::AnimatingOut);
    EXPECT_EQ(dialog->state, LevelUpDialog::State::None);
    // The request is cleared at the end; left set, it would keep the banner busy.
    EXPECT_FALSE(dialog->performLevelUp);
    EXPECT_FALSE(dialog->IsBusy());
    EXPECT_FALSE(dialog->containerObject->activeSelf());
}

TEST_F(UnlockDialogTest, QueuedItemsShowARowEachAndAPressedItemIsReportedAsPlayedTheOthersIgnored) {
    SetLevels(2, 2);
    ItemUnlockedDialog* dialog = MakeItemDialog();
    Step();
    EXPECT_FALSE(dialog->containerObject->activeSelf());
    dialog->QueueItem(Item("first"));
    dialog->QueueItem(Item("second"));
    Step();
    EXPECT_EQ(dialog->state, ItemUnlockedDialog::State::AnimatingIn);
    EXPECT_TRUE(dialog->containerObject->activeSelf());
    EXPECT_EQ(dialog->title->text(), "first title");
    // There are three rows for two queued items, so rows 0 and 1 are on and row 2 stays hidden.
    ASSERT_EQ(dialog->uiItems.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dialog->uiItems[i].sceneObject->activeSelf(), i < 2) << i;
    EXPECT_EQ(dialog->uiItems[1].description->text(), "second description");
    EXPECT_EQ(dialog->uiItems[1].buttonText->text(), "Play second");
    EXPECT_EQ(dialog->uiItems[1].image->sprite(), nullptr);

    StepWhile(dialog, ItemUnlockedDialog::State::AnimatingIn);
    ASSERT_EQ(dialog->state, ItemUnlockedDialog::State::In);
    // Raises the click of the second row's button, so itemPressed becomes the zero-based index 1.
    // The reports follow on the next frame.
    dialog->uiItems[1].sceneObject->GetComponentInChildren<engine::Button>()->onClick.Raise();
    EXPECT_EQ(dialog->itemPressed, 1);
    Step();
    EXPECT_EQ(dialog->state, ItemUnlockedDialog::State::AnimatingOut);
    // One press settles all queued items, reported in queue order: the pressed one as "play", the
    // other as "ignored".
    EXPECT_EQ(analytics.popups, (std::vector<std::pair<std::string, std::string>>{{"first", "ignored"},
                                                                                  {"second", "play"}}));
    StepWhile(dialog, ItemUnlockedDialog::State::AnimatingOut);
    EXPECT_EQ(dialog->state, ItemUnlockedDialog::State::None);
    EXPECT_TRUE(dialog->itemQueue.empty());
    Step();
    EXPECT_FALSE(dialog->containerObject->activeSelf());
}

TEST_F(UnlockDialogTest, ADismissedDialogReportsEveryItemAsCancelledAndWaitsForALevelUpBanner) {
    SetLevels(2, 2);
    ItemUnlockedDialog* dialog = MakeItemDialog();
    LevelUpDialog* banner = MakeLevelUp();
    Step();
    // Setting the flag directly makes the banner busy without a real level-up.
    banner->performLevelUp = true;
    dialog->QueueItem(Item("only"));
    Step();
    EXPECT_EQ(dialog->state, ItemUnlockedDialog::State::None) << "the banner is busy";
    banner->performLevelUp = false;
    // Both levels are 2, so the banner may already have started during the last frame. Its state
    // is put back along with the flag to free the item dialog.
    banner->state = LevelUpDialog::State::None;
    Step();
    StepWhile(dialog, ItemUnlockedDialog::State::AnimatingIn);
    // With no item pressed, the report is "cancel" instead of the "ignored" that an item gets when
    // another one was chosen.
    dialog->DismissPressed();
    Step();
    EXPECT_EQ(analytics.popups, (std::vector<std::pair<std::string, std::string>>{{"only", "cancel"}}));
}

TEST_F(UnlockDialogTest, AnImageThatCannotLoadDoesNotHoldTheDialogClosed) {
    SetLevels(2, 2);
    ItemUnlockedDialog* dialog = MakeItemDialog();
    Step();
    ItemUnlockedInfo info = Item("art");
    // A custom file without that picture: its load fails.
    info.imageRef = std::make_shared<SpriteAssetReference>("CUSTOM", "Missing Art");
    info.imageRef->SetCustomFile(file);
    dialog->QueueItem(std::move(info));
    // Allows up to 30 frames for the failed load to be noticed. The loop stops as soon as the
    // dialog opens, and the check below fails if it never does.
    for (int i = 0; i < 30 && dialog->state == ItemUnlockedDialog::State::None; ++i) Step();
    EXPECT_NE(dialog->state, ItemUnlockedDialog::State::None);
    // The row is shown without a picture; the failed load leaves the sprite null.
    EXPECT_EQ(dialog->uiItems[0].image->sprite(), nullptr);
}

} // namespace
} // namespace vurn
