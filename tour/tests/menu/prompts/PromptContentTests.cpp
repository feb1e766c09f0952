// Tests of the authored pop-up templates: the offers manager with its three
// pop-ups, the rating prompt's panels and hearts, and the update prompt, each
// wired as the code expects.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichTextUI.h"
#include "progression/offers/ExtraRewardMenu.h"
#include "progression/offers/OtherPurchaseItemMenuManager.h"
#include "progression/offers/OtherPurchaseItemMenu_TempHP.h"
#include "progression/tests/ProgressionFixture.h"
#include "tour/menu/prompts/RatingGuidePopup.h"
#include "tour/menu/prompts/UpgradePopup.h"

namespace vurn::progression_testing {
namespace {

// Loads authored templates from disk, instantiates them in the test scene, and checks that the
// references the pop-up code relies on are set. ReadPromptTemplate reports a failure and may hand
// back null, Instantiate passes null on, and each test asserts on the result before using it. The
// tests then drive the copies through their own calls, so wiring and basic behaviour are checked
// together. The path is relative, so the working directory must be a sibling of the assets
// directory.
std::unique_ptr<engine::ObjectTemplate> ReadPromptTemplate(const std::string& name) {
    const std::string path = "../assets/resources/" + name + ".asset";
    auto text = engine::FileSystem::ReadAllText(path);
    EXPECT_TRUE(text) << path;
    if (!text) return nullptr;
    auto read = engine::ReadAssetJson<engine::ObjectTemplate>(text.value);
    EXPECT_TRUE(read.status.Ok()) << path << ": " << read.status.message;
    return std::move(read.value);
}

// The fixture owns the template through held, which keeps it alive while the test uses the copy. A
// second Instantiate call in the same test would replace, and so destroy, the earlier template.
class PromptContentTest : public ProgressionTest {
protected:
    // Looks for T on the root object of the copy. Null can mean an unreadable template, a failed
    // instantiation or a missing component.
    template <class T>
    T* Instantiate(const std::string& name) {
        held = ReadPromptTemplate(name);
        if (!held) return nullptr;
        engine::GameObject* copy = engine::Instantiate(held.get(), nullptr);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    // Rounds to whole steps at 60 per second: 0.4 gives 24.
    static void Seconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
    std::unique_ptr<engine::ObjectTemplate> held;
};

TEST_F(PromptContentTest, TheOffersManagerHidesItsThreePopupsAndOpensTheEnergyOffer) {
    auto* manager = Instantiate<OtherPurchaseItemMenuManager>("Offer Popups");
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->tempMaxHpMenu.Get(), nullptr);
    ASSERT_NE(manager->energy5.Get(), nullptr);
    ASSERT_NE(manager->extraRewardMenu.Get(), nullptr);
    // The field has the base menu type, so the cast checks that the template carries the derived
    // class there.
    EXPECT_NE(dynamic_cast<OtherPurchaseItemMenu_TempHP*>(manager->tempMaxHpMenu.Get()), nullptr);
    // One step runs before the manager is expected to be registered, with its three menu objects
    // listed and none open.
    Step();
    EXPECT_EQ(OtherPurchaseItemMenuManager::Existing(), manager);
    EXPECT_EQ(manager->menuSceneObjects.size(), 3u);
    EXPECT_FALSE(manager->AnyMenusOpen());
    // A braced list in a range-for needs a single element type, hence the cast of the extra reward
    // menu to the base type.
    for (OtherPurchaseItemMenu* menu : {manager->tempMaxHpMenu.Get(), manager->energy5.Get(),
                                        static_cast<OtherPurchaseItemMenu*>(manager->extraRewardMenu.Get())}) {
        EXPECT_NE(menu->mover.Get(), nullptr);
        EXPECT_NE(menu->title.Get(), nullptr);
        EXPECT_NE(menu->message.Get(), nullptr);
        EXPECT_NE(menu->confirmButton.Get(), nullptr);
        EXPECT_NE(menu->closeButton.Get(), nullptr);
        EXPECT_TRUE(menu->titleTranslation.HasText());
    }
    // The battery is emptied first, so the final count of 0 also shows that closing the offer
    // grants no energy. The 24 steps after opening and after the press give each transition time
    // to finish before the next action or check.
    Store().SetBattery(0.0f);
    EXPECT_TRUE(manager->TryToDisplayExtraEnergyMenu());
    EXPECT_TRUE(manager->AnyMenusOpen());
    Seconds(0.4);
    manager->energy5.Get()->closeButton.Get()->Press();
    Seconds(0.4);
    EXPECT_FALSE(manager->AnyMenusOpen());
    EXPECT_EQ(Store().NumBatteries(), 0);
}

TEST_F(PromptContentTest, TheRatingPromptHasThreeClosablePanelsAndFiveHearts) {
    auto* popup = Instantiate<RatingGuidePopup>("Rating Guide Popup");
    ASSERT_NE(popup, nullptr);
    popup->ShowRatingGuide();
    EXPECT_EQ(popup->heartList().size(), 5u);
    // The close button is not a field; the popup finds it from the panel's transform, so this
    // checks the hierarchy inside each of the three panels.
    for (engine::Transform* mover : {popup->RatingMover.Get(), popup->FeedbackMover.Get(), popup->HighRatingMover.Get()})
        EXPECT_NE(popup->closeButtonOf(mover), nullptr);
    EXPECT_NE(popup->FeedBackBtn.Get(), nullptr);
    EXPECT_NE(popup->GoToRatingBtn.Get(), nullptr);
    EXPECT_NE(popup->HighRatingMessage.Get(), nullptr);
    EXPECT_NE(popup->heartCanvasGroup.Get(), nullptr);
    EXPECT_TRUE(popup->Dim.Get()->activeSelf());
}

TEST_F(PromptContentTest, TheUpdatePromptStartsHiddenWithItsButtons) {
    auto* popup = Instantiate<UpgradePopup>("Upgrade Popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_NE(popup->Message.Get(), nullptr);
    EXPECT_NE(popup->UpgradeButton.Get(), nullptr);
    // This one is an assertion because the button is dereferenced below, where the forced variant
    // must hide it.
    ASSERT_NE(popup->IgnoreButton.Get(), nullptr);
    popup->Show(UpgradePopup::UpgradeType::Force, "https://example.org");
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(popup->IgnoreButton.Get()->gameObject()->activeSelf());
    // The flag is static and outlasts this popup, so it is put back to false for later tests.
    UpgradePopup::UpgradeIsChecked = false;
}

} // namespace
} // namespace vurn::progression_testing
