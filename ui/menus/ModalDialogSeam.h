#pragma once
// Whether the modal message dialog holds the screen. The dialog installs
// itself through `engine::ProcessInstance` when it is made.

#include "engine/SeamRegistry.h"

namespace vurn {

class IVurnMenu;

class IModalMessageDialogState {
public:
    virtual ~IModalMessageDialogState() = default;
    // Showing or holding a message.
    virtual bool IsActive() const = 0;
    // The dialog's own menu, which may select while it is active.
    virtual const IVurnMenu* DialogMenu() const = 0;

    // An installed dialog that is active.
    static bool AnyActive() {
        const IModalMessageDialogState* dialog = engine::ProcessInstance<IModalMessageDialogState>::Get();
        return dialog && dialog->IsActive();
    }
};

inline const bool kModalMessageDialogStateSeam = engine::RegisterSeam<IModalMessageDialogState>(
    "IModalMessageDialogState", "ui/menus/ModalDialogSeam.h", "the modal message dialog",
    "no dialog holds the screen: menus keep their focus and selections are never refused");

} // namespace vurn
