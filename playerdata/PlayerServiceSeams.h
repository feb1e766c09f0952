#pragma once
// What the player services need from subsystems built on top of them
// (controller input mapping, debug tools) and from the platform (the
// tamper-resistant clock), installed by those through `engine::ProcessInstance`.
// Each method's base body is what applies while none is installed.

#include "engine/SeamRegistry.h"
#include "playerdata/DateTime.h"

namespace vurn {

// Input mapping's switch.
class IInputMappingSwitch {
public:
    virtual ~IInputMappingSwitch() = default;
    // Whether controller command input is enabled; no controllers are handed
    // out while it is off. Base: enabled.
    virtual bool InputMappingIsEnabled() { return true; }
};

// The platform's clock that the player cannot wind.
class ITamperResistantClock {
public:
    virtual ~ITamperResistantClock() = default;
    // Base: the device clock.
    virtual DateTime TamperResistantLocalNow() { return DateTime::LocalNow(); }
};

inline const bool kInputMappingSwitchSeam = engine::RegisterSeam<IInputMappingSwitch>(
    "IInputMappingSwitch", "playerdata/PlayerServiceSeams.h", "input mapping's on/off switch",
    "controller input is always enabled");
inline const bool kTamperResistantClockSeam = engine::RegisterSeam<ITamperResistantClock>(
    "ITamperResistantClock", "playerdata/PlayerServiceSeams.h", "the platform's tamper-resistant clock",
    "dates are read from the device clock");

} // namespace vurn
