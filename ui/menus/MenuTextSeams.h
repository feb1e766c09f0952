#pragma once
// What the menus ask of the text layer: selecting an interface object for
// controller navigation, and translated texts in the rows of a context menu.
// The text layer installs it through `engine::ProcessInstance`; each method's
// base body is what applies while none is installed.

#include <string>
#include <vector>

#include "chart/TranslationReference.h"
#include "engine/SeamRegistry.h"

namespace engine {
class Dropdown;
class GameObject;
}

namespace vurn {

class IVurnMenu;

class IMenuTextServices {
public:
    virtual ~IMenuTextServices() = default;

    // Makes the object (or nothing) the event system's selection. Unless the
    // caller is the modal message dialog it is refused (false) while that
    // dialog is active, and an object not active in the hierarchy is refused.
    virtual bool SetSelectedSceneObject(engine::GameObject* object, const IVurnMenu* callingMenu);
    // The dropdown shows the translations as its options. Base: their keys.
    virtual void SetDropdownOptionTranslations(engine::Dropdown& dropdown,
                                               const std::vector<TranslationReference>& translations);
    // The first translated text of the row shows the label. Base: the row's
    // first interface text shows the key.
    virtual void SetRowLabel(engine::GameObject& row, const TranslationReference& label);

    // The installed services, or the base ones.
    static IMenuTextServices& Current();
};

inline const bool kMenuTextServicesSeam = engine::RegisterSeam<IMenuTextServices>(
    "IMenuTextServices", "ui/menus/MenuTextSeams.h", "the text layer's selection helper and translated texts",
    "selections follow the same rule, and context-menu rows show their translation keys");

} // namespace vurn
