// The authored "Item Select Menu" template: its menu, groups, section
// controls and shield selector are wired, and opening it fills them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "playmenus/tests/itemselect/ItemSelectTestSupport.h"
#include "text/components/TranslatedRichTextUI.h"

namespace vurn::testing {
namespace {

class ItemSelectMenuAssetTest : public ItemSelectTest {
protected:
    // The built resources the template reads (its own file and the fonts), in the scratch streaming folder.
    void CopyBuiltResources() {
        const std::filesystem::path folder = root / "streaming" / "resources";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(builtResources + "/Item Select Menu.asset", folder / "Item Select Menu.asset",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy(builtResources + "/Fonts", folder / "Fonts",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(ItemSelectMenuAssetTest, TheTemplateWiresTheMenuAndItsShieldSelector) {
    CopyBuiltResources();
    auto* made = engine::Resources::Load<engine::ObjectTemplate>("Item Select Menu");
    ASSERT_NE(made, nullptr);
    PlayAt(1);
    SetShields(3);
    engine::GameObject* object = engine::Instantiate(made);
    ASSERT_NE(object, nullptr);
    auto* loaded = object->GetComponent<ItemSelectMenu>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->canvasGroup.Get(), object->GetComponent<engine::CanvasGroup>());
    ASSERT_NE(loaded->selectionsCanvasGroup.Get(), nullptr);
    ASSERT_NE(loaded->previousSectionButton.Get(), nullptr);
    ASSERT_NE(loaded->nextSectionButton.Get(), nullptr);
    ASSERT_NE(loaded->sectionTitle.Get(), nullptr);
    ASSERT_NE(loaded->multiplierText.Get(), nullptr);
    ASSERT_NE(loaded->standardGameSetup.Get(), nullptr);
    ASSERT_EQ(loaded->itemSelectors.size(), 1u);
    ItemSelector* shield = loaded->itemSelectors.front().Get();
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->itemType, ItemSelectorType::Shield);
    EXPECT_EQ(shield->playerValueKey, "Shield");
    ASSERT_NE(shield->selectorToggle.Get(), nullptr);
    ASSERT_NE(shield->amountText.Get(), nullptr);
    ASSERT_NE(shield->watchAdIcon.Get(), nullptr);

    Frames(1);
    loaded->OpenMenu(true);
    EXPECT_EQ(loaded->desiredCheckpointIndex, 1);
    EXPECT_EQ(shield->amountText->text(), "3");
    EXPECT_TRUE(shield->amountText->gameObject()->activeSelf());
    EXPECT_FALSE(shield->watchAdIcon->gameObject()->activeSelf());
    EXPECT_TRUE(loaded->previousSectionButton->gameObject()->activeSelf());
    EXPECT_FALSE(loaded->nextSectionButton->gameObject()->activeSelf());  // the play's own checkpoint is the last
    EXPECT_EQ(loaded->sectionTitle->translation.Key(), "DifficultyNormal");
    // The player turns the shield on by its toggle.
    shield->selectorToggle->SetIsOn(true);
    EXPECT_TRUE(track->FirstPlayState()->hasShield);
}

} // namespace
} // namespace vurn::testing
