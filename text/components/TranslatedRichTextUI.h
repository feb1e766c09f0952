#pragma once
// An interface text that shows a translation with up to two parameters and a
// suffix, makes English plurals of "(s)", and rewrites its text only when one
// of its inputs changed (the comparison allocates nothing).
#include <cstdint>
#include <string>

#include "chart/TranslationReference.h"
#include "engine/Fwd.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIBehaviour.h"
#include "playerdata/SupportedLanguage.h"

namespace vurn {

class TranslatedRichTextUI : public engine::UIBehaviour {
public:
    enum class ParamType : std::int32_t { None = 0, Int = 1, IntInt = 2, String = 3 };

    // The inputs of one written text.
    struct Values {
        SupportedLanguage lang = SupportedLanguage::Unknown;
        // Empty when there is no translation.
        std::string key;
        ParamType paramType = ParamType::None;
        bool autoPluralisation = false;
        int intParam1 = 0;
        int intParam2 = 0;
        std::string stringParam1;
        std::string textToAppend;
        bool written = false;

        bool Equals(const Values& other) const;
    };

    SupportedLanguage supportedLanguageOverride = SupportedLanguage::Unknown;
    Values applied;
    engine::Handle<engine::RichTextUI> text;
    TranslationReference translation;
    bool autoPluralisation = false;
    int intParam1 = 0;
    int intParam2 = 0;
    std::string stringParam1;
    std::string textToAppend;
    ParamType paramType = ParamType::None;

    // The override when set, else the current language.
    SupportedLanguage Language() const;
    Values current() const;
    void ChangeText();

    static void DescribeFields(engine::FieldList<TranslatedRichTextUI>& f) {
        f.Add("text", &TranslatedRichTextUI::text);
        f.Add("translation", &TranslatedRichTextUI::translation);
        f.Add("autoPluralisation", &TranslatedRichTextUI::autoPluralisation);
        f.Add("intParam1", &TranslatedRichTextUI::intParam1);
        f.Add("intParam2", &TranslatedRichTextUI::intParam2);
        f.Add("stringParam1", &TranslatedRichTextUI::stringParam1);
        f.Add("textToAppend", &TranslatedRichTextUI::textToAppend);
        f.Add("paramType", &TranslatedRichTextUI::paramType);
    }

protected:
    void Awake() override;
    void Update() override { ChangeText(); }

private:
    // `current()` equals `applied`, compared in place.
    bool UnchangedSinceApplied() const;
    std::string m_built;
};

// Setters for code elsewhere; each does nothing for a missing component, and
// the change shows at the component's next frame.
class TranslatedRichTextUIExtensions {
public:
    static void SetTranslation(TranslatedRichTextUI* component, const TranslationReference& reference);
    static void SetStringParam(TranslatedRichTextUI* component, std::string_view value);
    static void SetIntParam(TranslatedRichTextUI* component, int value);
};

namespace detail {
inline const engine::RegisterType<TranslatedRichTextUI, engine::MonoBehaviour> translatedRichTextUIRegistration{
    "vurn::TranslatedRichTextUI"};
} // namespace detail

} // namespace vurn

template <>
struct engine::EnumNames<vurn::TranslatedRichTextUI::ParamType> {
    using P = vurn::TranslatedRichTextUI::ParamType;
    static constexpr EnumEntry<P> table[] = {
        {P::None, "None"}, {P::Int, "Int"}, {P::IntInt, "IntInt"}, {P::String, "String"}};
};
