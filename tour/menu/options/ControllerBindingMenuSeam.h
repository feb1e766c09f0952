#pragma once
// The controller binding menu as the options page reaches it until the input
// layer has one: installed once through engine::ProcessInstance; while none is
// installed the controls button opens nothing.
#include "engine/SeamRegistry.h"

namespace vurn {

class IControllerBindingMenu {
public:
    virtual ~IControllerBindingMenu() = default;
    // Opens the menu that binds the controllers' keys to the game's commands.
    virtual void OpenBindingMenu() {}
};

inline const bool kControllerBindingMenuSeam = engine::RegisterSeam<IControllerBindingMenu>(
    "IControllerBindingMenu", "tour/menu/options/ControllerBindingMenuSeam.h", "the input layer's binding menu",
    "the options page's controls button opens nothing");

} // namespace vurn
