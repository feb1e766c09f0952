// VurnMenu: the navigation style and the selection for controllers, up/down
// chains, scrolling to the selection and the exit button.
#include <algorithm>

#include "core/math/MathUtils.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "framework/states/GameState.h"
#include "framework/states/GameStateManager.h"
#include "framework/states/GameStates.h"
#include "input/GameController.h"
#include "input/InputMapping.h"
#include "ui/menus/MenuInputSeams.h"
#include "ui/menus/MenuSounds.h"
#include "ui/menus/MenuTextSeams.h"
#include "ui/menus/SilentSelection.h"
#include "ui/menus/VurnMenu.h"

namespace vurn {

namespace {

// No last controller counts as one without glyphs, which leads to axis navigation.
bool LastControllerProvidesGlyphInfo() {
    IGameController* last = InputMapping::LastControllerInput();
    return last && last->ProvidesGlyphInfo();
}

void SetNavigationEvents(bool on) {
    if (engine::EventSystem* eventSystem = engine::EventSystem::current()) eventSystem->sendNavigationEvents = on;
}

// Explicit navigation with new up and down targets; left, right and wrap-around kept.
void SetUpAndDown(engine::Selectable* selectable, engine::Selectable* up, engine::Selectable* down) {
    engine::Navigation navigation = selectable->navigation();
    navigation.mode = engine::Navigation::Mode::Explicit;
    navigation.selectOnUp = up;
    navigation.selectOnDown = down;
    selectable->SetNavigation(navigation);
}

} // namespace

// Closing a sub-menu sets its target to 0 at once, so a second press while it is still sliding out
// does nothing and plays no sound. Other menus go to the named state, or to the main menu when the
// tree holds no such state.
void VurnMenu::ExitButtonPressed() {
    if (!IsDesired()) return;
    if (isSubMenu) {
        CloseMenu(false);
    } else {
        GameState* root = GameStates::Root.Get();
        if (GameState* target = root ? root->FindChildStateRecursive(gameStateToChangeToOnExitPress) : nullptr)
            target->BecomeActive();
        else if (GameStateManager* manager = GameStateManager::Instance())
            manager->ChangeState(GameStateManager::GameState::MainMenu);
    }
    MenuSounds::PlayBack();
}

void VurnMenu::UpdateScroll(engine::ScrollRect* scrollRect) {
    if (!scrollRect || InputMapping::LastControllerType() == GameControllerType::Mouse) return;
    engine::GameObject* selected = lastSelectedSceneObject.Get();
    auto* target = selected ? dynamic_cast<engine::RectTransform*>(selected->transform()) : nullptr;
    engine::RectTransform* viewport = scrollRect->viewport();
    // The selection has to lie under the viewport, or comparing its corners with the view's would
    // say nothing about this scroll view.
    if (!target || !viewport || !target->IsChildOf(viewport)) return;
    viewport->GetWorldCorners(viewportCorners);
    target->GetWorldCorners(targetCorners);
    // Corner 0 is the bottom left, corner 1 the top left.
    const float viewBottom = viewportCorners[0].y, viewTop = viewportCorners[1].y;
    const float targetBottom = targetCorners[0].y, targetTop = targetCorners[1].y;
    // The new position is where the target's far edge stands within the view. With a view from 0
    // to 100, a row from 90 to 110 gives 0.9 and one from -10 to 10 gives 0.1. A row sticking out
    // at both ends is handled as one above the view.
    if (targetTop > viewTop)
        scrollRect->SetVerticalNormalizedPosition(engine::Mathf::InverseLerp(viewBottom, viewTop, targetBottom));
    else if (targetBottom < viewBottom)
        scrollRect->SetVerticalNormalizedPosition(engine::Mathf::InverseLerp(viewBottom, viewTop, targetTop));
}

void VurnMenu::RecoverInputSelection() {
    IMenuTextServices& selection = IMenuTextServices::Current();
    // Only so that a controller pressing it becomes the last controller.
    (void)InputMapping::GetKeyDown(InputMapping::VurnCommands::Submit);
    // Read after the key query above, so a controller that has just pressed Submit is the one
    // asked.
    const bool glyphs = LastControllerProvidesGlyphInfo();

    if (supportedNavigationType == NavigationType::None) {
        m_currentNavigationType = NavigationType::None;
        HideIndicator();
        selection.SetSelectedSceneObject(nullptr, this);
        return;
    }
    if (glyphs && (supportedNavigationType == NavigationType::Glyph_Or_AxisSubmitCancel ||
                   supportedNavigationType == NavigationType::Glyph)) {
        // Glyph navigation works without a selected object, so the selection is cleared and
        // navigation events are turned off.
        m_currentNavigationType = NavigationType::Glyph;
        HideIndicator();
        SetNavigationEvents(false);
        selection.SetSelectedSceneObject(nullptr, this);
        return;
    }

    // A menu that supports only Glyph also ends up here while the last controller has no glyphs.
    m_currentNavigationType = NavigationType::AxisSubmitCancel;
    SetNavigationEvents(true);
    const GameControllerType last = InputMapping::LastControllerType();
    const GameControllerType previous = InputMapping::PreviousLastControllerType();
    if (last == GameControllerType::Mouse && supportedNavigationType == NavigationType::Glyph_Or_AxisSubmitCancel)
        HideIndicator();
    else
        ChangeInputContext();

    const engine::EventSystem* eventSystem = engine::EventSystem::current();
    engine::GameObject* current = eventSystem ? eventSystem->currentSelectedGameObject() : nullptr;
    // Taken before the memory is updated and used again at the end. A current selection inside
    // this menu replaces the remembered one; one elsewhere leaves the memory as it is, and the
    // default fills in only when nothing is remembered.
    const bool valid = IsValidInputTransform(current);
    if (valid)
        lastSelectedSceneObject = current;
    else if (!lastSelectedSceneObject)
        lastSelectedSceneObject = DefaultSelectedObject();

    // A remembered object that is no longer active gives way to the first active selectable in the
    // menu. If there is none, the memory stays unchanged.
    if (engine::GameObject* remembered = lastSelectedSceneObject.Get(); remembered && !remembered->activeInHierarchy()) {
        gameObject()->GetComponentsInChildren(m_selectables);
        for (engine::Selectable* candidate : m_selectables)
            if (candidate->gameObject()->activeInHierarchy()) {
                lastSelectedSceneObject = candidate->gameObject();
                break;
            }
        m_selectables.clear();
    }

    // With the mouse, the events turned on above go off again. The selection is cleared only while
    // the previous controller was another kind, so a selection made later with the mouse is kept.
    if (last == GameControllerType::Mouse) {
        SetNavigationEvents(false);
        if (previous != GameControllerType::Mouse) selection.SetSelectedSceneObject(nullptr, this);
        return;
    }
    // A controller already on a valid object is left where it is. After the mouse the object is
    // selected again even if valid.
    if (previous != GameControllerType::Mouse && valid) return;
    engine::GameObject* toSelect = lastSelectedSceneObject.Get();
    // The silence must be requested before the selection is made, or the selection sound would
    // already have been triggered. With nothing remembered, the call below clears the selection.
    if (ISilentSelection* silent = toSelect ? toSelect->GetComponent<ISilentSelection>() : nullptr)
        silent->IgnoreSelectionForAudioThisTime();
    selection.SetSelectedSceneObject(toSelect, this);
}

// With rows A, B, C, top T and bottom D, the links up and down are: A to T and B, B to A and C, C
// to B and D, D to C and T. T's own links are not changed here, so the caller has to set them.
void VurnMenu::SetContentNavigation(engine::Selectable* top, engine::Selectable* bottom) {
    gameObject()->GetComponentsInChildren(m_selectables);
    const int n = static_cast<int>(m_selectables.size());
    const auto at = [&](int i) { return m_selectables[static_cast<std::size_t>(i)]; };
    for (int i = 1; i <= n - 2; ++i) SetUpAndDown(at(i), at(i - 1), at(i + 1));
    // Without rows nothing is linked, not even bottom, as there is no last row for it to lead up
    // to.
    if (n == 0) return;
    // A single row is first and last at once, so it takes both top and bottom here and the next
    // line skips it.
    SetUpAndDown(at(0), top, n > 1 ? at(1) : bottom);
    if (n > 1) SetUpAndDown(at(n - 1), at(n - 2), bottom);
    if (bottom) SetUpAndDown(bottom, at(n - 1), top);
    // Emptied so that no plain pointers to selectables are kept after the call.
    m_selectables.clear();
}

} // namespace vurn
