// Tests of input fields: validation, the limit, notices, focus and the editing keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Display.h"
#include "engine/display/HeadlessDisplayBackend.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Drives an input field by its own calls, by selection through the event system and by keys from a
// headless display, and checks its text, caret, focus and notices. The fixture wires a label and a
// placeholder to the field and records what it announces: changes of the text in one list, ends of
// an edit in another. Typing is stood in for by Append, which runs the characters through
// validation and the limit at the caret. Text and label are checked straight after a call, while
// keys need the display pumped and a frame stepped.
class InputFieldTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        system = Make("EventSystem")->AddComponent<EventSystem>();
        canvas = MakeRect("Canvas")->gameObject()->AddComponent<Canvas>();
        RectTransform* rect = MakeRect("Input", canvas->transform());
        field = rect->gameObject()->AddComponent<InputField>();
        label = MakeRect("Text", rect)->gameObject()->AddComponent<Text>();
        placeholder = MakeRect("Placeholder", rect)->gameObject()->AddComponent<Text>();
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->onValueChanged.Subscribe([this](std::string s) { changes.push_back(s); });
        field->onEndEdit.Subscribe([this](std::string s) { ends.push_back(s); });
        // One frame passes with everything wired, so the new components are running before a test
        // acts on them.
        Step();
    }

    EventSystem* system = nullptr;
    Canvas* canvas = nullptr;
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    // Filled by the subscriptions made in SetUp, in the order the notices arrive.
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, ValidationsKeepOnlyTheirCharacters) {
    using V = InputField::CharacterValidation;
    struct Case {
        V validation;
        std::string start;
        std::string typed;
        std::string expected;
    };
    // A refused character is skipped and the rest goes on: "1-2" loses its minus, which may stand
    // only in front, and "-1.5.2,7" keeps its first separator and gives -1.527. Names get capitals
    // at the start of a word and lose the leading space, the second space and the second
    // apostrophe. The bytes C3 A9 are one accented letter in UTF-8, dropped by Alphanumeric but
    // kept by Name as it is. Even None drops the line break and the tab here.
    const Case cases[] = {
        {V::Integer, "", "-12a3b", "-123"},
        {V::Integer, "", "1-2", "12"},
        {V::Integer, "", "--5", "-5"},
        {V::Integer, "", "1.5", "15"},
        {V::Decimal, "", "-1.5.2,7", "-1.527"},
        {V::Decimal, "", ",5", ",5"},
        {V::Alphanumeric, "", "ab 12_-Z\xC3\xA9", "ab12Z"},
        {V::Name, "", " john  o'neil''", "John O'neil"},
        {V::Name, "", "\xC3\xA9mile", "\xC3\xA9mile"},
        {V::EmailAddress, "", "a..b@c@d.e", "a.b@cd.e"},
        {V::None, "", "any thing!\n\t", "any thing!"},
    };
    for (const Case& c : cases) {
        field->SetCharacterValidation(c.validation);
        field->SetTextWithoutNotify(c.start);
        // Far past the end on purpose: the caret is held to the text's length, so what follows is
        // added at the end.
        field->SetCaretPosition(1000);
        field->Append(c.typed);
        EXPECT_EQ(field->text(), c.expected) << "typed " << c.typed;
    }
    // Choosing a validation by hand makes the content type Custom; below, choosing a content type
    // sets the validation in turn.
    EXPECT_EQ(field->contentType(), InputField::ContentType::Custom);
    field->SetContentType(InputField::ContentType::IntegerNumber);
    EXPECT_EQ(field->characterValidation(), V::Integer);
    // Set text is validated as well.
    field->SetText("4x2");
    EXPECT_EQ(field->text(), "42");
}

TEST_F(InputFieldTest, TheHookReplacesValidationAndTheLimitHolds) {
    field->SetCharacterValidation(InputField::CharacterValidation::Integer);
    // Returning 0 drops the character, and any other value is what goes in. Taking 32 from a lower
    // case ASCII letter makes it a capital. Integer validation would refuse these letters, so
    // seeing ABC proves that the hook runs in its place.
    field->onValidateInput = [](const std::string&, int, char32_t c) -> char32_t {
        return c == U'x' ? 0 : (c >= U'a' && c <= U'z' ? c - 32 : c);
    };
    field->Append("abxc");
    EXPECT_EQ(field->text(), "ABC");
    field->SetCharacterLimit(5);
    // Three characters are there and the limit is 5, so two more fit and the rest is dropped.
    field->Append("defg");
    EXPECT_EQ(field->text(), "ABCDE");
    // A lower limit cuts the text that is already there, without waiting for the next edit.
    field->SetCharacterLimit(2);
    EXPECT_EQ(field->text(), "AB");
    // Typing in the middle goes in at the caret.
    field->SetCharacterLimit(0);
    field->SetCaretPosition(1);
    // A limit of 0 means none, so there is room again; the hook is still set and makes it a
    // capital, and the caret moves on past it.
    field->Append("z");
    EXPECT_EQ(field->text(), "AZB");
    EXPECT_EQ(field->caretPosition(), 2);
}

TEST_F(InputFieldTest, NoticesAndTheLabel) {
    EXPECT_TRUE(placeholder->enabled());
    field->SetTextWithoutNotify("quiet");
    EXPECT_TRUE(changes.empty());
    // Silent for listeners only: the label and the placeholder still follow the text at once.
    EXPECT_EQ(label->text(), "quiet");
    EXPECT_FALSE(placeholder->enabled());
    field->SetText("loud");
    // Setting the same text again is no change, so the list below holds a single entry.
    field->SetText("loud");
    EXPECT_EQ(changes, std::vector<std::string>{"loud"});
    field->SetText("");
    EXPECT_TRUE(placeholder->enabled());
}

TEST_F(InputFieldTest, SelectionFocusesItAndDeselectionEndsTheEdit) {
    std::vector<std::string> selects;
    field->onSelect.Subscribe([&](std::string s) { selects.push_back(s); });
    field->SetTextWithoutNotify("abc");
    field->Select();
    EXPECT_TRUE(field->isFocused());
    // Focus puts the caret behind the last of the three characters.
    EXPECT_EQ(field->caretPosition(), 3);
    EXPECT_EQ(selects.size(), 1u);
    // Clearing the selection is enough to end the edit, and the end is announced even though
    // nothing was typed.
    system->SetSelectedGameObject(nullptr);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"abc"});
    // A field that is not interactable takes no focus.
    field->SetInteractable(false);
    field->ActivateInputField();
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, BackspaceReturnAndEscapeWhileFocused) {
    auto backend = std::make_unique<HeadlessDisplayBackend>();
    // The display takes over the backend in the next line; this plain pointer is kept to queue
    // keys and is good for as long as the display lives.
    HeadlessDisplayBackend* keys = backend.get();
    Display display(std::move(backend));
    ASSERT_TRUE(display.Open(WindowSettings{}));
    // The release is queued after the step, so the frame finds the key newly pressed. With both
    // events pumped before the step, the key would already be up when the field looks at it.
    auto press = [&](KeyCode key) {
        DisplayEvent e;
        e.kind = DisplayEventKind::KeyDown;
        e.key = key;
        keys->Queue(e);
        e.kind = DisplayEventKind::KeyUp;
        display.Pump();
        Step();
        keys->Queue(e);
        display.Pump();
    };

    field->SetTextWithoutNotify("12");
    field->ActivateInputField();
    field->Append("3");
    // Typing made it "123", and two presses take off the last two characters.
    press(KeyCode::Backspace);
    press(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "1");
    press(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"1"});
    // Submit in the frame Return ended the edit does not begin another.
    BaseEventData submit(system);
    ExecuteEvents::Execute<ISubmitHandler>(field->gameObject(), submit, ExecuteEvents::submitHandler);
    EXPECT_FALSE(field->isFocused());
    // In a new frame the same submit does start an edit, so the refusal above is bound to the
    // frame in which the edit ended.
    Step();
    ExecuteEvents::Execute<ISubmitHandler>(field->gameObject(), submit, ExecuteEvents::submitHandler);
    EXPECT_TRUE(field->isFocused());

    // Escape puts back the text the edit began with.
    field->Append("99");
    press(KeyCode::Escape);
    EXPECT_FALSE(field->isFocused());
    // The edit began with "1" and had reached "199" when Escape undid it.
    EXPECT_EQ(field->text(), "1");
    // The end is announced after the text is put back, so listeners hear the restored text and not
    // the one given up.
    EXPECT_EQ(ends.back(), "1");
    display.Close();
}

} // namespace
} // namespace engine
