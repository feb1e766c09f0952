// The menus' text services: translated dropdown options and row labels.
#include "text/components/MenuTextServices.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Dropdown.h"
#include "text/components/TranslatedRichTextUI.h"
#include "text/components/TranslatedUIText.h"

namespace vurn {

void MenuTextServices::InstallServices() {
    // The static local is built on the first call only, so a repeated install hands over the same
    // instance, which then lives until the process ends.
    static const auto services = std::make_shared<MenuTextServices>();
    engine::ProcessInstance<IMenuTextServices>::Install(std::static_pointer_cast<IMenuTextServices>(services));
}

void MenuTextServices::SetDropdownOptionTranslations(engine::Dropdown& dropdown,
                                                     const std::vector<TranslationReference>& translations) {
    engine::GameObject* object = dropdown.gameObject();
    auto* translated = object->GetComponent<TranslatedRichTextDropdown>();
    // Reusing a component that is already there keeps a second call for the same dropdown from
    // leaving two components writing its options.
    if (!translated) translated = object->AddComponent<TranslatedRichTextDropdown>();
    translated->dropdown = &dropdown;
    // The old list is emptied before the argument is read, so a caller must not pass in the
    // component's own list.
    translated->translations.clear();
    translated->translations.insert(translated->translations.end(), translations.begin(), translations.end());
    translated->ChangeText();
}

void MenuTextServices::SetRowLabel(engine::GameObject& row, const TranslationReference& label) {
    // SetTranslation ignores a null component, so a row without such a text is left as it is.
    TranslatedRichTextUIExtensions::SetTranslation(row.GetComponentInChildren<TranslatedRichTextUI>(true), label);
}

} // namespace vurn
