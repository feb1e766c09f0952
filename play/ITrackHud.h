#pragma once
// What the conductor's rules ask of the play's HUD.

#include <string>

#include "engine/SeamRegistry.h"

namespace vurn {

class PlayState;

// The HUD's animations and texts of a play (hits, bonuses, checkpoint
// results, titles, explainers), installed by the HUD layer through
// engine::ProcessInstance; the base shows nothing.
class ITrackHud {
public:
    virtual ~ITrackHud() = default;

    // A trigger of every track HUD screen animator ("TakeHIt").
    virtual void HudScreenTrigger(PlayState& /*playState*/, const char* /*trigger*/) {}
    // The full-health bonus animation: shown with the bar offset and bonus, or hidden.
    virtual void FullHealthBonus(bool /*show*/, float /*barOffset*/, int /*bonus*/) {}
    virtual void CheckpointPassText(int /*checkpoint*/, float /*barOffset*/) {}
    // "Center" or "OffScreen".
    virtual void HudMedalsTrigger(const char* /*trigger*/) {}
    virtual void ShakeScoreMultiplier() {}
    virtual void RefreshDifficultyTitle() {}
    // The revival-HP explainer played with its text.
    virtual void RevivalExplainer(const std::string& /*text*/) {}
};

inline const bool kTrackHudSeam = engine::RegisterSeam<ITrackHud>(
    "ITrackHud", "play/ITrackHud.h", "the HUD layer's play animations and texts",
    "hit, bonus, checkpoint, title and explainer animations are not shown");

} // namespace vurn
