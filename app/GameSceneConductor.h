#pragma once
// The game scene's conductor until the game scene template carries it: a
// "Track" object with the conductor, a container of the wheels and the main
// wheel, a copy of the shipped wheel template of "common/wheel_b". A play
// started from the command line puts it in once the start-up has reached the
// world menu, when the scene has no conductor of its own.

#include <memory>

#include "engine/Status.h"
#include "framework/assets/SceneObjectAssetReference.h"

namespace vurn {

class GameSceneConductor {
public:
    GameSceneConductor();
    ~GameSceneConductor();

    // Asked once per frame: true once the scene has a conductor (its own, or
    // one made here from the wheel template once that has loaded); a failure
    // when the wheel template cannot load.
    engine::Result<bool> EnsureConductor();

private:
    std::unique_ptr<SceneObjectAssetReference> m_wheelTemplate;
};

} // namespace vurn
