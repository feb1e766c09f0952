#pragma once
// A single-line text entry. While focused it takes the characters typed each
// frame (each one validated, up to the character limit), Backspace deletes,
// Return ends the edit and Escape ends it restoring the text it began with.
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Event.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ILayoutElement {
public:
    // What the field is for; each but Standard and Custom brings its validation.
    enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3, Name = 4,
                             EmailAddress = 5, Custom = 6 };
    enum class CharacterValidation { None = 0, Integer = 1, Decimal = 2, Alphanumeric = 3, Name = 4, EmailAddress = 5 };
    // The character to insert at charIndex of text (UTF-8), or 0 to refuse it.
    using ValidateInput = std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

    const std::string& text() const { return m_text; }
    // Kept to what validation (or the hook) and the limit allow; onValueChanged when it changes.
    void SetText(std::string_view value) { SetTextInternal(value, true); }
    void SetTextWithoutNotify(std::string_view value) { SetTextInternal(value, false); }
    // Characters (code points) at most; 0 for no limit.
    int characterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int value);
    ContentType contentType() const { return m_contentType; }
    void SetContentType(ContentType value);
    CharacterValidation characterValidation() const { return m_characterValidation; }
    // Makes the content type Custom.
    void SetCharacterValidation(CharacterValidation value);
    // When set, it validates in place of characterValidation.
    ValidateInput onValidateInput;

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;
    Event<std::string> onSelect;
    Event<std::string> onDeselect;

    // Whether it takes typing now.
    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // In characters from the start.
    int caretPosition() const { return m_caret; }
    void SetCaretPosition(int value);

    Text* textComponent() const { return m_textComponent.Get(); }
    void SetTextComponent(Text* value);
    // Shown while the text is empty.
    Graphic* placeholder() const { return m_placeholder.Get(); }
    void SetPlaceholder(Graphic* value);

    // Inserts characters at the caret as typed ones are (UTF-8); a focused field
    // takes Input::inputString() through this every frame.
    void Append(std::string_view typed);
    // Checks one character against a validation; 0 when refused.
    static char32_t Validate(CharacterValidation validation, const std::u32string& text, int pos, char32_t ch);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    // Its preferred size is the text's, with the field's margins around it.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 1; }

    static void DescribeFields(FieldList<InputField>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The focused field's typing and keys.
    void Update() override;

private:
    // Through the hook when set, else the validation.
    char32_t ValidateOne(const std::u32string& chars, int pos, char32_t c) const;
    void SetTextInternal(std::string_view value, bool notify);
    // Replaces the text; raises onValueChanged when asked and it changed.
    void Replace(const std::u32string& chars, bool notify);
    void Backspace();
    void UpdateLabel();
    float Margin(int axis) const;

    std::string m_text;
    int m_characterLimit = 0;
    ContentType m_contentType = ContentType::Standard;
    CharacterValidation m_characterValidation = CharacterValidation::None;
    Handle<Text> m_textComponent;
    Handle<Graphic> m_placeholder;

    bool m_focused = false;
    int m_caret = 0;
    std::string m_textAtActivation;
    int m_deactivatedFrame = -1;
};

namespace detail {
inline const RegisterType<InputField, Selectable> inputFieldRegistration{"engine::InputField"};
} // namespace detail

} // namespace engine
