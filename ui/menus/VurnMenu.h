#pragma once
// The base of every menu screen: an in-amount easing towards where the menu
// is going (0 out, 1 in) that slides its anchors, opening and closing,
// sub-menus that take the input focus and may hide their parent, the choice of
// navigation style with a valid selection for controllers, scrolling to the
// selection, explicit up/down chains, the exit button and a camera target for
// its group's camera mover.

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Event.h"
#include "framework/states/MenuSeams.h"
#include "ui/menus/NavigationType.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Selectable;
class Transform;
}

namespace vurn {

class GameState;
class LagToTransform;
class VurnMenuGroup;
class VurnMenuTab;

class VurnMenu : public IVurnMenu {
public:
    // Configured per menu in its scene template.
    std::vector<engine::Handle<VurnMenu>> childrenMenu;
    // Every active tab on the menu's object and below, found when it is created.
    std::vector<engine::Handle<VurnMenuTab>> childrenTabs;
    bool selectDefaultObjectWhenOpened = false;
    engine::Handle<engine::GameObject> defaultSelected;
    // Shown while the menu is driven by axis navigation.
    engine::Handle<engine::GameObject> indicatorSymbol;
    // Its content follows the selection.
    engine::Handle<engine::ScrollRect> menuScrollRect;
    NavigationType supportedNavigationType = NavigationType::None;
    NavigationAxis navigationAxis = NavigationAxis::Vertical;
    engine::Handle<engine::Transform> overrideCameraTransform;
    bool snapToCameraOverrideOnOpen = false;
    // Raised at the end of OpenMenu.
    engine::Event<> onMenuOpen;
    // What controller navigation selects when it (re)gains the menu.
    engine::Handle<engine::GameObject> lastSelectedSceneObject;
    std::string gameStateToChangeToOnExitPress;
    bool isSubMenu = false;
    bool hideParentWhenOpen = true;

    NavigationType CurrentNavigationType() const { return m_currentNavigationType; }
    void SetCurrentNavigationType(NavigationType value) { m_currentNavigationType = value; }
    engine::Transform* OverrideCameraTransform() const { return overrideCameraTransform.Get(); }
    void SetOverrideCameraTransform(engine::Transform* value) { overrideCameraTransform = value; }

    // IVurnMenu
    bool IsSubMenu() const override { return isSubMenu; }
    void OpenMenu(bool immediate) override;
    void CloseMenu(bool immediate) override;
    float InAmount() const override { return m_inAmount; }
    void SetInAmount(float value) override { m_inAmount = value; }
    float DesiredInAmount() const override { return m_desiredInAmount; }
    void SetDesiredInAmount(float value) override { m_desiredInAmount = value; }
    // In-amount above 0.9.
    bool InputIsActive() const override;
    engine::RectTransform* rectT() override;
    // (0, -1.5): a menu that is out sits 1.5 parent heights below its place.
    engine::Vector2 MenuTransitionAnchorOffset() const override { return {0.0f, -1.5f}; }
    IVurnMenuGroup* MenuGroup() const override { return menuGroup.Get(); }
    void SetMenuGroup(IVurnMenuGroup* group) override { menuGroup = group; }
    // Empty in the base; subclasses fill their menu there.
    void SetupMenu() override {}
    void ExitButtonPressed() override;

    // False during a screen transition or a modal dialog, and while not
    // desired; otherwise true exactly when no sub-menu has the focus.
    virtual bool InputInFocus();
    // The sub-menu with the focus when there is one, else this menu.
    virtual VurnMenu* ActiveSubMenuOrSelf();
    // Desired in-amount above 0.
    virtual bool IsDesired() const;
    virtual engine::GameObject* DefaultSelectedObject() const { return defaultSelected.Get(); }
    // Every sub-menu but this one closes at once.
    virtual void CloseChildrenMenus();
    virtual void UpdateAnimateInOut();
    virtual void UpdateInputSelection() {}
    virtual engine::Transform* GetDesiredCameraTransform() const { return overrideCameraTransform.Get(); }
    // Scrolls the view so the remembered selection shows.
    virtual void UpdateScroll(engine::ScrollRect* scrollRect);
    virtual void UpdateInAmount();
    // The object exists and is the menu's object or lies below it.
    virtual bool IsValidInputTransform(const engine::GameObject* inputObject) const;
    // Chooses the navigation style and selects something valid for a controller.
    virtual void RecoverInputSelection();
    // An explicit up/down chain over the menu's active selectables, from top to bottom.
    virtual void SetContentNavigation(engine::Selectable* top, engine::Selectable* bottom);

    // The first sub-menu, in list order, whose own focused menu has the input
    // focus; that focused menu. A menu listed below itself is skipped.
    VurnMenu* ActiveSubMenu();
    // As ActiveSubMenu, but only a focused menu that hides its parent.
    VurnMenu* ActiveVisualExclusiveSubMenu();
    // 0 while a sub-menu that hides its parent has the focus.
    float ActualDesiredInAmount();
    // The state of the menu's group; null without a group.
    GameState* gameState() const;
    // The group as the menus' own kind; null without one.
    VurnMenuGroup* OwnMenuGroup() const;

    void SelectObject(engine::GameObject* go) { lastSelectedSceneObject = go; }
    void OpenDefaultTab();
    void CloseTabs();
    // Shows the indicator.
    void ChangeInputContext();

    static void DescribeFields(engine::FieldList<VurnMenu>& f);

protected:
    // The creation step.
    void Awake() override;
    void OnEnable() override {}
    void OnDisable() override {}
    void Update() override;

    // Eases the in-amount towards the target by 0.8 per 1/60 s (times speed),
    // snapping once within 0.001 of it.
    void EaseInAmountTowards(float target, float speed);
    void SetActiveForInAmount();
    void HideIndicator();
    // The camera mover of the group's camera override, when there is one.
    LagToTransform* CameraMover() const;

private:
    VurnMenu* FindActiveSubMenu(bool mustHideParent);
    bool SelectionLiesInMenu() const;

    engine::Handle<engine::RectTransform> _rectT;
    bool m_lookedUpRectT = false;
    float m_desiredInAmount = 0.0f;
    float m_inAmount = 0.0f;
    engine::Vector3 targetCorners[4]{};
    engine::Vector3 viewportCorners[4]{};
    engine::Handle<IVurnMenuGroup> menuGroup;
    NavigationType m_currentNavigationType = NavigationType::None;
    // Kept between calls so the walks over selectables allocate nothing once warm.
    std::vector<engine::Selectable*> m_selectables;
};

namespace detail {
inline const engine::RegisterType<VurnMenu, engine::MonoBehaviour> vurnMenuRegistration{"vurn::VurnMenu"};
} // namespace detail

} // namespace vurn
