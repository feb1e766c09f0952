// The translated interface text with parameters, suffix and English plurals.
#include "text/components/TranslatedRichTextUI.h"

#include "engine/content/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RichTextUI.h"
#include "text/TranslationSystem.h"
#include "text/icons/CustomRichTextExtensions.h"

namespace vurn {

namespace {
// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
} // namespace

// A new input has to be added to Values, here, in current() and in UnchangedSinceApplied, or a
// change of it would go unnoticed.
bool TranslatedRichTextUI::Values::Equals(const Values& other) const {
    return written == other.written && lang == other.lang && key == other.key && paramType == other.paramType &&
           autoPluralisation == other.autoPluralisation && intParam1 == other.intParam1 &&
           intParam2 == other.intParam2 && stringParam1 == other.stringParam1 && textToAppend == other.textToAppend;
}

SupportedLanguage TranslatedRichTextUI::Language() const {
    return supportedLanguageOverride != SupportedLanguage::Unknown ? supportedLanguageOverride
                                                                   : TranslationSystem::CurrentLanguage();
}

TranslatedRichTextUI::Values TranslatedRichTextUI::current() const {
    // The values are matched by position, so their order must follow the declaration order in
    // Values.
    return Values{Language(), translation.Key(), paramType, autoPluralisation, intParam1, intParam2,
                  stringParam1, textToAppend, true};
}

bool TranslatedRichTextUI::UnchangedSinceApplied() const {
    // written is false until the first write, so that one takes place even if all inputs still
    // have their defaults.
    return applied.written && applied.lang == Language() && applied.key == translation.Key() &&
           applied.paramType == paramType && applied.autoPluralisation == autoPluralisation &&
           applied.intParam1 == intParam1 && applied.intParam2 == intParam2 && applied.stringParam1 == stringParam1 &&
           applied.textToAppend == textToAppend;
}

void TranslatedRichTextUI::Awake() {
    if (!text) text = gameObject()->GetComponent<engine::RichTextUI>();
    if (!text) engine::Destroy(this);
}

void TranslatedRichTextUI::ChangeText() {
    engine::RichTextUI* target = text.Get();
    if (!target || UnchangedSinceApplied()) return;
    // Recorded before the text is built, so the next frames return early until an input changes
    // again.
    applied = current();

    // A language override takes part in the change test and in plurals, but
    // the text still comes in the current language.
    m_built.clear();
    if (translation.HasText()) {
        switch (paramType) {
        case ParamType::String: m_built = translation.Formatted(std::string_view(stringParam1)); break;
        case ParamType::IntInt: m_built = translation.Formatted(intParam1, intParam2); break;
        case ParamType::Int: m_built = translation.Formatted(intParam1); break;
        case ParamType::None: m_built = translation.Translation(); break;
        }
    }
    // The suffix is added even without a translation, and before the plurals, so a "(s)" inside it
    // is resolved too.
    if (!textToAppend.empty()) m_built += textToAppend;
    // The first number alone decides, also for IntInt: "coin(s)" becomes "coin" for 1 and "coins"
    // for 0 or 2. Without an integer parameter the "(s)" stays in the text.
    if (autoPluralisation && Language() == SupportedLanguage::English &&
        (paramType == ParamType::Int || paramType == ParamType::IntInt))
        ReplaceAll(m_built, "(s)", intParam1 == 1 ? "" : "s");

    using V = engine::VerticalAlignmentOptions;
    // Just these three alignments are switched; others, such as top or bottom, stay as they were
    // set.
    const V vertical = target->verticalAlignment();
    if (vertical == V::Middle || vertical == V::Capline || vertical == V::Baseline)
        target->SetVerticalAlignment(V::Geometry);
    CustomRichTextExtensions::SetTextWithOptionalRTLFix(*target, m_built);
}

void TranslatedRichTextUIExtensions::SetTranslation(TranslatedRichTextUI* component, const TranslationReference& reference) {
    if (component) component->translation = reference;
}

void TranslatedRichTextUIExtensions::SetStringParam(TranslatedRichTextUI* component, std::string_view value) {
    if (!component) return;
    // The type is set along with the value, because ChangeText picks the parameter by paramType
    // and would otherwise leave the string out.
    component->paramType = TranslatedRichTextUI::ParamType::String;
    component->stringParam1 = value;
}

void TranslatedRichTextUIExtensions::SetIntParam(TranslatedRichTextUI* component, int value) {
    if (!component) return;
    // intParam2 keeps its old value, which the Int case does not read.
    component->paramType = TranslatedRichTextUI::ParamType::Int;
    component->intParam1 = value;
}

} // namespace vurn
