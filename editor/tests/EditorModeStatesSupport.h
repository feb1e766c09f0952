#pragma once
// The editor's mode states under a game-state manager, so a test enters a mode
// as the game does (through TrackEditorGUI::editorMode).

#include <gtest/gtest.h>

#include "editor/TrackEditorGUI.h"
#include "engine/content/ObjectTemplate.h"
#include "framework/tests/states/StateTestSupport.h"

namespace vurn::testing {

class EditorModeStates {
public:
    // The fixture's frame step (SceneTest::Step).
    using StepFn = void (*)(int, double);

    // Call after the scene is up.
    void Install(StepFn step_) {
        step = step_;
        engine::ProcessInstance<IWorldServices>::InstallSelf(&world);
        engine::GameObject* cover = engine::GameObject::CreateDetached("Letterbox And Transitioner");
        engine::GameObject* child = engine::GameObject::CreateDetached("Transitioner");
        child->transform()->SetParent(cover->transform(), false);
        child->AddComponent<FakeTransitioner>();
        // The template keeps hold of the detached pair, and the menu services below are only
        // handed what it gives out, so it has to be filled first.
        transitionerTemplate.Reset(cover);
        menus.transitionerTemplate = transitionerTemplate.Get();
        engine::ProcessInstance<IMenuFrameworkServices>::InstallSelf(&menus);
        const TreeNode root{"Root",
                            {{"TrackEditor",
                              {{"NoteEditor"},
                               {"TrackTurnEditor"},
                               {"VisualEditor"},
                               {"ClipSectionEditor"},
                               {"ClipInfoEditor"},
                               {"FeverTimeEditor"}}}}};
        tree.Reset(BuildStates(root));
        GameStateManager::CreateInstance(tree.Get());
        GameStateManager::ScenesLoaded();
        GameStateManager::onAllScenesActivated().Subscribe([] {});
        // Seven frames run after the scenes are reported loaded, so the manager has had its first
        // updates before a test calls Enter.
        step(7, 1.0 / 60.0);
    }
    // Call after the scene is gone.
    void Remove() {
        engine::ProcessInstance<IMenuFrameworkServices>::Remove(&menus);
        engine::ProcessInstance<IWorldServices>::Remove(&world);
    }
    void Enter(EditorMode mode) const {
        TrackEditorGUI::editorMode(mode);
        step(3, 1.0 / 60.0);
        // A failed ASSERT returns from Enter only, so the calling test carries on after it.
        ASSERT_EQ(TrackEditorGUI::editorMode(), mode);
    }

private:
    static engine::GameObject* BuildStates(const TreeNode& node) {
        engine::GameObject* object = engine::GameObject::CreateDetached(node.name);
        // Each child's subtree is built whole before it is parented, and a leaf returns as a bare
        // object.
        for (const TreeNode& child : node.children) BuildStates(child)->transform()->SetParent(object->transform(), false);
        return object;
    }

    StepFn step = nullptr;
    FakeWorld world;
    FakeMenuFramework menus;
    engine::TemplateTree transitionerTemplate;
    engine::TemplateTree tree;
};

} // namespace vurn::testing
