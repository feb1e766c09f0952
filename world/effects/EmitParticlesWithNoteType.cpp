// Note-driven particle bursts.
#include "world/effects/EmitParticlesWithNoteType.h"

#include <algorithm>
#include <cmath>

#include "chart/PlayableTrackData.h"
#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "engine/content/JsonTraits.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "judging/TrackGameplayLogic.h"
#include "play/PlayState.h"
#include "play/PlayStateHelpers.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "world/WorldEffectsServices.h"

namespace vurn {
namespace {

// Slots of the per-frame flags in ProcessNotes; kKindCount only sizes that array, so a new kind
// goes before it.
enum Kind { kBlue, kRed, kLeftSpin, kRightSpin, kBeat, kKindCount };

// Works down the whole subtree, so particle systems nested under a listed one are emptied too,
// even if no system lists them.
void ClearWithChildren(engine::Transform* t) {
    if (auto* system = t->gameObject()->GetComponent<engine::ParticleSystem>()) system->Clear();
    for (engine::Transform* child : t->Children()) ClearWithChildren(child);
}

// Random::Range is called only for a range that holds something, so (3, 3) yields a fixed 3, while
// (1, 4) yields 1, 2 or 3.
int Draw(IntRange range) { return range.max > range.min ? engine::Random::Range(range.min, range.max) : range.min; }

// Null for an index outside the list, which lets section lookups below treat a missing entry as
// not met.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace

// Switches off the systems' own emission, leaving the bursts to the Emit calls in ProcessNotes.
// Empty handles are skipped here and wherever the systems are walked.
void EmitParticlesWithNoteType::Awake() {
    if (!disableEmissionOnAwake) return;
    for (SpawnSystemWithNoteType& system : systems)
        for (auto& particles : system.particleSystems)
            if (particles) particles->emission.enabled = false;
}

// With forPlayState null and the flags gone, notes near the current time can burst again after a
// reactivation, even within the same play.
void EmitParticlesWithNoteType::OnActivatingBackgroundAsset() {
    state.forPlayState = nullptr;
    state.hasProcessedNote.Clear();
    for (SpawnSystemWithNoteType& system : systems)
        for (auto& particles : system.particleSystems)
            if (particles) ClearWithChildren(particles->transform());
}

// Every early return leaves the state untouched: notes that pass meanwhile are not marked, and on
// resuming those less than half a second old can still burst.
void EmitParticlesWithNoteType::LateUpdate() {
    BackgroundLayerTrackView view;
    if (!engine::ProcessInstance<IWorldEffectsServices>::GetOrBase().TryGetLayerTrackView(*this, view) || !view.trackData)
        return;
    if (std::fabs(Time::timeScale()) <= 0.001f) return;  // paused
    const PlayerSettingsData* settings = PlayerSettingsData::Instance();
    if (settings && !settings->BackgroundCamerasEnabled()) return;
    ProcessNotes(view);
}

// For notes at 1.0, 1.4, 2.0 and 2.6 s, a range of 0 to 4 and time 1.8, first is 0 (last before
// 1.3) and last is 2 + 1 = 3, so the window is 0 to 4, end exclusive. The clamps keep both ends
// inside the background's notes whatever the lookup returns.
IntRange EmitParticlesWithNoteType::NoteWindow(const PlayableTrackData& trackData, float time, IntRange noteRange) {
    const int a = noteRange.min;
    const int b = std::min(noteRange.max, trackData.NoteCount());
    if (b <= a) return IntRange(a, a);
    const int first = std::clamp(trackData.GetLastNoteIndexBeforeTime(time - 0.5f), a, b);
    const int last = std::clamp(trackData.GetLastNoteIndexBeforeTime(time + 0.5f) + 1, a, b);
    // b is one past the last note: the window ends before it.
    return IntRange(first, std::min(last + 1, b));
}

void EmitParticlesWithNoteType::ProcessNotes(const BackgroundLayerTrackView& view) {
    const PlayableTrackData& trackData = *view.trackData;
    // Note indices mean nothing across plays, so a different play state drops all the flags.
    if (view.playState != state.forPlayState) {
        state.forPlayState = view.playState;
        state.hasProcessedNote.Clear();
    }
    const float t = view.currentTime;
    const IntRange window = NoteWindow(trackData, t, view.noteRange);
    // Keeps the list no longer than the window; a note's flag is forgotten once the window has
    // moved past it.
    state.hasProcessedNote.RemoveOutsideOfRange(window);

    bool kinds[kKindCount] = {};
    for (int i = window.min; i < window.max; ++i) {
        const Note note = trackData.GetNote(i);
        bool flagged = false;
        // The window opens with the last note before t - 0.5, which is already too old, so the
        // time is checked again here.
        if (note.time < t - 0.5f || (state.hasProcessedNote.TryGetActiveElement(i, flagged) && flagged)) continue;
        bool ignore = false;
        if (!CanProcessParticleForNote(trackData, view.playState, t, i, ignore)) continue;
        // Marked before the ignore test, so a note that bursts nothing is settled too and is not
        // asked about again in later frames. A note not yet met stays unmarked and is retried.
        state.hasProcessedNote.SetActiveElement(i, true);
        if (ignore) continue;
        // The spin direction is tested first, so a spinning note never counts under a colour as
        // well. A normal note with a colour index other than 0 or 1 sets no kind.
        const int spin = note.SpinDirection();
        if (spin > 0) kinds[kLeftSpin] = true;
        else if (spin < 0) kinds[kRightSpin] = true;
        else if (note.IsDrumHit() || note.IsFreestyleSection()) kinds[kBeat] = true;
        else if (note.IsNormalNote() && note.colorIndex == 0) kinds[kBlue] = true;
        else if (note.IsNormalNote() && note.colorIndex == 1) kinds[kRed] = true;
    }

    // Counts of the kinds met this frame add up: blue drawing 2 and beat drawing 3 give 5. Each
    // particle system in the entry emits the full sum, not a share of it.
    for (SpawnSystemWithNoteType& system : systems) {
        int count = 0;
        if (kinds[kBlue]) count += Draw(system.spawnCountWithBlueNotes);
        if (kinds[kRed]) count += Draw(system.spawnCountWithRedNotes);
        if (kinds[kLeftSpin]) count += Draw(system.spawnCountWithLeftSpins);
        if (kinds[kRightSpin]) count += Draw(system.spawnCountWithRightSpins);
        if (kinds[kBeat]) count += Draw(system.spawnCountWithBeats);
        if (count < 1) continue;
        for (auto& particles : system.particleSystems)
            if (particles) particles->Emit(count);
    }
}

// Without a play state a note is met simply when its time comes. With one, the note's own state
// decides, and a false answer means it is asked again next frame.
bool EmitParticlesWithNoteType::CanProcessParticleForNote(const PlayableTrackData& trackData, const PlayState* playState,
                                                          float currentTime, int noteIndex, bool& ignore) {
    ignore = false;
    const Note note = trackData.GetNote(noteIndex);
    if (!playState) return note.time <= currentTime;
    const NoteState noteState = TrackGameplayLogic::GetNoteState(playState, noteIndex);
    // Reported as met but ignored, so the caller marks it without a burst.
    if (noteState.IsInvalidated() || !PlayStateHelpers::IsNoteRenderable(playState, noteIndex)) {
        ignore = true;
        return true;
    }
    // The initial hit is enough, so a note with more to do after it bursts at its start.
    if (noteState.IsCleared() || noteState.clearType == NoteClearType::ClearedInitialHit) return true;
    if (note.IsSpinner()) {
        const auto spin = PlayStateHelpers::GetRenderableSpinSectionAndState(
            playState, trackData.GetSpinSectionIndexForNote(noteIndex), &trackData);
        return spin && (spin->spinSectionState.state == SpinSectionState::State::IsSpinning ||
                        spin->spinSectionState.state == SpinSectionState::State::Passed);
    }
    if (note.IsFreestyleSection()) {
        // Two lookups, note to section and section to its state; either one out of range counts as
        // not entered.
        const int* section = At(trackData.FreestyleSectionIndexForNoteIndex(), noteIndex);
        const FreestyleSectionState* sectionState = section ? At(playState->freestyleSectionState(), *section) : nullptr;
        return sectionState && sectionState->hasEntered;
    }
    if (note.type == Note::ScratchSectionStartCode) {
        const int* section = At(trackData.ScratchSectionIndexForNoteIndex(), noteIndex);
        const ScratchSectionState* sectionState = section ? At(playState->scratchSectionStates(), *section) : nullptr;
        return sectionState && sectionState->hasReachedMax;
    }
    // Any other note bursts only through the cleared test above, so a missed one stays silent.
    return false;
}

void EmitParticlesWithNoteType::DescribeFields(engine::FieldList<EmitParticlesWithNoteType>& f) {
    f.Add("systems", &EmitParticlesWithNoteType::systems);
    f.Add("disableEmissionOnAwake", &EmitParticlesWithNoteType::disableEmissionOnAwake);
}

} // namespace vurn
