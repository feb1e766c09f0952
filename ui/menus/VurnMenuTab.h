#pragma once
// A tab page inside a menu: it jumps in and out without easing, and scrolls
// its parent menu's view with its own.

#include "chart/TranslationReference.h"
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "ui/menus/VurnMenu.h"

namespace engine {
class Button;
}

namespace vurn {

class VurnMenuTab : public VurnMenu {
public:
    TranslationReference tabName;
    engine::Handle<VurnMenuTab> parentTab;
    // The nearest menu on the tab's parent object or above, when not set.
    engine::Handle<VurnMenu> parentMenu;
    engine::Handle<engine::Button> tabButton;

    bool IsSubMenu() const override { return true; }
    // The tab itself while it is desired, else none.
    VurnMenu* ActiveSubMenuOrSelf() override;
    void OpenMenu(bool immediate) override;
    // Always at once.
    void CloseMenu(bool immediate) override;
    void RecoverInputSelection() override {}

    static void DescribeFields(engine::FieldList<VurnMenuTab>& f);

protected:
    void Awake() override;
    // In-amount = desired; the parent menu scrolls with the tab's view.
    void Update() override;

private:
    VurnMenu* NearestMenuAbove() const;
};

namespace detail {
inline const engine::RegisterType<VurnMenuTab, VurnMenu> vurnMenuTabRegistration{"vurn::VurnMenuTab"};
} // namespace detail

} // namespace vurn
