// TrackEditorLegendPanel: pooled shortcut rows and folding the panel away.
#include "editor/TrackEditorLegendPanel.h"

#include "editor/PooledRows.h"
#include "editor/TrackEditorInfoPanel.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace vurn {

using namespace pooled_rows;

// Fills the shortcut legend from pooled rows and folds the panel away on a button click. A refresh
// calls StartPlacingText, which puts the used rows back in the pool, then AddText once per entry,
// then EndPlacingText, which deals with the rows left over. Set compares a value with the text
// already shown, so repeated refreshes with the same content don't set it again. Folding is
// separate state: only the button's click changes it after Awake, and a refresh leaves it alone.
void TrackEditorLegendPanelElement::Set(const TranslationReference& heading, std::string_view value) {
    TrackEditorHeading::Set(headingText.Get(), headingTranslation, heading, {}, {});
    if (engine::RichTextUI* text = valueText.Get(); text && text->text() != value) text->SetText(value);
}

TrackEditorLegendPanel::~TrackEditorLegendPanel() {
    // The click handler captures `this`, so it has to go before the panel does; a button that
    // outlived the panel would otherwise call into a destroyed object.
    if (engine::Button* button = hideButton.Get()) button->onClick.Unsubscribe(m_hide);
}

void TrackEditorLegendPanel::Awake() {
    // The row found below the panel serves both as template and as first pooled row. A template
    // that is already set adds nothing to the pool here.
    if (!infoElementTemplate)
        if (TrackEditorLegendPanelElement* row = InfoElementTemplate()) unusedInfoElements.emplace_back(row);
    if (engine::Button* button = hideButton.Get()) m_hide = button->onClick.Subscribe([this] { OnHideButtonPressed(); });
    isHidden = false;
}

TrackEditorLegendPanelElement* TrackEditorLegendPanel::InfoElementTemplate() {
    if (!infoElementTemplate) {
        infoElementTemplate = engine::Handle<TrackEditorLegendPanelElement>(
            GetComponentInChildren<TrackEditorLegendPanelElement>(true));
        ShowObjectOf(infoElementTemplate.Get(), false);
    }
    return infoElementTemplate.Get();
}

void TrackEditorLegendPanel::StartPlacingText() { ReturnUsedRows(unusedInfoElements, usedInfoElements); }

void TrackEditorLegendPanel::AddText(const TranslationReference& heading, std::string_view value) {
    if (TrackEditorLegendPanelElement* row = TakePooledRow(unusedInfoElements, usedInfoElements, InfoElementTemplate()))
        row->Set(heading, value);
}

void TrackEditorLegendPanel::EndPlacingText() { HideUnusedRows(unusedInfoElements); }

void TrackEditorLegendPanel::OnHideButtonPressed() {
    isHidden = !isHidden;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
        rect->SetAnchorMin(engine::Vector2(isHidden ? 1.0f : ShownAnchorX, 0.0f));
    if (engine::Button* button = hideButton.Get())
        button->transform()->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, isHidden ? 180.0f : 0.0f));
    engine::ScrollRect* scroll = scrollRect.Get();
    engine::Scrollbar* bar = scroll ? scroll->verticalScrollbar() : nullptr;
    if (auto* barRect = bar ? dynamic_cast<engine::RectTransform*>(bar->transform()) : nullptr) {
        // The size is read first so that the bar's height survives; just the width switches
        // between 20 and 0.
        engine::Vector2 size = barRect->sizeDelta();
        size.x = isHidden ? 0.0f : ShownScrollbarWidth;
        barRect->SetSizeDelta(size);
    }
}

} // namespace vurn
