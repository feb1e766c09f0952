// DetailedTimelineTextBar: pooled labels along a timeline.
#include "editor/DetailedTimelineTextBar.h"

#include "editor/PooledRows.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/RichTextUI.h"

namespace vurn {

using namespace pooled_rows;

// Places a reusable set of text labels in passes: StartPlacingText, then AddText for each label
// wanted, then EndPlacingText. Labels move between unusedText and usedText, and the template found
// below the bar is handed to the pool whenever a label is taken. Component lookups are held in
// handles and repeated only while the handle is empty.
engine::RichTextUI* DetailedTimelineText::text() {
    if (!m_text) m_text = engine::Handle<engine::RichTextUI>(GetComponentInChildren<engine::RichTextUI>(true));
    return m_text.Get();
}

engine::RectTransform* DetailedTimelineText::rect() {
    if (!m_rect) m_rect = engine::Handle<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
    return m_rect.Get();
}

void DetailedTimelineTextBar::Awake() {
    // The template itself joins the pool as a label, besides being what AddText passes along.
    if (!_textTemplate)
        if (DetailedTimelineText* label = textTemplate()) unusedText.emplace_back(label);
}

DetailedTimelineText* DetailedTimelineTextBar::textTemplate() {
    if (!_textTemplate) {
        _textTemplate = engine::Handle<DetailedTimelineText>(GetComponentInChildren<DetailedTimelineText>(true));
        ShowObjectOf(_textTemplate.Get(), false);
    }
    return _textTemplate.Get();
}

engine::RectTransform* DetailedTimelineTextBar::rect() {
    if (!m_rect) m_rect = engine::Handle<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
    return m_rect.Get();
}

void DetailedTimelineTextBar::StartPlacingText() { ReturnUsedRows(unusedText, usedText); }

void DetailedTimelineTextBar::AddText(std::string_view value, float x, engine::Color color, float width) {
    DetailedTimelineText* label = TakePooledRow(unusedText, usedText, textTemplate());
    // Without a label from the pool this text is skipped and the pass goes on.
    if (!label) return;
    if (engine::RichTextUI* text = label->text()) {
        // Color and text are written only on a difference, so a reused label with the same content
        // is left alone.
        if (text->color() != color) text->SetColor(color);
        if (text->text() != value) text->SetText(value);
    }
    if (engine::RectTransform* r = label->rect()) {
        r->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
        r->SetAnchoredPosition(engine::Vector2(x, 0.0f));
    }
}

void DetailedTimelineTextBar::EndPlacingText() { HideUnusedRows(unusedText); }

} // namespace vurn
