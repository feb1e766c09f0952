// VurnMenuTab: tab pages that jump in and out.
#include "ui/menus/VurnMenuTab.h"

#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

namespace vurn {

// Ties a tab to the menu above it: Awake looks that menu up when none is set, OpenMenu hands it
// the tab's default selection, and Update passes it the tab's scroll view. The search starts at
// the parent object so that the tab, itself a VurnMenu, is not a candidate.
VurnMenu* VurnMenuTab::NearestMenuAbove() const {
    engine::Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponentInParent<VurnMenu>(true) : nullptr;
}

VurnMenu* VurnMenuTab::ActiveSubMenuOrSelf() { return DesiredInAmount() > 0.0f ? this : nullptr; }

void VurnMenuTab::Awake() {
    engine::Handle<VurnMenuTab> self(this);
    VurnMenu::Awake();
    // The base Awake may destroy this tab, so the handle is tested before any member is touched; a
    // parentMenu already set is kept.
    if (self && !parentMenu) parentMenu = NearestMenuAbove();
}

void VurnMenuTab::OpenMenu(bool immediate) {
    engine::Handle<VurnMenuTab> self(this);
    VurnMenu::OpenMenu(immediate);
    if (!self || !selectDefaultObjectWhenOpened || !defaultSelected) return;
    if (VurnMenu* above = NearestMenuAbove()) above->lastSelectedSceneObject = defaultSelected;
}

void VurnMenuTab::CloseMenu(bool /*immediate*/) { VurnMenu::CloseMenu(true); }

void VurnMenuTab::Update() {
    // Copying the desired amount straight across is what removes the easing.
    SetInAmount(DesiredInAmount());
    if (VurnMenu* parent = parentMenu.Get()) parent->UpdateScroll(menuScrollRect.Get());
}

void VurnMenuTab::DescribeFields(engine::FieldList<VurnMenuTab>& f) {
    f.Base<VurnMenu>();
    f.Add("tabName", &VurnMenuTab::tabName);
    f.Add("parentTab", &VurnMenuTab::parentTab);
    f.Add("parentMenu", &VurnMenuTab::parentMenu);
    f.Add("tabButton", &VurnMenuTab::tabButton);
}

} // namespace vurn
