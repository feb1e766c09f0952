#pragma once
// Parameterless operations on the conductor, for interface buttons and
// animation events. Each does nothing while no conductor is installed.

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace vurn {

class TrackHelper : public engine::MonoBehaviour {
public:
    void PauseGame();
    // Resumes with the conductor's delay (the unpause countdown and rewind).
    void UnpauseGame();
    void RestartGame();
    // Practice from the start of the chart.
    void PracticeTrack();
    // Back to track selection with its sound, to the state the conductor chooses.
    void ReturnToPickTrack();
    // Nothing: a play starts through the game states.
    void PlayTrack() {}
};

namespace detail {
inline const engine::RegisterType<TrackHelper, engine::MonoBehaviour> trackHelperRegistration{"vurn::TrackHelper"};
} // namespace detail

} // namespace vurn
