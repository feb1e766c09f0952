// Tests of toggles and toggle groups.
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/SceneTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {
namespace {

// Builds toggles with check marks on one canvas and records each value event, with the toggle that
// sent it, in `events`. The tests flip toggles by click, by submit and by setter, then compare the
// state, the recorded events and the alpha of the check mark. With groups, they watch how turning
// one toggle on affects the others and in which order the events arrive. Tests clear `events`
// before a phase whose events they count from zero.
class ToggleTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        system = Make("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeRect("Canvas")->gameObject()->AddComponent<Canvas>();
    }

    // A toggle with a check mark graphic, recording its value events.
    Toggle* MakeToggle(const std::string& name, ToggleGroup* group = nullptr, bool on = false) {
        RectTransform* rect = MakeRect(name, canvas->transform());
        Toggle* toggle = rect->gameObject()->AddComponent<Toggle>();
        toggle->SetIsOnWithoutNotify(on);
        Image* check = MakeRect(name + " Check", rect)->gameObject()->AddComponent<Image>();
        toggle->SetGraphic(check);
        if (group) toggle->SetGroup(group);
        // Subscribed last, so the starting state and joining the group leave nothing in `events`.
        // Capturing the toggle tells the senders apart when a group changes two of them.
        toggle->onValueChanged.Subscribe([this, toggle](bool v) { events.push_back({toggle, v}); });
        return toggle;
    }

    static float CheckAlpha(Toggle* t) { return t->graphic()->canvasRenderer()->GetAlpha(); }

    struct Change {
        Toggle* toggle;
        bool value;
    };
    std::vector<Change> events;
    EventSystem* system = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(ToggleTest, ClicksFlipItAndItsGraphicFades) {
    Toggle* toggle = MakeToggle("Toggle");
    Step();
    EXPECT_FLOAT_EQ(CheckAlpha(toggle), 0.0f);
    PointerEventData pointer(system);
    ExecuteEvents::Execute<IPointerClickHandler>(toggle->gameObject(), pointer, ExecuteEvents::pointerClickHandler);
    EXPECT_TRUE(toggle->isOn());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].value);
    // The click changes the value at once but the check mark follows over time: partly visible
    // after three steps, fully after nine.
    Step(3);
    EXPECT_GT(CheckAlpha(toggle), 0.2f);
    EXPECT_LT(CheckAlpha(toggle), 0.8f);
    Step(6);
    EXPECT_FLOAT_EQ(CheckAlpha(toggle), 1.0f);

    // Without notify: no event; the same value again: no event.
    toggle->SetIsOnWithoutNotify(false);
    // The value is already false from the silent call, so this is no change and the count stays at
    // 1.
    toggle->SetIsOn(false);
    EXPECT_EQ(events.size(), 1u);
    BaseEventData submit(system);
    // Submit flips the toggle just as a click does, and this is the second event.
    ExecuteEvents::Execute<ISubmitHandler>(toggle->gameObject(), submit, ExecuteEvents::submitHandler);
    EXPECT_TRUE(toggle->isOn());
    toggle->SetInteractable(false);
    // Had this submit worked, the toggle would be off and a third event recorded.
    ExecuteEvents::Execute<ISubmitHandler>(toggle->gameObject(), submit, ExecuteEvents::submitHandler);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ToggleTest, AGroupKeepsOneOn) {
    // The group is made first because MakeToggle hands it to each member.
    ToggleGroup* group = MakeRect("Group", canvas->transform())->gameObject()->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", group);
    Toggle* b = MakeToggle("B", group);
    Toggle* c = MakeToggle("C", group);
    Step();
    // None was on: the first is turned on.
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
    // Turning the first one on may have been recorded, and the next checks count from zero.
    events.clear();

    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(c->isOn());
    // The one switched off reports first and the newly chosen one second. The assertion also
    // guards the indexing below.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].toggle, a);
    EXPECT_FALSE(events[0].value);
    EXPECT_EQ(events[1].toggle, b);

    // The one that is on cannot be switched off, unless the group allows it.
    b->SetIsOn(false);
    EXPECT_TRUE(b->isOn());
    EXPECT_EQ(group->GetFirstActiveToggle(), b);
    // From here on the group may have no toggle on, which the rest of the test relies on.
    group->SetAllowSwitchOff(true);
    b->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());

    // Without notify, the others go off silently too.
    events.clear();
    a->SetIsOn(true);
    c->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(a->isOn());
    // The single event is from turning `a` on; neither `c` going on nor `a` going off adds one.
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{c});

    // A disabled member leaves the group.
    c->SetEnabled(false);
    // Among active members this would switch `c` off; as `c` is disabled, it keeps its value.
    a->SetIsOn(true);
    EXPECT_TRUE(c->isOn());
}

TEST_F(ToggleTest, AGroupStartingWithSeveralOnKeepsTheFirst) {
    ToggleGroup* group = MakeRect("Group", canvas->transform())->gameObject()->AddComponent<ToggleGroup>();
    // Both are switched on while they have no group, so neither can turn the other off before they
    // join.
    Toggle* a = MakeToggle("A", nullptr, true);
    Toggle* b = MakeToggle("B", nullptr, true);
    a->SetGroup(group);
    b->SetGroup(group);
    Step();
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
}

} // namespace
} // namespace engine
