// Tests of the widgets authored in the menus' row templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/platform/FileSystem.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/tests/widgets/WidgetTestSupport.h"
#include "ui/widgets/QZDropdown.h"
#include "ui/widgets/QZSelectable.h"

namespace vurn {
namespace {

// Loads row templates from the menus' asset folder, instantiates them under the test canvas and
// checks that the widgets inside are wired to the right labels and engine components. Instantiate
// reads and parses the JSON, makes the copy and runs one frame, so the tests look at a row that
// has already been through a step. The dropdown test goes on to open the list and checks the
// option rows made from the template.
class WidgetTemplateTest : public testing::WidgetTest {
protected:
    engine::GameObject* Instantiate(const std::string& name) {
        // The path is relative, so the tests must run from a directory that has the assets folder
        // beside it.
        auto text = engine::FileSystem::ReadAllText("../assets/common/menus_b/" + name + ".json");
        EXPECT_TRUE(text) << name;
        auto asset = engine::ReadAssetJson<engine::ObjectTemplate>(text.value);
        EXPECT_TRUE(asset) << name << ": " << asset.status.message;
        // gtest's ASSERT macros need a function that returns void, so a failed parse is recorded
        // by the EXPECT and reported as null. The callers stop on that null with their own
        // ASSERT_NE.
        if (!asset) return nullptr;
        engine::GameObject* copy = engine::Instantiate(asset.value->Root(), canvas, false);
        Step();
        return copy;
    }
};

TEST_F(WidgetTemplateTest, TheDropdownRowCarriesItsWidgetsWithTheirColouringsAndLabels) {
    engine::GameObject* row = Instantiate("Context Menu Dropdown Row");
    ASSERT_NE(row, nullptr);
    auto* dropdown = row->GetComponentInChildren<QZDropdown>();
    ASSERT_NE(dropdown, nullptr);
    EXPECT_EQ(dropdown->dropdown.Get(), dropdown->GetComponent<engine::Dropdown>());
    auto* widget = dropdown->GetComponent<QZSelectable>();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->textLabel.Get(), dropdown->dropdown->captionText.Get());
    EXPECT_EQ(widget->normalColoring.colorIndex, 1);
    EXPECT_EQ(widget->pressedColoring.colorIndex, -1);
    EXPECT_EQ(widget->disabledColoring.colorTint.a, 0.6f);

    // Each option row is a widget labelled by its own text.
    dropdown->dropdown->AddOptions(std::vector<std::string>{"Low", "High"});
    dropdown->dropdown->Show();
    Step();
    std::vector<QZSelectable*> widgets;
    dropdown->GetComponentsInChildren(widgets);
    // The search includes the dropdown's own object, so two options give 1 + 2 = 3 widgets. This
    // is an ASSERT because the next line reads index 2.
    ASSERT_EQ(widgets.size(), 3u);
    // The label must sit directly below its own option row. A reference still pointing into the
    // row it was copied from would have another parent and fail here.
    EXPECT_EQ(widgets[2]->textLabel->gameObject()->transform()->parent(), widgets[2]->transform());
}

TEST_F(WidgetTemplateTest, TheToggleRowsToggleIsAWidgetLabelledByTheRowsText) {
    engine::GameObject* row = Instantiate("Context Menu Toggle Row");
    ASSERT_NE(row, nullptr);
    auto* widget = row->GetComponentInChildren<QZSelectable>();
    ASSERT_NE(widget, nullptr);
    EXPECT_NE(widget->GetComponent<engine::Toggle>(), nullptr);
    EXPECT_EQ(widget->textLabel->gameObject()->name(), "Label");
}

} // namespace
} // namespace vurn
