// Tests of the context menu: rows made from the authored row templates, the
// drop-in, and closing only on a click that begins and ends outside it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/platform/FileSystem.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/ScriptedTouches.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/Toggle.h"
#include "framework/assets/IMultiAssetSaveFile.h"
#include "ui/menus/VurnContextMenu.h"
#include "ui/tests/menus/MenuTestSupport.h"

namespace vurn {
namespace {

// The authored row templates, held in memory as a custom file holds its objects.
class RowTemplates : public IMultiAssetSaveFile {
public:
    // Nothing is written back in these tests, so there is no dirty state to keep.
    void MarkDirty() override {}
    std::string FileNameNoExtension() const override { return "rows"; }
    // Looks up by name alone and ignores the requested type. An unknown name gives null; a found
    // template stays owned by the map, so it must not be deleted by the caller.
    engine::Object* GetAsset(const engine::TypeInfo*, std::string_view name) override {
        auto found = templates.find(std::string(name));
        return found == templates.end() ? nullptr : found->second.get();
    }
    // Reads the template of that name from the bundle folder.
    void Load(const std::string& name) {
        // The path is relative to the working directory, so the tests must be started in a folder
        // whose parent holds the assets.
        auto text = engine::FileSystem::ReadAllText("../assets/common/menus_b/" + name + ".json");
        // The ASSERT macros return from the function on failure, which is why Load returns void
        // and reports through them.
        ASSERT_TRUE(text) << name;
        auto asset = engine::ReadAssetJson<engine::ObjectTemplate>(text.value);
        ASSERT_TRUE(asset) << name << ": " << asset.status.message;
        templates[name] = std::move(asset.value);
    }
    std::map<std::string, std::unique_ptr<engine::ObjectTemplate>> templates;
};

// Puts a real menu under a canvas on an 800 x 600 scripted screen and drives it frame by frame.
// The row templates come from the shared RowTemplates object, which stands in for the custom file
// that the menu's two references resolve through.
class ContextMenuTest : public testing::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        screen = std::make_unique<engine::testing::ScriptedTouches>(800, 600);
        engine::RectTransform* root = MakeRect("Overlay");
        root->gameObject()->AddComponent<engine::Canvas>();
        root->gameObject()->AddComponent<engine::GraphicRaycaster>();
        engine::RectTransform* rect = MakeRect("Context Menu", root);
        // Kept inactive while it is put together, so that the menu becomes active only after its
        // templates and content parent are set.
        rect->gameObject()->SetActive(false);
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetSizeDelta({200, 200});
        rect->gameObject()->AddComponent<engine::Image>();
        menu = rect->gameObject()->AddComponent<VurnContextMenu>();
        rows->Load("Context Menu Dropdown Row");
        rows->Load("Context Menu Toggle Row");
        menu->dropdownTemplate.AssetName("Context Menu Dropdown Row");
        menu->dropdownTemplate.SetCustomFile(rows);
        menu->toggleTemplate.AssetName("Context Menu Toggle Row");
        menu->toggleTemplate.SetCustomFile(rows);
        content = MakeRect("Content", rect);
        menu->contentParent = content;
        rect->gameObject()->SetActive(true);
        Frame();
    }
    void TearDown() override {
        // The scene is torn down while the scripted screen still exists, the reverse of the order
        // in SetUp.
        MenuTest::TearDown();
        screen.reset();
    }
    // The input frame comes before the Step, so the step sees the events queued so far. The clock
    // moves on by the same time, which keeps the stamps of later events in order.
    void Frame(double seconds = 1.0 / 60.0) {
        screen->Frame();
        Step(1, seconds);
        now += seconds;
    }
    // Hover, press, move and release each get a frame of their own, so the menu sees the press and
    // the release as separate states at their own positions.
    void Click(engine::Vector2 down, engine::Vector2 up) {
        screen->MouseMove(now, down);
        Frame();
        screen->MouseDown(now, down);
        Frame();
        screen->MouseMove(now, up);
        Frame();
        screen->MouseUp(now, up);
        Frame();
    }

    std::unique_ptr<engine::testing::ScriptedTouches> screen;
    std::shared_ptr<RowTemplates> rows = std::make_shared<RowTemplates>();
    VurnContextMenu* menu = nullptr;
    engine::RectTransform* content = nullptr;
    double now = 1.0;
    // At rest the menu's centre lies 100 px left of and 50 px above the screen's.
    const engine::Vector2 inside{300, 350};
    // The 200 x 200 menu at rest covers x 200 to 400 and y 250 to 450, so this point is well clear
    // of it.
    const engine::Vector2 outside{700, 80};
};

TEST_F(ContextMenuTest, RowsComeFromTheTemplatesWithTheirValuesLabelsAndAChain) {
    menu->OpenMenu(true);
    std::vector<int> picked;
    engine::Dropdown* dropdown = menu->AddTranslatedDropdown(
        2, TranslationReference{"Options_Quality"},
        {TranslationReference{"Low"}, TranslationReference{"Medium"}, TranslationReference{"High"}},
        [&](int value) { picked.push_back(value); });
    ASSERT_NE(dropdown, nullptr);
    ASSERT_EQ(dropdown->options().size(), 3u);
    // The references' own keys come out as the text here, so the tests compare with the keys.
    EXPECT_EQ(dropdown->options()[1].text, "Medium");
    EXPECT_EQ(dropdown->value(), 2);
    // The callback hears changes after the first value only.
    EXPECT_TRUE(picked.empty());
    // A real change from 2 to 0, heard exactly once.
    dropdown->SetValue(0);
    EXPECT_EQ(picked, std::vector<int>{0});
    // The template's root is the row, and the dropdown sits one level below it next to its label.
    engine::GameObject* dropdownRow = dropdown->transform()->parent()->gameObject();
    EXPECT_EQ(dropdownRow->transform()->parent(), content);
    auto* label = dropdownRow->GetComponentInChildren<engine::RichTextUI>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Options_Quality");
    // The first row added becomes the menu's default selection.
    EXPECT_EQ(menu->defaultSelected.Get(), dropdown->gameObject());

    std::vector<bool> flips;
    engine::Toggle* toggle =
        menu->AddToggle(true, TranslationReference{"Options_Vibrate"}, [&](bool on) { flips.push_back(on); });
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(flips.empty());
    toggle->SetIsOn(false);
    EXPECT_EQ(flips, std::vector<bool>{false});
    // The first row stays the default; the chain runs over both rows.
    EXPECT_EQ(menu->defaultSelected.Get(), dropdown->gameObject());
    EXPECT_EQ(dropdown->navigation().selectOnDown.Get(), toggle);
    EXPECT_EQ(toggle->navigation().selectOnUp.Get(), dropdown);
}

TEST_F(ContextMenuTest, ARowWithoutItsTemplateIsRefusedWithAWarning) {
    // This reference has a name but no custom file, so it resolves to nothing.
    menu->toggleTemplate = SceneObjectAssetReference("", "Missing Row");
    engine::testing::LogCapture log;
    EXPECT_EQ(menu->AddToggle(false, TranslationReference{"Label"}, nullptr), nullptr);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "\"Missing Row\" is not loaded"), 1);
    // The refusal comes before anything is placed under the content, so no half-made row stays
    // behind.
    EXPECT_EQ(content->childCount(), 0);
}

// The distance still to go shrinks by a factor each frame: after one frame 0.8 * 0.8 = 0.64 of it
// is left, so the menu is 0.36 in.
TEST_F(ContextMenuTest, ItDropsInFromAboveTwiceAsFastAsOtherMenus) {
    menu->OpenMenu(false);
    Frame();
    // 0.8 squared per 1/60 s.
    EXPECT_NEAR(menu->InAmount(), 0.36f, 1e-4f);
    // 1.1 times the menu's height plus half the screen's, 220 + 300 = 520. After one frame the
    // menu is 0.64 * 520 = 332.8 above its rest at 50, so y is 382.8.
    const float drop = 200.0f * 1.1f + 600.0f * 0.5f;
    EXPECT_NEAR(menu->rectT()->anchoredPosition().y, 50.0f + 0.64f * drop, 1e-2f);
    EXPECT_NEAR(menu->rectT()->anchoredPosition().x, -100.0f, 1e-4f);
    for (int i = 0; i < 60; ++i) Frame();
    // Compared exactly: the menu has to arrive at 1 and at its resting place, not merely come
    // close.
    EXPECT_EQ(menu->InAmount(), 1.0f);
    EXPECT_EQ(menu->rectT()->anchoredPosition(), engine::Vector2(-100, 50));
}

// Closing takes a press outside, a release outside and no row selected. Each of the first four
// cases breaks one or more of these conditions and must leave the menu open.
TEST_F(ContextMenuTest, OnlyAClickBegunAndReleasedOutsideClosesIt) {
    engine::Toggle* row = menu->AddToggle(false, TranslationReference{"Label"}, nullptr);
    ASSERT_NE(row, nullptr);
    struct Case {
        const char* label;
        engine::Vector2 down, up;
        bool selectRow;
        bool closes;
    };
    const Case cases[] = {
        {"inside", inside, inside, false, false},
        {"begun inside", inside, outside, false, false},
        {"released inside", outside, inside, false, false},
        {"selection on a row", outside, outside, true, false},
        {"outside", outside, outside, false, true},
    };
    for (const Case& c : cases) {
        // Opens the menu afresh for each case, so the one closed by an earlier case cannot affect
        // the next.
        menu->OpenMenu(true);
        Frame();
        // Set after the open and its frame, so it replaces any selection made by them.
        eventSystem->SetSelectedGameObject(c.selectRow ? row->gameObject() : nullptr);
        Click(c.down, c.up);
        // The target amount is read because it changes at once, while the visible amount still has
        // to move towards it.
        EXPECT_EQ(menu->DesiredInAmount(), c.closes ? 0.0f : 1.0f) << c.label;
        EXPECT_FALSE(menu->trackingMouseDown) << c.label;
    }
    // A press outside before an open is forgotten by the open.
    menu->OpenMenu(true);
    // Set by hand to stand for a press whose release has not come yet. Without the reset, a later
    // release outside could complete a click begun before the menu was opened.
    menu->trackingMouseDown = true;
    menu->OpenMenu(false);
    EXPECT_FALSE(menu->trackingMouseDown);
}

} // namespace
} // namespace vurn
