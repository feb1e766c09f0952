// TrackData::NoteStats: note counts and rates of one chart.
#include <algorithm>
#include <cmath>

#include "chart/TrackData.h"

namespace vurn {

using NoteStats = TrackData::NoteStats;

// Recounts from zero in one pass over the notes, then divides the totals by the chart's duration.
// The duration comes from the built clip sections, so before LoadAllNeededData has built them the
// counts are right but the rates stay 0.
void NoteStats::UpdateNoteStats(const TrackData& trackDataAsset) {
    *this = NoteStats{};
    int drumBeats = 0;
    int drumEnds = 0;
    for (const Note& note : trackDataAsset.notes) {
        switch (note.type) {
        case Note::NormalNoteCode: ++matchNotes; break;
        case Note::ColoredNoteToHit: ++tapNotes; break;
        case Note::HitCode:
            ++drumBeats;
            beatHoldWeights += note.length;
            break;
        case Note::HitExtendCode: ++drumEnds; break;
        case Note::NegativeSpinCode:
        case Note::PositiveSpinCode: ++spinNotes; break;
        case Note::FreestyleSectionStart: ++holdNotes; break;
        default: break;
        }
        // Runs for every note, including types the switch leaves uncounted, so their mechanics
        // still register.
        tutorialMechanics = tutorialMechanics | note.GetMechanicForNote();
    }
    // Each end note marks one beat as held: 10 beats with 3 ends leave 7. The subtraction waits
    // until the loop is done, so note order doesn't matter.
    beatNotes = drumBeats - drumEnds;
    // Two held beats of length 1.5 and 0.5 with two ends weigh 4.0.
    beatHoldWeights += static_cast<float>(drumEnds);
    // A chart without a duration has no rates rather than infinite ones.
    const float duration = trackDataAsset.DurationOfTrack();
    // Written as a negated comparison so that a NaN duration also returns here, with the rates
    // still 0 from the reset.
    if (!(duration > 0.0f)) return;
    matchPerMin = static_cast<float>(matchNotes) / duration;
    tapPerMin = static_cast<float>(tapNotes) / duration;
    beatsPerMin = static_cast<float>(beatNotes) / duration;
    beatHoldsPerMin = beatHoldWeights / duration;
    spinPerMin = static_cast<float>(spinNotes) / duration;
    holdPerMin = static_cast<float>(holdNotes) / duration;
}

// Each field is picked on its own, so the result may match neither chart: 100 notes at 2.0 and 90
// at 3.0 give 100 at 3.0.
NoteStats NoteStats::TakeHighest(const NoteStats& a, const NoteStats& b) {
    NoteStats highest;
    highest.matchNotes = std::max(a.matchNotes, b.matchNotes);
    highest.tapNotes = std::max(a.tapNotes, b.tapNotes);
    highest.beatNotes = std::max(a.beatNotes, b.beatNotes);
    highest.beatHoldWeights = std::max(a.beatHoldWeights, b.beatHoldWeights);
    highest.spinNotes = std::max(a.spinNotes, b.spinNotes);
    highest.holdNotes = std::max(a.holdNotes, b.holdNotes);
    highest.matchPerMin = std::max(a.matchPerMin, b.matchPerMin);
    highest.tapPerMin = std::max(a.tapPerMin, b.tapPerMin);
    highest.beatsPerMin = std::max(a.beatsPerMin, b.beatsPerMin);
    highest.beatHoldsPerMin = std::max(a.beatHoldsPerMin, b.beatHoldsPerMin);
    highest.spinPerMin = std::max(a.spinPerMin, b.spinPerMin);
    highest.holdPerMin = std::max(a.holdPerMin, b.holdPerMin);
    highest.tutorialMechanics = a.tutorialMechanics | b.tutorialMechanics;
    return highest;
}

bool NoteStats::AreEqual(const NoteStats& a, const NoteStats& b) {
    // Absorbs small duration differences: 100 notes over 100 s and over 100.05 s compare equal. A
    // NaN on either side never does.
    auto near = [](float x, float y) { return std::fabs(x - y) <= 0.001f; };
    return a.matchNotes == b.matchNotes && a.tapNotes == b.tapNotes && a.beatNotes == b.beatNotes &&
           a.spinNotes == b.spinNotes && a.holdNotes == b.holdNotes && a.tutorialMechanics == b.tutorialMechanics &&
           near(a.beatHoldWeights, b.beatHoldWeights) && near(a.matchPerMin, b.matchPerMin) &&
           near(a.tapPerMin, b.tapPerMin) && near(a.beatsPerMin, b.beatsPerMin) &&
           near(a.beatHoldsPerMin, b.beatHoldsPerMin) && near(a.spinPerMin, b.spinPerMin) &&
           near(a.holdPerMin, b.holdPerMin);
}

}  // namespace vurn
