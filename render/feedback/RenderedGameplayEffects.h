#pragma once
// What judging shows through the renderer when a note is decided: shakes, timing grades, note particles.
#include <string_view>

#include "judging/TrackGameplayEffects.h"

namespace vurn {

class TrackRenderer;

// Judging's note effects on the renderer that owns it: named shakes of the
// player's track render, the timing grades, and named particles at the wheel
// from the installed particle pool, and the particle a decided note shows.
// The looping shake is not shown yet.
class RenderedGameplayEffects : public ITrackGameplayEffects {
public:
    explicit RenderedGameplayEffects(TrackRenderer& renderer) : m_renderer(renderer) {}

    void ShakeTrack(PlayState& playState, std::string_view shakeName) override;
    void PlayTimingFeedback(PlayState& playState, int noteIndex, NoteTimingAccuracy accuracy) override;
    void SpawnCachedParticleForNote(PlayState& playState, int noteIndex) override;
    void SpawnParticle(PlayState& playState, std::string_view particleName, NoteColorType color) override;
    void SpawnParticleAtNote(PlayState& playState, std::string_view particleName, NoteColorType color,
                             int noteIndex) override;

    // The scene grades' templates start loading, and those loaded get their copies made (a track load).
    static void PrepoolTimingFeedback();

private:
    TrackRenderer& m_renderer;
};

} // namespace vurn
