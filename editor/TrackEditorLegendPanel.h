#pragma once
// The editor's shortcut legend: pooled rows of a key and what it does, and a
// button that folds the panel to the screen's right edge and back.

#include <optional>
#include <string_view>
#include <vector>

#include "chart/Fwd.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace engine {
class Button;
class RichTextUI;
class ScrollRect;
} // namespace engine

namespace vurn {

class TranslatedRichTextUI;

class TrackEditorLegendPanelElement : public engine::MonoBehaviour {
public:
    engine::Handle<engine::RichTextUI> headingText;
    engine::Handle<engine::RichTextUI> valueText;
    engine::Handle<TranslatedRichTextUI> headingTranslation;

    void Set(const TranslationReference& heading, std::string_view value);

    static void DescribeFields(engine::FieldList<TrackEditorLegendPanelElement>& f) {
        f.Add("headingText", &TrackEditorLegendPanelElement::headingText);
        f.Add("valueText", &TrackEditorLegendPanelElement::valueText);
    }
};

class TrackEditorLegendPanel : public engine::MonoBehaviour {
public:
    static constexpr float ShownAnchorX = 0.6f;
    static constexpr float ShownScrollbarWidth = 20.0f;

    engine::Handle<engine::Button> hideButton;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<TrackEditorLegendPanelElement> infoElementTemplate;
    std::vector<engine::Handle<TrackEditorLegendPanelElement>> unusedInfoElements;
    std::vector<engine::Handle<TrackEditorLegendPanelElement>> usedInfoElements;
    bool isHidden = false;

    ~TrackEditorLegendPanel() override;

    // The first row below the panel, inactive ones included, hidden on first use.
    TrackEditorLegendPanelElement* InfoElementTemplate();
    void StartPlacingText();
    void AddText(const TranslationReference& heading, std::string_view value);
    void EndPlacingText();
    // Folds the panel to the right edge (the button turned round, no scroll bar) or unfolds it.
    void OnHideButtonPressed();

    static void DescribeFields(engine::FieldList<TrackEditorLegendPanel>& f) {
        f.Add("hideButton", &TrackEditorLegendPanel::hideButton);
        f.Add("scrollRect", &TrackEditorLegendPanel::scrollRect);
        f.Add("infoElementTemplate", &TrackEditorLegendPanel::infoElementTemplate);
    }

protected:
    void Awake() override;

private:
    engine::EventToken m_hide;
};

namespace detail {
inline const engine::RegisterType<TrackEditorLegendPanelElement, engine::MonoBehaviour> legendElementRegistration{
    "vurn::TrackEditorLegendPanelElement"};
inline const engine::RegisterType<TrackEditorLegendPanel, engine::MonoBehaviour> legendPanelRegistration{
    "vurn::TrackEditorLegendPanel"};
} // namespace detail

} // namespace vurn
