#pragma once
// What the conductor asks of the track and note renderer.

#include "engine/SeamRegistry.h"

namespace vurn {

class PlayableTrackData;
class PlayState;

// The track and note renderer: camera renders, note visual states, the track
// canvases, feedback objects, region markers and shakes. The rendering layer
// installs it through engine::ProcessInstance; the base shows nothing.
class ITrackRenderer {
public:
    virtual ~ITrackRenderer() = default;

    // One camera render of a player for this frame.
    struct RenderSetup {
        int playerIndex = 0;  // 0: the track camera, else the second player's
        float currentTime = 0.0f;
        int worldLayer = 0;
        bool forceDraw = false;
        PlayState* playState = nullptr;
        const PlayableTrackData* trackData = nullptr;
    };
    virtual void AddCameraRender(const RenderSetup& /*setup*/) {}
    // Brings the note visuals up to date (once per frame per play state).
    virtual void UpdateVisualsIfNeeded(PlayState& /*playState*/) {}
    virtual void ClearVisualStates(PlayState& /*playState*/) {}
    // One note's visual state let go (its objects back to their pools).
    virtual void ClearVisualState(PlayState& /*playState*/, int /*noteIndex*/) {}
    // Every render state reset for a new play.
    virtual void NewGameStarted() {}
    // The track canvases' regions of the play state cleared.
    virtual void ClearTrackRegions(PlayState& /*playState*/) {}
    // The section-change colour effect of the play state's track.
    virtual void ChangeTrackSideColor(PlayState& /*playState*/) {}
    // Feedback objects: every copy cleared, or the stopped ones pooled again.
    virtual void ClearFeedbackAnimation() {}
    virtual void FindUnusedTimingFeedback() {}
    // The multiplier rose to `multiplier` (the "MultiplierIncrease" feedback and
    // the HUD animators' "MultiplierUP"), or fell ("MultiplierDown").
    virtual void MultiplierFeedback(PlayState& /*playState*/, int /*multiplier*/, bool /*rose*/) {}
    // The "HealthLossEffectAnim" feedback showing the loss.
    virtual void HealthLossFeedback(PlayState& /*playState*/, int /*lost*/) {}
    // The invalidated-region marker moved to a local height and played; the
    // shield one right after the shield broke.
    virtual void ShowInvalidatedRegion(PlayState& /*playState*/, bool /*shieldRegion*/, float /*localHeight*/) {}
    virtual void ResetInvalidatedRegionVisual(PlayState& /*playState*/) {}
    // "TrackTakeHitLrg" or "TrackTakeHitSml".
    virtual void TrackDamageAnimation(PlayState& /*playState*/, const char* /*animation*/) {}
    virtual void CameraShake(PlayState& /*playState*/, const char* /*shake*/) {}
};

inline const bool kTrackRendererSeam = engine::RegisterSeam<ITrackRenderer>(
    "ITrackRenderer", "play/ITrackRenderer.h", "the rendering layer's track and note renderer",
    "no camera renders, note visuals, feedback objects, region markers or shakes are shown");

} // namespace vurn
