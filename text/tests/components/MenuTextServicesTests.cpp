// Tests of the menus' text services: translated dropdown options and row labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/Text.h"
#include "text/components/MenuTextServices.h"
#include "text/components/TranslatedRichTextUI.h"
#include "text/components/TranslatedUIText.h"
#include "text/tests/TranslationTestSupport.h"

namespace vurn {
namespace {

using testing::MakeTable;

// Runs the menu services against a started translation system. Each key equals its English text,
// so an assertion that sees the Chinese text proves that a translation was shown and not the bare
// key.
class MenuTextServicesTest : public testing::TranslationSystemTest {
protected:
    void SetUp() override {
        TranslationSystemTest::SetUp();
        Start({MakeTable({{"Easy", "Easy", "简单"}, {"Hard", "Hard", "困难"}, {"Speed", "Speed", "速度"}})});
        MenuTextServices::InstallServices();
        canvas = engine::GameObject::Create("Canvas", nullptr, engine::TransformKind::Rect);
        canvas->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        // The services live in a process-wide slot, so they are taken out here, before the
        // translation system goes, and the next test does not inherit them.
        engine::ProcessInstance<IMenuTextServices>::Clear();
        TranslationSystemTest::TearDown();
    }
    engine::GameObject* Make(const std::string& name, engine::GameObject* parent) {
        return engine::GameObject::Create(name, parent->transform(), engine::TransformKind::Rect);
    }
    // Copies the texts into a plain list, so one comparison checks count, order and content
    // together.
    static std::vector<std::string> Options(const engine::Dropdown& dropdown) {
        std::vector<std::string> texts;
        for (const auto& option : dropdown.options()) texts.push_back(option.text);
        return texts;
    }

    engine::GameObject* canvas = nullptr;
};

TEST_F(MenuTextServicesTest, TheBootsServicesShowDropdownOptionsTranslatedAndReplaceEarlierOnes) {
    engine::GameObject* row = Make("Row", canvas);
    auto* dropdown = Make("Dropdown", row)->AddComponent<engine::Dropdown>();
    IMenuTextServices& services = IMenuTextServices::Current();
    // The caller sees just the interface; the cast confirms that InstallServices put the real
    // implementation behind it.
    ASSERT_NE(dynamic_cast<MenuTextServices*>(&services), nullptr);

    services.SetDropdownOptionTranslations(*dropdown, {TranslationReference("Easy", false),
                                                       TranslationReference("Hard", false)});
    EXPECT_EQ(Options(*dropdown), (std::vector<std::string>{"简单", "困难"}));  // at once, not next frame
    // A second set replaces the list; one translated dropdown follows it.
    services.SetDropdownOptionTranslations(*dropdown, {TranslationReference("Speed", false)});
    // One option and not three: the earlier two are gone, so the call replaces the list and does
    // not append to it.
    EXPECT_EQ(Options(*dropdown), (std::vector<std::string>{"速度"}));
    std::vector<TranslatedRichTextDropdown*> translated;
    // Counts the components because a lookup of a single one would not reveal a duplicate added by
    // the second call.
    dropdown->gameObject()->GetComponents(translated);
    EXPECT_EQ(translated.size(), 1u);
}

TEST_F(MenuTextServicesTest, ARowLabelGoesToTheRowsFirstTranslatedTextAndAMissingOneIsNoFault) {
    engine::GameObject* row = Make("Row", canvas);
    // Creation order decides the order of the children, which makes "Label" the row's first
    // translated text and "Other" the one that must stay untouched.
    engine::GameObject* first = Make("Label", row);
    auto* text = first->AddComponent<engine::RichTextUI>();
    auto* label = first->AddComponent<TranslatedRichTextUI>();
    engine::GameObject* second = Make("Other", row);
    second->AddComponent<engine::RichTextUI>();
    auto* other = second->AddComponent<TranslatedRichTextUI>();

    IMenuTextServices::Current().SetRowLabel(*row, TranslationReference("Speed", false));
    // Unlike the dropdown options, the label is checked after a frame: the service sets the key,
    // and the translated component then writes the text.
    Step();
    EXPECT_EQ(label->translation.key, "Speed");
    EXPECT_EQ(text->text(), "速度");
    EXPECT_TRUE(other->translation.key.empty());

    engine::GameObject* bare = Make("Bare", canvas);
    // There is nothing to assert afterwards; the test passes if the call returns normally for a
    // row without a translated text.
    IMenuTextServices::Current().SetRowLabel(*bare, TranslationReference("Speed", false));
}

TEST_F(MenuTextServicesTest, SelectionKeepsTheMenusRule) {
    engine::GameObject::Create("Events")->AddComponent<engine::EventSystem>();
    Step();
    engine::GameObject* button = Make("Button", canvas);
    IMenuTextServices& services = IMenuTextServices::Current();
    EXPECT_TRUE(services.SetSelectedSceneObject(button, nullptr));
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), button);
    // The same button and arguments succeeded above, so being inactive is the one difference that
    // makes the selection refused.
    button->SetActive(false);
    EXPECT_FALSE(services.SetSelectedSceneObject(button, nullptr));
}

} // namespace
} // namespace vurn
