// Tests of the widgets' palette colours: the lookup, the state colours and the label.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/tests/widgets/WidgetTestSupport.h"
#include "ui/widgets/QZSelectable.h"

namespace vurn {
namespace {

using engine::Color;
using Coloring = QZSelectable::PaletteColoring;

// Checks the colours a QZSelectable computes and writes, and how it reacts to the event system.
// The fixture supplies a canvas, an event system and a palette whose first list is kDark, kMid,
// kLight and whose second holds just red. The colour tests that need a frame change some state,
// call Step() and then read what the widget wrote to the Button or Text beside it. The lookup test
// calls GetPaletteColor directly, and the last test sends pointer events and watches the event
// system's selection.
class QZSelectableTest : public testing::WidgetTest {};

// The expected products are per channel: entry 1 is kMid, so with this tint the result is (0.4 *
// 0.5, 0.6 * 0.25, 0.8 * 1.0, 1.0 * 0.8) = (0.2, 0.15, 0.8, 0.8). Index 9 in a list of three falls
// back to entry 2, kLight.
TEST_F(QZSelectableTest, APaletteColourIsTheClampedEntryTimesTheTintAndWhiteWithoutOne) {
    auto* widget = MakeRect("Widget", canvas)->gameObject()->AddComponent<QZSelectable>();
    const Color tint{0.5f, 0.25f, 1.0f, 0.8f};
    ColorPalette empty;
    empty.colorArrays = {{}};
    struct Case {
        const char* what;
        ColorPalette* palette;
        Coloring coloring;
        Color expected;
    } cases[] = {
        {"index -1 is exactly the tint", &palette, Coloring::WithColorIndexAndTint(-1, tint), tint},
        {"an index in the list", &palette, Coloring::WithColorIndexAndTint(1, tint), kMid * tint},
        {"an index past the list is its last colour", &palette, Coloring::WithColorIndex(9), kLight},
        {"no palette", nullptr, Coloring::WithColorIndexAndTint(1, tint), tint},
        {"an empty list", &empty, Coloring::WithColorIndexAndTint(0, tint), tint},
    };
    // One widget serves all cases, so the lookup has to use the palette set at the time of the
    // call. The name in c.what tells which case failed.
    for (const Case& c : cases) {
        widget->palette = c.palette;
        EXPECT_EQ(widget->GetPaletteColor(c.coloring), c.expected) << c.what;
    }
}

TEST_F(QZSelectableTest, TheStateColoursFollowThePaletteEveryFrameAndKeepMultiplierAndFade) {
    engine::GameObject* object = MakeRect("Button", canvas)->gameObject();
    object->AddComponent<engine::Image>();
    auto* button = object->AddComponent<engine::Button>();
    engine::ColorBlock block = button->colors();
    // Both values are set before the widget is added, so finding them unchanged after the frame
    // shows that the widget replaces the block's colours and nothing else.
    block.colorMultiplier = 2.0f;
    block.fadeDuration = 0.3f;
    button->SetColors(block);
    auto* widget = object->AddComponent<QZSelectable>();
    widget->palette = &palette;
    Step();
    EXPECT_EQ(button->colors().normalColor, kMid);
    EXPECT_EQ(button->colors().highlightedColor, kLight);
    EXPECT_EQ(button->colors().selectedColor, kLight);
    // White is in neither palette list, so the pressed colour comes from a tint alone and does not
    // follow a palette switch.
    EXPECT_EQ(button->colors().pressedColor, Color::white);
    // The disabled colour is the normal entry with its alpha of 1.0 brought down to 0.6; red,
    // green and blue stay as they are.
    EXPECT_EQ(button->colors().disabledColor, (Color{kMid.r, kMid.g, kMid.b, 0.6f}));
    EXPECT_EQ(button->colors().colorMultiplier, 2.0f);
    EXPECT_EQ(button->colors().fadeDuration, 0.3f);

    // A palette switch recolours the next frame; the second list has one colour.
    palette.currentPaletteIndex = 1;
    Step();
    // The normal colour used entry 1 before the switch. The second list ends at entry 0, so the
    // index is clamped and both states become red.
    EXPECT_EQ(button->colors().normalColor, Color::red);
    EXPECT_EQ(button->colors().selectedColor, Color::red);

    // Sprite swaps are left alone.
    button->SetTransition(engine::Selectable::Transition::SpriteSwap);
    // Going back to the first list would turn the normal colour to kMid if the widget still wrote
    // it, so red staying proves that the block was not touched.
    palette.currentPaletteIndex = 0;
    Step();
    EXPECT_EQ(button->colors().normalColor, Color::red);
}

TEST_F(QZSelectableTest, TheLabelShowsTheSelectedColourWhenSelectedAndHalfTheNormalOneWhenNotInteractable) {
    engine::GameObject* object = MakeRect("Button", canvas)->gameObject();
    auto* button = object->AddComponent<engine::Button>();
    auto* label = MakeRect("Label", object->transform())->gameObject()->AddComponent<engine::Text>();
    auto* widget = object->AddComponent<QZSelectable>();
    widget->palette = &palette;
    widget->textLabel = label;
    Step();
    EXPECT_EQ(label->color(), kMid);

    // A selection below the widget counts as the widget's.
    eventSystem->SetSelectedGameObject(label->gameObject());
    Step();
    EXPECT_EQ(label->color(), kLight);

    // The selection is cleared first, so that the label's next colour comes from the button not
    // being interactable and not from a selected state.
    Select(nullptr);
    button->SetInteractable(false);
    Step();
    // Half of kMid is (0.2, 0.3, 0.4) with alpha still 1.0. The label is darkened, unlike the
    // button's disabled colour, which is faded through its alpha.
    EXPECT_EQ(label->color(), (Color{kMid.r * 0.5f, kMid.g * 0.5f, kMid.b * 0.5f, 1.0f}));
}

TEST_F(QZSelectableTest, SelectingRaisesOnSelectAndThePointerSelectsUnlessTurnedOff) {
    auto* widget = MakeRect("Widget", canvas)->gameObject()->AddComponent<QZSelectable>();
    int selected = 0;
    widget->onSelect.Subscribe([&selected] { ++selected; });
    Step();
    Send<engine::IPointerEnterHandler>(widget, engine::ExecuteEvents::pointerEnterHandler);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), widget->gameObject());
    EXPECT_EQ(selected, 1);
    Send<engine::IPointerExitHandler>(widget, engine::ExecuteEvents::pointerExitHandler);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);

    // The exit above left nothing selected, so a null selection after the next enter shows that
    // this enter did not select the widget.
    widget->selectObjectOnMouseOver = false;
    Send<engine::IPointerEnterHandler>(widget, engine::ExecuteEvents::pointerEnterHandler);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);
}

} // namespace
} // namespace vurn
