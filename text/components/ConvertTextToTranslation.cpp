// A written text turned into an input of a translated copy of itself.
#include "text/components/ConvertTextToTranslation.h"

#include "engine/content/Json.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "text/LanguageSettings.h"
#include "text/Strings.h"
#include "text/TranslationSystem.h"
#include "text/components/TranslatedRichTextUI.h"
#include "text/icons/CustomRichTextUI.h"

namespace vurn {

void ConvertTextToTranslation::Awake() {
    // A source that was already assigned is kept; otherwise the text on this same object is used.
    if (!sourceTextData) sourceTextData = gameObject()->GetComponent<CustomRichTextUI>();
    if (CustomRichTextUI* source = sourceTextData.Get()) source->SetEnabled(false);
}

// Runs each frame and does real work only when the source text differs from the one last applied.
// The static handle marks the instance at work, so a converter cloned inside MakeTranslatedCopy
// returns at once instead of cloning itself again. The mark is cleared at the end, so any new
// early return after it is set must clear it too.
void ConvertTextToTranslation::UpdateTranslation() {
    if (ConvertTextToTranslation* running = instanceBeingUpdated.Get(); running && running != this) return;
    instanceBeingUpdated = this;
    if (!sourceTextData) sourceTextData = gameObject()->GetComponent<CustomRichTextUI>();
    if (!translatedText && sourceTextData) MakeTranslatedCopy();
    if (translatedText) {
        const CustomRichTextUI* source = sourceTextData.Get();
        if (!source) {
            // Forgetting the applied text means that a source that comes back is applied again,
            // even with the same text.
            showingForData.reset();
        } else if (!showingForData || *showingForData != source->text()) {
            Apply(source->text());
            showingForData = source->text();
        }
    }
    instanceBeingUpdated = nullptr;
}

void ConvertTextToTranslation::MakeTranslatedCopy() {
    // The source is disabled before cloning, so the clone's text starts disabled as well; only the
    // clone's is enabled again, at the end.
    sourceTextData->SetEnabled(false);
    engine::GameObject* copy = engine::Instantiate(gameObject(), transform());
    if (!copy) return;
    // Anchors at opposite corners with zero offset and zero size delta make the copy fill its
    // parent: under a 200 by 50 source it is 200 by 50 too, and it follows later resizing.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(copy->transform())) {
        rect->SetAnchorMin(engine::Vector2(0, 0));
        rect->SetAnchorMax(engine::Vector2(1, 1));
        rect->SetAnchoredPosition(engine::Vector2(0, 0));
        rect->SetSizeDelta(engine::Vector2(0, 0));
    }
    // The source object still has its own children, so the cloned ones would appear twice.
    // Counting down keeps the remaining indices valid whether or not a destroyed child leaves the
    // list at once.
    for (int i = copy->transform()->childCount() - 1; i >= 0; --i)
        engine::Destroy(copy->transform()->GetChild(i)->gameObject());
    // Removed at once rather than later, so the clone never gets an update in which it would make
    // a copy of its own.
    if (auto* copiedConverter = copy->GetComponent<ConvertTextToTranslation>()) engine::DestroyImmediate(copiedConverter);
    // The copy keeps its own duplicate, with the same settings.
    if (auto* own = gameObject()->GetComponent<TranslatedRichTextUI>()) engine::DestroyImmediate(own);
    TranslatedRichTextUI* translated = copy->GetComponent<TranslatedRichTextUI>();
    if (!translated) translated = copy->AddComponent<TranslatedRichTextUI>();
    translatedText = translated;
    // The translated component reads stringParam1 only when its translation has text, so a copy
    // without one is given a stock translation here.
    if (translated && dataType == DataType::StringParam && !translated->translation.HasText())
        translated->translation = Strings::IntParam;
    if (auto* copiedText = copy->GetComponent<CustomRichTextUI>()) copiedText->SetEnabled(true);
}

// Only sets inputs of the translated component, whose own Update notices the difference and
// rewrites the text. The caller has already checked that translatedText exists.
void ConvertTextToTranslation::Apply(const std::string& data) {
    TranslatedRichTextUI* translated = translatedText.Get();
    switch (dataType) {
    case DataType::TextToAppend: translated->textToAppend = data; break;
    case DataType::StringParam: translated->stringParam1 = data; break;
    case DataType::Key: translated->translation = TranslationReference(data, false); break;
    case DataType::Language: {
        SupportedLanguage language = SupportedLanguage::Unknown;
        // Set again on failure, so that nothing depends on what a failed lookup leaves in the
        // variable.
        if (!engine::EnumFromName(data, language)) language = SupportedLanguage::Unknown;
        TranslationSystem* system = TranslationSystem::Instance();
        LanguageSettings* settings = system ? system->GetLanguageSettings() : nullptr;
        const LanguageInfo* info = settings && language != SupportedLanguage::Unknown ? settings->GetLanguageInfo(language)
                                                                                       : nullptr;
        if (!info) break;  // no language, or one not in the build: the copy stays as it is
        translated->textToAppend = info->languageName;
        translated->supportedLanguageOverride = language;
        break;
    }
    }
}

} // namespace vurn
