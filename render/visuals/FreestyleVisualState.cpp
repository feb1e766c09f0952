// FreestyleVisualState: the hold particle, the glowing edge strips and the counter of a freestyle section.
#include <algorithm>
#include <cmath>

#include "chart/FreestyleSection.h"
#include "chart/PlayableTrackData.h"
#include "chart/SplineTractDataHelper.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "judging/Wheel.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "render/particles/ParticlesPool.h"
#include "render/strips/BonedMeshStrip.h"
#include "render/strips/Spline.h"
#include "render/visuals/NoteVisualState.h"
#include "render/visuals/TrackGameplayVisuals.h"
#include "render/visuals/VisualStateHelpers.h"

namespace vurn {
namespace {

// Shows a freestyle section while it is held, from first grab to score. Update reads the section's
// play state each frame, creates the hold particle, edge strips and counter once, then keeps them
// in step with track time. The strips are boned meshes laid along the track spline that serve as
// emission shapes for their particles. On finishing, Update hands everything over to run out by
// itself, while Destroy removes whatever is still held at once. The helpers read the chart without
// a null check, so they rely on Update having checked it first.
constexpr float kLongLife = 500.0f;
constexpr float kDieAfter = 3.0f;
constexpr int kStripPoints = 16;
constexpr float kPi = 3.14159265f;

// Does not clamp t, so callers must pass a value from 0 to 1.
engine::Color Lerp(engine::Color a, engine::Color b, float t) {
    return engine::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

float ColumnAngle(const PlayState& playState) {
    const Wheel* wheel = playState.wheel.Get();
    // With no wheel the angle per column is 0, which puts every column at the top of the ring.
    return wheel ? wheel->columnOffsetAngle() : 0.0f;
}

// At once, or (a finished section) letting the strip's live particles run out first.
void ClearStrip(PlayState& playState, FreestyleVisualState::EdgeParticleContainer& strip, bool now) {
    if (BonedMeshStrip* edge = strip.edgeStrip.Get()) engine::Destroy(edge->gameObject());
    if (ParticlesPool* pool = TrackGameplayVisuals::GetParticlesPool(playState); pool && !strip.activeParticle.IsEmpty()) {
        if (now) {
            pool->RemoveImmediately(strip.activeParticle);
        } else {
            visuals::StopEmission(strip.activeParticle);
            // Live particles get this long to fade after emission has stopped.
            pool->RemoveLater(strip.activeParticle, kDieAfter);
        }
    }
    // Resets the created flag and the base rates too, so a second call finds nothing to clear and
    // a new particle would have its rates read afresh.
    strip = {};
}

} // namespace

engine::Color FreestyleVisualState::HoldColor(float killTimer, bool perfect, float bandCentre, float bandWidth,
                                              float grabbed, float t) {
    // A perfect hold with no kill time left is plain white, whatever the grab distance.
    if (killTimer <= 0.0f && perfect) return engine::Color::white;
    // The pulse swings between white and red once per unit of t, and its weight stays within 0 to
    // 1.
    const engine::Color pulse =
        Lerp(engine::Color::white, engine::Color::red, 0.5f + 0.5f * std::sin(2.0f * kPi * t));
    // A band of width 0 comes from chart data: its distance term counts as 0.
    const float outside = bandWidth != 0.0f ? 0.5f * (std::fabs(bandCentre - grabbed) - bandWidth / 2.0f) / bandWidth : 0.0f;
    // The outside term is negative within the band, 0 at its edge and positive beyond. With centre
    // 10, width 20 and a grab at 10 it is -0.25, so a kill timer of 1 clamps to 0 and shows white.
    // With a kill timer of 0.5 and a grab at the edge, 20, the result is halfway to the pulse.
    return Lerp(engine::Color::white, pulse, std::clamp(1.0f - killTimer + outside, 0.0f, 1.0f));
}

void FreestyleVisualState::Init(PlayState& playState, int _noteIndex) {
    NoteVisualState::Init(playState, _noteIndex);
    const PlayableTrackData* chart = playState.trackData();
    // The index stays -1 when there is no chart.
    sectionIndex = chart ? visuals::TableEntry(chart->FreestyleSectionIndexForNoteIndex(), _noteIndex) : -1;
}

void FreestyleVisualState::Update(PlayState& playState) {
    const PlayableTrackData* chart = playState.trackData();
    const FreestyleSection* section = chart ? visuals::At(chart->FreestyleSections(), sectionIndex) : nullptr;
    const FreestyleSectionState* state = visuals::At(playState.freestyleSectionState(), sectionIndex);
    const NoteState* note = visuals::At(playState.noteStates(), noteIndex);
    // Returning here skips RequireThisFrame, so a state whose data can't be found does not ask to
    // be kept.
    if (!section || !state || !note) return;
    const float t = playState.currentTrackTime;
    const float leadIn = Track::GetLeadInTimeForTime(t, chart->Spline());
    const float until = std::min(t + leadIn, section->EndTime());
    // A doneWithAtTime of 0 means no end has been set; otherwise the section counts as finished
    // only once track time reaches it.
    const bool finished = state->doneWithAtTime > 0.0f && t >= state->doneWithAtTime;
    const NoteColorType color = Note::ColorIndexToNoteColorType(section->color);

    if (state->hasEntered && !finished && t > state->enteredAtTime && !note->IsInvalidated()) {
        // On the first frame the strips don't exist yet and this lays nothing; CreateEdgeStrips
        // does its own first laying.
        LayStrips(playState, t, until, leadIn);
        // At 1 or more the hold particle is neither created nor updated, though the strips above
        // still follow the track.
        if (state->killTimer < 1.0f) {
            if (!hasCreatedParticle) {
                // Set before spawning, so creation is tried once even if the pool gives back an
                // empty particle.
                hasCreatedParticle = true;
                const FreestyleSection::Segment band = section->GetMinMaxColumnForTime(t, false);
                const float centre = band.center * ColumnAngle(playState);
                activeParticle = visuals::SpawnAtWheel(playState, &ParticleReferences::freestyleSectionParticle, color,
                                                       0.0f, kLongLife);
                // Strips and start effects depend on the hold particle, but the counter below
                // starts without it.
                if (!activeParticle.IsEmpty()) {
                    CreateEdgeStrips(playState, leadIn);
                    (void)visuals::SpawnAtWheel(playState, &ParticleReferences::holdStartSuccess, color, 0.0f);
                    (void)visuals::SpawnAtWheel(playState, &ParticleReferences::tapSuccess, color, centre);
                }
                scoreOverTimeEffect =
                    SectionScoreCounter::Start(playState, visuals::Color(color, GameplayColorType::NoteUIScore));
            }
            UpdateHoldParticle(playState, t);
        }
    }
    if (state->failed && !hasPlayedFailEffect) {
        // The failed flag can stay set for many frames; this makes the effect play once.
        hasPlayedFailEffect = true;
        const FreestyleSection::Segment band = section->GetMinMaxColumnForTime(t, false);
        (void)visuals::SpawnAtWheel(playState, &ParticleReferences::tapFail, NoteColorType::Default,
                                    band.center * ColumnAngle(playState));
        visuals::StopEmission(leftStrip.activeParticle);
        visuals::StopEmission(rightStrip.activeParticle);
    }
    if (finished) {
        // Popping lets go of the animation, so Exists is false afterwards and a further finished
        // update does not pop again.
        if (scoreOverTimeEffect.Exists()) scoreOverTimeEffect.PopWithScore(state->totalScoreGiven);
        if (!activeParticle.IsEmpty()) {
            // The instance leaves its parent before its last particles run out.
            if (engine::GameObject* instance = activeParticle.particle().instance.Get())
                instance->transform()->SetParent(nullptr, true);
            visuals::StopEmission(activeParticle);
            if (ParticlesPool* pool = TrackGameplayVisuals::GetParticlesPool(playState))
                pool->RemoveLater(activeParticle, kDieAfter);
            // Cleared only after the pool has taken the removal, since both calls above need the
            // handle. A later Destroy then finds it empty and does not cut the fade short.
            activeParticle = {};
        }
        ClearStrip(playState, leftStrip, false);
        ClearStrip(playState, rightStrip, false);
        // Leaves without RequireThisFrame, so a finished section stops asking to be kept.
        return;
    }
    RequireThisFrame();
    if (scoreOverTimeEffect.Exists()) scoreOverTimeEffect.SetCount(state->totalScoreGiven);
}

// Recolours, throttles and moves the hold particle for time t. Band values are in columns and are
// multiplied by the wheel's column angle to give degrees.
void FreestyleVisualState::UpdateHoldParticle(PlayState& playState, float t) {
    if (activeParticle.IsEmpty()) return;
    const PlayableTrackData* chart = playState.trackData();
    const FreestyleSection* section = visuals::At(chart->FreestyleSections(), sectionIndex);
    const FreestyleSectionState* state = visuals::At(playState.freestyleSectionState(), sectionIndex);
    if (!section || !state) return;
    const float column = ColumnAngle(playState);
    const FreestyleSection::Segment band = section->GetMinMaxColumnForTime(t, false);
    const float centre = band.center * column;
    const float width = band.size * column;
    const float grabbed = state->relativeTargetLinePosition * column;
    const engine::Color color = HoldColor(state->killTimer, state->wasPerfect, centre, width, grabbed, t);
    ParticleCache::CachedParticle& cached = activeParticle.particle();
    for (std::size_t i = 0; i < cached.systems.size(); ++i) {
        engine::ParticleSystem* system = cached.systems[i].Get();
        if (!system) continue;
        system->main.startColor = color;
        system->emission.enabled = true;
        // The emission rate is kept by the asset; a hold off its best shows a twentieth of it.
        if (i < baseRates.size()) {
            // The asset's rate is read once, before it is first overwritten. Scaling the current
            // rate each frame would compound: 40 would drop to 2, then to 0.1. Systems beyond the
            // eighth have no slot and keep their own rate.
            if (baseRates[i] < 0.0f) baseRates[i] = system->emission.rateOverTime;
            system->emission.rateOverTime = baseRates[i] * (state->wasPerfect ? 1.0f : 0.05f);
        }
    }
    if (engine::GameObject* instance = cached.instance.Get()) {
        const float radians = -centre * kPi / 180.0f;
        engine::Transform* transform = instance->transform();
        // Places the particle on a unit circle, with angle 0 at the top (0, 1) and 90 degrees at
        // (1, 0).
        transform->SetLocalPosition(engine::Vector3(-std::sin(radians), std::cos(radians), -0.005f));
        transform->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        transform->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, centre + 90.0f));
        // Looked up once even when there is none, so the child search isn't repeated each frame.
        if (!lookedUpTrailRenderer) {
            lookedUpTrailRenderer = true;
            trailRenderer = instance->GetComponentInChildren<engine::TrailRenderer>();
        }
    }
    if (engine::TrailRenderer* trail = trailRenderer.Get()) {
        // Cleared on each update, so no trail builds up behind the particle as it is moved.
        trail->Clear();
    }
}

// Makes each strip's object and its edge particle once, then lays both strips from the section's
// start.
void FreestyleVisualState::CreateEdgeStrips(PlayState& playState, float leadIn) {
    const PlayableTrackData* chart = playState.trackData();
    const FreestyleSection* section = visuals::At(chart->FreestyleSections(), sectionIndex);
    if (!section) return;
    for (EdgeParticleContainer* strip : {&leftStrip, &rightStrip}) {
        if (strip->hasBeenCreated) continue;
        const bool right = strip == &rightStrip;
        engine::GameObject* object =
            engine::GameObject::Create("Section " + std::to_string(sectionIndex) + (right ? " right" : " left"));
        auto* edge = object->AddComponent<BonedMeshStrip>();
        // The point count must be set before CreatePoints, which builds the strip.
        edge->points = kStripPoints;
        edge->CreatePoints();
        // The strip itself is not drawn; its renderer only gives the particles a surface to emit
        // from.
        if (engine::SkinnedMeshRenderer* renderer = edge->skinnedMeshRenderer.Get()) renderer->SetEnabled(false);
        strip->edgeStrip = edge;
        strip->hasBeenCreated = true;
        ParticlesPool* pool = TrackGameplayVisuals::GetParticlesPool(playState);
        ParticleReferences* references = TrackGameplayVisuals::Particles();
        // Without a pool or references the strip still exists and gets laid, only without
        // particles.
        if (pool && references) {
            strip->activeParticle = pool->SpawnParticleForAssetWithColor(
                playState.particleLayer(), &references->freestyleSectionEdgeParticle, NoteColorType::Default, kLongLife);
            if (!strip->activeParticle.IsEmpty()) {
                for (const auto& system : strip->activeParticle.particle().systems)
                    if (engine::ParticleSystem* s = system.Get()) {
                        s->shape.shapeType = engine::ParticleSystemShapeType::SkinnedMeshRenderer;
                        s->shape.skinnedMeshRenderer = edge->skinnedMeshRenderer;
                    }
                // Enabled only after each system has its shape, so that particles come from the
                // strip.
                strip->activeParticle.Enable();
            }
        }
    }
    // Covers one lead-in from the section's start, or the whole section if shorter: a section from
    // 10 to 14 with a lead-in of 1.5 is laid from 10 to 11.5.
    LayStrips(playState, section->Time(), section->Time() + std::min(section->EndTime() - section->Time(), leadIn),
              leadIn);
}

// Spreads the bones of both strips evenly over track times from to to, placing each on the band's
// edge at its time. Update calls it with a window that moves with the track.
void FreestyleVisualState::LayStrips(PlayState& playState, float from, float to, float leadIn) {
    const PlayableTrackData* chart = playState.trackData();
    const FreestyleSection* section = visuals::At(chart->FreestyleSections(), sectionIndex);
    if (!section) return;
    const float column = ColumnAngle(playState);
    const engine::Quaternion tilt = engine::Quaternion::AngleAxis(Spline::Tilt(), engine::Vector3(1.0f, 0.0f, 0.0f));
    for (EdgeParticleContainer* strip : {&leftStrip, &rightStrip}) {
        BonedMeshStrip* edge = strip->edgeStrip.Get();
        if (!edge) continue;
        const bool right = strip == &rightStrip;
        if (!strip->activeParticle.IsEmpty()) {
            auto& systems = strip->activeParticle.particle().systems;
            for (std::size_t i = 0; i < systems.size(); ++i)
                if (engine::ParticleSystem* s = systems[i].Get(); s && i < strip->baseRates.size()) {
                    if (strip->baseRates[i] < 0.0f) strip->baseRates[i] = s->emission.rateOverTime;
                    // Emission shrinks with the stretch still covered, so a shorter strip isn't
                    // denser: a lead-in of 2 with 0.5 left turns a rate of 40 into 10. A lead-in
                    // of 0 gives no emission and avoids dividing by zero.
                    s->emission.rateOverTime = strip->baseRates[i] * (leadIn > 0.0f ? (to - from) / leadIn : 0.0f);
                }
        }
        const auto& bones = edge->TransformPoints();
        const int n = static_cast<int>(bones.size());
        for (int i = 0; i < n; ++i) {
            engine::Transform* bone = bones[static_cast<std::size_t>(i)].Get();
            if (!bone) continue;
            // The first bone sits at from and the last at to. Sixteen bones over 1.5 units of time
            // are 0.1 apart; a single bone stays at from.
            const float time = from + (to - from) * (n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f);
            const FreestyleSection::Segment band = section->GetMinMaxColumnForTime(time, false);
            // The right strip follows the band's upper edge and the left its lower one, re-read
            // per bone because the band can change along the section.
            const float edgeAngle = (right ? band.Max() : band.Min()) * column;
            OrientedPoint point = SplineTractDataHelper::GetPoint(chart->Spline(), time, &playState);
            const engine::Quaternion rotated = point.rotation * tilt;
            // Moves the centre one unit down the tilted up axis, so that the unit circle used
            // below has its top near the track's path.
            point.position = point.position - rotated * engine::Vector3(0.0f, 1.0f, 0.0f);
            const float radians = -edgeAngle * kPi / 180.0f;
            bone->SetPositionAndRotation(point.LocalToWorld(engine::Vector3(-std::sin(radians), std::cos(radians), 0.0f)),
                                         point.rotation);
            // The tiny x scale squeezes the strip to almost a line, so its particles mark a sharp
            // edge.
            bone->SetLocalScale(engine::Vector3(0.00025f, 1.0f, 1.0f));
        }
    }
}

// Takes everything away at once, unlike the finished path in Update, and stops the counter without
// showing a final score.
void FreestyleVisualState::Destroy(PlayState& playState) {
    if (ParticlesPool* pool = TrackGameplayVisuals::GetParticlesPool(playState); pool && !activeParticle.IsEmpty())
        pool->RemoveImmediately(activeParticle);
    activeParticle = {};
    if (engine::TrailRenderer* trail = trailRenderer.Get()) trail->Clear();
    ClearStrip(playState, leftStrip, true);
    ClearStrip(playState, rightStrip, true);
    scoreOverTimeEffect.StopAnimation();
}

} // namespace vurn
