#pragma once
// The item select state's menu in a game scene that brings none: the
// "Item Select Menus" resource (the state's menu group holding the menu on a
// screen canvas of its own) made once and kept across scene loads.

namespace vurn {

class ItemSelectMenu;

struct ItemSelectMenuPlacement {
    static constexpr const char* Resource = "Item Select Menus";

    // The state's menu: the scene's own when its group has one, else one made
    // from the resource. Null without a game-state tree with the item select
    // state, when the state's own group has no such menu, or when the resource
    // makes none (logged), so a play is confirmed without it.
    static ItemSelectMenu* Place();
};

} // namespace vurn
