// TabMenu: the inner page's set-up and its parent's deferred actions.
#include "tour/menu/tabs/TabMenu.h"

#include "engine/content/JsonTraits.h"
#include "engine/ui/RichTextUI.h"
#include "render/gradients/GradientSourceRemapping.h"
#include "text/components/TranslatedRichTextUI.h"

namespace vurn {

// Ties an inner page to the menu that made it: OpenTabState calls SetupMenu on each new page, and
// from then on Update hands the page back to that menu every frame.
void TabMenu::SetupMenu(const TourMenuWithTabs::Tab& tabSettings, TourMenuWithTabs* parent) {
    parentMenu = parent;
    if (TranslatedRichTextUI* text = title.Get()) TranslatedRichTextUIExtensions::SetTranslation(text, tabSettings.tabTitle);
}

// Without a parent nothing runs, so registered actions stay queued in the menu.
void TabMenu::Update() {
    if (TourMenuWithTabs* parent = parentMenu.Get()) parent->InvokeNextUpdate(this);
}

void TabMenu::DescribeFields(engine::FieldList<TabMenu>& f) {
    f.Add("title", &TabMenu::title);
    f.Add("parentMenu", &TabMenu::parentMenu);
    f.Add("gradientSource", &TabMenu::gradientSource);
}

} // namespace vurn
