// The menu framework's answers to the game-state manager, empty until installed.
#include "framework/states/StateServices.h"

namespace vurn {

std::function<const engine::GameObject*()>& StateServices::LetterboxAndTransitionerTemplate() {
    static std::function<const engine::GameObject*()> hook;
    return hook;
}

std::function<IVurnMenu*()>& StateServices::DesiredModalMessageDialog() {
    static std::function<IVurnMenu*()> hook;
    return hook;
}

} // namespace vurn
