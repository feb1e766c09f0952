// QZInputField: one change per editing period, and the keyboard block.
#include "ui/widgets/QZInputField.h"

#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "input/KeyboardInputService.h"

namespace vurn {

// Looked up on first use and kept, so it works before any enable. While nothing is found, each
// call searches again.
engine::InputField* QZInputField::richTextInputField() {
    if (!_richTextInputField) _richTextInputField = GetComponent<engine::InputField>();
    return _richTextInputField.Get();
}

const std::vector<engine::Handle<engine::Text>>& QZInputField::textFields() {
    // A flag and not a test for an empty list, so an object without texts is searched only once.
    // Texts added after the first call are not picked up.
    if (!m_textFieldsCollected) {
        m_textFieldsCollected = true;
        std::vector<engine::Text*> texts;
        GetComponentsInChildren(texts, true);
        for (engine::Text* text : texts) _textFields.emplace_back(text);
    }
    return _textFields;
}

std::string QZInputField::CurrentText() {
    const engine::InputField* field = richTextInputField();
    return field ? field->text() : std::string();
}

void QZInputField::SetIsCurrentlyTakingInput(bool value) {
    // Makes repeated calls harmless: Update asks for true on every focused frame, and deselect and
    // end of edit may both report the same ending.
    if (value == m_isCurrentlyTakingInput) return;
    if (value) {
        textWhenStartedEditing = CurrentText();
    } else if (std::string now = CurrentText(); now != textWhenStartedEditing) {
        // Starting at "ab" and ending at "abc" raises ("ab", "abc"); typing a letter and deleting
        // it again raises nothing. The flags are still set at this point, so a listener that calls
        // SetTextInternal is refused.
        onValueChanged.Raise(textWhenStartedEditing, std::move(now));
    }
    m_isCurrentlyTakingInput = value;
    // The counter moves only when the shared flag flips, so each +1 is followed by a -1 before the
    // next +1.
    if (s_isAnInputFieldActive != value) {
        s_isAnInputFieldActive = value;
        KeyboardInputService::SourcesPreventingKeyboardInput += value ? 1 : -1;
    }
}

void QZInputField::SetTextInternal(std::string_view text) {
    if (s_isAnInputFieldActive) return;
    if (engine::InputField* field = richTextInputField()) field->SetTextWithoutNotify(text);
    // Text set in frame 100 has its meshes marked dirty by the Update of frame 101. A second call
    // in the meantime just moves the mark.
    forceUpdateMeshOnFrameNumber = Time::frameCount() + 1;
}

void QZInputField::OnEnable() {
    QZSelectable::OnEnable();
    if (engine::InputField* field = richTextInputField()) {
        m_deselect = field->onDeselect.SubscribeScoped([this](const std::string&) { SetIsCurrentlyTakingInput(false); });
        m_endEdit = field->onEndEdit.SubscribeScoped([this](const std::string&) { SetIsCurrentlyTakingInput(false); });
    }
}

// The editing period ends before the handlers go, so a field disabled or
// destroyed mid-edit never leaves the keyboard blocked.
void QZInputField::OnDisable() {
    // Must come before the base text handlers are dropped, and reports an unfinished edit as a
    // normal change.
    SetIsCurrentlyTakingInput(false);
    m_deselect = {};
    m_endEdit = {};
}

// Does nothing when OnDisable has already ended the period.
void QZInputField::OnDestroy() { SetIsCurrentlyTakingInput(false); }

void QZInputField::Update() {
    QZSelectable::Update();
    // The start is found by polling the focus, as only the ending has handlers. The old text is
    // therefore what the field holds at the first Update that sees it focused.
    if (const engine::InputField* field = richTextInputField(); field && field->isFocused())
        SetIsCurrentlyTakingInput(true);
    if (Time::frameCount() == forceUpdateMeshOnFrameNumber)
        for (const engine::Handle<engine::Text>& text : textFields())
            if (engine::Text* t = text.Get()) t->SetAllDirty();
}

void QZInputFieldExtensions::SetText(QZInputField* inputField, std::string_view text) {
    if (inputField) inputField->SetTextInternal(text);
}

engine::EventToken QZInputFieldExtensions::RegisterOnValueChange(QZInputField* inputField, ValueChanged callback) {
    return inputField ? inputField->onValueChanged.Subscribe(std::move(callback)) : engine::EventToken{};
}

// The token must come from registering on this same field, as each field has its own event. The
// result is discarded, so the caller does not learn whether a callback was removed.
void QZInputFieldExtensions::UnRegisterOnValueChange(QZInputField* inputField, engine::EventToken& callback) {
    if (inputField) (void)inputField->onValueChanged.Unsubscribe(callback);
}

} // namespace vurn
