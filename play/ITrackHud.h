#pragma once
// What the conductor's rules ask of the play's HUD.

#include <string>

#include "engine/math/Color.h"

#include "engine/SeamRegistry.h"

namespace vurn {

class PlayState;
}
namespace engine {
class GameObject;
}
namespace vurn {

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

    // What the conductor's interface update worked out this frame.
    struct HudLayout {
        float hudInAmount = 0;             // how far the HUD is in, 0..1
        bool hudContainer = false;         // the HUD, its bottom and top containers shown
        bool hudBottomContainer = false;
        bool hudTopContainer = false;
        float backingOverlayAlpha = 0;     // the backing quad behind the overlays, 0 = hidden
        bool letterbox = false;
        int multiplier = 1;
        engine::Color multiplierColor = engine::Color(1, 1, 1, 1);
        int score = 0;
        int combo = 0;
        bool itemSelection = false;        // the medal animator's "ItemSelection" and "Gameplay"
        bool gameplay = false;
        bool standard = true;
    };
    virtual void UpdateLayout(const HudLayout& /*layout*/) {}

    // The medals of the HUD's row; the row has no more than the sounds awarded for them.
    virtual int MedalCount() const { return 0; }
    // One medal placed: `medalTime` is the time since the medal was reached (the
    // largest float for an earned medal in the item select, 0 for an unearned one);
    // `waiting` when its time has not come (shown at the multiplier's fade, unscaled,
    // at the unlocked position); `fade` multiplies the multiplier's fade otherwise.
    struct MedalPose {
        int colourCheckpoint = 0;
        float medalTime = 0;
        bool waiting = false;
        float fade = 1;
    };
    virtual void PlaceMedal(int /*index*/, const MedalPose& /*pose*/) {}
    // The row emptied for a checkpoint's sprites and colours.
    virtual void ResetMedals(int /*checkpoint*/) {}
    // A medal's progress fill this frame.
    virtual void MedalFill(int /*index*/, float /*fill*/) {}
    // An earned medal: `gold` once the bonus time has passed; the HUD keeps
    // `isGold` = `gold` && `fourMedals` and remakes the model with its burst,
    // particle and sound whenever `gold` differs from what it last showed.
    virtual void MedalEarned(int /*index*/, int /*checkpoint*/, bool /*gold*/, bool /*fourMedals*/) {}
    virtual void ChangeProgressText(int /*percentage*/) {}
    // The first text character of a tutorial text's copy shows the text in the colour.
    virtual void SetTutorialText(engine::GameObject& /*copy*/, const std::string& /*text*/, engine::Color /*color*/) {}
};

inline const bool kTrackHudSeam = engine::RegisterSeam<ITrackHud>(
    "ITrackHud", "play/ITrackHud.h", "the HUD layer's play animations and texts",
    "hit, bonus, checkpoint, title and explainer animations are not shown");

} // namespace vurn
