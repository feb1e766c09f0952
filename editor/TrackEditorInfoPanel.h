#pragma once
// The editor's info panel: rows of facts about the chart and the cursor and a
// row of buttons, rebuilt every frame from pooled rows, and frozen while one
// of its text fields is being edited.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/Fwd.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace engine {
class Button;
class InputField;
class RichTextUI;
} // namespace engine

namespace vurn {

class TranslatedRichTextUI;

// A translated heading with up to two integer parameters.
struct TrackEditorHeading {
    // The heading's translated text component on `text`'s object, made on first use and never saved.
    static TranslatedRichTextUI* Set(engine::RichTextUI* text, engine::Handle<TranslatedRichTextUI>& translation,
                                     const TranslationReference& heading, std::optional<int> param1,
                                     std::optional<int> param2);
};

class TrackEditorInfoPanelElement : public engine::MonoBehaviour {
public:
    engine::Handle<engine::RichTextUI> headingText;
    engine::Handle<engine::RichTextUI> valueText;
    engine::Handle<engine::InputField> inputText;
    engine::Handle<TranslatedRichTextUI> headingTranslation;
    bool hasEverSetInputText = false;
    // What ending an edit of the field passes the new text to.
    std::function<void(std::string)> endEditingEvent;

    void SetHeading(const TranslationReference& heading, std::optional<int> param1, std::optional<int> param2);
    // The value text shown, the field hidden.
    void SetValue(std::string_view value);
    // The field shown with the value, the value text hidden.
    void SetInputValue(std::string_view currentValue);

    static void DescribeFields(engine::FieldList<TrackEditorInfoPanelElement>& f) {
        f.Add("headingText", &TrackEditorInfoPanelElement::headingText);
        f.Add("valueText", &TrackEditorInfoPanelElement::valueText);
        f.Add("inputText", &TrackEditorInfoPanelElement::inputText);
        f.Add("hasEverSetInputText", &TrackEditorInfoPanelElement::hasEverSetInputText);
    }

private:
    friend class TrackEditorInfoPanel;
    // The field's listeners are the panel's, set once.
    bool m_fieldBound = false;
};

class TrackEditorInfoPanelButton : public engine::MonoBehaviour {
public:
    engine::Handle<engine::RichTextUI> buttonText;
    engine::Handle<engine::Button> button;
    engine::Handle<TranslatedRichTextUI> buttonTranslation;
    // The click's one action; replaced by each SetButton.
    std::function<void()> action;

    ~TrackEditorInfoPanelButton() override;

    // The label, with `suffix` after it, and the click's action.
    void SetButton(const TranslationReference& label, std::function<void()> onClick, std::string_view suffix = {});

    static void DescribeFields(engine::FieldList<TrackEditorInfoPanelButton>& f) {
        f.Add("buttonText", &TrackEditorInfoPanelButton::buttonText);
        f.Add("button", &TrackEditorInfoPanelButton::button);
    }

private:
    engine::EventToken m_click;
};

class TrackEditorInfoPanel : public engine::MonoBehaviour {
public:
    engine::Handle<TrackEditorInfoPanelElement> infoElementTemplate;
    engine::Handle<TrackEditorInfoPanelButton> infoButtonTemplate;
    std::vector<engine::Handle<TrackEditorInfoPanelButton>> unusedInfoButtons;
    std::vector<engine::Handle<TrackEditorInfoPanelButton>> usedInfoButtons;
    std::vector<engine::Handle<TrackEditorInfoPanelElement>> unusedInfoElements;
    std::vector<engine::Handle<TrackEditorInfoPanelElement>> usedInfoElements;
    bool isEditingText = false;
    int blockOnFrame = -1;

    // The first row (button) below the panel, inactive ones included, hidden on first use.
    TrackEditorInfoPanelElement* InfoElementTemplate();
    TrackEditorInfoPanelButton* InfoButtonTemplate();
    // While a field is edited, and in the frame its editing ended.
    bool PreventInput() const;
    bool AllowLayout() const { return !isEditingText; }

    void StartPlacingText();
    void AddText(const TranslationReference& heading, std::string_view value, std::optional<int> param1 = {},
                 std::optional<int> param2 = {});
    // Null while a field is edited.
    TrackEditorInfoPanelButton* AddButton(const TranslationReference& label, std::function<void()> onClick,
                                          std::string_view suffix = {});
    void AddModifiableText(const TranslationReference& heading, std::string_view currentValue,
                           std::function<void(std::string)> endEditingEvent, std::optional<int> param1 = {},
                           std::optional<int> param2 = {});
    void EndPlacingText();

    void TextEditingStarted();
    void TextEditingStopped();

    static void DescribeFields(engine::FieldList<TrackEditorInfoPanel>& f) {
        f.Add("infoElementTemplate", &TrackEditorInfoPanel::infoElementTemplate);
        f.Add("infoButtonTemplate", &TrackEditorInfoPanel::infoButtonTemplate);
    }

protected:
    void Awake() override;

private:
    TrackEditorInfoPanelElement* NextElement();
};

namespace detail {
inline const engine::RegisterType<TrackEditorInfoPanelElement, engine::MonoBehaviour> infoPanelElementRegistration{
    "vurn::TrackEditorInfoPanelElement"};
inline const engine::RegisterType<TrackEditorInfoPanelButton, engine::MonoBehaviour> infoPanelButtonRegistration{
    "vurn::TrackEditorInfoPanelButton"};
inline const engine::RegisterType<TrackEditorInfoPanel, engine::MonoBehaviour> infoPanelRegistration{
    "vurn::TrackEditorInfoPanel"};
} // namespace detail

} // namespace vurn
