// Tests of the wheel's time cursors against the chart's own lookups.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "chart/PlayableTrackData.h"
#include "judging/WheelTimeCursors.h"
#include "play/tests/PlayStateTestSupport.h"

namespace vurn {
namespace {

using testing::MakeNote;

// Both parts of a hold use column 0 and colour 1, so only time and type tell them apart.
Note HoldPart(float time, int type) { return MakeNote(time, type, 0, 1); }

class WheelTimeCursorsTest : public testing::PlayStateChartTest {
protected:
    // Dense notes with chords, and holds close together, one right after another.
    std::unique_ptr<PlayableTrackData> Playable(float shift) {
        std::vector<Note> notes;
        // The notes lie 0.05 s apart, from 0.5 s to 6.45 s before the shift. Every ninth one gets
        // a partner of the other colour at the same time, which makes a chord.
        for (int i = 0; i < 120; ++i) {
            const float time = shift + 0.5f + 0.05f * static_cast<float>(i);
            notes.push_back(MakeNote(time, Note::NormalNoteCode, i % 5 - 2, i % 2));
            if (i % 9 == 0) notes.push_back(MakeNote(time, Note::NormalNoteCode, 2, 1 - i % 2));
        }
        // Each hold gets a continuation 0.3 s after its start. The starts at 2.6 and 2.6001 are so
        // close that the second comes long before the first one's continuation at 2.9.
        for (float start : {1.0f, 2.2f, 2.6f, 2.6001f, 4.0f, 4.8f}) {
            notes.push_back(HoldPart(shift + start, Note::FreestyleSectionStart));
            notes.push_back(HoldPart(shift + start + 0.3f, Note::SectionContinuationCode));
        }
        SetSegments({Chart(notes)});
        return Build();
    }
};

// The chart's own lookup is the reference. A cursor carries its position from one call to the
// next, so each sequence of times tests whether that position misleads it.
TEST_F(WheelTimeCursorsTest, TheCursorsAnswerAsTheChartDoesWhereverTimeMoves) {
    auto chart = Playable(0.0f);
    auto other = Playable(0.7f);
    constexpr float Nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float Inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::vector<float> times;
    };
    std::vector<float> frames;
    // 500 frames reach about 8.8 s, past the last note of both charts.
    for (int i = 0; i < 500; ++i) frames.push_back(0.5f + static_cast<float>(i) / 60.0f);
    const std::vector<Case> cases = {
        {"frames of a play", frames},
        {"the same time again, and steps of a note", {1.0f, 1.0f, 1.05f, 1.1f, 1.1f, 1.15f, 2.6f, 2.6001f, 2.61f}},
        {"long jumps", {0.0f, 5.5f, 0.9f, 3.0f, 30.0f, 2.0f}},
        {"time going back a little and a lot", {2.7f, 2.65f, 2.6f, 2.55f, 4.9f, 1.2f, 1.19f}},
        {"before the start, infinite and not a number", {1.5f, -0.5f, -3.0f, 1.5f, Nan, 1.6f, Inf, 2.0f, -Inf, Nan}},
    };
    for (const Case& c : cases) {
        // New cursors for each case keep one sequence's position from affecting the next.
        LastNoteCursor notes;
        LastHoldCursor holds;
        for (std::size_t k = 0; k < c.times.size(); ++k) {
            const float t = c.times[k];
            // Every third lookup is of another chart, whose times are shifted.
            const PlayableTrackData& asked = k % 3 == 2 ? *other : *chart;
            ASSERT_EQ(notes.At(asked, t), asked.GetLastNoteIndexBeforeTime(t)) << c.what << " at " << t;
            ASSERT_EQ(holds.At(asked, t), asked.GetLastFreestyleSectionIndexForTime(t)) << c.what << " at " << t;
        }
    }
}

TEST_F(WheelTimeCursorsTest, ACursorStartsOverForAChartMadeAnew) {
    LastNoteCursor notes;
    LastHoldCursor holds;
    auto chart = Playable(0.0f);
    EXPECT_EQ(notes.At(*chart, 5.0f), chart->GetLastNoteIndexBeforeTime(5.0f));
    EXPECT_EQ(holds.At(*chart, 5.0f), chart->GetLastFreestyleSectionIndexForTime(5.0f));
    // Another chart, perhaps where the last one was.
    chart.reset();
    // The old chart is freed first, so the new one may get the same address, and a cursor that
    // knew its chart by address alone would go on from a stale position. The shift makes that
    // show: at 5 s about 90 note steps have passed in the first chart but only about 52 in this
    // one.
    chart = Playable(1.9f);
    EXPECT_EQ(notes.At(*chart, 5.0f), chart->GetLastNoteIndexBeforeTime(5.0f));
    EXPECT_EQ(holds.At(*chart, 5.0f), chart->GetLastFreestyleSectionIndexForTime(5.0f));
}

} // namespace
} // namespace vurn
