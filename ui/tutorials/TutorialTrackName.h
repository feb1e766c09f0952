#pragma once
// What the tutorial hand asks of the track effects: the custom name of the track being played.
#include <string>

#include "engine/SeamRegistry.h"

namespace vurn {

class ITutorialTrackName {
public:
    virtual ~ITutorialTrackName() = default;
    // Base: no custom name, so no tutorial chart is recognised by name.
    virtual std::string CurrentTrackCustomName() { return {}; }
};

inline const bool kTutorialTrackNameSeam = engine::RegisterSeam<ITutorialTrackName>(
    "ITutorialTrackName", "ui/tutorials/TutorialTrackName.h", "the track effects' custom name of the track being played",
    "the tutorial hand treats every chart as neither the spins nor the slides tutorial");

} // namespace vurn
