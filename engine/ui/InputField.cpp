// InputField: validation, the character limit, editing at the caret, focus and the label.
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/content/Json.h"
#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/text/Font.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
// Letters beyond ASCII count as letters: names are not only English.
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || c >= 0xC0; }
// Only a to z change. Letters past ASCII pass through unchanged, so a name starting with é keeps
// it in lower case.
char32_t Upper(char32_t c) { return c >= U'a' && c <= U'z' ? c - 32 : c; }
char32_t LowerLetter(char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; }
bool Contains(const std::u32string& s, char32_t c) { return s.find(c) != std::u32string::npos; }
} // namespace

// Content type and validation are both listed because Custom does not imply a validation of its
// own. Focus, caret and the text kept for Escape belong to an edit in progress and are left out.
void InputField::DescribeFields(FieldList<InputField>& f) {
    f.Base<Selectable>();
    f.Add("textComponent", &InputField::m_textComponent);
    f.Add("placeholder", &InputField::m_placeholder);
    f.Add("contentType", &InputField::m_contentType);
    f.Add("characterValidation", &InputField::m_characterValidation);
    f.Add("characterLimit", &InputField::m_characterLimit);
    f.Add("text", &InputField::m_text);
}

// Judges ch as if inserted before text[pos], so the outcome depends on its neighbours and on what
// the text already holds. The result may differ from ch, since Name changes case, and callers must
// insert the returned character.
char32_t InputField::Validate(CharacterValidation validation, const std::u32string& text, int pos, char32_t ch) {
    const std::size_t at = static_cast<std::size_t>(std::clamp(pos, 0, static_cast<int>(text.size())));
    // 0 stands for no neighbour, at either end of the text.
    const char32_t before = at > 0 ? text[at - 1] : 0;
    const char32_t after = at < text.size() ? text[at] : 0;
    switch (validation) {
        case CharacterValidation::None: return ch;
        case CharacterValidation::Integer:
        case CharacterValidation::Decimal: {
            // Nothing may go in front of the minus sign: with the caret at 0 in "-5", typing 3 is
            // refused, as it would give "3-5".
            if (IsDigit(ch)) return at == 0 && Contains(text, U'-') ? 0 : ch;
            // One minus sign, first.
            if (ch == U'-') return at == 0 && !Contains(text, U'-') ? ch : 0;
            const bool point = ch == U'.' || ch == U',';
            // Point and comma share one allowance, so "1.2,3" set as text becomes "1.23".
            if (validation == CharacterValidation::Decimal && point && !Contains(text, U'.') && !Contains(text, U','))
                return at == 0 && Contains(text, U'-') ? 0 : ch;
            return 0;
        }
        case CharacterValidation::Alphanumeric: return IsDigit(ch) || IsAsciiLetter(ch) ? ch : 0;
        case CharacterValidation::Name: {
            // Words start with a capital; one apostrophe, single spaces between words.
            if (IsLetter(ch)) return before == 0 || before == U' ' ? Upper(ch) : LowerLetter(ch);
            if (ch == U'\'') return before != 0 && before != U' ' && after != U'\'' && !Contains(text, U'\'') ? ch : 0;
            // Both neighbours are checked because the caret may sit just before an existing space,
            // where a second one would make a double.
            if (ch == U' ') return before != 0 && before != U' ' && before != U'\'' && after != U' ' ? ch : 0;
            return 0;
        }
        case CharacterValidation::EmailAddress: {
            if (IsDigit(ch) || IsAsciiLetter(ch)) return ch;
            if (ch == U'@') return Contains(text, U'@') ? 0 : ch;
            // A dot can't come first or touch another dot on either side: "a..b" is kept as "a.b".
            if (ch == U'.') return before != 0 && before != U'.' && after != U'.' ? ch : 0;
            static constexpr std::u32string_view kAllowed = U"!#$%&'*+-/=?^_`{|}~";
            return kAllowed.find(ch) != std::u32string_view::npos ? ch : 0;
        }
    }
    return 0;
}

// The hook replaces the built-in check entirely, and its result is used as it comes. pos counts
// code points, although the hook gets the text as UTF-8.
char32_t InputField::ValidateOne(const std::u32string& chars, int pos, char32_t c) const {
    if (onValidateInput) return onValidateInput(EncodeUtf8(chars), pos, c);
    return Validate(m_characterValidation, chars, pos, c);
}

// Rebuilds the text from nothing, so each character is judged against those already kept. Under
// Name, "JOHN smith" becomes "John Smith". Refused characters don't count towards the limit.
void InputField::SetTextInternal(std::string_view value, bool notify) {
    // Set text goes through the validation too, one character after another.
    const std::u32string given = DecodeUtf8(value);
    // value may view m_text itself, as in SetCharacterLimit. Decoding it into a separate string
    // first keeps it readable when Replace overwrites m_text.
    std::u32string kept;
    for (char32_t c : given) {
        if (m_characterLimit > 0 && static_cast<int>(kept.size()) >= m_characterLimit) break;
        const char32_t v = ValidateOne(kept, static_cast<int>(kept.size()), c);
        if (v != 0) kept += v;
    }
    Replace(kept, notify);
    m_caret = std::min(m_caret, static_cast<int>(kept.size()));
}

void InputField::Replace(const std::u32string& chars, bool notify) {
    std::string next = EncodeUtf8(chars);
    // Equal text raises no event, but the label is still refreshed.
    if (next == m_text) {
        UpdateLabel();
        return;
    }
    m_text = std::move(next);
    UpdateLabel();
    // Raised last, so listeners find the text and label already updated.
    if (notify) onValueChanged.Raise(m_text);
}

void InputField::SetCharacterLimit(int value) {
    // Negative values become 0, meaning no limit. The present text is then cut to fit: a limit of
    // 3 turns "hello" into "hel" and raises onValueChanged.
    m_characterLimit = std::max(0, value);
    SetTextInternal(m_text, true);
}

void InputField::SetContentType(ContentType value) {
    m_contentType = value;
    switch (value) {
        case ContentType::Standard: m_characterValidation = CharacterValidation::None; break;
        case ContentType::IntegerNumber: m_characterValidation = CharacterValidation::Integer; break;
        case ContentType::DecimalNumber: m_characterValidation = CharacterValidation::Decimal; break;
        case ContentType::Alphanumeric: m_characterValidation = CharacterValidation::Alphanumeric; break;
        case ContentType::Name: m_characterValidation = CharacterValidation::Name; break;
        case ContentType::EmailAddress: m_characterValidation = CharacterValidation::EmailAddress; break;
        // Custom keeps whichever validation was in force.
        case ContentType::Custom: break;
    }
}

void InputField::SetCharacterValidation(CharacterValidation value) {
    m_characterValidation = value;
    m_contentType = ContentType::Custom;
}

void InputField::SetCaretPosition(int value) {
    m_caret = std::clamp(value, 0, static_cast<int>(DecodeUtf8(m_text).size()));
}

// Edits a decoded copy and stores it once at the end, so a batch raises one event. With "ab" and
// the caret at 1, "xy" gives "axyb", caret 3.
void InputField::Append(std::string_view typed) {
    if (typed.empty()) return;
    std::u32string chars = DecodeUtf8(m_text);
    m_caret = std::clamp(m_caret, 0, static_cast<int>(chars.size()));
    bool changed = false;
    for (char32_t c : DecodeUtf8(typed)) {
        // One line: no control characters.
        if (c < 0x20 || c == 0x7F) continue;
        if (m_characterLimit > 0 && static_cast<int>(chars.size()) >= m_characterLimit) break;
        const char32_t v = ValidateOne(chars, m_caret, c);
        // A refused character is skipped and the rest of the batch still gets its turn, whereas a
        // full field ends the loop.
        if (v == 0) continue;
        chars.insert(chars.begin() + m_caret, v);
        ++m_caret;
        changed = true;
    }
    if (changed) Replace(chars, true);
}

void InputField::Backspace() {
    std::u32string chars = DecodeUtf8(m_text);
    m_caret = std::clamp(m_caret, 0, static_cast<int>(chars.size()));
    if (m_caret == 0) return;
    // The caret counts code points, so a character of several UTF-8 bytes goes as one.
    chars.erase(chars.begin() + (m_caret - 1));
    --m_caret;
    Replace(chars, true);
}

void InputField::ActivateInputField() {
    // An edit under way is left alone. Starting again would overwrite the text Escape restores and
    // move the caret to the end.
    if (!IsActive() || !IsInteractable() || m_focused) return;
    m_focused = true;
    m_textAtActivation = m_text;
    m_caret = static_cast<int>(DecodeUtf8(m_text).size());
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before the event, so a listener that deactivates or disables the field can't raise
    // onEndEdit twice.
    m_focused = false;
    m_deactivatedFrame = Time::frameCount();
    onEndEdit.Raise(m_text);
}

// Typed characters go in before the keys are handled, so Backspace, Escape and Return act on text
// that includes this frame's typing.
void InputField::Update() {
    if (!m_focused) return;
    if (!IsActive() || !IsInteractable()) {
        // Losing activity or interactability in mid-edit ends it like Return does: the text stays
        // and onEndEdit is raised.
        DeactivateInputField();
        return;
    }
    Append(Input::inputString());
    if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
    // Stepping past either end is harmless because SetCaretPosition clamps.
    if (Input::GetKeyDown(KeyCode::LeftArrow)) SetCaretPosition(m_caret - 1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) SetCaretPosition(m_caret + 1);
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Cancelled: the text goes back to what it was when the edit began.
        SetTextInternal(m_textAtActivation, true);
        DeactivateInputField();
    } else if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
    }
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    // The Return that ended an edit must not begin the next one.
    if (m_deactivatedFrame == Time::frameCount()) return;
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    onSelect.Raise(m_text);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    // Ending the edit first puts onEndEdit ahead of onDeselect. Nothing is raised for the edit if
    // Return or Escape already ended it.
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
    onDeselect.Raise(m_text);
}

void InputField::SetTextComponent(Text* value) {
    m_textComponent = value;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* value) {
    m_placeholder = value;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* t = m_textComponent.Get()) t->SetText(m_text);
    // The placeholder is enabled exactly while the text is empty. Either component may be unset.
    if (Graphic* p = m_placeholder.Get()) p->SetEnabled(m_text.empty());
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

// The space the field leaves around its text on one axis, 0 for width, otherwise height. A field
// 160 wide with a text rectangle of 140 gives 20, so text preferring 90 makes the field prefer
// 110.
float InputField::Margin(int axis) const {
    const RectTransform* own = rectTransform();
    const Text* t = m_textComponent.Get();
    const RectTransform* inner = t ? t->rectTransform() : nullptr;
    if (!own || !inner) return 0.0f;
    const float outer = axis == 0 ? own->rect().width : own->rect().height;
    const float text = axis == 0 ? inner->rect().width : inner->rect().height;
    // A text rectangle larger than the field counts as no margin, not a negative one.
    return std::max(0.0f, outer - text);
}

float InputField::preferredWidth() const {
    const Text* t = m_textComponent.Get();
    return t ? t->preferredWidth() + Margin(0) : 0.0f;
}

float InputField::preferredHeight() const {
    const Text* t = m_textComponent.Get();
    return t ? t->preferredHeight() + Margin(1) : 0.0f;
}

} // namespace engine
