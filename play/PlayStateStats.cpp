// PlayStateStats: counting a play's notes by kind and accuracy, and its points per stretch of the song.
#include "play/PlayStateStats.h"

#include <algorithm>

#include "chart/PlayableTrackData.h"

namespace vurn {

using Stats = PlayStateStats;

// Adds up notes for the kinds counted by hits. For a kind filled by AddProportionalScore the sum
// is its maximum points, as Scored and Missed are complements there.
int Stats::StatsCollection::total() const {
    int sum = 0;
    for (const Stat& stat : stats) sum += stat.value;
    return sum;
}

Stats::Stat Stats::StatsCollection::GetStat(StatType type) const {
    for (const Stat& stat : stats)
        if (stat.type == type) return stat;
    return Stat{type, 0};
}

// Merges into the entry of that type, so a type has at most one. A value of 0 creates no entry,
// which is why GetStat has to answer with a zero stat for a missing type.
void Stats::StatsCollection::AddStat(StatType type, int value) {
    if (value == 0) return;
    for (Stat& stat : stats) {
        if (stat.type == type) {
            stat.value += value;
            return;
        }
    }
    stats.push_back(Stat{type, value});
    // Entries arrive in the order the song produces them; sorting after each insertion keeps the
    // list ascending by type.
    std::sort(stats.begin(), stats.end(), [](const Stat& a, const Stat& b) { return a.type < b.type; });
}

// With 30 of 40 points this adds Scored 30 and Missed 10; with 40 of 40 the Missed part is 0 and
// leaves no entry.
void Stats::StatsCollection::AddProportionalScore(int value, int maxScore) {
    score += value;
    maxPossibleScore += maxScore;
    AddStat(StatType::Scored, value);
    AddStat(StatType::Missed, maxScore - value);
}

Stats::StatType Stats::GetStatTypeForTimingAccuracy(NoteTimingAccuracy accuracy) {
    switch (accuracy) {
    case NoteTimingAccuracy::Perfect: return StatType::Perfect;
    case NoteTimingAccuracy::Early: return StatType::Early;
    case NoteTimingAccuracy::Late: return StatType::Late;
    // Pending, Failed and Valid all land here, so an untouched note counts as missed.
    default: return StatType::Missed;
    }
}

int Stats::GetScoreForTimingAccuracy(NoteTimingAccuracy accuracy) {
    switch (accuracy) {
    case NoteTimingAccuracy::Perfect: return maxScoreForTimedNote;
    case NoteTimingAccuracy::Early:
    case NoteTimingAccuracy::Late: return 1;
    default: return 0;
    }
}

Stats::PlayStateStats(const PlayState& playState) {
    const PlayableTrackData* chart = playState.trackData();
    const PlayState::ScoreState* play = playState.score();
    const PlayState::ScoreState* best = playState.maxPossibleScoreState();
    // Leaves the defaults in place: no sections, empty collections and a timePerSection of 1.
    if (!chart || !play || !best) return;
    // Score data of another type yields a zero tuning. The beat and hold-start parts are then
    // worth 0, and all points of such notes go to the hold kind.
    const auto* scoreData = dynamic_cast<const PlayableNoteScoreData*>(playState.ScoreNoteData());
    Compute(chart->NoteData(), chart->SoundEndTime(), *play, *best,
            scoreData ? scoreData->ScoringTuning() : PlayableNoteScoreData::Tuning{});
}

Stats::PlayStateStats(const PlayableNoteData& notes, float soundEndTime, const PlayState::ScoreState& play,
                      const PlayState::ScoreState& best, const PlayableNoteScoreData::Tuning& tuning) {
    Compute(notes, soundEndTime, play, best, tuning);
}

namespace {

// Returns null outside the list. Together with EntryOrNone, whose -1 is also outside, a note
// without a section resolves to null instead of reading past a table.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)] : nullptr;
}

int EntryOrNone(const std::vector<int>& list, int index) {
    const int* entry = At(list, index);
    return entry ? *entry : -1;
}

// A timed hit: its accuracy points, and one stat of its accuracy in the kind and the stretch.
void AddTimed(Stats::StatsCollection& kind, Stats::SectionAccuracy& section, NoteTimingAccuracy accuracy, int score,
              int maxScore) {
    kind.score += score;
    kind.maxPossibleScore += maxScore;
    const Stats::StatType type = Stats::GetStatTypeForTimingAccuracy(accuracy);
    kind.AddStat(type, 1);
    section.sectionStatsCollection.AddStat(type, 1);
}

}  // namespace

// Walks the notes once in chart order, adding each note's points to the current stretch and then
// splitting them among the kinds by note type. Points are taken without the multiplier, so play
// and best play compare note by note.
void Stats::Compute(const PlayableNoteData& notes, float soundEndTime, const PlayState::ScoreState& play,
                    const PlayState::ScoreState& best, const PlayableNoteScoreData::Tuning& tuning) {
    // A song of 180 s gives stretches of 3 s.
    timePerSection = soundEndTime / static_cast<float>(SectionCount);
    // One entry exists from the start, so sections.back() is valid for the first note.
    sections.assign(1, SectionAccuracy{});
    int n = 0;
    for (int i = 0; i < notes.noteCount(); ++i) {
        const Note note = notes.GetNote(i);
        // A chart without a length keeps every note in the first stretch.
        while (timePerSection > 0.0f && note.time > timePerSection * static_cast<float>(n)) {
            // With 3 s stretches, a first note at 7 s appends entries starting at 0, 3 and 6 s and
            // is counted in the last. Entries are added only when a note reaches them, so a silent
            // end of the song has none.
            SectionAccuracy next;
            next.startTime = static_cast<float>(n) * timePerSection;
            sections.push_back(std::move(next));
            ++n;
        }
        // Taken only after the loop above, because push_back may move the entries and leave an
        // earlier reference dangling.
        SectionAccuracy& section = sections.back();
        const NoteState state = play.GetNoteState(i);
        const int p = state.totalScoreGainedWithoutMultiplier();
        const int b = best.GetNoteScore(i).totalScoreGainedWithoutMultiplier();
        const NoteTimingAccuracy accuracy = state.timingAccuracy;
        section.score += p;
        section.maxPossibleScore += b;

        if (note.IsNormalNote()) {
            match.score += p;
            match.maxPossibleScore += b;
            // Judged by points, not accuracy: the best play scores these notes as Valid, which
            // GetStatTypeForTimingAccuracy would turn into Missed.
            const StatType type = p > 0 ? StatType::Scored : StatType::Missed;
            match.AddStat(type, 1);
            section.sectionStatsCollection.AddStat(type, 1);
        } else if (note.IsColoredNoteToHit()) {
            AddTimed(tap, section, accuracy, p, b);
        } else if (note.IsDrumHit()) {
            // One note record holds both the hit and the hold after it, so the hit's share is
            // rebuilt from its accuracy and the rest is the hold's. With 50 points per beat, an
            // Early hit gets 50 of 100, and the hold gets p - 50 of b - 100.
            const int d = tuning.pointsPerDrumBeat;
            const int q = GetScoreForTimingAccuracy(accuracy) * d;
            AddTimed(beat, section, accuracy, q, maxScoreForTimedNote * d);
            if (note.length > 0.0f) hold.AddProportionalScore(p - q, b - maxScoreForTimedNote * d);
        } else if (note.IsFreestyleSection()) {
            const int w = tuning.wormTapScore;
            const FreestyleSectionState* holdState =
                At(play.freestyleSectionState, EntryOrNone(notes.freestyleSectionIndexForNoteIndex(), i));
            // Without a section record the start stays Pending, which scores 0 and counts as
            // missed. The start goes to the tap kind, the remaining points to hold.
            const NoteTimingAccuracy start = holdState ? holdState->startNoteTimingAccuracy : NoteTimingAccuracy::Pending;
            const int q = GetScoreForTimingAccuracy(start) * w;
            AddTimed(tap, section, start, q, maxScoreForTimedNote * w);
            hold.AddProportionalScore(p - q, b - maxScoreForTimedNote * w);
        } else if (note.IsSpinner()) {
            // Spins and scratches add points to the stretch but no hit stat, as they are measured
            // in points rather than hits.
            spins.AddProportionalScore(p, b);
        } else if (note.IsScratchSection()) {
            scratches.AddProportionalScore(p, b);
        } else if (note.IsDrumHitExtension()) {
            const Note* drum = At(notes.notes(), EntryOrNone(notes.drumIndexForNoteIndex(), i));
            // Only the note that ends the drum is a release; other extension notes score nothing
            // in the best play either.
            if (drum && drum->endNoteIndex == i) AddTimed(release, section, accuracy, p, b);
        } else if (note.IsSectionContinuation()) {
            const int sectionIndex = EntryOrNone(notes.freestyleSectionIndexForNoteIndex(), i);
            const FreestyleSection* freestyle = At(notes.freestyleSections(), sectionIndex);
            // Both the end type and the index must match, so continuation notes in the middle of a
            // section are not counted as releases.
            if (freestyle && freestyle->endType == FreestyleSection::EndType::Release && freestyle->endNoteIndex == i) {
                const FreestyleSectionState* holdState = At(play.freestyleSectionState, sectionIndex);
                AddTimed(release, section,
                         holdState ? holdState->releaseNoteTimingAccuracy : NoteTimingAccuracy::Pending, p, b);
            }
        }
    }
}

}  // namespace vurn
