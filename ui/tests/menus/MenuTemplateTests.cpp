// Tests that menus, groups and context menus are authored in object
// templates: their settings and references survive reading and copying.
#include <gtest/gtest.h>

#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "framework/game/Game.h"
#include "ui/menus/VurnContextMenu.h"
#include "ui/menus/VurnMenuGroup.h"
#include "ui/tests/menus/MenuTestSupport.h"

namespace vurn {
namespace {

// Builds a menu tree from a JSON object template, instantiates it under the fixture's canvas and
// compares the live components with the JSON, so a wrong field name, enum number or fileID shows
// up as a failed expectation. A second fixture boots the game itself, waits for a bundle to
// deliver two row templates, and adds rows made from them to a context menu. The first test reads
// back just the bundle and asset names stored in its references, so it does not wait for any
// loading.
class MenuTemplateTest : public testing::MenuTest {};

// References are written as fileIDs, which name either a component or a transform: the group's
// menus 13 and 23 are the two menu components, while its camera 32 and the context menu's
// contentParent 22 are transforms. An id must match its target's exactly, and menu 23 appears both
// in the group's list and as a child of menu 13. Row templates are named by bundle and asset
// instead, as they lie outside this tree.
constexpr const char* kMenus = R"({"type": "engine::ObjectTemplate", "name": "Options Menus", "data": {"root": {
    "fileID": 1, "name": "Options Menus", "active": true, "transform": {"fileID": 2},
    "components": [{"fileID": 3, "type": "vurn::VurnMenuGroup", "enabled": true, "data": {
        "m_gameStateName": "Options", "menuType": 3,
        "menus": [{"fileID": 13}, {"fileID": 23}],
        "cameraOverride": {"camera": {"fileID": 32}}}}],
    "children": [
      {"fileID": 11, "name": "Options", "active": true, "transform": {"fileID": 12, "rect": {
          "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1}, "pivot": {"x": 0.5, "y": 0.5},
          "sizeDelta": {"x": 0, "y": 0}, "anchoredPosition": {"x": 0, "y": 0, "z": 0}}},
       "components": [{"fileID": 13, "type": "vurn::VurnMenu", "enabled": true, "data": {
           "childrenMenu": [{"fileID": 23}], "supportedNavigationType": 2, "navigationAxis": 1,
           "gameStateToChangeToOnExitPress": "WorldMenu", "hideParentWhenOpen": false}}],
       "children": []},
      {"fileID": 21, "name": "Context", "active": true, "transform": {"fileID": 22, "rect": {
          "anchorMin": {"x": 0.5, "y": 0.5}, "anchorMax": {"x": 0.5, "y": 0.5}, "pivot": {"x": 0.5, "y": 0.5},
          "sizeDelta": {"x": 300, "y": 200}, "anchoredPosition": {"x": 0, "y": 0, "z": 0}}},
       "components": [{"fileID": 23, "type": "vurn::VurnContextMenu", "enabled": true, "data": {
           "isSubMenu": true, "contentParent": {"fileID": 22},
           "dropdownTemplate": {"bundle": "common/menus_b", "assetName": "Context Menu Dropdown Row"},
           "toggleTemplate": {"bundle": "common/menus_b", "assetName": "Context Menu Toggle Row"}}}],
       "children": []},
      {"fileID": 31, "name": "Camera", "active": true, "transform": {"fileID": 32}, "components": [], "children": []}
    ]}}})";

TEST_F(MenuTemplateTest, AGroupsMenusAndTheirSettingsComeFromItsTemplate) {
    auto read = engine::ReadAssetJson<engine::ObjectTemplate>(kMenus);
    ASSERT_TRUE(read) << read.status.message;
    engine::GameObject* copy = engine::Instantiate(read.value.get(), canvas);
    ASSERT_NE(copy, nullptr);
    auto* group = copy->GetComponent<VurnMenuGroup>();
    auto* options = copy->transform()->Find("Options")->gameObject()->GetComponent<VurnMenu>();
    auto* context = copy->transform()->Find("Context")->gameObject()->GetComponent<VurnContextMenu>();
    ASSERT_NE(group, nullptr);
    ASSERT_NE(options, nullptr);
    ASSERT_NE(context, nullptr);

    EXPECT_EQ(group->gameStateName(), "Options");
    ASSERT_EQ(group->menus().size(), 2u);
    // The handles must lead to components of the instantiated copy: fileID 13 becomes the copy's
    // own Options menu, and the list keeps its JSON order.
    EXPECT_EQ(group->menus()[0].Get(), options);
    EXPECT_EQ(group->menus()[1].Get(), context);
    EXPECT_EQ(group->m_cameraOverride.camera.Get(), copy->transform()->Find("Camera"));
    EXPECT_EQ(options->MenuGroup(), group);
    ASSERT_EQ(options->childrenMenu.size(), 1u);
    EXPECT_EQ(options->childrenMenu[0].Get(), context);
    // Enums are stored as plain numbers, so 2 must stay Glyph_Or_AxisSubmitCancel and 1 must stay
    // Horizontal; renumbering either enum would change the meaning of authored templates.
    EXPECT_EQ(options->supportedNavigationType, NavigationType::Glyph_Or_AxisSubmitCancel);
    EXPECT_EQ(options->navigationAxis, NavigationAxis::Horizontal);
    EXPECT_EQ(options->gameStateToChangeToOnExitPress, "WorldMenu");
    EXPECT_FALSE(options->hideParentWhenOpen);
    EXPECT_TRUE(context->IsSubMenu());
    EXPECT_EQ(context->contentParent.Get(), context->transform());
    EXPECT_EQ(context->dropdownTemplate.AssetName(), "Context Menu Dropdown Row");
    EXPECT_EQ(context->toggleTemplate.Bundle(), "common/menus_b");

    // Opened, the sub-menu stays closed until its menu opens it.
    group->OpenMenu(true);
    // An immediate open puts the amount at 1 without a frame passing.
    EXPECT_EQ(options->InAmount(), 1.0f);
    EXPECT_EQ(context->DesiredInAmount(), 0.0f);
}

// The game booted, so the shipped bundles load.
class ShippedRowsTest : public engine::testing::SceneTest {
protected:
    engine::EngineConfig Config() const override {
        engine::EngineConfig config = SceneTest::Config();
        config.runLoadHooks = true;
        return config;
    }
};

TEST_F(ShippedRowsTest, TheShippedRowTemplatesLoadFromTheirBundle) {
    Game* game = Game::Instance();
    ASSERT_NE(game, nullptr);
    // Leaves the loop as soon as initialising ends, and after 600 frames at the latest, so a boot
    // that stalls here cannot hang the run.
    for (int frame = 0; frame < 600 && game->State() == Game::GameState::Initialising; ++frame) Step();
    auto* menu = MakeRect("Context")->gameObject()->AddComponent<VurnContextMenu>();
    menu->dropdownTemplate = SceneObjectAssetReference("common/menus_b", "Context Menu Dropdown Row");
    menu->toggleTemplate = SceneObjectAssetReference("common/menus_b", "Context Menu Toggle Row");
    // Loading finishes over later frames, so both references are polled; the loop goes on while
    // either asset is still null, for at most 600 frames.
    for (int frame = 0; frame < 600 && !(menu->dropdownTemplate.asset() && menu->toggleTemplate.asset()); ++frame)
        Step();
    ASSERT_NE(menu->dropdownTemplate.asset(), nullptr);
    menu->OpenMenu(true);
    EXPECT_NE(menu->AddTranslatedDropdown(0, TranslationReference{"Quality"}, {TranslationReference{"Low"}}, nullptr),
              nullptr);
    EXPECT_NE(menu->AddToggle(true, TranslationReference{"Vibrate"}, nullptr), nullptr);
}

} // namespace
} // namespace vurn
