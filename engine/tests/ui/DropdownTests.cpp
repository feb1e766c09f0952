// Tests of dropdowns: value and caption, the list made from the template, picking and cancelling.
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// Opens, picks from and closes a four-option dropdown by sending it events and calls directly,
// without pointer input from a screen. SetUp() builds the canvas, the dropdown and a scroll view
// template with a single item. Tests then reach the opened copy through List() and ShownItems(),
// and read the notices that a subscription collects in values. Closing takes effect on
// IsExpanded() at once, but the closed objects need a Step() to go away.
class DropdownTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        system = Make("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeRect("Canvas")->gameObject()->AddComponent<Canvas>();
        RectTransform* rect = MakeRect("Dropdown", canvas->transform());
        rect->SetSizeDelta(Vector2(160.0f, 30.0f));
        rect->gameObject()->AddComponent<Image>();
        dropdown = rect->gameObject()->AddComponent<Dropdown>();
        caption = MakeRect("Label", rect)->gameObject()->AddComponent<Text>();
        dropdown->captionText = caption;

        // Template: a 50 px high scroll view below the dropdown onto a content
        // 28 px high at its top holding one 20 px item.
        RectTransform* tmpl = MakeRect("Template", rect);
        // Anchored along the dropdown's bottom edge with the pivot on its own top edge, the
        // template hangs below. It takes the full 160 px width, as its size delta adds nothing to
        // the anchors' span.
        tmpl->SetAnchorMin(Vector2(0.0f, 0.0f));
        tmpl->SetAnchorMax(Vector2(1.0f, 0.0f));
        tmpl->SetPivot(Vector2(0.5f, 1.0f));
        tmpl->SetSizeDelta(Vector2(0.0f, 50.0f));
        ScrollRect* scroll = tmpl->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        RectTransform* viewport = MakeRect("Viewport", tmpl);
        Stretch(viewport);
        RectTransform* content = MakeRect("Content", viewport);
        // Anchor and pivot both sit at the top, so extra height for more items extends the content
        // downwards.
        content->SetAnchorMin(Vector2(0.0f, 1.0f));
        content->SetAnchorMax(Vector2(1.0f, 1.0f));
        content->SetPivot(Vector2(0.5f, 1.0f));
        content->SetSizeDelta(Vector2(0.0f, 28.0f));
        scroll->SetViewport(viewport);
        scroll->SetContent(content);
        RectTransform* item = MakeRect("Item", content);
        // Centred in the 28 px content, the 20 px item leaves (28 - 20) / 2 = 4 px above and
        // below. The positions expected of the shown items build on that margin.
        item->SetAnchorMin(Vector2(0.0f, 0.5f));
        item->SetAnchorMax(Vector2(1.0f, 0.5f));
        item->SetSizeDelta(Vector2(0.0f, 20.0f));
        Toggle* toggle = item->gameObject()->AddComponent<Toggle>();
        Image* check = MakeRect("Item Checkmark", item)->gameObject()->AddComponent<Image>();
        toggle->SetGraphic(check);
        dropdown->itemText = MakeRect("Item Label", item)->gameObject()->AddComponent<Text>();
        dropdown->SetTemplate(tmpl);

        dropdown->AddOptions(std::vector<std::string>{"Easy", "Normal", "Hard", "Expert"});
        // Subscribed after the options are added, so values holds just what the test itself
        // causes.
        dropdown->onValueChanged.Subscribe([this](int v) { values.push_back(v); });
        Step();
    }
    // Full anchors with a zero size delta make the rectangle exactly as large as its parent.
    static void Stretch(RectTransform* r) {
        r->SetAnchorMin(Vector2(0.0f, 0.0f));
        r->SetAnchorMax(Vector2(1.0f, 1.0f));
        r->SetSizeDelta(Vector2());
    }
    GameObject* List() const {
        for (int i = 0; i < dropdown->transform()->childCount(); ++i) {
            GameObject* go = dropdown->transform()->GetChild(i)->gameObject();
            // A closed list can linger as a child until its destruction goes through, so one that
            // is pending is passed over. With no live list the result is null.
            if (go->name() == "Dropdown List" && !go->IsDestroyPending()) return go;
        }
        return nullptr;
    }
    // Dereferences List() unchecked, so call it only while the list is open.
    std::vector<Toggle*> ShownItems() const {
        std::vector<Toggle*> shown;
        for (Toggle* t : List()->GetComponentsInChildren<Toggle>()) shown.push_back(t);
        return shown;
    }

    EventSystem* system = nullptr;
    Canvas* canvas = nullptr;
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    // Values raised by onValueChanged, oldest first; empty means that no notice was sent.
    std::vector<int> values;
};

TEST_F(DropdownTest, ValueSetWithoutNoticeRaisesNothingAndSetOnceRaisesOnce) {
    EXPECT_EQ(caption->text(), "Easy");
    // The silent setter still refreshes the caption; it is only the notice that is left out.
    dropdown->SetValueWithoutNotify(2);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(caption->text(), "Hard");
    dropdown->SetValue(1);
    // Setting the value it already has raises nothing, so values keeps a single entry.
    dropdown->SetValue(1);
    EXPECT_EQ(values, std::vector<int>{1});
    EXPECT_EQ(caption->text(), "Normal");
    // Out of range: clamped.
    dropdown->SetValue(10);
    // Four options make 3 the last valid index, so 10 becomes 3 and -4 becomes 0.
    EXPECT_EQ(dropdown->value(), 3);
    dropdown->SetValue(-4);
    EXPECT_EQ(dropdown->value(), 0);

    // Fewer options pull the value in; none leave the caption empty.
    dropdown->SetValueWithoutNotify(3);
    // Index 3 no longer exists among two options, so the value drops to 1 and the caption follows
    // it.
    dropdown->SetOptions({{"One", {}}, {"Two", {}}});
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(caption->text(), "Two");
    dropdown->ClearOptions();
    EXPECT_EQ(caption->text(), "");
    EXPECT_EQ(dropdown->options().size(), 0u);
}

TEST_F(DropdownTest, ShowMakesOneToggleItemPerOptionAndAPickCloses) {
    // Set silently so that the later pick is the only entry in values.
    dropdown->SetValueWithoutNotify(2);
    PointerEventData click(system);
    // Capturing starts before the click, so that errors logged while the template is copied are
    // counted.
    testing::LogCapture log;
    ExecuteEvents::Execute<IPointerClickHandler>(dropdown->gameObject(), click, ExecuteEvents::pointerClickHandler);
    ASSERT_TRUE(dropdown->IsExpanded());
    // Everything in the template was copied.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    ASSERT_NE(List(), nullptr);
    EXPECT_TRUE(List()->activeInHierarchy());
    // The template itself stays hidden.
    EXPECT_FALSE(dropdown->templateRect()->gameObject()->activeSelf());

    std::vector<Toggle*> items = ShownItems();
    // One toggle per option and none over: the template's own sample item must not show up as a
    // fifth.
    ASSERT_EQ(items.size(), 4u);
    const char* texts[] = {"Easy", "Normal", "Hard", "Expert"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i]->isOn(), i == 2) << i;
        EXPECT_EQ(items[i]->GetComponentInChildren<Text>()->text(), texts[i]);
        // Stacked 20 px apart from 4 px below the content's top.
        auto* r = dynamic_cast<RectTransform*>(items[i]->transform());
        // The first centre is 4 px of margin plus half of 20 px below the top, so -14; the third
        // is at -14 - 40 = -54.
        EXPECT_FLOAT_EQ(r->anchoredPosition().y, -14.0f - 20.0f * i) << i;
    }
    // The chosen item is selected; the list is scrolled to it.
    EXPECT_EQ(system->currentSelectedGameObject(), items[2]->gameObject());
    ScrollRect* scroll = List()->GetComponent<ScrollRect>();
    // The position runs from 1 at the top to 0 at the bottom and is set by index: item 2 of 0 to 3
    // gives 1 - 2/3, about 0.333.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 2.0f / 3.0f, 1e-4f);
    // The copied scroll view must point at the copied content. If it kept the template's,
    // scrolling the list would move the hidden template instead.
    EXPECT_NE(scroll->content(), dropdown->templateRect()->GetComponent<ScrollRect>()->content());
    // The list draws and takes rays above everything, a clear blocker just below it.
    Canvas* listCanvas = List()->GetComponent<Canvas>();
    ASSERT_NE(listCanvas, nullptr);
    EXPECT_TRUE(listCanvas->overrideSorting());
    EXPECT_EQ(listCanvas->sortingOrder(), 30000);
    // The list's canvas sorts on its own, so it carries its own raycaster for its items to receive
    // pointer events.
    EXPECT_NE(List()->GetComponent<GraphicRaycaster>(), nullptr);
    Transform* blocker = canvas->transform()->Find("Blocker");
    ASSERT_NE(blocker, nullptr);
    // One order below the list, the blocker leaves clicks on items to the list and catches those
    // that land beside it.
    EXPECT_EQ(blocker->GetComponent<Canvas>()->sortingOrder(), 29999);

    ExecuteEvents::Execute<IPointerClickHandler>(items[1]->gameObject(), click, ExecuteEvents::pointerClickHandler);
    EXPECT_EQ(values, std::vector<int>{1});
    EXPECT_EQ(caption->text(), "Normal");
    EXPECT_FALSE(dropdown->IsExpanded());
    // Focus goes back to the dropdown, so the selection is not left on an item that is about to be
    // destroyed.
    EXPECT_EQ(system->currentSelectedGameObject(), dropdown->gameObject());
    Step();
    EXPECT_EQ(List(), nullptr);
}

TEST_F(DropdownTest, AClickOnTheBlockerClosesTheList) {
    dropdown->Show();
    Transform* blocker = canvas->transform()->Find("Blocker");
    ASSERT_NE(blocker, nullptr);
    PointerEventData click(system);
    ExecuteEvents::Execute<IPointerClickHandler>(blocker->gameObject(), click, ExecuteEvents::pointerClickHandler);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(values.empty());
    Step();
    // Find() is used here without the pending check that List() makes, hence the frame before it.
    EXPECT_EQ(canvas->transform()->Find("Blocker"), nullptr);
}

TEST_F(DropdownTest, PickingTheChosenItemOrCancellingClosesWithoutChange) {
    dropdown->Show();
    std::vector<Toggle*> items = ShownItems();
    PointerEventData click(system);
    // The value starts at 0, so this item is already chosen. Clicking it still counts as a pick
    // and closes the list, but the unchanged value raises no notice.
    ExecuteEvents::Execute<IPointerClickHandler>(items[0]->gameObject(), click, ExecuteEvents::pointerClickHandler);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(values.empty());
    Step();

    // Cancel from an item reaches the dropdown above it.
    dropdown->Show();
    ASSERT_TRUE(dropdown->IsExpanded());
    BaseEventData cancel(system);
    // Opening the list selected an item, and the list is a child of the dropdown, so the cancel
    // climbs from that item to the dropdown's handler.
    ExecuteEvents::ExecuteHierarchy<ICancelHandler>(system->currentSelectedGameObject(), cancel,
                                                    ExecuteEvents::cancelHandler);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(values.empty());

    // Not interactable: it does not open.
    Step();
    dropdown->SetInteractable(false);
    dropdown->Show();
    EXPECT_FALSE(dropdown->IsExpanded());
}

TEST_F(DropdownTest, AnInvalidTemplateIsReportedAndNothingShows) {
    testing::LogCapture log;
    // A rectangle with no toggle under it lacks the item that the list would be made from.
    RectTransform* bare = MakeRect("Bare", dropdown->transform());
    dropdown->SetTemplate(bare);
    dropdown->Show();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "has no item toggle"), 1);
    dropdown->SetTemplate(nullptr);
    dropdown->Show();
    // The capture covers the whole test, so 2 is the total over both attempts: the bare template's
    // and the null one's.
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "is not valid"), 2);
}

} // namespace
} // namespace engine
