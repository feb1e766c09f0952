/*
 * Installs fake services and a level table, builds a state tree and steps the state manager, then
 * checks that the world menu is active, so a test body starts from there. The base fixture is both
 * set up and torn down first. The services go in before the state manager is created and come out
 * after the base teardown, which can therefore still reach them.
 */
#pragma once
// The top bar over a small state tree whose world menu is active (with its
// tabs' states and the results states beside it) and a level table of five
// levels of 100 crystals.

#include <memory>

#include "engine/content/ObjectTemplate.h"
#include "framework/tests/states/StateTestSupport.h"
#include "progression/tests/topbar/TopBarTestSupport.h"

namespace vurn::progression_testing {

class PlayerLevelBarTest : public TopBarTest {
protected:
    void SetUp() override {
        TopBarTest::SetUp();
        // Only the first row grants anything, three kinds at once; the four others have empty
        // grant lists.
        table = MakeTable({{100, {Grant(UnlockType::INCREASE_MAXHP, 100), Grant(UnlockType::INCREASE_REVIAL_HP, 30),
                                  Grant(UnlockType::INCREASE_CRYSTAL_BONUS, 5)}},
                           {100, {}}, {100, {}}, {100, {}}, {100, {}}});
        LevelUpUnlockManager::Instance = table.get();
        engine::ProcessInstance<IWorldServices>::InstallSelf(&world);
        engine::GameObject* cover = engine::GameObject::CreateDetached("Letterbox And Transitioner");
        engine::GameObject* child = engine::GameObject::CreateDetached("Transitioner");
        child->transform()->SetParent(cover->transform(), false);
        child->AddComponent<vurn::testing::FakeTransitioner>();
        // The template takes the finished cover, child and fake included, and has to be filled
        // before its pointer goes to the menu services.
        transitionerTemplate.Reset(cover);
        frameworkMenus.transitionerTemplate = transitionerTemplate.Get();
        engine::ProcessInstance<IMenuFrameworkServices>::InstallSelf(&frameworkMenus);
        tree.Reset(Build(
            {"Root",
             {{"WorldMenu", {{"LevelSelect"}, {"Options"}, {"TourShop"}, {"DailyMenu"}, {"MailboxMenu"}}},
              {"PlayingGameRoot", {{"LevelComplete"}, {"ContinueMenu"}}},
              {"Elsewhere"}}}));
        // A failed ASSERT leaves SetUp at once; the test body is then skipped, but TearDown still
        // runs.
        ASSERT_NE(GameStateManager::CreateInstance(tree.Get()), nullptr);
        GameStateManager::ScenesLoaded();
        GameStateManager::onAllScenesActivated().Subscribe([] {});
        Step(7);
        ASSERT_TRUE(GameStates::IsActive(GameStates::WorldMenu.Get()));
    }
    void TearDown() override {
        TopBarTest::TearDown();
        engine::ProcessInstance<IMenuFrameworkServices>::Remove(&frameworkMenus);
        engine::ProcessInstance<IWorldServices>::Remove(&world);
    }

    // A detached tree of plain objects named as the states.
    static engine::GameObject* Build(const vurn::testing::TreeNode& node) {
        engine::GameObject* object = engine::GameObject::CreateDetached(node.name);
        // Each child comes back with its own subtree built, so one SetParent attaches the whole
        // branch.
        for (const auto& child : node.children) Build(child)->transform()->SetParent(object->transform(), false);
        return object;
    }

    std::unique_ptr<LevelUpUnlockManager> table;
    vurn::testing::FakeWorld world;
    vurn::testing::FakeMenuFramework frameworkMenus;
    engine::TemplateTree transitionerTemplate;
    engine::TemplateTree tree;
};

} // namespace vurn::progression_testing
