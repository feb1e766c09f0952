#pragma once
// What progression and the tour ask of the game-server facade, which sits
// above them. Installed once through engine::ProcessInstance by the server
// client; the base answers as a facade that is doing nothing.

#include "engine/SeamRegistry.h"

namespace vurn {

class IQelmoGMVurn {
public:
    virtual ~IQelmoGMVurn() = default;
    // An advert reward's claim is in flight: its reply carries the energy, so
    // the store leaves the battery count alone meanwhile. Base: false.
    virtual bool ProcessingAdReward() { return false; }
};

inline const bool kQelmoGMVurnSeam = engine::RegisterSeam<IQelmoGMVurn>(
    "IQelmoGMVurn", "progression/QelmoGMVurn.h", "the game-server facade",
    "no advert reward is ever in flight; the tour data is updated each frame by progression's own driver");

} // namespace vurn
