// TrackRenderer: the conductor's feedback-object and note-visual calls, handed to their owners.
#include "engine/render/Graphics.h"
#include "render/feedback/TrackGameplayFeedbackObjects.h"
#include "render/track/TrackRenderer.h"
#include "render/visuals/TrackGameplayVisuals.h"

namespace vurn {

// The update is skipped when graphics draw nothing, since its result would not be seen.
void TrackRenderer::UpdateVisualsIfNeeded(PlayState& playState) {
    if (!engine::Graphics::drawsNothing()) TrackGameplayVisuals::UpdateVisualsIfNeeded(playState);
}

// Unlike the update, the two clears run even when nothing is drawn, so resetting a play state does
// not depend on whether graphics are active.
void TrackRenderer::ClearVisualStates(PlayState& playState) { TrackGameplayVisuals::ClearVisualStates(playState); }
void TrackRenderer::ClearVisualState(PlayState& playState, int noteIndex) {
    TrackGameplayVisuals::ClearVisualState(playState, noteIndex);
}

void TrackRenderer::ClearFeedbackAnimation() { TrackGameplayFeedbackObjects::ClearFeedbackAnimation(); }

void TrackRenderer::FindUnusedTimingFeedback() { TrackGameplayFeedbackObjects::FindUnusedTimingFeedback(); }

} // namespace vurn
