/*
 * Gives the disc tests a page they can drive without authored assets. The fixture's MakeDisc
 * builds and opens the page and fills it with entries whose answers are plain flags; UseViews then
 * supplies the templates from which the page makes its views and overlays. What happens is
 * recorded in two places: views and overlays write their selection notifications to one shared
 * log, and the page keeps its button actions in a list of its own. MakeDisc has to come first,
 * because the other helpers work on the page it stores.
 */
#pragma once
// A small disc page built in code: plain entries, a view template and an
// overlay template of their type, and a fixture that fills the page.

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "tour/menu/SelectableMenuItem.h"
#include "tour/menu/disc/BaseDiscMenu.h"
#include "tour/tests/menu/TourMenuTestSupport.h"

namespace vurn::testing {

// One static list for the whole program, so that views and overlays write into the same sequence
// and a test can check their order. It outlives a test, which is why the fixture clears it in
// SetUp.
inline std::vector<std::string>& DiscLog() {
    static std::vector<std::string> log;
    return log;
}

// The page asks these questions again as it runs, so a test can change a flag between frames and
// the entry reacts.
class TestEntry : public BaseDiscMenu::SelectableItem {
public:
    bool in = true;
    bool selectable = true;
    bool ShouldBeIn() const override { return in; }
    bool CanBeSelected() const override { return selectable; }
};

class TestView : public SelectableMenuItem {
public:
    // Counts the calls of ItemChanged, which lets a test see that binding the same entry twice is
    // reported once.
    int changes = 0;
    // Ties the view to entries of type TestEntry. The overlay inherits the answer, so both
    // templates suit the same entries.
    std::type_index GetSelectableItemType() const override { return typeid(TestEntry); }
    // Writes the index of the bound entry, or −1 when the view has none.
    void OnItemSelected() override { DiscLog().push_back("view " + std::to_string(Item() ? Item()->ItemIndex : -1)); }
    static void DescribeFields(engine::FieldList<TestView>& f) { f.Base<SelectableMenuItem>(); }

protected:
    void ItemChanged() override { ++changes; }
};

// Differs from its base in the log prefix, so the log shows whether the view or the overlay was
// told first.
class TestOverlayView : public TestView {
public:
    void OnItemSelected() override {
        DiscLog().push_back("overlay " + std::to_string(Item() ? Item()->ItemIndex : -1));
    }
    static void DescribeFields(engine::FieldList<TestOverlayView>& f) { f.Base<TestView>(); }
};

class TestDisc : public BaseDiscMenu {
public:
    // Serves as both the items' transform and the moving one. It is empty until MakeDisc sets it.
    engine::Handle<engine::Transform> moving;
    std::vector<std::string> actions;

    void PlayButtonPressedOnItem(SelectableItem* item) override { Acted("Play", item); }
    void SelectButtonPressedOnItem(SelectableItem* item) override { Acted("Select", item); }
    void UpgradeButtonPressedOnItem(SelectableItem* item) override { Acted("Upgrade", item); }
    void RetryDownloadPressedOnItem(SelectableItem* item) override { Acted("RetryDownload", item); }
    static void DescribeFields(engine::FieldList<TestDisc>& f) { f.Base<BaseDiscMenu>(); }

    // The frame's steps as a test calls them.
    void RunUpdateInput() { UpdateInput(GetListPositionRange()); }

protected:
    engine::Transform* ItemsTransform() override { return moving.Get(); }
    engine::Transform* MovingTransform() override { return moving.Get(); }
    // Refreshes the views late in the frame, after the list has moved, so they are placed by the
    // current position.
    void LateUpdate() override { UpdateItems(); }

private:
    // A record such as "Play 1" names the handler and the entry's index; a null entry is written
    // as −1.
    void Acted(const char* what, SelectableItem* item) {
        actions.push_back(std::string(what) + " " + std::to_string(item ? item->ItemIndex : -1));
    }
};

namespace detail {
// These objects register the types when the program starts, each under its name and with its base.
// Being inline, they exist once even when several test files include this header.
inline const engine::RegisterType<TestView, SelectableMenuItem> testViewRegistration{"vurn::testing::TestView"};
inline const engine::RegisterType<TestOverlayView, TestView> testOverlayViewRegistration{
    "vurn::testing::TestOverlayView"};
inline const engine::RegisterType<TestDisc, BaseDiscMenu> testDiscRegistration{"vurn::testing::TestDisc"};
} // namespace detail

class DiscTest : public TourMenuTest {
protected:
    void SetUp() override {
        TourMenuTest::SetUp();
        DiscLog().clear();
    }

    // An open page in place with `count` entries at 0, 1, 2, …, the list at 0.
    TestDisc* MakeDisc(int count) {
        // Each call replaces the stored page, and the helpers below then act on the new one.
        disc = MakeMenu<TestDisc>("Disc");
        engine::RectTransform* container = MakeRect("Items", disc->transform());
        // Sibling place 0 of the container is not the views'.
        MakeRect("Backdrop", container);
        disc->menuItemsContainer = container;
        disc->moving = Make("Disc Rotation")->transform();
        // A finger movement of 100 units equals one entry, so 10 units move the list by 0.1.
        disc->dragDistancePerItem = 100.0f;
        disc->OpenMenu(false);
        for (int i = 0; i < count; ++i) AddEntry();
        // A step of zero works out the positions without changing the entries' in amounts.
        disc->UpdateListItemPositions(0.0f);
        return disc;
    }

    TestEntry& AddEntry() {
        auto entry = std::make_shared<TestEntry>();
        // Taken before the entry is added, so the first one gets index 0.
        entry->ItemIndex = static_cast<int>(disc->state.items.size());
        entry->Parent = disc;
        disc->state.items.push_back(entry);
        // The reference stays valid when the list grows, because the list holds shared pointers
        // and not the entries themselves.
        return *entry;
    }
    // The cast is unchecked and relies on the page holding entries made by AddEntry. The index
    // must be within the list.
    TestEntry& Entry(int index) { return static_cast<TestEntry&>(*disc->state.items[static_cast<std::size_t>(index)]); }

    // A view template of type V with a canvas group (unless told not to) and a container for the overlay.
    template <class V = TestView>
    V* Template(engine::TemplateTree& tree, const std::string& name, bool withCanvasGroup = true) {
        engine::GameObject* object = engine::GameObject::CreateDetached(name, engine::TransformKind::Rect);
        engine::GameObject* overlay = engine::GameObject::CreateDetached("Overlay Container", engine::TransformKind::Rect);
        overlay->transform()->SetParent(object->transform(), false);
        // Stays null when no group is wanted, and the view then carries a null canvasGroup, the
        // case that the page answers with a warning.
        engine::CanvasGroup* group = withCanvasGroup ? object->AddComponent<engine::CanvasGroup>() : nullptr;
        V* view = object->AddComponent<V>();
        view->canvasGroup = group;
        view->selectedTransformContainer = dynamic_cast<engine::RectTransform*>(overlay->transform());
        // The tree receives the object once it is complete. The returned view belongs to the
        // template itself and not to a copy in the scene.
        tree.Reset(object);
        return view;
    }
    // Needs a page from MakeDisc. The page refers to templates held by the fixture's two trees, so
    // these must stay in place while it makes views from them.
    void UseViews(bool withCanvasGroup = true) {
        Template(viewTemplate, "View", withCanvasGroup);
        Template<TestOverlayView>(overlayTemplate, "Overlay View");
        disc->menuItemTemplates = {viewTemplate.Get()};
        disc->selectedMenuItemTemplates = {overlayTemplate.Get()};
    }

    SelectableMenuItem* ViewOf(int index) const {
        return disc->GetCurrentMenuItemForSelectable(disc->state.items[static_cast<std::size_t>(index)].get());
    }

    engine::PointerEventData Pointer(int id, engine::Vector2 position) {
        engine::PointerEventData event(eventSystem);
        event.pointerId = id;
        event.position = position;
        return event;
    }

    // Null until MakeDisc is called.
    TestDisc* disc = nullptr;
    engine::TemplateTree viewTemplate;
    engine::TemplateTree overlayTemplate;
};

} // namespace vurn::testing
