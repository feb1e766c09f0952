#pragma once
// Menu-framework answers the game-state manager asks for by value. The menu
// library and the build-settings layer install them; until then there is no
// transitioner template and no modal dialog.

#include <functional>

namespace engine {
class GameObject;
}

namespace vurn {

class IVurnMenu;

struct StateServices {
    // The letterbox-and-transitioner template of the global references. Default: none.
    static std::function<const engine::GameObject*()>& LetterboxAndTransitionerTemplate();
    // The modal message dialog while it is desired, else null. Default: none.
    static std::function<IVurnMenu*()>& DesiredModalMessageDialog();
};

} // namespace vurn
