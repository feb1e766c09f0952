#pragma once
// Which input services the player service manager makes: the MIDI service
// among every platform's services wherever the MIDI driver is available, and
// on the desktop the keyboard, mouse, turntable and game pad services.
namespace vurn {

class InputServices {
public:
    // Adds the service types once; the manager makes them when it registers its services.
    static void RegisterDesktop();
};

} // namespace vurn
