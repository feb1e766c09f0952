#pragma once
// Beside a toolkit text input field: an editing period reported as one
// (old text, new text) change, keyboard commands blocked while it lasts, and
// text set by code refused while the player types.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Event.h"
#include "ui/widgets/QZSelectable.h"

namespace engine {
class InputField;
class Text;
}

namespace vurn {

class QZInputField : public QZSelectable {
public:
    // Some input field takes text input.
    static bool IsAnInputFieldActive() { return s_isAnInputFieldActive; }

    std::string textWhenStartedEditing;
    int forceUpdateMeshOnFrameNumber = -1;
    // Raised once at the end of an editing period that changed the text.
    engine::Event<std::string, std::string> onValueChanged;

    engine::InputField* richTextInputField();
    // The texts on the object and below, inactive ones included.
    const std::vector<engine::Handle<engine::Text>>& textFields();

    bool IsCurrentlyTakingInput() const { return m_isCurrentlyTakingInput; }
    // Starts or ends an editing period; acts only on a change.
    void SetIsCurrentlyTakingInput(bool value);
    // Ignored while any field takes input; otherwise sets the text without
    // the toolkit's change events.
    void SetTextInternal(std::string_view text);

    static void DescribeFields(engine::FieldList<QZInputField>& f) { f.Base<QZSelectable>(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    std::string CurrentText();

    static inline bool s_isAnInputFieldActive = false;
    engine::Handle<engine::InputField> _richTextInputField;
    std::vector<engine::Handle<engine::Text>> _textFields;
    bool m_textFieldsCollected = false;
    bool m_isCurrentlyTakingInput = false;
    engine::EventSubscription m_deselect;
    engine::EventSubscription m_endEdit;
};

// What the editor's panels and the combined text-and-dropdown field use; each
// does nothing without a field.
struct QZInputFieldExtensions {
    using ValueChanged = std::function<void(std::string, std::string)>;
    static void SetText(QZInputField* inputField, std::string_view text);
    // The token removes the callback again; empty without a field.
    static engine::EventToken RegisterOnValueChange(QZInputField* inputField, ValueChanged callback);
    static void UnRegisterOnValueChange(QZInputField* inputField, engine::EventToken& callback);
};

namespace detail {
inline const engine::RegisterType<QZInputField, QZSelectable> qzInputFieldRegistration{"vurn::QZInputField"};
} // namespace detail

} // namespace vurn
