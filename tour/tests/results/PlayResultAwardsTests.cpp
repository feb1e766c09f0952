// Tests of a finished play's reward rules: the single track's section and medal pay.
#include <gtest/gtest.h>

#include <vector>

#include "play/JudgingStates.h"
#include "tour/results/PlayResultAwards.h"

namespace vurn {
namespace {

// Builds a section from its medal count now and the count held when the play began; the reward
// depends on the difference between the two.
CheckpointSectionState Medals(int medals, int atStart) {
    CheckpointSectionState state;
    state.medals = medals;
    state.medalsAtStart = atStart;
    return state;
}

TEST(PlayResultAwardsTest, ASingleTrackPaysEachSectionsShareAndOnlyTheMedalsGainedInThePlay) {
    const std::vector<int> base{10, 13, 18};
    const std::vector<int> perMedal{5, 6, 9};
    struct Case {
        const char* name;
        std::vector<CheckpointSectionState> sections;
        int startedFrom, reached, percent;
        int expected;
        bool medalsPaid;
    };
    // Sections before the start pay nothing, passed ones pay their base in full and the last one
    // pays its percentage. Starting from section 1 and reaching 50 % of section 2 gives 13 + 18 /
    // 2 = 22, plus one medal at 6, so 28; section 0's three medals are ignored. Fractions are
    // dropped: 40 % of 13 is 5.2 and pays 5.
    const Case cases[] = {
        {"all three sections with every medal held before", {Medals(3, 3), Medals(3, 3), Medals(3, 3)}, 0, 2, 100,
         10 + 13 + 18, false},
        {"four medals count as three", {Medals(4, 1), Medals(0, 0), Medals(0, 0)}, 0, 0, 100, 10 + 2 * 5, true},
        {"section 1 reached at 40 %", {Medals(0, 0), Medals(0, 0), Medals(0, 0)}, 0, 1, 40, 10 + 5, false},
        {"started from section 1", {Medals(3, 0), Medals(1, 0), Medals(0, 0)}, 1, 2, 50, 13 + 6 + 9, true},
        {"fewer medals than held pays no medals", {Medals(1, 3), Medals(0, 0), Medals(0, 0)}, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so a true left by an earlier row can't satisfy a later one.
        bool medalsPaid = false;
        EXPECT_EQ(PlayResultAwards::TrackReward(c.sections, 3, c.startedFrom, c.reached, c.percent, base, perMedal,
                                                medalsPaid),
                  c.expected);
        EXPECT_EQ(medalsPaid, c.medalsPaid);
    }
    bool paid = false;
    // Empty section and reward lists must be tolerated even though the arguments claim three
    // sections and a finished play.
    EXPECT_EQ(PlayResultAwards::TrackReward({}, 3, 0, 2, 100, {}, {}, paid), 0) << "no settings pay nothing";
}

} // namespace
} // namespace vurn
