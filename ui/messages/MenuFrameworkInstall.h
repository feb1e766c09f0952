#pragma once
// What the game states and the track-load request ask of the menu framework,
// answered by the transitioner template of the global references, the modal
// message dialog and the toasts.

namespace vurn {

class MenuFrameworkInstall {
public:
    // Installs the answers for the rest of the run; a second call changes nothing.
    static void Install();
};

} // namespace vurn
