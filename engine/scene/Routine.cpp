// Routines: starting, stopping and resuming them each frame by what they wait for.
#include "engine/scene/Routine.h"

#include <algorithm>
#include <utility>

#include "engine/scene/SceneWorld.h"

namespace engine {
namespace detail {

namespace {

// Runs coroutines across frames from one shared list in g_world. StartRoutine adds an entry and
// advances it at once to its first wait; RunRoutines later advances each live entry once per
// phase. Advance resumes the innermost nested routine when Ready says its wait is met, and hands
// control back to the parent when it ends. Stopping an entry that is executing only flags it, and
// Advance destroys the frames once control returns. Entries are erased only while no pass or start
// is in progress.
bool Ready(Routine::promise_type& p, RoutinePhase phase) {
    using W = Routine::Wait;
    // A wait begun in frame 10 is met in frame 11 at the earliest, even if its time is up sooner.
    bool afterUpdate = phase == RoutinePhase::AfterUpdate && g_time.frameCount > p.frame;
    switch (p.wait) {
    case W::None: return true;
    case W::NextFrame: return afterUpdate;
    // Here p.frame holds an end-of-frame serial, not a frame number, so a wait begun during such a
    // pass holds until a later one.
    case W::EndOfFrame: return phase == RoutinePhase::EndOfFrame && g_time.endOfFrameSerial > p.frame;
    case W::Seconds: return afterUpdate && g_time.time >= p.until;
    case W::SecondsRealtime: return afterUpdate && RealNow() >= p.until;
    // An empty predicate counts as met, so the wait ends in the next frame.
    case W::Until: return afterUpdate && (!p.predicate || p.predicate());
    case W::While: return afterUpdate && (!p.predicate || !p.predicate());
    case W::Child: return !p.child;
    }
    return false;
}

void Advance(RoutineEntry& entry, RoutinePhase phase) {
    // While this is set, StopEntry leaves the frames alone; destroying a coroutine that is
    // executing is undefined behaviour.
    entry.running = true;
    while (!entry.stopped) {
        Routine::Handle leaf = entry.root;
        while (leaf.promise().child) leaf = leaf.promise().child;
        auto& p = leaf.promise();
        if (!Ready(p, phase)) break;
        // A wait's predicate may have destroyed the owner.
        if (entry.stopped) break;
        // Cleared before the resume, because the body records its next wait while it runs.
        p.wait = Routine::Wait::None;
        p.predicate = nullptr;
        leaf.resume();
        if (entry.stopped) break;
        if (leaf.done()) {
            // A failure in a nested routine ends the whole chain, and its parents are not resumed.
            if (p.failed || leaf == entry.root) {
                entry.finished = true;
                break;
            }
            Routine::Handle parent = entry.root;
            while (parent.promise().child != leaf) parent = parent.promise().child;
            // Detached before the destroy, or the parent's promise would destroy the same frame
            // again.
            parent.promise().child = {};
            leaf.destroy();
            parent.promise().wait = Routine::Wait::None;
            continue;
        }
        // The new child has no wait yet, so the next pass of the loop runs it at once.
        if (p.wait == Routine::Wait::Child) continue;
        break;
    }
    entry.running = false;
    if ((entry.stopped || entry.finished) && entry.root) {
        // Emptied first, so that code run by the destruction finds no root to destroy again.
        // Destroying the root also destroys nested frames through the promise destructors.
        Routine::Handle root = std::exchange(entry.root, {});
        entry.finished = true;
        root.destroy();
    }
}

void CompactRoutines() {
    if (!g_world || g_world->routinesIterating > 0) return;
    auto& list = g_world->routines;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& e) { return !e || e->finished; }), list.end());
}

} // namespace

void RunRoutines(RoutinePhase phase) {
    if (!g_world) return;
    g_world->routinesIterating++;
    // Indexed, because a resumed routine may start another and reallocate the list. The entries
    // themselves stay put behind their unique_ptr.
    for (std::size_t i = 0; i < g_world->routines.size(); ++i) {
        RoutineEntry* e = g_world->routines[i].get();
        if (e && !e->finished && !e->stopped && !e->running) Advance(*e, phase);
    }
    g_world->routinesIterating--;
    CompactRoutines();
}

namespace {

void StopEntry(RoutineEntry& e) {
    if (e.finished) return;
    e.stopped = true;
    if (!e.running && e.root) {
        Routine::Handle root = std::exchange(e.root, {});
        e.finished = true;
        root.destroy();
    }
}

} // namespace

Coroutine SceneRuntime::StartRoutine(Behaviour* owner, Routine routine) {
    if (!routine.IsValid()) return {};
    GameObject* go = owner->gameObject();
    if (!g_world || !go || go->IsDetached() || !go->activeInHierarchy() || go->m_destroying || owner->m_destroying) {
        Log::Error("Coroutine couldn't be started because the game object '" + (go ? go->name() : std::string()) +
                   "' is inactive or not in a scene");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = g_world->nextRoutineId++;
    entry->owner = owner;
    // Ownership passes to the entry only here; on the refusals above, the parameter still destroys
    // the coroutine.
    entry->root = routine.Take();
    RoutineEntry* raw = entry.get();
    // Copied now, because a routine that ends in its first run may be erased before the return.
    // The caller then gets a non-empty Coroutine that is no longer running.
    std::uint64_t id = raw->id;
    g_world->routines.push_back(std::move(entry));
    g_world->routinesIterating++;
    Advance(*raw, RoutinePhase::Start);
    g_world->routinesIterating--;
    CompactRoutines();
    return Coroutine(id);
}

void SceneRuntime::StopRoutine(Behaviour* owner, Coroutine routine) {
    if (!g_world || !routine) return;
    for (auto& e : g_world->routines)
        if (e && e->id == routine.Id() && e->owner == owner) StopEntry(*e);
    CompactRoutines();
}

void SceneRuntime::StopRoutines(Behaviour* owner) {
    if (!g_world) return;
    for (auto& e : g_world->routines)
        if (e && e->owner == owner) StopEntry(*e);
    CompactRoutines();
}

// An id that is no longer listed belongs to an ended routine and reads as not running.
bool SceneRuntime::RoutineRunning(std::uint64_t id) {
    if (!g_world || id == 0) return false;
    for (auto& e : g_world->routines)
        if (e && e->id == id) return !e->finished && !e->stopped;
    return false;
}

int RoutineFrameStamp() { return g_time.frameCount; }
int RoutineEndOfFrameStamp() { return g_time.endOfFrameSerial; }
double RoutineScaledTime() { return g_time.time; }
double RoutineRealTime() { return RealNow(); }

} // namespace detail

void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        // Rethrown to recover the exception's type for the log. It goes no further, and Advance
        // sees only the failed flag.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine threw: ") + e.what());
    } catch (...) {
        Log::Error("A routine threw an unknown exception");
    }
}

bool Coroutine::IsRunning() const { return detail::SceneRuntime::RoutineRunning(id); }

} // namespace engine
