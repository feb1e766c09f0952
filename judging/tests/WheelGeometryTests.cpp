// Tests of the wheel's geometry: wedges, colours at angles, note centres and spreads.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chart/PlayableNoteData.h"
#include "core/math/MathUtils.h"
#include "engine/ProcessInstance.h"
#include "engine/testing/SceneTest.h"
#include "judging/Wheel.h"
#include "play/PlayState.h"
#include "play/tests/PlayStateTestSupport.h"

namespace vurn {
namespace {

// The casts narrow to the small fields of Note, so values must fit them. The column is signed
// because columns count to both sides of the centre.
Note MakeNote(float time, int type, int colorIndex, int column) {
    Note note;
    note.time = time;
    note.type = static_cast<std::uint8_t>(type);
    note.colorIndex = static_cast<std::uint8_t>(colorIndex);
    note.column = static_cast<std::int8_t>(column);
    return note;
}

// An input method that only counts the wheel's calls.
class CountingMethod : public WheelInputMethod {
public:
    int snapped = 0;
    vurn::WheelInputType WheelInputType() const override { return vurn::WheelInputType::Touch; }
    // An empty input state, so this method adds no movement of its own to the snaps under test.
    WheelInputState CalculateWheelInputState(PlayState&, Wheel&) override { return {}; }
    void SnappedWheel() override { ++snapped; }
};

// A cycle holds one block of each of the two colours, so 12 cycles of 1 wedge make 12 * 2 * 1 = 24
// wedges of 360 / 24 = 15 degrees. A column is 7.5 degrees, so two columns span one block. These
// are the numbers the other tests here build on.
TEST(WheelGeometryTest, TwelveCyclesOfOneWedgeGiveFifteenDegreeBlocks) {
    Wheel wheel;
    wheel.colorCyclesInCircle = 12;
    wheel.wedgesPerColor = 1;
    EXPECT_EQ(wheel.WedgesInCircle(), 24);
    EXPECT_FLOAT_EQ(wheel.wedgeAngle(), 15.0f);
    EXPECT_FLOAT_EQ(wheel.colorAngle(), 15.0f);
    EXPECT_FLOAT_EQ(wheel.pointAngle(), 15.0f);
    EXPECT_FLOAT_EQ(wheel.columnOffsetAngle(), 7.5f);

    // Blocks of two wedges: a colour block is two wedges wide.
    wheel.colorCyclesInCircle = 6;
    // The wedge count is still 6 * 2 * 2 = 24, so a wedge stays at 15 degrees while a colour block
    // doubles to 30. Three points per wedge give 15 / 3 = 5 degrees each.
    wheel.wedgesPerColor = 2;
    wheel.pointsPerWedge = 3;
    EXPECT_FLOAT_EQ(wheel.wedgeAngle(), 15.0f);
    EXPECT_FLOAT_EQ(wheel.colorAngle(), 30.0f);
    EXPECT_FLOAT_EQ(wheel.pointAngle(), 5.0f);

    // Friction is clamped to the range from 0 to 0.99, so it stays below 1 whatever the field
    // holds.
    wheel.wheelFriction = 1.5f;
    EXPECT_FLOAT_EQ(wheel.GetFriction(), 0.99f);
    wheel.wheelFriction = -0.5f;
    EXPECT_FLOAT_EQ(wheel.GetFriction(), 0.0f);
}

// The angle around the wheel is the offset less the wheel angle, wrapped into one turn. Colour 0
// covers 0 up to but not including 15, colour 1 covers 15 up to 30, and so on. For wheel angle 350
// and offset 5 this is -345, wrapped to 15, which is colour 1.
TEST(WheelGeometryTest, ColourFlipsExactlyAtBlockEdgesAndIsOneJustBelowZero) {
    Wheel wheel;
    struct Case {
        float wheelAngle;
        float offset;
        int color;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{0, 14.999f, 0}, Case{0, 15, 1}, Case{0, 29.999f, 1}, Case{0, 30, 0},
                          Case{0, 45, 1}, Case{0, -0.001f, 1}, Case{0, -1e-6f, 1}, Case{0, -15, 1},
                          Case{0, -15.001f, 0}, Case{0, 359.999f, 1}, Case{0, 360, 0}, Case{7, 22, 1},
                          Case{7, 21.999f, 0}, Case{7, 7, 0}, Case{7, 6.999f, 1}, Case{350, 5, 1}}) {
        wheel.currentAngle(c.wheelAngle);
        EXPECT_EQ(wheel.GetColorForAngleOffset(c.offset), c.color) << c.wheelAngle << " " << c.offset;
        const float around = wheel.GetCurrentAngleAroundWheelForOffset(c.offset);
        EXPECT_GE(around, 0.0f);
        // The offset -1e-6 is the hard case: adding 360 to it in float rounds to exactly 360,
        // which lies outside the range and would read as colour 0 if wrapped again.
        EXPECT_LT(around, 360.0f);
    }

    // Offsets and angles around the wheel convert back and forth.
    wheel.currentAngle(100.0f);
    // 10 - 100 = -90, which wraps to 270. The way back adds the wheel angle: 270 + 100 = 370,
    // which wraps to 10.
    EXPECT_FLOAT_EQ(wheel.GetCurrentAngleAroundWheelForOffset(10.0f), 270.0f);
    EXPECT_FLOAT_EQ(wheel.GetOffsetForCurrentAngleAroundWheel(270.0f), 10.0f);
    EXPECT_FLOAT_EQ(wheel.GetOffsetForCurrentAngleAroundWheel(80.0f), 180.0f);
    // The visual conversions use the visual angle and ignore the current angle, which is still
    // 100: 10 - (-20) = 30.
    wheel.wheelState.visualAngle = -20.0f;
    EXPECT_FLOAT_EQ(wheel.GetCurrentVisualAngleAroundWheelForOffset(10.0f), 30.0f);
    EXPECT_FLOAT_EQ(wheel.GetOffsetForCurrentVisualAngleAroundWheel(30.0f), 10.0f);
}

TEST(WheelGeometryTest, ClosestBlockCentreLiesWithinOneBlockAndHasItsColour) {
    Wheel wheel;
    // Centres of colour 0 lie at 7.5 plus multiples of 30, those of colour 1 at 22.5 plus
    // multiples of 30. From 0 the closest centre of colour 1 is therefore -7.5, not 22.5.
    EXPECT_FLOAT_EQ(wheel.GetAngleOfClosestColourWedgeCenterForColor(0.0f, 0), 7.5f);
    EXPECT_FLOAT_EQ(wheel.GetAngleOfClosestColourWedgeCenterForColor(0.0f, 1), -7.5f);
    // The result is not wrapped into one turn: 367.5 is 8.5 degrees from 359, and a caller can
    // subtract the two directly.
    EXPECT_FLOAT_EQ(wheel.GetAngleOfClosestColourWedgeCenterForColor(359.0f, 0), 367.5f);
    // The range reaches below zero and past a full turn, and the step is no divisor of a block, so
    // the samples fall at varying places inside the blocks.
    for (float angle = -400.0f; angle < 400.0f; angle += 0.37f) {
        for (int color = 0; color < Wheel::ColorCount; ++color) {
            const float centre = wheel.GetAngleOfClosestColourWedgeCenterForColor(angle, color);
            // Centres of one colour are 30 degrees apart, so the closest is at most 15 away. The
            // small margin is for float rounding.
            EXPECT_LE(std::fabs(centre - angle), 15.0f + 1e-3f) << angle;
            // With the wheel at 0, offsets are angles around the wheel.
            EXPECT_EQ(wheel.GetColorForAngleOffset(centre), color) << angle;
        }
    }
}

// The play state only lends its records' centre offsets: its chart is any with at least three notes.
class WheelGeometryPlayTest : public testing::PlayStateChartTest {};

TEST_F(WheelGeometryPlayTest, NoteCentresAndSpreads) {
    Wheel wheel;
    const std::vector<Note> notes = {MakeNote(1, Note::NormalNoteCode, 0, 3), MakeNote(2, Note::PositiveSpinCode, 0, 3),
                                     MakeNote(3, Note::FreestyleSectionStart, 1, -2)};
    const PlayableNoteData data(notes);
    PlayState playState(Loaded({testing::MakeNote(1.0f), testing::MakeNote(2.0f), testing::MakeNote(3.0f)}));
    // Guards the loop below, which edits one state for each note.
    ASSERT_GE(playState.noteStates().size(), notes.size());
    for (int i = 0; i < static_cast<int>(notes.size()); ++i) playState.EditNoteState(i)->centerOffset = 2.0f;

    // Column 3 at 7.5 degrees per column is 22.5. The next line adds the centre offset of 2 from
    // the play state, which a null play state leaves out.
    EXPECT_FLOAT_EQ(wheel.GetCenterAngleOfNote(0, &data, nullptr, false), 22.5f);
    EXPECT_FLOAT_EQ(wheel.GetCenterAngleOfNote(0, &data, &playState, false), 24.5f);
    // A whole-bar note sits at the centre whatever its column and offset.
    EXPECT_FLOAT_EQ(wheel.GetCenterAngleOfNote(1, &data, &playState, false), 0.0f);
    // Hold starts count as whole-bar only for the drawing.
    EXPECT_FLOAT_EQ(wheel.GetCenterAngleOfNote(2, &data, &playState, false), -13.0f);
    // With the flag off the hold start sits at -2 * 7.5 + 2 = -13. With it on, both column and
    // offset are ignored.
    EXPECT_FLOAT_EQ(wheel.GetCenterAngleOfNote(2, &data, &playState, true), 0.0f);
    // No chart, or an index outside it: a zeroed note.
    EXPECT_FLOAT_EQ(wheel.GetCenterAngleOfNote(0, static_cast<const PlayableNoteData*>(nullptr), nullptr, false), 0.0f);
    // Index 7 is past the three notes of the chart, and the call must not read beyond them.
    EXPECT_FLOAT_EQ(wheel.GetCenterAngleOfNote(7, &data, &playState, false), 0.0f);

    EXPECT_FLOAT_EQ(wheel.GetAngleSpreadOfNote(notes[0], false), 7.5f);
    EXPECT_FLOAT_EQ(wheel.GetAngleSpreadOfNote(notes[1], false), 60.0f);
    EXPECT_FLOAT_EQ(wheel.GetAngleSpreadOfNote(notes[2], false), 15.0f);
    // The flag widens the hold start from 15 to 60, the same spread as the whole-bar spin above.
    EXPECT_FLOAT_EQ(wheel.GetAngleSpreadOfNote(notes[2], true), 60.0f);
}

// The desired angle is the centre of the note less the centre of a block of its colour, so that
// turning the wheel there puts the middle of the block under the note.
TEST(WheelGeometryTest, DesiredAngleCentresASingleNoteInItsBlock) {
    Wheel wheel;
    const std::vector<Note> notes = {MakeNote(1, Note::NormalNoteCode, 0, 2), MakeNote(2, Note::NormalNoteCode, 1, -3)};
    const PlayableNoteData data(notes);
    // Values that the calls should not produce, so an output left unwritten is noticed.
    float wedgeOffset = -1.0f;
    float noteAngle = -1.0f;
    // Column 2 lies at 15 and the centre of colour 0 at 7.5, which gives 15 - 7.5 = 7.5. The two
    // outputs hold these parts: the wedge offset and the note angle.
    EXPECT_FLOAT_EQ(wheel.GetDesiredWheelAngleForNote(&data, nullptr, 0, wedgeOffset, noteAngle), 7.5f);
    EXPECT_FLOAT_EQ(wedgeOffset, 7.5f);
    EXPECT_FLOAT_EQ(noteAngle, 15.0f);
    // Column -3 lies at -22.5 and the centre of colour 1 at 22.5. The result of -45 is not
    // wrapped.
    EXPECT_FLOAT_EQ(wheel.GetDesiredWheelAngleForNote(&data, nullptr, 1), -22.5f - 22.5f);
    for (int i = 0; i < 2; ++i) {
        wheel.currentAngle(wheel.GetDesiredWheelAngleForNote(&data, nullptr, i));
        const float centre = wheel.GetCenterAngleOfNote(i, &data, nullptr, false);
        EXPECT_EQ(wheel.GetColorForAngleOffset(centre), notes[static_cast<std::size_t>(i)].colorIndex);
        // The note lies in the middle of its block.
        EXPECT_EQ(wheel.GetColorForAngleOffset(centre - 7.4f), notes[static_cast<std::size_t>(i)].colorIndex);
        // Half a block is 7.5 degrees, so 7.4 to either side is just inside. A centre off by more
        // than 0.1 would show the other colour at one of the two.
        EXPECT_EQ(wheel.GetColorForAngleOffset(centre + 7.4f), notes[static_cast<std::size_t>(i)].colorIndex);
    }
}

TEST(WheelGeometryTest, APairPutsTheBlockBoundaryOnItsMidpoint) {
    Wheel wheel;
    struct Case {
        int leftColor;
        float desired;
    };
    // Left colour 1: the midpoint; left colour 0: the midpoint less one block.
    for (const Case& c : {Case{1, 7.5f}, Case{0, 7.5f - 15.0f}}) {
        // Columns 2 and 0: centres 15 and 0, midpoint 7.5. The left note is
        // listed second, so the order in the chart does not matter.
        const std::vector<Note> notes = {MakeNote(1, Note::NormalNoteCode, 1 - c.leftColor, 2),
                                         MakeNote(1, Note::NormalNoteCode, c.leftColor, 0)};
        const PlayableNoteData data(notes);
        // Notes at the same time are paired, and the entry holds the index of the partner. Without
        // a pair the calls below would centre a single note.
        ASSERT_EQ(data.pairs()[0], 1);
        for (int i = 0; i < 2; ++i) {
            float wedgeOffset = 0.0f;
            float noteAngle = 0.0f;
            // Both notes of the pair must give the same wheel angle, since one wheel has to suit
            // them together.
            EXPECT_FLOAT_EQ(wheel.GetDesiredWheelAngleForNote(&data, nullptr, i, wedgeOffset, noteAngle), c.desired)
                << c.leftColor << " " << i;
            // For a pair the note angle is the midpoint, not the centre of the note that was asked
            // for.
            EXPECT_FLOAT_EQ(noteAngle, 7.5f);
        }
        // Each colour on its own note's side of the midpoint.
        wheel.currentAngle(c.desired);
        // With left colour 1 the wheel is at 7.5, so offset 0 lies at -7.5, or 22.5 within the
        // cycle, in colour 1, and offset 15 lies at 7.5 in colour 0. With left colour 0 the wheel
        // is at -7.5 and the two are swapped.
        EXPECT_EQ(wheel.GetColorForAngleOffset(0.0f), c.leftColor);
        EXPECT_EQ(wheel.GetColorForAngleOffset(15.0f), 1 - c.leftColor);
        // 0.1 degrees to either side of the midpoint at 7.5 must already show different colours,
        // so the boundary lies between them.
        EXPECT_EQ(wheel.GetColorForAngleOffset(7.4f), c.leftColor);
        EXPECT_EQ(wheel.GetColorForAngleOffset(7.6f), 1 - c.leftColor);
    }
}

TEST(WheelGeometryTest, SnapsSumTheirJumpsAndLeaveNoAngleChange) {
    Wheel wheel;
    CountingMethod a;
    CountingMethod b;
    wheel.wheelInputMethods = {&a, &b};
    wheel.currentAngle(10.0f);
    // Leaves a normal movement of 10 - 4 = 6 degrees in this frame, which the snap has to clear.
    wheel.wheelState.prevFrameAngle = 4.0f;
    wheel.SnapWheelToWheelAngle(40.0f);
    wheel.SnapWheelToWheelAngle(25.0f);
    // A reference, not a copy: it keeps reading the wheel's state after that is reset and changed
    // further down.
    const Wheel::WheelState& s = wheel.wheelState;
    // The jumps are 40 - 10 = 30 and 25 - 40 = -15. They are summed for the frame, so the second
    // does not replace the first.
    EXPECT_FLOAT_EQ(s.snapDeltaThisFrame, 30.0f + -15.0f);
    EXPECT_FLOAT_EQ(s.currentAngle, 25.0f);
    EXPECT_FLOAT_EQ(s.visualAngle, 25.0f);
    // A snap brings the previous angle along with the current one, so a jump does not look like a
    // turn made by the player.
    EXPECT_FLOAT_EQ(s.angleChange(), 0.0f);
    EXPECT_FLOAT_EQ(s.visualAngleChange(), 0.0f);
    // Both methods are told of both snaps, so that input kept by a method can be brought into line
    // with the new angle.
    EXPECT_EQ(a.snapped, 2);
    EXPECT_EQ(b.snapped, 2);

    // A wheel already centred on the colour moves by 0 but is still snapped.
    wheel.wheelState = {};
    // At -7.5 the offset 0 lies at 7.5 around the wheel, already the centre of a block of colour
    // 0.
    wheel.currentAngle(-7.5f);
    // The next lines leave traces of a spin: an older angle, a speed, a pending snap and a speed
    // history. The snap has to clear them even though the wheel does not move.
    wheel.wheelState.prevFrameAngle = -9.0f;
    wheel.wheelState.rotationSpeed = 300.0f;
    wheel.wheelState.snapWheelWhenNoLongerAccelerating = true;
    wheel.rotationSpeedsOverPrevFrames = {{5.0f, 0.01f}};
    wheel.SnapWheelToMatchColor(0.0f, 0);
    EXPECT_FLOAT_EQ(s.currentAngle, -7.5f);
    EXPECT_FLOAT_EQ(s.snapDeltaThisFrame, 0.0f);
    EXPECT_FLOAT_EQ(s.rotationSpeed, 0.0f);
    EXPECT_FALSE(s.snapWheelWhenNoLongerAccelerating);
    EXPECT_TRUE(wheel.rotationSpeedsOverPrevFrames.empty());
    // The previous angle moves from -9 to the current one, which removes the pending change of 1.5
    // degrees.
    EXPECT_FLOAT_EQ(s.prevFrameAngle, -7.5f);
    EXPECT_FLOAT_EQ(s.angleChange(), 0.0f);
    EXPECT_EQ(a.snapped, 3);
    EXPECT_EQ(b.snapped, 3);
}

TEST(WheelGeometryTest, MatchingAColourMovesAtMostOneBlock) {
    Wheel wheel;
    // The starts cover several turns' edges, and the state is reset for each case so that no
    // earlier snap affects the next.
    for (float start = -50.0f; start < 400.0f; start += 3.1f) {
        for (float offset : {-22.5f, 0.0f, 13.0f}) {
            for (int color = 0; color < 2; ++color) {
                wheel.wheelState = {};
                wheel.currentAngle(start);
                wheel.SnapWheelToMatchColor(offset, color);
                EXPECT_LE(std::fabs(wheel.currentAngle() - start), 15.0f + 1e-3f);
                // The colour is checked at the offset that was passed in, not at the centre of the
                // bar, since a note can lie in another column.
                EXPECT_EQ(wheel.GetColorForAngleOffset(offset), color) << start << " " << offset;
                // Centred: half a block of the colour either side.
                EXPECT_EQ(wheel.GetColorForAngleOffset(offset - 7.0f), color);
                // 7 degrees stays half a degree inside the block edge at 7.5, which leaves room
                // for rounding.
                EXPECT_EQ(wheel.GetColorForAngleOffset(offset + 7.0f), color);
            }
        }
    }
}

TEST(WheelGeometryTest, MatchingTheNextColourSkipsNotesWithout) {
    Wheel wheel;
    const std::vector<Note> notes = {MakeNote(1, Note::HitCode, 0, 0), MakeNote(2, Note::PositiveSpinCode, 0, 0),
                                     MakeNote(3, Note::NormalNoteCode, 1, 2), MakeNote(4, Note::NormalNoteCode, 0, -4)};
    const PlayableNoteData data(notes);
    wheel.currentAngle(3.0f);
    // From the drum beat, past the spin, to the note of colour 1 at column 2.
    wheel.SnapWheelToMatchNextColor(0, &data, nullptr);
    // Column 2 lies at offset 15, so that is where colour 1 has to appear.
    EXPECT_EQ(wheel.GetColorForAngleOffset(15.0f), 1);
    // From wheel angle 3 the offset lies at 12 around the wheel. The centre of colour 1 at 22.5 is
    // 10.5 away and the one at -7.5 is 19.5 away, so the first is chosen.
    EXPECT_FLOAT_EQ(wheel.GetCurrentAngleAroundWheelForOffset(15.0f), 22.5f);
    // The search includes the note it starts from: index 3 is the last note, at column -4 and thus
    // offset -30.
    wheel.SnapWheelToMatchNextColor(3, &data, nullptr);
    EXPECT_EQ(wheel.GetColorForAngleOffset(-30.0f), 0);
    // Folding by one colour cycle of 30 degrees leaves the position within the cycle, whichever
    // block of colour 0 was chosen. 7.5 is its centre.
    EXPECT_FLOAT_EQ(MathUtils::Repeat(wheel.GetCurrentAngleAroundWheelForOffset(-30.0f), 30.0f), 7.5f);

    // A hold's continuation matches the hold's colour, not its own.
    const std::vector<Note> hold = {MakeNote(1, Note::FreestyleSectionStart, 1, 0),
                                    MakeNote(2, Note::SectionContinuationCode, 0, 1)};
    const PlayableNoteData holdData(hold);
    ASSERT_EQ(holdData.freestyleSections().size(), 1u);
    // The section must reach note 1, or that note would not count as part of the hold.
    ASSERT_GE(holdData.freestyleSections()[0].endNoteIndex, 1);
    wheel.wheelState = {};
    wheel.SnapWheelToMatchNextColor(1, &holdData, nullptr);
    // The place comes from the continuation itself, column 1 at 7.5 degrees, while the colour 1
    // comes from the note that starts the hold.
    EXPECT_EQ(wheel.GetColorForAngleOffset(7.5f), 1);
    EXPECT_FLOAT_EQ(MathUtils::Repeat(wheel.GetCurrentAngleAroundWheelForOffset(7.5f), 30.0f), 22.5f);

    // Nothing coloured ahead: the wheel stays.
    const std::vector<Note> beats = {MakeNote(1, Note::HitCode, 0, 0), MakeNote(2, Note::HitCode, 0, 0)};
    const PlayableNoteData beatData(beats);
    wheel.wheelState = {};
    wheel.currentAngle(3.0f);
    wheel.SnapWheelToMatchNextColor(0, &beatData, nullptr);
    EXPECT_FLOAT_EQ(wheel.currentAngle(), 3.0f);
    // No jump is recorded either, so code that reads the delta sees a frame without a snap.
    EXPECT_FLOAT_EQ(wheel.wheelState.snapDeltaThisFrame, 0.0f);
}

TEST(WheelSetupTest, InitWheelKeepsTouchControllersMidiComputerAndPlayback) {
    Wheel wheel;
    wheel.InitWheel();
    // The mouse plays as a finger, so only its method is dropped.
    const WheelInputType expected[] = {WheelInputType::Touch,      WheelInputType::Controller, WheelInputType::Controller,
                                       WheelInputType::MIDI,       WheelInputType::Controller, WheelInputType::AI,
                                       WheelInputType::RecordedInput};
    // The size is asserted first because the loop and the fixed indices below rely on it.
    ASSERT_EQ(wheel.wheelInputMethods.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(wheel.wheelInputMethods[i]->WheelInputType(), expected[i]) << i;
        EXPECT_TRUE(wheel.wheelInputMethods[i]->IsEnabled()) << i;
    }
    // The named members point to the same objects as the list. Three entries are controllers, so
    // the type alone would not tell them apart. A change in the order of the list has to be
    // followed in these indices.
    EXPECT_EQ(wheel.wheelInputMethods[1], wheel._controllerSingleAxisWheelInput);
    EXPECT_EQ(wheel.wheelInputMethods[2], wheel._controllerRotationWheelInputMethod);
    EXPECT_EQ(wheel._recordedInputPlaybackWheelInput, wheel.wheelInputMethods[6]);
    // The allowed types name each type once, in an order of their own, and the mouse is not among
    // them.
    EXPECT_EQ(Wheel::GetAllowedInputTypes(),
              (std::vector<WheelInputType>{WheelInputType::Touch, WheelInputType::Controller, WheelInputType::AI,
                                           WheelInputType::MIDI, WheelInputType::RecordedInput}));
    // No visuals without the tuning values.
    EXPECT_TRUE(wheel.WedgeMeshes().empty());
}

TEST(WheelSetupTest, EnablingCallsItsHookOnlyOnChange) {
    struct Hooked : CountingMethod {
        int enabled = 0;
        int disabled = 0;
        void OnEnable() override { ++enabled; }
        void OnDisable() override { ++disabled; }
    } method;
    // A new method starts out disabled, so this first call changes nothing and the hook stays
    // silent. Of the four calls, the first Enable and the final SetEnabled(false) are the ones
    // that change the state.
    method.Disable();
    method.Enable();
    method.Enable();
    method.SetEnabled(false);
    EXPECT_EQ(method.enabled, 1);
    EXPECT_EQ(method.disabled, 1);
    EXPECT_FALSE(method.IsEnabled());
}

// Taps are tied to the frame they were made in, so these tests need the scene fixture, whose Step
// advances the frame.
class WheelTapTest : public engine::testing::SceneTest {};

TEST_F(WheelTapTest, ATapCountsInItsFrameOnlyAndOnce) {
    Wheel::InputState input;
    // Nothing reads as tapped before the first tap, in frame 0 too.
    EXPECT_FALSE(input.drumTap.wasTappedThisFrame());
    // In frame 0 a stored frame number that started at 0 would look like a tap made just now.
    EXPECT_FALSE(input.CheckAndUseTapFromThisFrameForBeatType(0));
    Step();
    input.wheelTap.WasTapped();
    input.drumTap.WasTapped();
    input.wheelTap.HeldDown();
    EXPECT_TRUE(input.wheelTap.isHeldDown());
    // Beat types other than 0 and 1 have no tap. Asking for them must also leave the taps unused,
    // since the calls below still find them.
    EXPECT_FALSE(input.CheckAndUseTapFromThisFrameForBeatType(2));
    EXPECT_FALSE(input.CheckAndUseTapFromThisFrameForBeatType(-1));
    EXPECT_TRUE(input.CheckAndUseTapFromThisFrameForBeatType(1));
    // Using a tap spends it for the rest of the frame, so one tap cannot count for two notes. The
    // other beat type has its own tap, which is still there.
    EXPECT_FALSE(input.CheckAndUseTapFromThisFrameForBeatType(1));
    EXPECT_TRUE(input.CheckAndUseTapFromThisFrameForBeatType(0));
    EXPECT_FALSE(input.CheckAndUseTapFromThisFrameForBeatType(0));
    Step();
    // Nothing cleared the marks: stepping to the next frame is enough to end both the tap and the
    // hold, so a hold has to be reported again in each frame.
    EXPECT_FALSE(input.wheelTap.wasTappedThisFrame());
    EXPECT_FALSE(input.wheelTap.isHeldDown());
    // A new tap can be used again.
    input.wheelTap.WasTapped();
    // The earlier tap was used up, but that applies to its own frame and does not block this one.
    EXPECT_TRUE(input.wheelTap.CheckAndUseTapFromThisFrame());
}

TEST_F(WheelTapTest, ComputerControlLastsUpToTheNextFrame) {
    Wheel wheel;
    // Not in frame 0 either.
    EXPECT_FALSE(wheel.IsCpuControlled());
    Step();
    EXPECT_FALSE(wheel.IsCpuControlled());
    // The mark holds for the current frame and the one after it, so the wheel stays under computer
    // control whether it is read before or after the next call. The second Step ends it.
    wheel.MakeCpuControlledThisFrame();
    EXPECT_TRUE(wheel.IsCpuControlled());
    Step();
    EXPECT_TRUE(wheel.IsCpuControlled());
    Step();
    EXPECT_FALSE(wheel.IsCpuControlled());
    // The flag works without the frame mark and does not wear off.
    wheel.wheelState.cpuControlled = true;
    EXPECT_TRUE(wheel.IsCpuControlled());
}

} // namespace
} // namespace vurn

namespace vurn {
namespace {

// Rays straight into the screen from the point, or none at all.
class StraightRays : public Wheel::IScreenRays {
public:
    // When false, the ray runs sideways, parallel to the wheel's plane. ScreenPointToRay still
    // returns true, so the miss has to be found by the intersection with the plane.
    bool hit = true;
    bool ScreenPointToRay(engine::Vector2 screenPos, engine::Ray& ray) const override {
        // Screen coordinates are taken as world coordinates, so a screen point hits the plane z =
        // 0 at the same x and y.
        ray = engine::Ray(engine::Vector3(screenPos.x, screenPos.y, -10.0f),
                          hit ? engine::Vector3::forward : engine::Vector3::right);
        return true;
    }
};

class WheelScreenTest : public engine::testing::SceneTest {};

TEST_F(WheelScreenTest, AScreenPointLandsInTheWheelsPlane) {
    engine::GameObject* object = Make("Wheel");
    object->transform()->SetPosition(engine::Vector3(1.0f, 2.0f, 0.0f));
    Wheel* wheel = object->AddComponent<Wheel>();
    // No camera: the centre.
    EXPECT_EQ(wheel->ScreenPosToPointOnWheel(engine::Vector2(1.5f, 2.25f)), engine::Vector2(0.0f, 0.0f));

    auto rays = std::make_shared<StraightRays>();
    engine::ProcessInstance<Wheel::IScreenRays>::Install(rays);
    const engine::Vector2 point = wheel->ScreenPosToPointOnWheel(engine::Vector2(1.5f, 2.25f));
    // The wheel stands at (1, 2), so the point (1.5, 2.25) is (0.5, 0.25) from its centre.
    EXPECT_NEAR(point.x, 0.5f, 1e-5f);
    EXPECT_NEAR(point.y, 0.25f, 1e-5f);
    // Turned a quarter about its forward axis, the wheel's right is the world's up.
    object->transform()->SetRotation(engine::Quaternion::AngleAxis(90.0f, engine::Vector3::forward));
    const engine::Vector2 turned = wheel->ScreenPosToPointOnWheel(engine::Vector2(1.5f, 2.25f));
    const engine::Vector3 right = object->transform()->right();
    // The expected value is the offset (0.5, 0.25) projected onto the wheel's right. After the
    // quarter turn that axis points up, so x becomes 0.25.
    EXPECT_NEAR(turned.x, 0.5f * right.x + 0.25f * right.y, 1e-5f);
    // A ray along the plane misses it.
    rays->hit = false;
    // A miss gives the same answer as having no camera, the centre, so a caller cannot tell the
    // two apart by the result.
    EXPECT_EQ(wheel->ScreenPosToPointOnWheel(engine::Vector2(1.5f, 2.25f)), engine::Vector2(0.0f, 0.0f));
    rays.reset();
    // Installing the rays does not keep them alive: once the test drops its pointer, the instance
    // reads as null.
    EXPECT_EQ(engine::ProcessInstance<Wheel::IScreenRays>::Get(), nullptr);
}

} // namespace
} // namespace vurn
