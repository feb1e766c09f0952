// RenderedGameplayEffects: judging's shakes, grades and particles shown by the renderer.
#include "render/feedback/RenderedGameplayEffects.h"

#include "chart/PlayableTrackData.h"
#include "framework/assets/SceneObjectAssetReference.h"
#include "judging/Wheel.h"
#include "play/GameplayVariables.h"
#include "play/Track.h"
#include "play/PlayState.h"
#include "render/effects/TrackParticles.h"
#include "render/feedback/TrackGameplayFeedbackObjects.h"
#include "render/particles/ParticleReferences.h"
#include "render/track/TrackRenderer.h"
#include "render/visuals/VisualStateHelpers.h"

namespace vurn {
namespace {

// Copies made of each scene grade at a track load: a grade lasts under a
// second, so this covers a dense run of hits without making copies mid-play.
constexpr int kPrepooledGrades = 32;

// Matches the name exactly, in declaration order. An unknown name gives null, which both spawning
// methods below take as nothing to show.
const ParticleReferences::Declaration* DeclarationNamed(std::string_view name) {
    for (const auto& declaration : ParticleReferences::Declarations())
        if (name == declaration.name) return &declaration;
    return nullptr;
}

} // namespace

void RenderedGameplayEffects::ShakeTrack(PlayState& playState, std::string_view shakeName) {
    // A play the renderer holds no render state for has nothing to shake, so the request is
    // dropped.
    if (TrackRenderSetupAndState* state = m_renderer.GetRenderForPlayState(&playState)) state->DoShake(shakeName);
}

// The note index is left unnamed because a grade depends on the accuracy alone, not on the note's
// place.
void RenderedGameplayEffects::PlayTimingFeedback(PlayState& playState, int /*noteIndex*/,
                                                 NoteTimingAccuracy accuracy) {
    TrackGameplayFeedbackObjects::PlayTimingFeedback(playState, accuracy);
}

void RenderedGameplayEffects::SpawnParticle(PlayState& playState, std::string_view particleName, NoteColorType color) {
    // Angle 0 applies no column offset; SpawnParticleAtNote is the variant that turns the particle
    // to a note's column.
    if (const ParticleReferences::Declaration* declaration = DeclarationNamed(particleName))
        (void)visuals::SpawnAtWheel(playState, declaration->field, color, 0.0f);
}

void RenderedGameplayEffects::SpawnParticleAtNote(PlayState& playState, std::string_view particleName,
                                                  NoteColorType color, int noteIndex) {
    const ParticleReferences::Declaration* declaration = DeclarationNamed(particleName);
    const PlayableTrackData* chart = playState.trackData();
    const Wheel* wheel = playState.wheel.Get();
    // The three lookups are checked together before the note is read: the chart supplies the note
    // and the wheel supplies the spacing between columns.
    if (!declaration || !chart || !wheel) return;
    const Note note = chart->GetNote(noteIndex);
    // A whole-bar note belongs to no single column, so it gets angle 0. Other notes turn by whole
    // columns: with an offset angle of 30, column 2 gives 60.
    const float angle = note.GetIsWholeBarNote(true) ? 0.0f : static_cast<float>(note.column) * wheel->columnOffsetAngle();
    (void)visuals::SpawnAtWheel(playState, declaration->field, color, angle);
}

void RenderedGameplayEffects::SpawnCachedParticleForNote(PlayState& playState, int noteIndex) {
    // Without an installed particle pool the note is still judged, just without its particle.
    if (TrackParticles* particles = TrackParticles::Installed())
        (void)particles->SpawnCachedParticleForNote(playState, noteIndex, playState.trackData());
}

void RenderedGameplayEffects::PrepoolTimingFeedback() {
    GameplayVariables* variables = GameplayVariables::Instance();
    if (!variables) return;
    auto& templates = variables->timingFeedbackAccuracyTemplates;
    // The grades show where the conductor's scene holds them, as its own pre-pooling puts them.
    const Track* track = Track::Instance();
    // Without a track the parent is null, and prepooling then clears the pool's parent override
    // instead of keeping an earlier one.
    engine::Transform* parent = track ? track->accuracyFeedbackParentTransform.Get() : nullptr;
    // Templates are handled one by one, so a grade that is unnamed or not loaded does not hold
    // back the others.
    for (SceneObjectAssetReference* reference : {&templates.perfect, &templates.early, &templates.late, &templates.failed}) {
        if (reference->AssetName().empty()) continue;
        (void)reference->AttemptLoad();
        // Asks for what is loaded by now and does not wait. A template still loading gets no
        // copies in this call. Calling again is harmless, since 32 is a total to reach and not a
        // number to add.
        if (engine::ObjectTemplate* loaded = reference->assetWithoutLoading())
            TrackGameplayFeedbackObjects::PrepoolFeedbackAnimation(loaded, parent, kPrepooledGrades);
    }
}

} // namespace vurn
