#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/values/EnumUtils.h"

namespace vurn {

enum class FullComboState : std::int32_t {
    None = 0,
    FullCombo = 1,
    PerfectFullCombo = 2,
};

// The state of one player's play. So far it holds the score; health, the
// section records and the queries over the chart arrive with the conductor.
class PlayState {
public:
    class ScoreState;

    // One record of the score log.
    struct ScoreAdded {
        // Base times multiplier.
        int scoreAdded = 0;
        int baseScore = 0;
        int multiplier = 0;
        // The score state's values when recorded.
        int multiplierBucket = 0;
        int multiplierCombo = 0;
        int combo = 0;
        // Total score after the change.
        int total = 0;
        int noteIndex = 0;

        friend constexpr bool operator==(const ScoreAdded&, const ScoreAdded&) = default;
    };

    PlayState();
    ~PlayState();
    PlayState(const PlayState&) = delete;
    PlayState& operator=(const PlayState&) = delete;

    // Made on first use by the buffer sizing; null before.
    std::unique_ptr<ScoreState> scoreState;

    // 1 for a bucket below 1; else 1 plus the increases of the ranges below the bucket.
    static int GetMultiplierForBucket(int bucket);
    // Adds the increase to the combo gathered in the bucket and leaves the bucket
    // (keeping the surplus) once that reaches its streak length; at most one
    // step per call, and never past the last range.
    static void MultiplierIncrease(int comboIncrease, int& multiplierBucket, int& multiplierCombo);

    // Forwarded to the score state; 0, 1 or empty while it does not exist.
    int multiplier() const;
    int totalScore() const;
    int combo() const;
    int maxCombo() const;
    int multiplierCombo() const;
    int multiplierBucket() const;
    FullComboState fullComboState() const;
    int totalScoreWithLowestAccuracy() const;
    int totalScoreWithoutMultiplier() const;
    const std::vector<ScoreAdded>& scoresAdded() const;
    bool useMultiplier() const;
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::FullComboState> {
    static constexpr EnumEntry<vurn::FullComboState> table[] = {{vurn::FullComboState::None, "None"},
                                                          {vurn::FullComboState::FullCombo, "FullCombo"},
                                                          {vurn::FullComboState::PerfectFullCombo, "PerfectFullCombo"}};
};
