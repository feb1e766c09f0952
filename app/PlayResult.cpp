// PlayResult: reading a finished play's figures and printing them as one line of JSON.
#include "app/PlayResult.h"

#include "engine/EnumNames.h"
#include "engine/content/Json.h"
#include "play/JudgingStates.h"
#include "play/PlayState.h"

namespace vurn {

// Copies the figures as they stand at the call, so a play still running gives partial counts. The
// flags come from the caller and are not checked against the play state; if both are set the text
// says "completed", and if neither is, "unfinished".
PlayResult PlayResult::Read(const PlayState& playState, bool completed, bool failed, std::string chart) {
    PlayResult out;
    out.completed = completed;
    out.failed = failed;
    out.result = completed ? "completed" : failed ? "failed" : "unfinished";
    out.chart = std::move(chart);
    out.score = playState.totalScore();
    out.maxCombo = playState.maxCombo();
    for (const NoteState& note : playState.noteStates()) {
        ++out.notes;
        // Counted apart from the accuracy tally below, so judged comes from IsDoneWith and not
        // from adding up the judgements.
        if (note.IsDoneWith()) ++out.judged;
        switch (note.timingAccuracy) {
            case NoteTimingAccuracy::Perfect: ++out.judgements.perfect; break;
            case NoteTimingAccuracy::Early: ++out.judgements.early; break;
            case NoteTimingAccuracy::Late: ++out.judgements.late; break;
            case NoteTimingAccuracy::Valid: ++out.judgements.valid; break;
            case NoteTimingAccuracy::Failed: ++out.judgements.failed; break;
            case NoteTimingAccuracy::Invalidated: ++out.judgements.invalidated; break;
            case NoteTimingAccuracy::Pending: ++out.judgements.pending; break;
        }
    }
    out.health = playState.health();
    out.maxHealth = playState.MaxHealth();
    for (const CheckpointSectionState& checkpoint : playState.checkpointSectionStates()) {
        // Keeps one entry per checkpoint, zeros included, beside the sum: medals of 2, 0 and 3
        // give the list 2, 0, 3 and a total of 5.
        out.checkpointMedals.push_back(checkpoint.medals);
        out.medals += checkpoint.medals;
    }
    out.fullCombo = std::string(engine::EnumToName(playState.fullComboState()));
    return out;
}

std::string PlayResult::ToJsonLine() const { return engine::ToJson(*this); }

} // namespace vurn
