// TrackGameplayVisuals: the frame step over the section notes near the time, and the pools of states.
#include "render/visuals/TrackGameplayVisuals.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "chart/PlayableTrackData.h"
#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "engine/scene/GameObject.h"
#include "judging/TrackGameplayLogic.h"
#include "play/GameplayVariables.h"
#include "play/PlayState.h"
#include "play/PlayStateHelpers.h"
#include "play/Track.h"
#include "render/particles/ParticleReferences.h"
#include "render/particles/ParticlesPool.h"
#include "render/visuals/NoteVisualState.h"

namespace vurn {
namespace {

using StateMap = std::unordered_map<int, std::shared_ptr<NoteVisualState>>;

// Made ahead so that a frame that shows a new section allocates nothing.
constexpr int kPrepooledPerKind = 8;
constexpr int kPrepooledEntries = 32;
// At the default load factor, 64 buckets take 64 entries before the map has to rehash.
constexpr int kReservedBuckets = 64;

// Storage shared by all play states. A state leaves through Take, lives in a play state's map and
// comes back through Recycle. Each kind has its own list because Take resets a state by assigning
// a fresh object of its exact type. The entries are map nodes taken out whole, so their memory
// serves the next note, and toRemove is the frame step's scratch list.
struct Pools {
    std::vector<std::shared_ptr<SpinVisualState>> spins;
    std::vector<std::shared_ptr<ScratchVisualState>> scratches;
    std::vector<std::shared_ptr<FreestyleVisualState>> freestyles;
    std::vector<std::shared_ptr<CheckpointVisualState>> checkpoints;
    std::vector<StateMap::node_type> entries;
    std::vector<int> toRemove;
};

Pools& StatePools() {
    static Pools pools;
    return pools;
}

// Fields are reset on the way out, not on return, so a state must have released its effects in
// Destroy before it is pooled. An empty pool falls back to allocating.
template <class T>
std::shared_ptr<T> Take(std::vector<std::shared_ptr<T>>& pool) {
    if (pool.empty()) return std::make_shared<T>();
    std::shared_ptr<T> state = std::move(pool.back());
    pool.pop_back();
    *state = T{};
    return state;
}

// On a kind mismatch the pointer is left untouched, so Recycle can try the next pool. On a match
// it is emptied, which leaves the pool's copy in its place.
template <class T>
bool GiveBack(std::vector<std::shared_ptr<T>>& pool, std::shared_ptr<NoteVisualState>& state) {
    auto typed = std::dynamic_pointer_cast<T>(state);
    if (!typed) return false;
    state.reset();
    pool.push_back(std::move(typed));
    return true;
}

// Leaves the pointer empty in every case. Remove depends on this, because the map node that held
// it is kept for reuse.
void Recycle(std::shared_ptr<NoteVisualState>& state) {
    Pools& pools = StatePools();
    if (!state) return;
    if (GiveBack(pools.spins, state) || GiveBack(pools.scratches, state) || GiveBack(pools.freestyles, state) ||
        GiveBack(pools.checkpoints, state))
        return;
    state.reset();
}

template <class T>
void Fill(std::vector<std::shared_ptr<T>>& pool) {
    // Room for twice the stock lets states made beyond it come back without growing the list.
    // Filling again only tops the pool up.
    pool.reserve(kPrepooledPerKind * 2);
    while (static_cast<int>(pool.size()) < kPrepooledPerKind) pool.push_back(std::make_shared<T>());
}

// The state returned is blank; the caller has to run Init before using it. Null tells the caller
// to store nothing.
std::shared_ptr<NoteVisualState> MakeForNote(const Note& note) {
    Pools& pools = StatePools();
    if (note.IsSpinner()) return Take(pools.spins);
    if (note.IsFreestyleSection()) return Take(pools.freestyles);
    if (note.IsScratchSection()) return Take(pools.scratches);
    if (note.IsCheckpoint()) return Take(pools.checkpoints);
    return nullptr;
}

void Store(StateMap& map, int noteIndex, std::shared_ptr<NoteVisualState> state) {
    Pools& pools = StatePools();
    if (map.bucket_count() < kReservedBuckets) map.reserve(kReservedBuckets);
    if (pools.entries.empty()) {
        map.emplace(noteIndex, std::move(state));
        return;
    }
    StateMap::node_type entry = std::move(pools.entries.back());
    pools.entries.pop_back();
    // The key of an extracted node may be changed, which is what lets one node serve a different
    // note without an allocation.
    entry.key() = noteIndex;
    entry.mapped() = std::move(state);
    map.insert(std::move(entry));
}

// Destroys the state and keeps its entry and object for the next one.
void Remove(PlayState& playState, StateMap::iterator at) {
    StateMap& map = playState.noteVisualStates;
    // Destroy comes first, while the state still holds its effects; once recycled, the object may
    // be reset and handed to another note.
    if (at->second) at->second->Destroy(playState);
    StateMap::node_type entry = map.extract(at);
    // Empties the node's pointer before the node is stored, so a spare entry does not keep a
    // pooled state alive or shared.
    Recycle(entry.mapped());
    StatePools().entries.push_back(std::move(entry));
}

int Entry(const std::vector<int>& table, int noteIndex) {
    return noteIndex >= 0 && noteIndex < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(noteIndex)]
                                                                         : -1;
}

} // namespace

void TrackGameplayVisuals::Prepool() {
    // The maps' buckets too: a map's first entry would make them.
    if (Track* track = Track::Instance())
        for (const auto& playState : track->playStates)
            if (playState && playState->noteVisualStates.bucket_count() < kReservedBuckets)
                playState->noteVisualStates.reserve(kReservedBuckets);
    Pools& pools = StatePools();
    Fill(pools.spins);
    Fill(pools.scratches);
    Fill(pools.freestyles);
    Fill(pools.checkpoints);
    pools.toRemove.reserve(kPrepooledEntries);
    // A repeated call finds the entries in place and stops here.
    if (static_cast<int>(pools.entries.size()) >= kPrepooledEntries) return;
    // Entries are made by a map of our own and taken out of it.
    StateMap maker;
    // Makes just the shortfall: with 30 entries in stock, the keys are 30 and 31. The keys are
    // placeholders that Store overwrites.
    for (int i = static_cast<int>(pools.entries.size()); i < kPrepooledEntries; ++i) maker.emplace(i, nullptr);
    pools.entries.reserve(kPrepooledEntries * 2);
    while (!maker.empty()) pools.entries.push_back(maker.extract(maker.begin()));
}

ParticlesPool* TrackGameplayVisuals::GetParticlesPool(const PlayState& /*playState*/) {
    // One pool serves the whole process, so the play state does not affect the answer.
    return engine::ProcessInstance<ParticlesPool>::Get();
}

ParticleReferences* TrackGameplayVisuals::Particles() {
    ParticlesPool* pool = engine::ProcessInstance<ParticlesPool>::Get();
    // The references are a component on the same object as the pool.
    return pool ? pool->gameObject()->GetComponent<ParticleReferences>() : nullptr;
}

bool TrackGameplayVisuals::ParticlesAllowed(const PlayState& playState) {
    return GetParticlesPool(playState) && TrackGameplayLogic::GetAllowParticlesForPlayState(&playState);
}

NoteVisualState* TrackGameplayVisuals::GetOrCreateVisualStateForNote(PlayState& playState, int noteIndex) {
    const PlayableTrackData* chart = playState.trackData();
    if (noteIndex < 0 || !chart || noteIndex >= chart->NoteCount()) return nullptr;
    StateMap& map = playState.noteVisualStates;
    // A state already present is returned as it is, without a second Init, so its progress flags
    // survive.
    if (auto it = map.find(noteIndex); it != map.end() && it->second) return it->second.get();
    std::shared_ptr<NoteVisualState> state = MakeForNote(chart->GetNote(noteIndex));
    if (!state) return nullptr;
    state->Init(playState, noteIndex);
    // Moving the shared pointer into the map does not move the object, so this address stays good
    // until the entry is removed. The map owns the state, and callers should not keep the pointer
    // across frames.
    NoteVisualState* made = state.get();
    Store(map, noteIndex, std::move(state));
    return made;
}

void TrackGameplayVisuals::EnsureVisualStateExistsForCurrentFrame(PlayState& playState, int noteIndex) {
    // A note that is not renderable neither gets a state nor has its existing one marked as
    // required.
    if (!PlayStateHelpers::IsNoteRenderable(&playState, noteIndex)) return;
    if (NoteVisualState* state = GetOrCreateVisualStateForNote(playState, noteIndex)) state->RequireThisFrame();
}

void TrackGameplayVisuals::ClearVisualState(PlayState& playState, int noteIndex) {
    StateMap& map = playState.noteVisualStates;
    if (auto it = map.find(noteIndex); it != map.end()) Remove(playState, it);
}

void TrackGameplayVisuals::ClearVisualStates(PlayState& playState) {
    // The first entry is looked up anew each time because removing it invalidates its iterator.
    StateMap& map = playState.noteVisualStates;
    while (!map.empty()) Remove(playState, map.begin());
}

void TrackGameplayVisuals::UpdateVisualsIfNeeded(PlayState& playState) {
    const int frame = Time::frameCount();
    const PlayableTrackData* chart = playState.trackData();
    // Without a chart the frame is not marked as done, so a later call in the same frame can still
    // run once a chart is there.
    if (playState.visualsUpdatedForFrame == frame || !chart) return;
    playState.visualsUpdatedForFrame = frame;

    const float t = playState.currentTrackTime;
    // The window runs from 0.2 behind to the hit leniency plus 0.5 ahead. At time 10 with a
    // leniency of 0.1 it spans 9.8 to 10.6.
    const float behind = t - 0.2f;
    const bool playing = Track::IsPlaying();
    const GameplayVariables* variables = GameplayVariables::Instance();
    const float ahead = t + (variables ? variables->goodNoteLeniency.before : 0.0f) + 0.5f;
    // Starts at the last note before the window, or at 0 when there is none. The upper index stays
    // negative when no note qualifies, which skips the section lookups and leaves the note loop
    // empty.
    const int first = std::max(chart->GetLastNoteIndexBeforeTime(behind), 0);
    const int last = chart->GetLastNoteIndexBeforeTime(ahead);

    // A long section's own note can lie well before the window, so sections are looked up
    // separately. For a spin from 8 to 14 at time 12, the window opens at 11.8, and the loop over
    // notes may already start past the spin's note.
    if (last >= 0 && last < chart->NoteCount()) {
        const auto& spins = chart->SpinnerSections();
        const int spin = Entry(chart->SpinnerSectionIndexForNoteIndex(), first);
        if (spin >= 0 && spin < static_cast<int>(spins.size())) {
            const SpinnerSection& section = spins[static_cast<std::size_t>(spin)];
            // Testing against the time behind keeps asking for the section until 0.2 after its
            // end.
            if (!section.IsEmpty() && behind <= section.endsAtTime)
                EnsureVisualStateExistsForCurrentFrame(playState, section.noteIndex);
        }
        const auto& freestyles = chart->FreestyleSections();
        // No end test follows here, unlike for spins and scratches: the lookup by time is relied
        // on to return only a section that applies.
        const int freestyle = chart->GetValidFreestyleSectionIndexForTime(behind);
        if (freestyle >= 0 && freestyle < static_cast<int>(freestyles.size()))
            EnsureVisualStateExistsForCurrentFrame(playState,
                                                   freestyles[static_cast<std::size_t>(freestyle)].firstNoteIndex);
        const auto& scratches = chart->ScratchSections();
        const int scratch = chart->GetLastScratchSectionAtTime(behind);
        if (scratch >= 0 && scratch < static_cast<int>(scratches.size())) {
            const ScratchSection& section = scratches[static_cast<std::size_t>(scratch)];
            if (!section.IsEmpty() && behind <= section.endsAtTime)
                EnsureVisualStateExistsForCurrentFrame(playState, section.noteIndex);
        }
    }
    // Plain notes in the window pass through as well, but MakeForNote gives them no state.
    if (playing)
        for (int i = first; i <= last; ++i) EnsureVisualStateExistsForCurrentFrame(playState, i);

    Pools& pools = StatePools();
    // Removal is put off until the loop is over, since taking out the current entry would break
    // the iteration. The list is shared by all play states, so nothing called from Destroy may
    // start another frame step.
    pools.toRemove.clear();
    for (auto& [noteIndex, state] : playState.noteVisualStates) {
        // While the track is not playing every state fails this test, so all of them are cleared.
        if (state && playing && PlayStateHelpers::IsNoteRenderable(&playState, noteIndex)) {
            // Update has to run before the check because a state asks to be kept from inside it,
            // as a spin's target does after the section has ended.
            state->Update(playState);
            if (state->IsRequiredThisFrame()) continue;
        }
        pools.toRemove.push_back(noteIndex);
    }
    for (const int noteIndex : pools.toRemove) ClearVisualState(playState, noteIndex);
}

} // namespace vurn
