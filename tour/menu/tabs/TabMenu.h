#pragma once
// The base of a page inside a tab page with inner tabs: it keeps its parent,
// shows its tab's title and, each frame, runs what the parent registered for
// its tab.

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "tour/menu/tabs/TourMenuWithTabs.h"

namespace vurn {

class GradientSource;
class TranslatedRichTextUI;

class TabMenu : public engine::MonoBehaviour {
public:
    engine::Handle<TranslatedRichTextUI> title;
    engine::Handle<TourMenuWithTabs> parentMenu;
    engine::Handle<GradientSource> gradientSource;

    // Stores the parent and sets the title's translation from the tab.
    virtual void SetupMenu(const TourMenuWithTabs::Tab& tabSettings, TourMenuWithTabs* parent);

    static void DescribeFields(engine::FieldList<TabMenu>& f);

protected:
    // Subclasses that step each frame call this first.
    void Update() override;
};

namespace detail {
inline const engine::RegisterType<TabMenu, engine::MonoBehaviour> tabMenuRegistration{"vurn::TabMenu"};
} // namespace detail

} // namespace vurn
