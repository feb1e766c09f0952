// Tests of input fields: one change per editing period, the keyboard block,
// and text set by code while the player types.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/InputField.h"
#include "ui/tests/widgets/WidgetTestSupport.h"
#include "ui/widgets/QZInputField.h"

namespace vurn {
namespace {

using Change = std::pair<std::string, std::string>;

// Follows an input field through editing periods, which begin when the focused field is seen
// taking input and end on deselection, on the end of the edit, or when the field goes away. At the
// end the text is compared with the text at the start, and a difference is reported once as a pair
// of before and after. While a period lasts, the keyboard block is held and text set by code is
// refused. Both effects reach beyond the one field, so the tests check that they are released.
class QZInputFieldTest : public testing::WidgetTest {
protected:
    // The callback writes through the given pointer, so the vector must live as long as the field
    // can still report. The returned token is dropped on purpose, as these callbacks stay
    // registered.
    QZInputField* MakeField(const std::string& name, std::vector<Change>* changes = nullptr) {
        engine::GameObject* object = MakeRect(name, canvas)->gameObject();
        object->AddComponent<engine::InputField>();
        auto* field = object->AddComponent<QZInputField>();
        if (changes)
            (void)QZInputFieldExtensions::RegisterOnValueChange(
                field, [changes](std::string before, std::string after) { changes->emplace_back(before, after); });
        return field;
    }
    // Selects and focuses the field, and lets a frame see it take typing.
    void StartEditing(QZInputField* field) {
        Select(field);
        // Selecting is not relied on to focus the field, so it is activated as well.
        field->richTextInputField()->ActivateInputField();
        Step();
    }
};

TEST_F(QZInputFieldTest, AnEditingPeriodRaisesOneChangeOnlyWhenTheTextChanged) {
    std::vector<Change> changes;
    QZInputField* field = MakeField("Field", &changes);
    Step();

    StartEditing(field);
    EXPECT_TRUE(QZInputField::IsAnInputFieldActive());
    // The blocks are counted, so returning to 0 proves that each one taken was given back.
    EXPECT_EQ(keyboard.blocks, 1);
    Select(nullptr);
    EXPECT_TRUE(changes.empty()) << "no change, no call";
    EXPECT_FALSE(QZInputField::IsAnInputFieldActive());
    EXPECT_EQ(keyboard.blocks, 0);

    StartEditing(field);
    field->richTextInputField()->Append("q");
    Step();
    Select(nullptr);
    EXPECT_EQ(changes, (std::vector<Change>{{"", "q"}}));

    // Ending the edit (Return) ends the period too.
    StartEditing(field);
    field->richTextInputField()->Append("r");
    field->richTextInputField()->DeactivateInputField();
    // The second pair starts from "q", the text when this period began. Nothing was deselected and
    // no frame passed, so the change was raised inside DeactivateInputField.
    EXPECT_EQ(changes, (std::vector<Change>{{"", "q"}, {"q", "qr"}}));
    EXPECT_EQ(keyboard.blocks, 0);
}

TEST_F(QZInputFieldTest, TextSetByCodeIsDroppedWhileAnyFieldTakesInput) {
    std::vector<Change> changes;
    QZInputField* typed = MakeField("Typed");
    QZInputField* other = MakeField("Other", &changes);
    Step();
    StartEditing(typed);
    QZInputFieldExtensions::SetText(other, "code");
    // The field being typed in is a different one: one active field is enough to refuse the text
    // for the others.
    EXPECT_EQ(other->richTextInputField()->text(), "");
    Select(nullptr);

    QZInputFieldExtensions::SetText(other, "code");
    EXPECT_EQ(other->richTextInputField()->text(), "code");
    EXPECT_TRUE(changes.empty()) << "code's text is no player's edit";
    QZInputFieldExtensions::SetText(nullptr, "nothing");  // no field: nothing happens
}

TEST_F(QZInputFieldTest, AFieldDisabledOrDestroyedMidEditEndsThePeriodAndTheKeyboardBlock) {
    // The lambdas capture nothing, so they convert to plain function pointers and the ways of
    // ending can sit in a table.
    const struct {
        const char* what;
        void (*end)(QZInputField*);
    } cases[] = {
        {"disabled", [](QZInputField* f) { f->SetEnabled(false); }},
        {"its object deactivated", [](QZInputField* f) { f->gameObject()->SetActive(false); }},
        {"destroyed", [](QZInputField* f) { engine::Destroy(f); }},
    };
    for (const auto& c : cases) {
        std::vector<Change> changes;
        QZInputField* field = MakeField(c.what, &changes);
        Step();
        StartEditing(field);
        field->richTextInputField()->Append("x");
        c.end(field);
        // Gives a pending destruction its frame to happen. From here on the field may be gone, so
        // the checks read the shared state and the recorded changes instead.
        Step();
        EXPECT_FALSE(QZInputField::IsAnInputFieldActive()) << c.what;
        EXPECT_EQ(keyboard.blocks, 0) << c.what;
        // The typed text is reported even when the field is destroyed, so an edit cut short is not
        // lost.
        EXPECT_EQ(changes, (std::vector<Change>{{"", "x"}})) << c.what;
    }
}

TEST_F(QZInputFieldTest, AnUnregisteredCallbackHearsNoMoreChanges) {
    int calls = 0;
    QZInputField* field = MakeField("Field");
    engine::EventToken token = QZInputFieldExtensions::RegisterOnValueChange(
        field, [&calls](const std::string&, const std::string&) { ++calls; });
    Step();
    // The callback is removed before the edit begins, so the period that follows changes the text
    // and still calls nothing.
    QZInputFieldExtensions::UnRegisterOnValueChange(field, token);
    StartEditing(field);
    field->richTextInputField()->Append("x");
    Select(nullptr);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace vurn
