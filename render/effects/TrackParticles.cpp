/*
 * Turns judged notes, misses and invalidated notes into pooled particles, placed on a play state's
 * wheel or out on the track. For a judged note, ChooseNoteParticle decides what to show and
 * SpawnCachedParticleForNote carries it out through SpawnParticleAtWheelAngle, which asks
 * permission, takes an instance from the pool, poses it and then enables it. Spawning depends on
 * two shared handles: CreatePool fills the pool, and UpdateLoadedParticleCaches fills the
 * references once their template has loaded. Until then spawn requests do nothing or return the
 * empty handle. Repeated calls of that update also prepare the effects that have no cache size of
 * their own, one cache per call.
 */
#include "render/effects/TrackParticles.h"

#include <cmath>

#include "chart/OrientedPoint.h"
#include "chart/PlayableTrackData.h"
#include "chart/SplineTractDataHelper.h"
#include "core/threading/ProfilerBlock.h"
#include "engine/ProcessInstance.h"
#include "engine/content/ObjectTemplate.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/game/BuildSettingsSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "judging/TrackGameplayLogic.h"
#include "judging/Wheel.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "render/particles/ParticlesPool.h"
#include "render/track/TrackCanvasesAndCamera.h"
#include "render/track/TrackRenderState.h"
#include "render/track/TrackRenderer.h"

namespace vurn {

namespace {

// Wheel angles are in degrees here, while std::sin and std::cos take radians.
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// The pose of a particle on the wheel at an angle: the unit vector of -angle,
// a little in front of the wheel face, turned to point outwards.
void WheelAnglePose(float angle, engine::Vector3& position, engine::Quaternion& rotation) {
    // Angle 0 gives (0, 1, -0.005), the top of the wheel; angle 90 gives (-1, 0, -0.005), a
    // quarter turn towards negative x.
    position = engine::Vector3(-std::sin(angle * kDegToRad), std::cos(angle * kDegToRad), -0.005f);
    // The extra 90 degrees lines the particle's own x axis up with the position vector: at angle 0
    // it is turned by 90, so its x axis points up, away from the hub.
    rotation = engine::Quaternion::AngleAxis(angle + 90.0f, engine::Vector3::forward);
}

} // namespace

ActiveParticle TrackParticles::SpawnParticleTRS(int layer, ParticleAssetReference* effect,
                                                engine::Transform* parentTransform, engine::Vector3 localPos,
                                                engine::Quaternion localRotation, engine::Vector3 localScale,
                                                NoteColorType noteColorType, float killAfterTimer) {
    auto block = ProfilerBlock::Start("Track.SpawnParticleTRS");
    ParticlesPool* pool = particlesPool.Get();
    if (!pool || !effect) return {};
    const ActiveParticle handle = pool->SpawnParticleForAssetWithColor(layer, effect, noteColorType, killAfterTimer);
    // The pool can hand back a handle without a live instance; it is then returned as it is, with
    // nothing posed or enabled.
    if (engine::GameObject* instance = handle.particle().instance.Get()) {
        engine::Transform* transform = instance->transform();
        transform->SetLocalRotation(localRotation);
        transform->SetLocalPosition(localPos);
        transform->SetLocalScale(localScale);
        // Enabled only after the pose is written, so a reused instance does not start with the
        // pose of its previous use.
        handle.Enable();
        transform->SetParent(parentTransform, false);
    }
    return handle;
}

ActiveParticle TrackParticles::SpawnParticle(int layer, ParticleAssetReference* effect,
                                             engine::Transform* parentTransform, NoteColorType noteColorType,
                                             bool dontKill) {
    // "Don't kill" is only a long timer, 500 seconds, not an endless life. Otherwise -1 is passed,
    // the same value a judged note's main effect uses. The particle sits at the parent's origin
    // with no turn and unit scale.
    return SpawnParticleTRS(layer, effect, parentTransform, engine::Vector3::zero, engine::Quaternion::identity,
                            engine::Vector3::one, noteColorType, dontKill ? kDontKillTime : -1.0f);
}

ActiveParticle TrackParticles::SpawnParticleDontKill(int layer, ParticleAssetReference* effect,
                                                     engine::Transform* parentTransform, NoteColorType noteColorType) {
    return SpawnParticle(layer, effect, parentTransform, noteColorType, true);
}

ActiveParticle TrackParticles::SpawnParticleAtWheelAngle(PlayState& playState, ParticleAssetReference* effect,
                                                         NoteColorType colorType, float angle, float killAfterTime) {
    // Asked before the pool is touched, so a refused spawn takes no instance out of it.
    if (!TrackGameplayLogic::GetAllowParticlesForPlayState(&playState)) return {};
    ParticlesPool* pool = particlesPool.Get();
    if (!pool || !effect) return {};
    const ActiveParticle handle =
        pool->SpawnParticleForAssetWithColor(playState.particleLayer(), effect, colorType, killAfterTime);
    if (engine::GameObject* instance = handle.particle().instance.Get()) {
        engine::Transform* transform = instance->transform();
        Wheel* wheel = playState.wheel.Get();
        // Parented first because the pose below is in the wheel's space; the particle then turns
        // with the wheel. Without a wheel it has no parent, and the same numbers place it around
        // the scene's origin.
        transform->SetParent(wheel ? wheel->transform() : nullptr, false);
        engine::Vector3 position;
        engine::Quaternion rotation;
        WheelAnglePose(angle, position, rotation);
        transform->SetLocalPosition(position);
        transform->SetLocalScale(engine::Vector3::one);
        transform->SetLocalRotation(rotation);
        handle.Enable();
    }
    return handle;
}

// Works without the pool or the wheel, so the choice depends on nothing but its arguments. A
// default result, with no effect and no burst, means nothing is shown: that is the answer for
// spins, failed drum hits and notes that are neither drum hits nor coloured. A failed note to hit,
// for example, gives tapFail in the default colour with no wedge burst.
TrackParticles::NoteParticle TrackParticles::ChooseNoteParticle(const Note& note, const NoteState& state) {
    using R = ParticleReferences;
    NoteParticle chosen;
    const bool failed = state.clearType == NoteClearType::Failed;
    // Tested first, so a note with a spin direction never reaches the drum or colour cases.
    if (note.SpinDirection() != 0) return chosen;
    if (note.IsDrumHit()) {
        if (!failed) chosen = {&R::drumHitParticle, note.NoteColor()};
        return chosen;
    }
    if (!note.IsColoredNote()) return chosen;
    chosen.wedgeBurst = !failed;
    // Notes to hit push the wheel back at full strength, other coloured notes at half. The value
    // is set for failed notes too, but the caller reads it only when wedgeBurst is true.
    chosen.bounceStrength = note.IsColoredNoteToHit() ? 1.0f : 0.5f;
    if (note.IsColoredNoteToHit()) {
        chosen.effect = failed ? &R::tapFail : &R::tapSuccess;
        chosen.color = failed ? NoteColorType::Default : note.NoteColor();
    } else {
        // Coloured notes that are not hit choose by IsCleared rather than by the failed flag used
        // above.
        chosen.effect = state.IsCleared() ? &R::matchSuccess : &R::matchFail;
        chosen.color = state.IsCleared() ? note.NoteColor() : NoteColorType::Default;
    }
    return chosen;
}

ActiveParticle TrackParticles::SpawnCachedParticleForNote(PlayState& playState, int noteIndex,
                                                          const PlayableTrackData* trackData) {
    auto block = ProfilerBlock::Start("Track.SpawnCachedParticleForNote");
    if (!TrackGameplayLogic::GetAllowParticlesForPlayState(&playState) || !trackData) return {};
    const Note note = trackData->GetNote(noteIndex);
    // An index outside the play state's list keeps this default state, so the choice below still
    // has a state to read.
    NoteState state;
    if (noteIndex >= 0 && noteIndex < static_cast<int>(playState.noteStates().size()))
        state = playState.noteStates()[static_cast<std::size_t>(noteIndex)];
    const NoteParticle chosen = ChooseNoteParticle(note, state);
    Wheel* wheel = playState.wheel.Get();
    // Without a wheel the angle falls back to 0 and the wedge step is skipped, but the note's main
    // effect is still spawned.
    const float angle = wheel ? wheel->GetCenterAngleOfNote(noteIndex, trackData, &playState, false) : 0.0f;
    ParticleReferences* references = particles.Get();
    if (chosen.wedgeBurst && wheel) {
        // The burst belongs at the centre of the nearest wedge of the note's colour, not at the
        // note itself. The note's offset is turned into an angle around the wheel, snapped to that
        // wedge, and turned back into an offset for the spawn. The bounce-back takes the angle
        // around the wheel directly.
        const float around = wheel->GetCurrentAngleAroundWheelForOffset(angle);
        const float wedge = wheel->GetAngleOfClosestColourWedgeCenterForColor(around, note.colorIndex);
        // Only the burst needs the references; the bounce-back happens even before they have
        // loaded.
        if (references)
            SpawnParticleAtWheelAngle(playState, &references->colourWedgeNoteBurst, note.NoteColor(),
                                      wheel->GetOffsetForCurrentAngleAroundWheel(wedge), 0.0f);
        const Track* track = Track::Instance();
        wheel->AddBounceBack(wedge, track ? track->currentAudioTrackTime : 0.0f, chosen.bounceStrength);
    }
    if (!chosen.effect || !references) return {};
    // The member pointer picks the effect out of the loaded references. Only this main effect's
    // handle is returned; the wedge burst's handle is dropped above.
    return SpawnParticleAtWheelAngle(playState, &(references->*chosen.effect), chosen.color, angle, -1.0f);
}

// The misses spawn at angle 0, the top of the wheel, in the default colour and with a kill time of
// 0. The note index matters only for InvalidatedNote, which is placed on the track instead.
void TrackParticles::SpawnParticle(PlayState& playState, Particle particle, int noteIndex) {
    ParticleReferences* references = particles.Get();
    if (!references) return;
    switch (particle) {
        case Particle::DrumMiss:
            SpawnParticleAtWheelAngle(playState, &references->drumMissParticle, NoteColorType::Default, 0.0f, 0.0f);
            break;
        case Particle::SpinLeftFail:
            SpawnParticleAtWheelAngle(playState, &references->spinLeftFailParticle, NoteColorType::Default, 0.0f, 0.0f);
            break;
        case Particle::SpinRightFail:
            SpawnParticleAtWheelAngle(playState, &references->spinRightFailParticle, NoteColorType::Default, 0.0f,
                                      0.0f);
            break;
        case Particle::TutorialMiss:
            SpawnParticleAtWheelAngle(playState, &references->tutorialMiss, NoteColorType::Default, 0.0f, 0.0f);
            break;
        case Particle::InvalidatedNote: SpawnInvalidatedNote(playState, &references->invalidatedEffect, noteIndex); break;
    }
}

// Where the note would appear on the track: the path's point at its time,
// tilted like the track and moved down to the note plane, then the note's angle within it.
void TrackParticles::SpawnInvalidatedNote(PlayState& playState, ParticleAssetReference* effect, int noteIndex) {
    const Track* track = Track::Instance();
    const PlayableTrackData* chart = track ? track->PlayHandleData() : nullptr;
    SplineTrackData* spline = chart ? chart->Spline() : nullptr;
    // A null spline also covers a missing track or chart, so both can be used freely below.
    if (!spline) return;
    const Note note = chart->GetNote(noteIndex);
    OrientedPoint point = SplineTractDataHelper::GetPoint(spline, note.time, &playState);
    // Multiplied on the right, the tilt turns about the point's own x axis rather than the
    // world's.
    point.rotation = point.rotation * engine::Quaternion::AngleAxis(track->splineTilt, engine::Vector3::right);
    // Follows the tilt so that "down" is the tilted point's down.
    point.position = point.LocalToWorld(engine::Vector3::down);
    const Wheel* wheel = playState.wheel.Get();
    const float angle = wheel ? wheel->GetCenterAngleOfNote(noteIndex, chart, &playState, false) : 0.0f;
    engine::Vector3 localPosition;
    engine::Quaternion localRotation;
    WheelAnglePose(angle, localPosition, localRotation);
    // Position and rotation are already in world space, so no parent is given: the particle stays
    // where the note was on the track and does not ride the wheel.
    SpawnParticleTRS(playState.particleLayer(), effect, nullptr, point.LocalToWorld(localPosition),
                     point.rotation * localRotation, engine::Vector3::one, NoteColorType::Default, 0.0f);
}

void TrackParticles::RemoveAllParticles() {
    if (ParticlesPool* pool = particlesPool.Get()) pool->RemoveAll();
}

engine::GameObject* TrackParticles::TrackTimingFeedbackObject(const PlayState& playState) {
    // Every link may be missing: no renderer installed, one of another type, no render for this
    // play state, or no canvases. Each case ends in null.
    auto* renderer = dynamic_cast<TrackRenderer*>(engine::ProcessInstance<ITrackRenderer>::Get());
    TrackRenderSetupAndState* render = renderer ? renderer->GetRenderForPlayState(&playState) : nullptr;
    TrackCanvasesAndCamera* canvases = render ? render->trackCanvasesAndCamera.Get() : nullptr;
    return canvases ? canvases->trackTimingFeedbackObject.Get() : nullptr;
}

void TrackParticles::CreatePool() {
    // Later calls keep the pool already made, along with the particles it holds.
    if (particlesPool) return;
    particlesPool = engine::GameObject::Create("ParticlesPool")->AddComponent<ParticlesPool>();
}

void TrackParticles::UpdateLoadedParticleCaches() {
    ParticlesPool* pool = particlesPool.Get();
    if (!pool) return;
    // The references are looked up only until found. While the template is not loaded the function
    // returns early, and the next call tries again.
    if (!particles) {
        BuildSettingsAsset* settings = BuildSettingsAsset::Instance();
        engine::ObjectTemplate* references = nullptr;
        if (!settings ||
            !AssetReferenceHelpers::TryGetLoadedAsset(&settings->particleReferencesTemplate, references, true) ||
            !references || !references->Root())
            return;
        particles = references->Root()->GetComponent<ParticleReferences>();
    }
    // Live particles ride the wheels: their child lists get room for a busy moment up front.
    if (const Track* track = Track::Instance())
        for (const engine::Handle<Wheel>& wheel : track->wheels)
            if (Wheel* live = wheel.Get()) live->transform()->ReserveChildren(kWheelChildRoom);
    if (ParticleReferences* references = particles.Get()) {
        // Runs on every call, unlike the warming after it, which handles at most one cache per
        // call to spread the cost.
        references->UpdateLoadedParticleCaches(*pool);
        (void)WarmUncachedEffects(*pool, *references);
    }
}

// m_nextUncached remembers across calls how many caches are done. With three such caches, the
// first three calls each fill one and return false; the fourth skips all three and returns true.
bool TrackParticles::WarmUncachedEffects(ParticlesPool& pool, ParticleReferences& references) {
    // Progress belongs to one pool: a new pool has none of the copies, so the count starts again
    // from 0.
    if (m_warmedPool.Get() != &pool) {
        m_warmedPool = engine::Handle<ParticlesPool>(&pool);
        m_nextUncached = 0;
        // Room for a busy moment's live particles.
        pool.activeParticles.Reserve(kParticleRoom);
    }
    // The declarations' caches flattened in order; those with a size are the references' own.
    std::size_t index = 0;
    for (const ParticleReferences::Declaration& declaration : ParticleReferences::Declarations())
        for (const ParticleReferences::ParticleCacheAttribute& cache : declaration.caches) {
            if (cache.CacheSize >= 0) continue;
            // Steps over caches finished by earlier calls. This relies on the declarations keeping
            // the same order between calls.
            if (index++ < m_nextUncached) continue;
            ParticleAssetReference* reference = &(references.*declaration.field);
            // An effect still loading holds back those after it; the count stays put, so the next
            // call tries the same one again.
            if (!AssetReferenceHelpers::IsDoneLoading(reference)) return false;
            pool.EnsureEnoughParticlesAvailable(pool.GetParticleCacheForAssetWithColor(reference, cache.NoteColorType),
                                                kUncachedEffectCopies);
            // Advanced only once the copies have been requested, so no cache is skipped.
            ++m_nextUncached;
            return false;
        }
    return true;
}

TrackParticles* TrackParticles::Installed() {
    // Null both when nothing is installed and when the installed implementation is another class.
    return dynamic_cast<TrackParticles*>(engine::ProcessInstance<ITrackParticles>::Get());
}

void TrackParticles::Install() {
    // The static local is built once, so installing again hands over the same instance with its
    // pool and progress.
    static const auto shared = std::make_shared<TrackParticles>();
    engine::ProcessInstance<ITrackParticles>::Install(shared);
}

} // namespace vurn
