// The menu framework's answers to the game states and the track-load request.
#include "ui/messages/MenuFrameworkInstall.h"

#include <memory>

#include "engine/ProcessInstance.h"
#include "engine/content/ObjectTemplate.h"
#include "framework/game/GlobalReferences.h"
#include "framework/states/MenuFrameworkServices.h"
#include "ui/messages/ModalMessageDialog.h"
#include "ui/messages/NotificationSystemGUI.h"
#include "ui/messages/ToastMessageManager.h"

namespace vurn {

namespace {

// Answers the framework's requests by looking up the live objects at each call, so nothing is
// cached here and a missing object yields null. Install publishes one shared instance of it.
class MenuFrameworkServices final : public IMenuFrameworkServices {
public:
    const engine::GameObject* LetterboxAndTransitionerTemplate() override {
        GlobalReferences* references = GlobalReferences::Instance();
        // Three things can be absent: the global references, the template asset or its root. Each
        // ends in null, which the caller must handle.
        engine::ObjectTemplate* source = references ? references->letterboxAndTransitionerTemplate.asset() : nullptr;
        return source ? source->Root() : nullptr;
    }
    IVurnMenu* DesiredModalMessageDialog() override {
        // Not made here: only a dialog that exists can be desired.
        ModalMessageDialog* dialog = engine::ProcessInstance<ModalMessageDialog>::Get();
        // A dialog whose desired amount is 0 counts as not desired, even though the object exists.
        return dialog && dialog->DesiredInAmount() > 0.0f ? dialog : nullptr;
    }
    void ShowToast(const std::string& text, float seconds) override { ToastMessageManager::ShowToast(text, seconds); }
    void AddNotice(const std::string& text, float seconds) override { NotificationSystemGUI::AddMessage(text, seconds); }
};

} // namespace

void MenuFrameworkInstall::Install() {
    // The function-local static is built on the first call and holds a reference itself, so later
    // calls install the same object.
    static const auto services = std::make_shared<MenuFrameworkServices>();
    engine::ProcessInstance<IMenuFrameworkServices>::Install(services);
}

} // namespace vurn
