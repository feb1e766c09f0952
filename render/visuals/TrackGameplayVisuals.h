#pragma once
// Per play state, the visual states of the section notes near the current time.

namespace vurn {

class NoteVisualState;
class ParticleReferences;
class ParticlesPool;
class PlayState;

// Creates a visual state when its section note comes into view, updates it
// once per frame from judging, destroys it once nothing requires it. States
// and the map's entries are pooled, so a warm frame allocates nothing. Main
// thread only.
class TrackGameplayVisuals {
public:
    // The frame step; once per engine frame per play state.
    static void UpdateVisualsIfNeeded(PlayState& playState);
    // None for a negative index or a note kind without visuals.
    static NoteVisualState* GetOrCreateVisualStateForNote(PlayState& playState, int noteIndex);
    static void EnsureVisualStateExistsForCurrentFrame(PlayState& playState, int noteIndex);
    static void ClearVisualState(PlayState& playState, int noteIndex);
    static void ClearVisualStates(PlayState& playState);
    // Fills the pools of states and map entries (a track load).
    static void Prepool();

    // The particle pool (found through engine::ProcessInstance) and its references; null when none.
    static ParticlesPool* GetParticlesPool(const PlayState& playState);
    static ParticleReferences* Particles();
    // The judging layer's rule for note particles, and a pool to spawn them from.
    static bool ParticlesAllowed(const PlayState& playState);
};

} // namespace vurn
