// Wheel: the shaking speed's look-ahead over the coming coloured notes, kept from frame to frame.
#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <optional>

#include "chart/PlayableNoteData.h"
#include "chart/PlayableTrackData.h"
#include "core/math/MathUtils.h"
#include "judging/Wheel.h"
#include "play/PlayState.h"
#include "play/PlayStateNoteFilter.h"
#include "play/ScoreState.h"

namespace vurn {

namespace {

// The top difficulty: shaking is practically never detected there.
constexpr int TopDifficulty = 6;
// Steps behind the first one in use are dropped once there are this many.
constexpr std::size_t KeptStepsBehind = 64;

// The play's note filter, noting the lowest and highest note it was asked about.
struct AskedNotes {
    const PlayStateNoteFilter& counts;
    int* lowest;
    int* highest;
    bool operator()(int noteIndex, float noteTime) const {
        *lowest = std::min(*lowest, noteIndex);
        *highest = std::max(*highest, noteIndex);
        return counts(noteIndex, noteTime);
    }
};

// The first note after `index` not within 0.001 s of it, where a search on from it starts.
int FirstNoteAfterSameTime(const PlayableNoteData& notes, int index) {
    const float t0 = notes.GetNote(index).time;
    int i = index + 1;
    while (i < notes.noteCount() && std::fabs(notes.notes()[static_cast<std::size_t>(i)].time - t0) <= 0.001f) ++i;
    return i;
}

// Three times the speed of the turn from one step to the next; -1 for none.
float ShakeTurnSpeed(float fromTime, float fromPosition, float toTime, float toPosition, float block) {
    if (!(std::fabs(toTime - fromTime) > 0.001f)) return -1.0f;
    const float turn = MathUtils::DeltaRepeat(toPosition, fromPosition, 2.0f * block);
    return 3.0f * std::fabs(turn / (toTime - fromTime));
}

} // namespace

// What one look-ahead reads: the chart searched, the play and its records.
struct Wheel::ShakeLookAheadInputs {
    ShakeLookAheadInputs(const PlayableTrackData& searched, const PlayState* play, int last, float colourBlock)
        : chart(searched), noteData(searched.NoteData()), playState(play), lastNote(last), block(colourBlock) {
        if (!play) return;
        ownChart = play->trackData();
        ownNotes = ownChart ? ownChart->SharedNoteData().get() : nullptr;
        const std::vector<NoteState>& records = play->noteStates();
        states = records.data();
        stateCount = static_cast<int>(records.size());
        score = play->score();
    }

    const PlayableTrackData& chart;
    const PlayableNoteData& noteData;
    const PlayState* playState = nullptr;
    const PlayableTrackData* ownChart = nullptr;
    const PlayableNoteData* ownNotes = nullptr;
    const NoteState* states = nullptr;
    int stateCount = 0;
    const PlayState::ScoreState* score = nullptr;
    int lastNote = -1;
    float block = 0.0f;
    mutable std::optional<PlayStateNoteFilter> filter;

    // Made only when notes must be walked.
    const PlayStateNoteFilter& Filter() const {
        if (!filter) filter.emplace(playState, noteData);
        return *filter;
    }
    ShakeLookAhead::Record RecordOf(int noteIndex) const {
        const float centerOffset = score ? score->GetNoteState(noteIndex).centerOffset : 0.0f;
        return {std::bit_cast<std::uint32_t>(centerOffset),
                noteIndex >= 0 && noteIndex < stateCount && states[noteIndex].IsInvalidated()};
    }
};

float Wheel::FindMaxShakingSpeed(const PlayableTrackData* trackData, const PlayState* playState,
                                 const KnownLastNote* known) const {
    float maxSpeed = 0.1f;
    if (!trackData) return maxSpeed;
    if (static_cast<int>(trackData->Difficulty()) == TopDifficulty) return 100000.0f;
    const float t = playState ? playState->currentTrackTime : 0.0f;
    const PlayableNoteData& noteData = trackData->NoteData();
    // The lookup depends on the chart and the time alone.
    const int last = known && known->time == t ? known->noteIndex : noteData.GetLastNoteIndexBeforeTime(t);

    const ShakeLookAheadInputs in(*trackData, playState, last, colorAngle());

    ShakeLookAhead& c = m_shakeLookAhead;
    bool fresh = false;
    if (!ShakeLookAheadStillHolds(in) || (c.lastNote != last && !MoveShakeLookAheadTo(in))) {
        StartShakeLookAhead(in);
        fresh = true;
    }
    // The turns of the steps in reach, in the order they are walked.
    const float reach = t + 0.5f;
    auto turnsInReach = [&](int& examinedTo) {
        float speed = maxSpeed;
        examinedTo = c.steps[c.firstStep].note;
        std::size_t k = c.firstStep + 1;
        // The steps the last walk passed are still in reach: it goes on from where it stopped.
        if (c.walkKept && reach >= c.walkReach) {
            k = c.walkAt;
            speed = c.walkSpeed;
            examinedTo = c.walkExaminedTo;
        }
        for (;; ++k) {
            const bool ended = k == c.steps.size() && !ExtendShakeLookAhead(in);
            if (ended || c.steps[k].time > reach) {
                c.walkKept = true;
                c.walkReach = reach;
                c.walkAt = k;
                c.walkSpeed = speed;
                c.walkExaminedTo = examinedTo;
                examinedTo = std::max(examinedTo, ended ? c.endExaminedTo : c.steps[k].examinedTo);
                break;
            }
            const ShakeLookAhead::Step& step = c.steps[k];
            examinedTo = std::max(examinedTo, step.examinedTo);
            speed = std::max(speed, step.speed);
        }
        return speed;
    };
    int examinedTo = 0;
    float speed = turnsInReach(examinedTo);
    if (!fresh && !ShakeLookAheadRecordsMatch(in, examinedTo)) {
        StartShakeLookAhead(in);
        speed = turnsInReach(examinedTo);
    }
    return speed;
}

bool Wheel::ShakeLookAheadStillHolds(const ShakeLookAheadInputs& in) const {
    const ShakeLookAhead& c = m_shakeLookAhead;
    const PlayState* play = in.playState;
    return c.lastNote != -2 && c.notes == &in.noteData && !c.notesAlive.expired() && c.playState == play &&
           c.ownNotes == in.ownNotes && (!in.ownNotes || !c.ownNotesAlive.expired()) &&
           std::bit_cast<std::uint32_t>(c.dontDrawBeyond) ==
               std::bit_cast<std::uint32_t>(play ? play->dontDrawNotesBeyondTime : 0.0f) &&
           std::bit_cast<std::uint32_t>(c.dontDrawBefore) ==
               std::bit_cast<std::uint32_t>(play ? play->dontDrawNotesBeforeTime : 0.0f) &&
           c.dontDrawBeforeIndex == (play ? play->dontDrawNotesBeforeIndex : 0) &&
           c.blockBits == std::bit_cast<std::uint32_t>(in.block) &&
           c.columnAngleBits == std::bit_cast<std::uint32_t>(columnOffsetAngle());
}

void Wheel::StartShakeLookAhead(const ShakeLookAheadInputs& in) const {
    ShakeLookAhead& c = m_shakeLookAhead;
    // Room for a dense half second and the steps kept behind, made before a
    // play runs rather than as the look-ahead first reaches each length.
    if (c.steps.capacity() == 0) {
        c.steps.reserve(4 * KeptStepsBehind);
        c.records.reserve(8 * KeptStepsBehind);
        c.backRecords.reserve(KeptStepsBehind);
    }
    const PlayState* play = in.playState;
    c.notes = &in.noteData;
    c.notesAlive = in.chart.SharedNoteData();
    c.playState = play;
    c.ownNotes = in.ownNotes;
    if (in.ownNotes) c.ownNotesAlive = in.ownChart->SharedNoteData();
    else c.ownNotesAlive.reset();
    c.dontDrawBeyond = play ? play->dontDrawNotesBeyondTime : 0.0f;
    c.dontDrawBefore = play ? play->dontDrawNotesBeforeTime : 0.0f;
    c.dontDrawBeforeIndex = play ? play->dontDrawNotesBeforeIndex : 0;
    c.blockBits = std::bit_cast<std::uint32_t>(in.block);
    c.columnAngleBits = std::bit_cast<std::uint32_t>(columnOffsetAngle());

    const int p = SearchBackForShakeLookAhead(in);
    c.lastNote = in.lastNote;
    c.recordsFrom = p;
    c.records.clear();
    RecordShakeLookAheadUpTo(in, p);
    const Note pNote = in.noteData.GetNote(p);
    const float centerOffset = in.score ? in.score->GetNoteState(p).centerOffset : 0.0f;
    const float position = CenterAngleOf(pNote, centerOffset, false) + in.block * static_cast<float>(pNote.colorIndex);
    c.steps.clear();
    c.steps.push_back({p, pNote.time, position, -1.0f, p});
    c.firstStep = 0;
    c.ended = false;
    c.endExaminedTo = p;
    c.walkKept = false;
}

void Wheel::MoveShakeWalkTo(std::size_t first) const {
    ShakeLookAhead& c = m_shakeLookAhead;
    if (!c.walkKept || first == c.firstStep) return;
    // The walk must still start before where it stopped, and what it dropped must not have given its maxima.
    c.walkKept = first > c.firstStep && first < c.walkAt && c.steps[c.firstStep].note != c.walkExaminedTo;
    for (std::size_t j = c.firstStep + 1; c.walkKept && j <= first; ++j)
        c.walkKept = c.steps[j].examinedTo != c.walkExaminedTo && c.steps[j].speed != c.walkSpeed;
    if (c.walkKept) c.walkExaminedTo = std::max(c.steps[first].note, c.walkExaminedTo);
}

int Wheel::SearchBackForShakeLookAhead(const ShakeLookAheadInputs& in) const {
    ShakeLookAhead& c = m_shakeLookAhead;
    int lowest = INT_MAX;
    int highest = INT_MIN;
    const int found =
        in.noteData.NextNoteWithColor(in.lastNote + 1, -1, -1, true, AskedNotes{in.Filter(), &lowest, &highest});
    c.backFrom = lowest;
    c.backRecords.clear();
    for (int i = lowest; i <= highest; ++i) c.backRecords.push_back(in.RecordOf(i));
    return std::max(found, 0);
}

bool Wheel::MoveShakeLookAheadTo(const ShakeLookAheadInputs& in) const {
    ShakeLookAhead& c = m_shakeLookAhead;
    const int p = SearchBackForShakeLookAhead(in);
    // The steps after p are the kept ones after it, if p is one of them.
    const auto at = std::lower_bound(c.steps.begin(), c.steps.end(), p,
                                     [](const ShakeLookAhead::Step& step, int note) { return step.note < note; });
    if (at == c.steps.end()) return false;
    if (at->note != p) return at != c.steps.begin() && StartShakeLookAheadBeside(in, p, at - c.steps.begin());
    c.lastNote = in.lastNote;
    MoveShakeWalkTo(static_cast<std::size_t>(at - c.steps.begin()));
    c.firstStep = static_cast<std::size_t>(at - c.steps.begin());
    if (c.firstStep >= KeptStepsBehind) {
        if (c.walkKept) c.walkAt -= c.firstStep;
        c.steps.erase(c.steps.begin(), c.steps.begin() + static_cast<std::ptrdiff_t>(c.firstStep));
        c.firstStep = 0;
        c.records.erase(c.records.begin(), c.records.begin() + (p - c.recordsFrom));
        c.recordsFrom = p;
    }
    return true;
}

// p lies between two kept steps, as the second note of a pair does: when the
// search on from p skips the very notes the search on from the step before
// skipped, it finds the kept next step, whose turn is then measured from p.
bool Wheel::StartShakeLookAheadBeside(const ShakeLookAheadInputs& in, int p, std::ptrdiff_t next) const {
    ShakeLookAhead& c = m_shakeLookAhead;
    const auto before = static_cast<std::size_t>(next - 1);
    if (FirstNoteAfterSameTime(in.noteData, c.steps[before].note) != FirstNoteAfterSameTime(in.noteData, p))
        return false;
    const Note pNote = in.noteData.GetNote(p);
    const float centerOffset = in.score ? in.score->GetNoteState(p).centerOffset : 0.0f;
    const float position = CenterAngleOf(pNote, centerOffset, false) + in.block * static_cast<float>(pNote.colorIndex);
    // No step behind p leads to it, so none is kept.
    c.steps.erase(c.steps.begin(), c.steps.begin() + static_cast<std::ptrdiff_t>(before));
    c.steps[0] = {p, pNote.time, position, -1.0f, p};
    ShakeLookAhead::Step& first = c.steps[1];
    first.speed = ShakeTurnSpeed(pNote.time, position, first.time, first.position, in.block);
    c.firstStep = 0;
    c.records.erase(c.records.begin(), c.records.begin() + (p - c.recordsFrom));
    c.recordsFrom = p;
    c.lastNote = in.lastNote;
    c.walkKept = false;
    return true;
}

bool Wheel::ExtendShakeLookAhead(const ShakeLookAheadInputs& in) const {
    ShakeLookAhead& c = m_shakeLookAhead;
    if (c.ended) return false;
    const ShakeLookAhead::Step prev = c.steps.back();
    int lowest = INT_MAX;
    int highest = prev.note;
    const int n = in.noteData.NextNoteWithColor(prev.note, 1, -1, true, AskedNotes{in.Filter(), &lowest, &highest});
    RecordShakeLookAheadUpTo(in, highest);
    if (n < 0 || n >= in.noteData.noteCount()) {
        c.ended = true;
        c.endExaminedTo = highest;
        return false;
    }
    const Note& note = in.noteData.notes()[static_cast<std::size_t>(n)];
    const float nTime = note.time;
    const float centerOffset = in.score ? in.score->GetNoteState(n).centerOffset : 0.0f;
    const float nPosition = CenterAngleOf(note, centerOffset, false) + in.block * static_cast<float>(note.colorIndex);
    c.steps.push_back({n, nTime, nPosition, ShakeTurnSpeed(prev.time, prev.position, nTime, nPosition, in.block),
                       highest});
    return true;
}

void Wheel::RecordShakeLookAheadUpTo(const ShakeLookAheadInputs& in, int note) const {
    ShakeLookAhead& c = m_shakeLookAhead;
    for (int i = c.recordsFrom + static_cast<int>(c.records.size()); i <= note; ++i) c.records.push_back(in.RecordOf(i));
}

bool Wheel::ShakeLookAheadRecordsMatch(const ShakeLookAheadInputs& in, int to) const {
    const ShakeLookAhead& c = m_shakeLookAhead;
    auto same = [&](const ShakeLookAhead::Record& kept, int noteIndex) {
        const ShakeLookAhead::Record now = in.RecordOf(noteIndex);
        return kept.centerOffsetBits == now.centerOffsetBits && kept.invalidated == now.invalidated;
    };
    for (std::size_t i = 0; i < c.backRecords.size(); ++i)
        if (!same(c.backRecords[i], c.backFrom + static_cast<int>(i))) return false;
    const int from = c.steps[c.firstStep].note;
    if (from < c.recordsFrom || to >= c.recordsFrom + static_cast<int>(c.records.size())) return false;
    for (int i = from; i <= to; ++i)
        if (!same(c.records[static_cast<std::size_t>(i - c.recordsFrom)], i)) return false;
    return true;
}

} // namespace vurn
