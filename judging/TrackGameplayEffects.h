#pragma once
// What judging asks of the rendering layer when a note is decided: shakes of
// the player's track render, timing feedback, note particles. The rendering
// layer installs an implementation through engine::ProcessInstance; with none
// installed nothing is shown. Main thread only.

#include <string_view>

#include "chart/Note.h"
#include "engine/ProcessInstance.h"
#include "engine/SeamRegistry.h"
#include "play/JudgingStates.h"

namespace vurn {

class PlayState;

class ITrackGameplayEffects {
public:
    virtual ~ITrackGameplayEffects() = default;

    // A named shake of the player's track render ("HitNote", "HitBeat").
    virtual void ShakeTrack(PlayState& playState, std::string_view shakeName) = 0;
    virtual void PlayTimingFeedback(PlayState& playState, int noteIndex, NoteTimingAccuracy accuracy) = 0;
    // The hit particle the note keeps ready.
    virtual void SpawnCachedParticleForNote(PlayState& playState, int noteIndex) = 0;
    // One of the conductor's named particles ("drumHitHoldEndParticle", ...)
    // in a colour, at the player's wheel.
    virtual void SpawnParticle(PlayState& playState, std::string_view particleName, NoteColorType color) = 0;
    // A shake of the track render that keeps going at the intensity given
    // each frame ("BonusBuildup") until asked no more.
    virtual void ShakeTrackLooping(PlayState& /*playState*/, std::string_view /*shakeName*/, float /*intensity*/) {}
    // A named particle at the wheel, under the note's centre angle.
    virtual void SpawnParticleAtNote(PlayState& /*playState*/, std::string_view /*particleName*/,
                                     NoteColorType /*color*/, int /*noteIndex*/) {}
};

// Forwards to the installed effects; nothing when none is installed.
struct TrackGameplayEffects {
    static void ShakeTrack(PlayState& playState, std::string_view shakeName) {
        if (ITrackGameplayEffects* effects = engine::ProcessInstance<ITrackGameplayEffects>::Get())
            effects->ShakeTrack(playState, shakeName);
    }
    static void PlayTimingFeedback(PlayState& playState, int noteIndex, NoteTimingAccuracy accuracy) {
        if (ITrackGameplayEffects* effects = engine::ProcessInstance<ITrackGameplayEffects>::Get())
            effects->PlayTimingFeedback(playState, noteIndex, accuracy);
    }
    static void SpawnCachedParticleForNote(PlayState& playState, int noteIndex) {
        if (ITrackGameplayEffects* effects = engine::ProcessInstance<ITrackGameplayEffects>::Get())
            effects->SpawnCachedParticleForNote(playState, noteIndex);
    }
    static void SpawnParticle(PlayState& playState, std::string_view particleName, NoteColorType color) {
        if (ITrackGameplayEffects* effects = engine::ProcessInstance<ITrackGameplayEffects>::Get())
            effects->SpawnParticle(playState, particleName, color);
    }
    static void ShakeTrackLooping(PlayState& playState, std::string_view shakeName, float intensity) {
        if (ITrackGameplayEffects* effects = engine::ProcessInstance<ITrackGameplayEffects>::Get())
            effects->ShakeTrackLooping(playState, shakeName, intensity);
    }
    static void SpawnParticleAtNote(PlayState& playState, std::string_view particleName, NoteColorType color,
                                    int noteIndex) {
        if (ITrackGameplayEffects* effects = engine::ProcessInstance<ITrackGameplayEffects>::Get())
            effects->SpawnParticleAtNote(playState, particleName, color, noteIndex);
    }
};

inline const bool kTrackGameplayEffectsSeam = engine::RegisterSeam<ITrackGameplayEffects>(
    "ITrackGameplayEffects", "judging/TrackGameplayEffects.h", "the rendering layer's note effects",
    "track shakes, timing feedback and note particles are not shown");

} // namespace vurn
