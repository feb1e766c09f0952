// TrackEditorInfoPanel: pooled rows and buttons, and the freeze while a field is edited.
#include "editor/TrackEditorInfoPanel.h"

#include "chart/TranslationReference.h"
#include "core/time/Time.h"
#include "editor/PooledRows.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/Text.h"
#include "text/components/TranslatedRichTextUI.h"

namespace vurn {

using namespace pooled_rows;

// ---- Headings ----

TranslatedRichTextUI* TrackEditorHeading::Set(engine::RichTextUI* text, engine::Handle<TranslatedRichTextUI>& translation,
                                              const TranslationReference& heading, std::optional<int> param1,
                                              std::optional<int> param2) {
    // Runs until the caller's handle is filled; later calls reuse the component kept there. One
    // already on the text's object is taken before a new one is added.
    if (!translation && text && text->gameObject()) {
        TranslatedRichTextUI* made = text->gameObject()->GetComponent<TranslatedRichTextUI>();
        if (!made) made = text->gameObject()->AddComponent<TranslatedRichTextUI>();
        if (made) made->text = engine::Handle<engine::RichTextUI>(text);
        translation = engine::Handle<TranslatedRichTextUI>(made);
    }
    TranslatedRichTextUI* component = translation.Get();
    // A row or button without a text object ends here, so callers must expect null.
    if (!component) return nullptr;
    // Rows are refilled again and again, so the translation is set just when the key differs.
    if (component->translation.key != heading.key) TranslatedRichTextUIExtensions::SetTranslation(component, heading);
    using P = TranslatedRichTextUI::ParamType;
    // Parameters are written on each call, because a pooled row may still carry those of its last
    // heading. A second one counts only with a first: 3 and 7 give IntInt, while 7 alone as the
    // second gives None with both values 0.
    component->intParam1 = param1.value_or(0);
    component->intParam2 = param1 && param2 ? *param2 : 0;
    component->paramType = !param1 ? P::None : (param2 ? P::IntInt : P::Int);
    return component;
}

// ---- Rows ----

void TrackEditorInfoPanelElement::SetHeading(const TranslationReference& heading, std::optional<int> param1,
                                             std::optional<int> param2) {
    TrackEditorHeading::Set(headingText.Get(), headingTranslation, heading, param1, param2);
}

// Undoes what SetInputValue shows, since the same pooled row can serve as a plain value in one
// fill and as an input field in the next.
void TrackEditorInfoPanelElement::SetValue(std::string_view value) {
    ShowObjectOf(inputText.Get(), false);
    ShowObjectOf(valueText.Get(), true);
    // Text that has not changed is not set again.
    if (engine::RichTextUI* text = valueText.Get(); text && text->text() != value) text->SetText(value);
}

void TrackEditorInfoPanelElement::SetInputValue(std::string_view currentValue) {
    // Hidden before the field is looked up, so a row without a field shows neither.
    ShowObjectOf(valueText.Get(), false);
    engine::InputField* field = inputText.Get();
    if (!field) return;
    ShowObjectOf(field, true);
    // Tracked per row, so the off-and-on switch happens once and not on every refill.
    if (!hasEverSetInputText) {
        // A field first shown by code lays itself out only once switched off and on.
        hasEverSetInputText = true;
        ShowObjectOf(field, false);
        ShowObjectOf(field, true);
    }
    if (field->text() != currentValue) field->SetTextWithoutNotify(currentValue);
    // The placeholder gets the same value, so a field the user empties still shows the present
    // one. It may be either of two text classes, hence the two casts.
    if (auto* placeholder = dynamic_cast<engine::Text*>(field->placeholder()); placeholder && placeholder->text() != currentValue)
        placeholder->SetText(std::string(currentValue));
    else if (auto* rich = dynamic_cast<engine::RichTextUI*>(field->placeholder()); rich && rich->text() != currentValue)
        rich->SetText(currentValue);
}

// The click handler captures this, so it is removed here; the button itself may already be gone.
TrackEditorInfoPanelButton::~TrackEditorInfoPanelButton() {
    if (engine::Button* clickable = button.Get()) clickable->onClick.Unsubscribe(m_click);
}

void TrackEditorInfoPanelButton::SetButton(const TranslationReference& label, std::function<void()> onClick,
                                           std::string_view suffix) {
    // Fills label and suffix, and swaps the action without touching the subscription. A reused
    // button therefore runs the action of its latest fill.
    if (TranslatedRichTextUI* text = TrackEditorHeading::Set(buttonText.Get(), buttonTranslation, label, {}, {});
        text && text->textToAppend != suffix)
        text->textToAppend.assign(suffix);
    action = std::move(onClick);
    // Subscribed once, on the first fill that has a button. Subscribing on every fill would run
    // the action several times per click.
    if (!m_click && button) m_click = button->onClick.Subscribe([this] {
        if (action) action();
    });
}

// ---- The panel ----

void TrackEditorInfoPanel::Awake() {
    // A template found here becomes the first free row of the pool, so the child from the scene is
    // used too. If the template was already set, it is not added.
    if (!infoElementTemplate)
        if (TrackEditorInfoPanelElement* row = InfoElementTemplate()) unusedInfoElements.emplace_back(row);
    if (!infoButtonTemplate)
        if (TrackEditorInfoPanelButton* button = InfoButtonTemplate()) unusedInfoButtons.emplace_back(button);
}

TrackEditorInfoPanelElement* TrackEditorInfoPanel::InfoElementTemplate() {
    if (!infoElementTemplate) {
        // The argument true includes inactive children. If none is found, the handle stays empty
        // and the next call searches again.
        infoElementTemplate = engine::Handle<TrackEditorInfoPanelElement>(
            GetComponentInChildren<TrackEditorInfoPanelElement>(true));
        ShowObjectOf(infoElementTemplate.Get(), false);
    }
    return infoElementTemplate.Get();
}

// Works as InfoElementTemplate does, for buttons.
TrackEditorInfoPanelButton* TrackEditorInfoPanel::InfoButtonTemplate() {
    if (!infoButtonTemplate) {
        infoButtonTemplate =
            engine::Handle<TrackEditorInfoPanelButton>(GetComponentInChildren<TrackEditorInfoPanelButton>(true));
        ShowObjectOf(infoButtonTemplate.Get(), false);
    }
    return infoButtonTemplate.Get();
}

// The frame in which editing ended still counts, so the key press that closed the field is not
// also taken as an editor command.
bool TrackEditorInfoPanel::PreventInput() const { return isEditingText || blockOnFrame == Time::frameCount(); }

// Starts a fill: call this, then the Add methods in display order, then EndPlacingText. While a
// field is edited all of them do nothing, so the rows stay as they are under the user's cursor.
void TrackEditorInfoPanel::StartPlacingText() {
    if (isEditingText) return;
    ReturnUsedRows(unusedInfoElements, usedInfoElements);
    ReturnUsedRows(unusedInfoButtons, usedInfoButtons);
}

TrackEditorInfoPanelElement* TrackEditorInfoPanel::NextElement() {
    return TakePooledRow(unusedInfoElements, usedInfoElements, InfoElementTemplate());
}

void TrackEditorInfoPanel::AddText(const TranslationReference& heading, std::string_view value,
                                   std::optional<int> param1, std::optional<int> param2) {
    if (isEditingText) return;
    TrackEditorInfoPanelElement* row = NextElement();
    if (!row) return;
    row->SetHeading(heading, param1, param2);
    row->SetValue(value);
    // Pooled rows come back in no promised order; moving each one last makes the display follow
    // the order of the Add calls.
    MoveLast(row);
}

TrackEditorInfoPanelButton* TrackEditorInfoPanel::AddButton(const TranslationReference& label,
                                                            std::function<void()> onClick, std::string_view suffix) {
    // Callers that use the returned button must check it, as it is null throughout a text edit and
    // also when no button can be had.
    if (isEditingText) return nullptr;
    TrackEditorInfoPanelButton* button = TakePooledRow(unusedInfoButtons, usedInfoButtons, InfoButtonTemplate());
    if (!button) return nullptr;
    button->SetButton(label, std::move(onClick), suffix);
    MoveLast(button);
    return button;
}

void TrackEditorInfoPanel::AddModifiableText(const TranslationReference& heading, std::string_view currentValue,
                                             std::function<void(std::string)> endEditingEvent,
                                             std::optional<int> param1, std::optional<int> param2) {
    if (isEditingText) return;
    TrackEditorInfoPanelElement* row = NextElement();
    if (!row) return;
    row->SetHeading(heading, param1, param2);
    // Replaced on every fill, while the field's subscription below stays. As fills stop during an
    // edit, the handler still belongs to the heading on show when the edit ends.
    row->endEditingEvent = std::move(endEditingEvent);
    // m_fieldBound stays set when the row returns to the pool, so a reused row does not subscribe
    // again and report one edit twice.
    if (engine::InputField* field = row->inputText.Get(); field && !row->m_fieldBound) {
        row->m_fieldBound = true;
        field->onSelect.Subscribe([this](const std::string&) { TextEditingStarted(); });
        field->onEndEdit.Subscribe([this, row](const std::string& text) {
            // Runs while isEditingText is still true, so a fill started from inside this handler
            // is ignored.
            if (row->endEditingEvent) row->endEditingEvent(text);
            TextEditingStopped();
        });
    }
    row->SetInputValue(currentValue);
    MoveLast(row);
}

// Hides the rows this fill did not need. Coming last, it leaves alone those that were taken again.
void TrackEditorInfoPanel::EndPlacingText() {
    if (isEditingText) return;
    HideUnusedRows(unusedInfoElements);
    HideUnusedRows(unusedInfoButtons);
}

// From here until TextEditingStopped the panel is frozen and PreventInput answers true.
void TrackEditorInfoPanel::TextEditingStarted() { isEditingText = true; }

void TrackEditorInfoPanel::TextEditingStopped() {
    isEditingText = false;
    // An edit that ends in frame 500 keeps PreventInput true for the rest of that frame; in frame
    // 501 commands work again.
    blockOnFrame = Time::frameCount();
}

} // namespace vurn
