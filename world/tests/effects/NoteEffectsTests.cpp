// Tests of the note-driven and track-time particle bursts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "play/PlayState.h"
#include "play/tests/PlayStateTestSupport.h"
#include "world/WorldEffectsServices.h"
#include "world/effects/EmitParticlesWithNoteType.h"
#include "world/effects/EmitParticlesWithTrackTime.h"

namespace vurn {
namespace {

using testing::MakeNote;

// The background layer of every behaviour: a chart, a time and the chart's notes.
class FakeLayers : public IWorldEffectsServices {
public:
    // Written straight by the tests before a frame is stepped; the track pointer, note range, time
    // and play state in it are all the emitter is told about the chart.
    BackgroundLayerTrackView view;
    // The view is copied out even when there is no chart; the false result is what tells a caller
    // to ignore it.
    bool TryGetLayerTrackView(const engine::Component&, BackgroundLayerTrackView& out) override {
        out = view;
        return view.trackData != nullptr;
    }
};

// A test builds one emitter over a small chart with Emitter, then moves the chart's time with
// EmittedAt and reads how many particles that single frame added. The fake layers are shared with
// the process-wide slot, so a change to the view is seen by the next step.
class NoteEffectsTest : public testing::PlayStateChartTest {
protected:
    void SetUp() override {
        PlayStateChartTest::SetUp();
        engine::ProcessInstance<IWorldEffectsServices>::Install(layers);
    }
    void TearDown() override {
        engine::ProcessInstance<IWorldEffectsServices>::Clear();
        // The time scale is global, so a test that pauses must not leave the following one paused.
        Time::SetTimeScale(1.0f);
        PlayStateChartTest::TearDown();
    }
    // An emitter of one system whose counts tell the kinds apart.
    EmitParticlesWithNoteType* Emitter(const std::vector<Note>& notes) {
        // The handle is kept in a member because the view holds a bare pointer into its chart; a
        // local handle would leave that pointer dangling once this method returns.
        handle = Loaded(notes);
        layers->view.trackData = handle->chart.get();
        layers->view.noteRange = IntRange(0, handle->chart->NoteCount());
        particles = Make("particles")->AddComponent<engine::ParticleSystem>();
        // With the system's own emission off, a change in the particle count can come from bursts
        // alone.
        particles->emission.enabled = false;
        // Leaves room for the largest burst below, 10000, on top of particles still alive from
        // earlier steps.
        particles->main.maxParticles = 100000;
        auto* emitter = Make("emitter")->AddComponent<EmitParticlesWithNoteType>();
        EmitParticlesWithNoteType::SpawnSystemWithNoteType system;
        system.particleSystems.push_back(particles);
        // The upper end is exclusive, so a range such as 1 to 2 always draws 1. The five draws are
        // powers of ten, which makes a sum readable digit by digit: 1100 means one left and one
        // right spin and nothing else.
        system.spawnCountWithBlueNotes = IntRange(1, 2);
        system.spawnCountWithRedNotes = IntRange(10, 11);
        system.spawnCountWithLeftSpins = IntRange(100, 101);
        system.spawnCountWithRightSpins = IntRange(1000, 1001);
        system.spawnCountWithBeats = IntRange(10000, 10001);
        emitter->systems.push_back(system);
        return emitter;
    }
    // Returns the difference over one frame, not the total, so bursts of earlier steps do not
    // count again.
    int EmittedAt(float time) {
        layers->view.currentTime = time;
        const int before = particles->particleCount();
        Step();
        return particles->particleCount() - before;
    }

    std::shared_ptr<FakeLayers> layers = std::make_shared<FakeLayers>();
    std::shared_ptr<testing::FakeChartHandle> handle;
    engine::ParticleSystem* particles = nullptr;
};

// Two reds at 1.0 and 1.05 are both met in the frame at 1.2 yet give 10, not 20, because the draw
// is made per kind and not per note. A red with a blue gives 10 + 1.
TEST_F(NoteEffectsTest, EachKindMetInAFrameAddsOneDrawFromItsRange) {
    struct Case {
        const char* name;
        std::vector<Note> notes;
        int emitted;
    } cases[] = {
        {"a red and a blue", {MakeNote(1.0f, Note::NormalNoteCode, 0, 0), MakeNote(1.0f, Note::NormalNoteCode, 2, 1)}, 11},
        {"two reds", {MakeNote(1.0f, Note::NormalNoteCode, 0, 1), MakeNote(1.05f, Note::NormalNoteCode, 2, 1)}, 10},
        {"spins", {MakeNote(1.0f, Note::PositiveSpinCode), MakeNote(1.1f, Note::NegativeSpinCode)}, 1100},
        {"a drum hit", {MakeNote(1.0f, Note::HitCode)}, 10000},
        {"a colour without a range", {MakeNote(1.0f, Note::NormalNoteCode, 0, 4)}, 0},
    };
    for (const Case& c : cases) {
        EmitParticlesWithNoteType* emitter = Emitter(c.notes);
        EXPECT_EQ(EmittedAt(0.9f), 0) << c.name << ": not met yet";
        EXPECT_EQ(EmittedAt(1.2f), c.emitted) << c.name;
        EXPECT_EQ(EmittedAt(1.3f), 0) << c.name << ": each note bursts once";
        // Both objects go before the next case, or the old emitter would be stepped along with the
        // new one.
        engine::DestroyImmediate(emitter->gameObject());
        engine::DestroyImmediate(particles->gameObject());
    }
}

TEST_F(NoteEffectsTest, PausedNothingIsEmittedOrFlaggedAndTheTrackTimeEmitterOwesNoBurst) {
    EmitParticlesWithNoteType* emitter = Emitter({MakeNote(1.0f, Note::NormalNoteCode, 0, 0)});
    Time::SetTimeScale(0.0f);
    EXPECT_EQ(EmittedAt(1.2f), 0);
    // The note's time has passed, but a flag set during the pause would swallow the burst expected
    // after resuming at the same time.
    EXPECT_EQ(emitter->state.hasProcessedNote.Count(), 0);
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(EmittedAt(1.2f), 1) << "met once resumed";

    // Driven by hand through Advance, whose arguments are seconds, beats, bars and the time scale,
    // so no scene object or frame is needed.
    EmitParticlesWithTrackTime timed;
    timed.systems.push_back({particles, TrackAnimationTimeScale::Beat, 2.0f, 3});
    const int before = particles->particleCount();
    timed.Advance(1.0f, 1.0f, 0.25f, 1.0f);
    // The paused call must still record its time. Otherwise the next call would see a jump from
    // beat 1 to 5.5 and burst for the beats passed in between; from 5 to 5.5 no multiple of two is
    // crossed.
    timed.Advance(5.0f, 5.0f, 1.25f, 0.0f);  // paused across beats 2 and 4
    EXPECT_EQ(timed.timeLastFrame, 5.0f);
    timed.Advance(5.5f, 5.5f, 1.4f, 1.0f);
    EXPECT_EQ(particles->particleCount(), before);
}

TEST_F(NoteEffectsTest, AnIntervalOfTwoBeatsEmitsOnEveryOtherBeat) {
    // Called for its particle system; no frame is stepped in this test, so the note emitter adds
    // nothing to the counts.
    Emitter({MakeNote(1.0f)});
    EmitParticlesWithTrackTime timed;
    timed.systems.push_back({particles, TrackAnimationTimeScale::Beat, 2.0f, 1});
    timed.systems.push_back({particles, TrackAnimationTimeScale::Bar, 1.0f, 100});
    timed.systems.push_back({particles, TrackAnimationTimeScale::Seconds, 0.0f, 1000});  // no interval: never
    std::vector<float> burstBeats;
    // Half-beat steps from 0.5 to 7, so beats 2, 4 and 6 are hit exactly and the odd beats between
    // them must stay silent.
    for (int step = 1; step <= 14; ++step) {
        const float beat = 0.5f * static_cast<float>(step);
        const int before = particles->particleCount();
        timed.Advance(beat * 0.5f, beat, beat / 4.0f, 1.0f);
        const int emitted = particles->particleCount() - before;
        // The remainder isolates the beat system. At beat 4 the bar system fires too, and 101 %
        // 100 is still 1.
        if (emitted % 100 == 1) burstBeats.push_back(beat);
        if (emitted >= 100) {
            EXPECT_EQ(beat, 4.0f) << "the bar steps up at beat 4";
        }
    }
    EXPECT_EQ(burstBeats, (std::vector<float>{2.0f, 4.0f, 6.0f}));
}

TEST_F(NoteEffectsTest, TheLastNoteOfAChartBurstsOnceAndNothingPastItIsRead) {
    EmitParticlesWithNoteType* emitter = Emitter({MakeNote(1.0f, Note::NormalNoteCode, 0, 1), MakeNote(2.0f)});
    const PlayableTrackData& chart = *handle->chart;
    // The window covers the notes near a time and is never empty here: far past the end it keeps
    // the last note, and before the start it keeps the first.
    EXPECT_EQ(EmitParticlesWithNoteType::NoteWindow(chart, 2.2f, IntRange(0, 2)), IntRange(0, 2));
    EXPECT_EQ(EmitParticlesWithNoteType::NoteWindow(chart, 9.0f, IntRange(0, 2)), IntRange(1, 2));
    EXPECT_EQ(EmitParticlesWithNoteType::NoteWindow(chart, 0.0f, IntRange(0, 2)), IntRange(0, 1));
    EXPECT_EQ(EmitParticlesWithNoteType::NoteWindow(chart, 1.0f, IntRange(1, 2)), IntRange(1, 2)) << "a section's notes";
    EXPECT_EQ(EmitParticlesWithNoteType::NoteWindow(chart, 1.0f, IntRange(0, 9)), IntRange(0, 2)) << "never past the chart";

    // The red at 1.0 gives 10 while the note at 2.0 is still ahead; that one then gives the blue
    // draw of 1.
    EXPECT_EQ(EmittedAt(1.5f), 10);
    EXPECT_EQ(EmittedAt(2.2f), 1);
    for (float t : {2.3f, 2.45f, 3.0f}) EXPECT_EQ(EmittedAt(t), 0) << t;
    // The flags may cover indices 0 and 1 at most, since the range's end is exclusive and the
    // chart has two notes.
    EXPECT_LE(emitter->state.hasProcessedNote.activeRange.max, 2);
}

TEST_F(NoteEffectsTest, InPlayOnlyClearedNotesAreMetAndInvalidatedOnesBurstNothing) {
    EmitParticlesWithNoteType* emitter =
        Emitter({MakeNote(1.0f, Note::NormalNoteCode, 0, 0), MakeNote(1.0f, Note::NormalNoteCode, 2, 1)});
    PlayState play(handle);
    // The note states are edited by index below, so their buffers must match the chart first.
    play.EnsureBuffersAreSizedCorrectly();
    layers->view.playState = &play;
    EXPECT_EQ(EmittedAt(1.2f), 0) << "time alone does not meet a note in play";
    play.EditNoteState(1)->clearType = NoteClearType::Invalidated;
    EXPECT_EQ(EmittedAt(1.25f), 0);
    play.EditNoteState(0)->clearType = NoteClearType::Cleared;
    // One and not 11: the blue note bursts, while the red one was already dealt with when it was
    // invalidated.
    EXPECT_EQ(EmittedAt(1.3f), 1);
    bool flagged = false;
    // Two conditions in one: index 1 must lie in the active range, and the flag stored there must
    // be set.
    EXPECT_TRUE(emitter->state.hasProcessedNote.TryGetActiveElement(1, flagged) && flagged)
        << "the invalidated note is flagged without a burst";

    // Activation also drops the flags, so notes met in an earlier run can burst again.
    emitter->OnActivatingBackgroundAsset();
    EXPECT_EQ(particles->particleCount(), 0) << "activation clears the particles";
    EXPECT_EQ(emitter->state.hasProcessedNote.Count(), 0);
}

} // namespace
} // namespace vurn
