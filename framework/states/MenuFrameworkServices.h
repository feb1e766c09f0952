#pragma once
// What the game states and the track-load request ask of the menu framework:
// the letterbox-and-transitioner template, the modal message dialog and
// toasts. The menu library installs it through `engine::ProcessInstance`;
// each method's base body is what applies while none is installed.

#include <string>

#include "engine/SeamRegistry.h"

namespace engine {
class GameObject;
}

namespace vurn {

class IVurnMenu;

class IMenuFrameworkServices {
public:
    virtual ~IMenuFrameworkServices() = default;
    // The letterbox-and-transitioner template of the global references. Base: none.
    virtual const engine::GameObject* LetterboxAndTransitionerTemplate() { return nullptr; }
    // The modal message dialog while it is desired, else null. Base: none.
    virtual IVurnMenu* DesiredModalMessageDialog() { return nullptr; }
    // Shows or queues a toast for the given seconds. Base: no toast.
    virtual void ShowToast(const std::string& /*text*/, float /*seconds*/) {}
    // Adds a notice to the notification stack for the given seconds. Base: no notice.
    virtual void AddNotice(const std::string& /*text*/, float /*seconds*/) {}
};

inline const bool kMenuFrameworkServicesSeam = engine::RegisterSeam<IMenuFrameworkServices>(
    "IMenuFrameworkServices", "framework/states/MenuFrameworkServices.h",
    "the menu framework's screen transitioner template, modal dialog, toasts and notices",
    "there is no screen transitioner and no modal dialog, and no toast or notice is shown");

} // namespace vurn
