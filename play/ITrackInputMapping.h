#pragma once
// What the conductor asks of controller input mapping.

#include <limits>
#include <string_view>

#include "engine/SeamRegistry.h"

namespace vurn {

// Controller input mapping's action sets and commands, installed by input
// mapping through engine::ProcessInstance; the base has no controllers.
class ITrackInputMapping {
public:
    virtual ~ITrackInputMapping() = default;

    // The action set: "Gameplay" while a track plays, else "Menu".
    virtual void SetActionSet(std::string_view /*actionSet*/) {}
    // A key-down this frame of a command ("Pause", "Cancel", "Exit") on any controller.
    virtual bool CommandKeyDown(std::string_view /*command*/) { return false; }
    // Unscaled seconds since the last command input. Base: none, long ago.
    virtual float UnscaledTimeSinceLastMadeInput() { return std::numeric_limits<float>::max(); }
};

inline const bool kTrackInputMappingSeam = engine::RegisterSeam<ITrackInputMapping>(
    "ITrackInputMapping", "play/ITrackInputMapping.h", "input mapping's action sets and commands",
    "no controller command is ever down and the last input was long ago");

} // namespace vurn
