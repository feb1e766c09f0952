// The base answers of the text layer's services to the menus.
#include "ui/menus/MenuTextSeams.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/Text.h"
#include "ui/menus/ModalDialogSeam.h"

namespace vurn {

// True means the object was handed to the event system; on false the previous selection stays as
// it was.
bool IMenuTextServices::SetSelectedSceneObject(engine::GameObject* object, const IVurnMenu* callingMenu) {
    const IModalMessageDialogState* dialog = engine::ProcessInstance<IModalMessageDialogState>::Get();
    // Menus are compared by identity, so while the dialog is active a caller that passes a null
    // menu is normally refused as well.
    if (dialog && dialog->IsActive() && callingMenu != dialog->DialogMenu()) return false;
    // A null object skips this check on purpose of the call: it clears the selection.
    if (object && !object->activeInHierarchy()) return false;
    engine::EventSystem* eventSystem = engine::EventSystem::current();
    if (!eventSystem) return false;
    eventSystem->SetSelectedGameObject(object);
    return true;
}

void IMenuTextServices::SetDropdownOptionTranslations(engine::Dropdown& dropdown,
                                                      const std::vector<TranslationReference>& translations) {
    // Keys keep the order of the translations, so a dropdown value is also an index into that
    // list.
    std::vector<std::string> keys;
    keys.reserve(translations.size());
    for (const TranslationReference& translation : translations) keys.push_back(translation.key);
    // Cleared first, since adding options appends to those already there.
    dropdown.ClearOptions();
    dropdown.AddOptions(keys);
}

void IMenuTextServices::SetRowLabel(engine::GameObject& row, const TranslationReference& label) {
    // Rich text wins over plain text, and inactive children are searched too. A row with neither
    // is left unchanged.
    if (auto* rich = row.GetComponentInChildren<engine::RichTextUI>(true)) {
        rich->SetText(label.key);
        return;
    }
    if (auto* text = row.GetComponentInChildren<engine::Text>(true)) text->SetText(label.key);
}

IMenuTextServices& IMenuTextServices::Current() { return engine::ProcessInstance<IMenuTextServices>::GetOrBase(); }

} // namespace vurn
