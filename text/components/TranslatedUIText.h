#pragma once
// Translated plain interface texts and the translated dropdown: each writes
// only when what it would show differs from what is shown.
#include <climits>
#include <vector>

#include "chart/TranslationReference.h"
#include "engine/Fwd.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/UIBehaviour.h"

namespace vurn {

// Follows the translation, its language and its tables.
class TranslatedUIText : public engine::UIBehaviour {
public:
    engine::Handle<engine::Text> text;
    TranslationReference translation;

    void ChangeText();

    static void DescribeFields(engine::FieldList<TranslatedUIText>& f) {
        f.Add("text", &TranslatedUIText::text);
        f.Add("translation", &TranslatedUIText::translation);
    }

protected:
    void Awake() override;
    void Update() override { ChangeText(); }
};

// Writes the translation formatted with intValue, on the first frame and when
// the value changes; language and table changes wait for a new value.
class TranslatedUITextWithInt : public engine::UIBehaviour {
public:
    engine::Handle<engine::Text> text;
    TranslationReference translation;
    int intValue = 0;

    void ChangeText();

    static void DescribeFields(engine::FieldList<TranslatedUITextWithInt>& f) {
        f.Add("text", &TranslatedUITextWithInt::text);
        f.Add("translation", &TranslatedUITextWithInt::translation);
        f.Add("intValue", &TranslatedUITextWithInt::intValue);
    }

protected:
    void Update() override { ChangeText(); }

private:
    int _lastValueTranslated = INT_MIN;
    bool m_wroteOnce = false;
};

// One translation per option.
class TranslatedRichTextDropdown : public engine::UIBehaviour {
public:
    engine::Handle<engine::Dropdown> dropdown;
    std::vector<TranslationReference> translations;

    void ChangeText();

    static void DescribeFields(engine::FieldList<TranslatedRichTextDropdown>& f) {
        f.Add("dropdown", &TranslatedRichTextDropdown::dropdown);
        f.Add("translations", &TranslatedRichTextDropdown::translations);
    }

protected:
    void Update() override { ChangeText(); }
};

namespace detail {
inline const engine::RegisterType<TranslatedUIText, engine::MonoBehaviour> translatedUITextRegistration{
    "vurn::TranslatedUIText"};
inline const engine::RegisterType<TranslatedUITextWithInt, engine::MonoBehaviour> translatedUITextWithIntRegistration{
    "vurn::TranslatedUITextWithInt"};
inline const engine::RegisterType<TranslatedRichTextDropdown, engine::MonoBehaviour>
    translatedRichTextDropdownRegistration{"vurn::TranslatedRichTextDropdown"};
} // namespace detail

} // namespace vurn
