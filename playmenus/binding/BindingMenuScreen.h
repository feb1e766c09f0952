#pragma once
// The binding menu on a screen of its own, above the game's menus: made from
// its built-in template the first time it is opened and kept for the run.
namespace vurn {

class InteractiveInputBindingMenu;

class BindingMenuScreen {
public:
    static constexpr int SortingOrder = 700;

    // Opens the menu, making it first when needed; null (and an error logged) when its template is missing.
    static InteractiveInputBindingMenu* Open();
    // The menu made by Open, if any.
    static InteractiveInputBindingMenu* Current();
};

} // namespace vurn
