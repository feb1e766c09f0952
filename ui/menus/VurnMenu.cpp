// VurnMenu: the in-amount, opening and closing, and the input focus down the chain of sub-menus.
#include "ui/menus/VurnMenu.h"

#include <algorithm>
#include <cmath>

#include "core/math/MathUtils.h"
#include "core/scene/SceneObjectUtils.h"
#include "core/time/Time.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "framework/states/GameStateManager.h"
#include "ui/animation/LagToTransform.h"
#include "ui/menus/MenuInputSeams.h"
#include "ui/menus/MenuTextSeams.h"
#include "ui/menus/ModalDialogSeam.h"
#include "ui/menus/VurnMenuGroup.h"
#include "ui/menus/VurnMenuTab.h"

namespace vurn {

namespace {

// The menus whose sub-menus are being asked for the focus, outermost first:
// a menu met again on this path is a loop in the lists and is skipped.
std::vector<const VurnMenu*>& MenusBeingAsked() {
    // One list shared by all menus, because the walk passes from one menu object to the next and a
    // loop shows only when they read the same path.
    static std::vector<const VurnMenu*> menus;
    return menus;
}

// Keeps a menu on the path for as long as the scope lives, so the early returns inside the loops
// take it off again too. The destructor removes the last entry, whichever it is, so scopes must
// end in reverse order; a copy would remove one entry too many.
class AskingScope {
public:
    explicit AskingScope(const VurnMenu* menu) { MenusBeingAsked().push_back(menu); }
    ~AskingScope() { MenusBeingAsked().pop_back(); }
    AskingScope(const AskingScope&) = delete;
    AskingScope& operator=(const AskingScope&) = delete;
};

bool IsBeingAsked(const VurnMenu* menu) {
    const auto& asked = MenusBeingAsked();
    return std::find(asked.begin(), asked.end(), menu) != asked.end();
}

// Without a manager or a transitioner no transition counts as running, so menus can still take the
// focus.
bool ScreenTransitionRuns() {
    GameStateManager* manager = GameStateManager::Instance();
    IScreenTransitioner* transitioner = manager ? manager->screenTransitioner() : nullptr;
    return transitioner && transitioner->IsTransitioning();
}

} // namespace

// The cast is tried once and a failure is remembered as well: a menu whose transform is no
// RectTransform gets null from then on, and its anchors are never moved.
engine::RectTransform* VurnMenu::rectT() {
    if (!m_lookedUpRectT) {
        m_lookedUpRectT = true;
        _rectT = dynamic_cast<engine::RectTransform*>(transform());
    }
    return _rectT.Get();
}

// Reads the eased amount, while IsDesired reads the target and changes at once. A menu opened from
// 0 at speed 1 passes 0.9 after 11 steps of 1/60 s, since 0.8 to the 11th is about 0.086.
bool VurnMenu::InputIsActive() const { return m_inAmount > 0.9f; }

bool VurnMenu::IsDesired() const { return m_desiredInAmount > 0.0f; }

// The plain checks come before the walk through the sub-menus. That walk calls this method again
// on the menus below, so the answer is worked out recursively.
bool VurnMenu::InputInFocus() {
    if (ScreenTransitionRuns()) return false;
    if (IModalMessageDialogState::AnyActive()) return false;
    if (!IsDesired()) return false;
    return ActiveSubMenu() == nullptr;
}

// Each child is first asked for its own deepest focused menu, so an open menu below a closed child
// is still found. With mustHideParent it is that focused menu's flag that counts, not the direct
// child's; when the flag is off, the search goes on with the next child.
VurnMenu* VurnMenu::FindActiveSubMenu(bool mustHideParent) {
    // Null here ends a loop: the menu already on the path then counts as having no focused
    // sub-menu.
    if (IsBeingAsked(this)) return nullptr;
    AskingScope asking(this);
    for (const auto& entry : childrenMenu) {
        VurnMenu* child = entry.Get();
        if (!child || child == this || IsBeingAsked(child)) continue;
        VurnMenu* focused = child->ActiveSubMenuOrSelf();
        if (!focused || !focused->InputInFocus()) continue;
        if (mustHideParent && !focused->hideParentWhenOpen) continue;
        return focused;
    }
    return nullptr;
}

VurnMenu* VurnMenu::ActiveSubMenu() { return FindActiveSubMenu(false); }

VurnMenu* VurnMenu::ActiveVisualExclusiveSubMenu() { return FindActiveSubMenu(true); }

VurnMenu* VurnMenu::ActiveSubMenuOrSelf() {
    VurnMenu* sub = ActiveSubMenu();
    return sub ? sub : this;
}

// Only direct children are asked. m_desiredInAmount itself stays untouched, so the menu eases back
// in without being reopened once the sub-menu gives up the focus.
float VurnMenu::ActualDesiredInAmount() {
    if (!IsBeingAsked(this)) {
        AskingScope asking(this);
        for (const auto& entry : childrenMenu) {
            VurnMenu* child = entry.Get();
            if (!child || child == this || IsBeingAsked(child)) continue;
            if (child->hideParentWhenOpen && child->InputInFocus()) return 0.0f;
        }
    }
    return m_desiredInAmount;
}

GameState* VurnMenu::gameState() const {
    const VurnMenuGroup* group = OwnMenuGroup();
    return group ? group->gameState.Get() : nullptr;
}

// Also null when the group is another kind of IVurnMenuGroup, so callers must check even after
// SetMenuGroup.
VurnMenuGroup* VurnMenu::OwnMenuGroup() const { return dynamic_cast<VurnMenuGroup*>(menuGroup.Get()); }

LagToTransform* VurnMenu::CameraMover() const {
    VurnMenuGroup* group = OwnMenuGroup();
    return group ? group->m_cameraOverride.CameraMover() : nullptr;
}

// All tabs are closed at once before the first one opens, so the menu starts with no other tab
// left showing. The handle tells whether this menu outlived the closing, as members must not be
// touched after it is destroyed.
void VurnMenu::Awake() {
    engine::Handle<VurnMenu> self(this);
    lastSelectedSceneObject = DefaultSelectedObject();
    childrenTabs.clear();
    for (VurnMenuTab* tab : gameObject()->GetComponentsInChildren<VurnMenuTab>()) childrenTabs.emplace_back(tab);
    // Copied: closing a tab may change what is listed.
    const auto tabs = childrenTabs;
    for (const auto& tab : tabs)
        if (tab) tab->CloseMenu(true);
    if (self) OpenDefaultTab();
}

// Without immediate only the target changes, and later updates ease the in-amount from wherever it
// stands, even halfway through closing. Activating the object and moving the camera can run other
// code, hence the repeated checks of self.
void VurnMenu::OpenMenu(bool immediate) {
    engine::Handle<VurnMenu> self(this);
    gameObject()->SetActive(true);
    if (!self) return;
    m_desiredInAmount = 1.0f;
    if (immediate) m_inAmount = 1.0f;
    if (supportedNavigationType != NavigationType::None) ChangeInputContext();
    if (snapToCameraOverrideOnOpen)
        if (LagToTransform* mover = CameraMover())
            if (engine::Transform* target = GetDesiredCameraTransform()) {
                // The target must be set before InstantUpdate, or that update would still work
                // with the old one.
                mover->DesiredTransform = target;
                mover->InstantUpdate();
            }
    if (!self) return;
    // Places the anchors now instead of at the next update, so the menu does not show at a stale
    // position. Subscribers are told last, when the state is complete and nothing more is read
    // from this menu.
    UpdateAnimateInOut();
    if (self && onMenuOpen.HasSubscribers()) onMenuOpen.Raise();
}

bool VurnMenu::SelectionLiesInMenu() const {
    const engine::EventSystem* eventSystem = engine::EventSystem::current();
    return eventSystem && IsValidInputTransform(eventSystem->currentSelectedGameObject());
}

// A gradual close only sets the target to 0; UpdateAnimateInOut switches the object off once the
// in-amount has run down. An immediate close does both here.
void VurnMenu::CloseMenu(bool immediate) {
    engine::Handle<VurnMenu> self(this);
    HideIndicator();
    m_desiredInAmount = 0.0f;
    if (immediate) {
        gameObject()->SetActive(false);
        if (!self) return;
        m_inAmount = 0.0f;
    }
    // Clears the selection only when it lies in this menu, so closing one menu leaves a selection
    // in another alone. Mouse drags are cancelled in either case.
    if (SelectionLiesInMenu()) IMenuTextServices::Current().SetSelectedSceneObject(nullptr, nullptr);
    if (IMenuInputModule* module = engine::ProcessInstance<IMenuInputModule>::Get()) module->CancelAllMouseDrags();
}

void VurnMenu::CloseChildrenMenus() {
    // Copied: a closing menu may change the list.
    const auto children = childrenMenu;
    for (const auto& child : children)
        if (child && child.Get() != this) child->CloseMenu(true);
}

void VurnMenu::Update() {
    engine::Handle<VurnMenu> self(this);
    // A menu hidden by a focused sub-menu has an actual target of 0 and stops steering here, which
    // leaves the group's shared camera mover to the sub-menu.
    if (MathUtils::IsAbout(ActualDesiredInAmount(), 1.0f))
        if (engine::Transform* target = GetDesiredCameraTransform())
            if (LagToTransform* mover = CameraMover()) mover->DesiredTransform = target;
    UpdateScroll(menuScrollRect.Get());
    if (!self) return;
    // The in-amount moves before the anchors are placed, so they show this frame's value.
    UpdateInAmount();
    UpdateAnimateInOut();
    if (!self) return;
    UpdateInputSelection();
}

void VurnMenu::EaseInAmountTowards(float target, float speed) {
    // The remaining distance shrinks by a power of the elapsed time, so the frame rate does not
    // matter: from 0 to 1, two steps of 1/60 s give 0.2 and then 0.36, and one step of 1/30 s also
    // gives 0.36. Unscaled time keeps menus moving while the game's time is slowed or stopped.
    const float k = std::pow(0.8f, Time::unscaledDeltaTime() * 60.0f * speed);
    m_inAmount = target + (m_inAmount - target) * k;
    // The easing alone only creeps closer to the target, so the last bit is snapped.
    if (MathUtils::IsAbout(m_inAmount, target)) m_inAmount = target;
}

void VurnMenu::UpdateInAmount() { EaseInAmountTowards(ActualDesiredInAmount(), 1.0f); }

void VurnMenu::SetActiveForInAmount() {
    // The first test keeps an opening menu active while its in-amount is still 0, the second a
    // closing one until it is out. The menu's own target is used, not the actual one, so a menu
    // hidden by a sub-menu stays active and can ease back.
    SceneObjectUtils::SetActiveIfNeeded(gameObject(),
                                        MathUtils::IsAbout(m_desiredInAmount, 1.0f) || m_inAmount > 0.001f);
}

void VurnMenu::UpdateAnimateInOut() {
    engine::Handle<VurnMenu> self(this);
    SetActiveForInAmount();
    if (!self) return;
    if (engine::RectTransform* rect = rectT()) {
        // Both anchors shift by the same offset, so the size is kept. With the base offset (0,
        // -1.5) and an in-amount of 0.25 the factor is 0.75, giving anchors (0, -1.125) and (1,
        // -0.125).
        const engine::Vector2 offset = MenuTransitionAnchorOffset() * (1.0f - m_inAmount);
        rect->SetAnchorMin(offset);
        rect->SetAnchorMax(engine::Vector2(1.0f, 1.0f) + offset);
    }
}

bool VurnMenu::IsValidInputTransform(const engine::GameObject* inputObject) const {
    return inputObject && inputObject->transform()->IsChildOf(transform());
}

void VurnMenu::OpenDefaultTab() {
    for (const auto& tab : childrenTabs)
        if (tab) {
            tab->OpenMenu(false);
            // Returns straight after opening, since the opened tab may change the list this loop
            // walks.
            return;
        }
}

void VurnMenu::CloseTabs() {
    const auto tabs = childrenTabs;
    for (const auto& tab : tabs)
        if (tab) tab->CloseMenu(true);
}

void VurnMenu::ChangeInputContext() {
    if (engine::GameObject* indicator = indicatorSymbol.Get()) indicator->SetActive(true);
}

void VurnMenu::HideIndicator() {
    if (engine::GameObject* indicator = indicatorSymbol.Get()) indicator->SetActive(false);
}

// childrenTabs and lastSelectedSceneObject are left out because Awake fills them.
void VurnMenu::DescribeFields(engine::FieldList<VurnMenu>& f) {
    f.Add("childrenMenu", &VurnMenu::childrenMenu);
    f.Add("selectDefaultObjectWhenOpened", &VurnMenu::selectDefaultObjectWhenOpened);
    f.Add("defaultSelected", &VurnMenu::defaultSelected);
    f.Add("indicatorSymbol", &VurnMenu::indicatorSymbol);
    f.Add("menuScrollRect", &VurnMenu::menuScrollRect);
    f.Add("supportedNavigationType", &VurnMenu::supportedNavigationType);
    f.Add("navigationAxis", &VurnMenu::navigationAxis);
    f.Add("overrideCameraTransform", &VurnMenu::overrideCameraTransform);
    f.Add("snapToCameraOverrideOnOpen", &VurnMenu::snapToCameraOverrideOnOpen);
    f.Add("gameStateToChangeToOnExitPress", &VurnMenu::gameStateToChangeToOnExitPress);
    f.Add("isSubMenu", &VurnMenu::isSubMenu);
    f.Add("hideParentWhenOpen", &VurnMenu::hideParentWhenOpen);
}

} // namespace vurn
