#pragma once
// The result of a play as the play command prints it: one line of JSON.

#include <string>
#include <vector>

#include "engine/content/Fields.h"

namespace vurn {

class PlayState;

struct PlayResult {
    // How many notes ended with each timing accuracy.
    struct Judgements {
        int perfect = 0;
        int early = 0;
        int late = 0;
        // Judged without timing (match notes, section ticks).
        int valid = 0;
        int failed = 0;
        int invalidated = 0;
        // Not judged when the play ended.
        int pending = 0;

        static void DescribeFields(engine::FieldList<Judgements>& f) {
            f.Add("perfect", &Judgements::perfect);
            f.Add("early", &Judgements::early);
            f.Add("late", &Judgements::late);
            f.Add("valid", &Judgements::valid);
            f.Add("failed", &Judgements::failed);
            f.Add("invalidated", &Judgements::invalidated);
            f.Add("pending", &Judgements::pending);
        }
    };

    // "completed" or "failed".
    std::string result;
    bool completed = false;
    bool failed = false;
    std::string chart;
    int score = 0;
    int maxCombo = 0;
    int notes = 0;
    // Notes done with (cleared, failed or invalidated).
    int judged = 0;
    Judgements judgements;
    int health = 0;
    int maxHealth = 0;
    // Medals of every checkpoint, and each checkpoint's.
    int medals = 0;
    std::vector<int> checkpointMedals;
    std::string fullCombo;

    static void DescribeFields(engine::FieldList<PlayResult>& f) {
        f.Add("result", &PlayResult::result);
        f.Add("completed", &PlayResult::completed);
        f.Add("failed", &PlayResult::failed);
        f.Add("chart", &PlayResult::chart);
        f.Add("score", &PlayResult::score);
        f.Add("maxCombo", &PlayResult::maxCombo);
        f.Add("notes", &PlayResult::notes);
        f.Add("judged", &PlayResult::judged);
        f.Add("judgements", &PlayResult::judgements);
        f.Add("health", &PlayResult::health);
        f.Add("maxHealth", &PlayResult::maxHealth);
        f.Add("medals", &PlayResult::medals);
        f.Add("checkpointMedals", &PlayResult::checkpointMedals);
        f.Add("fullCombo", &PlayResult::fullCombo);
    }

    // The play state's score, judging records and health as they stand.
    static PlayResult Read(const PlayState& playState, bool completed, bool failed, std::string chart);
    // Compact JSON on one line, fields in the order above.
    std::string ToJsonLine() const;
};

} // namespace vurn
