// Tests of the section visual states: the frame step, their life, and what spins, scratches, holds and checkpoints show.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/bundles/AssetReferenceMappings.h"
#include "framework/bundles/AssetBundleManager.h"
#include "framework/states/ITrack.h"
#include "judging/Wheel.h"
#include "play/GameplayVariables.h"
#include "play/PlayState.h"
#include "play/tests/TrackMusicTestSupport.h"
#include "render/feedback/TrackGameplayFeedbackObjects.h"
#include "render/particles/ParticleAssetReference.h"
#include "render/particles/ParticleReferences.h"
#include "render/particles/ParticlesPool.h"
#include "render/strips/BonedMeshStrip.h"
#include "render/visuals/NoteVisualState.h"
#include "render/visuals/TrackGameplayVisuals.h"

namespace vurn::rendertest {
namespace {

using Visuals = TrackGameplayVisuals;
using Game = Track::TrackGameState;

// One particle system; the effect every reference of the test's pool loads.
const char* kEffect = R"({"type":"engine::ObjectTemplate","name":"Spark","data":{"root":{
    "fileID":1,"name":"Spark","active":true,"transform":{"fileID":2},
    "components":[{"fileID":3,"type":"engine::ParticleSystem","enabled":true,"data":{"main":{"playOnAwake":false}}}],
    "children":[]}}})";

// Steps the section visuals frame by frame against a fake chart and checks which visual states
// exist and what they show. A test builds a play, edits the spin, scratch or hold state by hand as
// judging would, and then advances one engine frame at a chosen track time. The step reads those
// edits and makes, changes or drops entries in the play state's map, which is keyed by note index.
// Tests that count particles install a pool first. The last two tests need none of this, as they
// call static functions with plain numbers.
Note HoldEnd(float time) {
    Note note = testing::MakeNote(time, Note::SectionContinuationCode);
    note.unfilteredSize(0);
    return note;
}

// Fixture with a playing track, a wheel, tuning variables and feedback templates. Several of these
// are installed as process-wide instances, so what SetUp installs TearDown has to clear, or the
// next test would see pointers to dead objects.
class TrackGameplayVisualsTest : public testing::TrackMusicTest {
protected:
    void SetUp() override {
        TrackMusicTest::SetUp();
        AddBundle("effects_b", {{"Spark.json", kEffect}});
        BundleTest::Build();
        manager.emplace();
        AssetReferenceMappings::InitialiseFrom(nullptr);
        variables = Make("Tuning")->AddComponent<GameplayVariables>();
        variables->spins.showTargetAnimation = true;
        GameplayVariables::SetInstanceForTests(variables);
        wheel = Make("Wheel")->AddComponent<Wheel>();
        // The states live only while the track is playing; the first test swaps this entry for the
        // paused state and expects the map to empty.
        track->active = {Game::PlayingTrack};
        // An earlier play may have held particles back until a frame this boot has not reached.
        Track::DisableParticlesUntilFrame = -10;
        engine::ProcessInstance<ITrack>::Install(track.get());

        // The order of these pushes matters: the templates below pick clips by index, 0 and 1 for
        // the counter and 2 for the target.
        counterClips.push_back(Clip("InScoreSection", 10.0f));
        counterClips.push_back(Clip("GotScore", 0.5f));
        counterClips.push_back(Clip("Target", 1.0f));
        track->scoreOverTimeFeedbackObject = AnimatedTemplate("Counter", {0, 1});
        track->spinEffectTargetAnimationTemplate = AnimatedTemplate("Target", {2});
        // Comes last, once the track is installed and both of its templates are set.
        Visuals::Prepool();
    }
    // Visual states go first, while the pool, the track and the variables are still installed. The
    // play state is null in a test that never called Play, hence the check.
    void TearDown() override {
        if (playState) Visuals::ClearVisualStates(*playState);
        TrackGameplayFeedbackObjects::ClearFeedbackAnimation();
        engine::ProcessInstance<ParticlesPool>::Clear();
        engine::ProcessInstance<ITrack>::Clear();
        GameplayVariables::SetInstanceForTests(nullptr);
        playState.reset();
        manager.reset();
        TrackMusicTest::TearDown();
    }
    // The curve runs from 0 to 1 with its last key at the given seconds, which sets how long the
    // clip lasts. The moved property is of no interest to the tests.
    static std::unique_ptr<engine::AnimationClip> Clip(const std::string& name, float seconds) {
        auto clip = std::make_unique<engine::AnimationClip>(name);
        clip->SetCurve("", "Transform", "localPosition.x", engine::AnimationCurve::Linear(0, 0, seconds, 1));
        return clip;
    }
    // Builds an inactive object whose clips are stored under their own names. It passes on raw
    // pointers, so counterClips must already hold the clips and must keep them alive while the
    // templates are in use.
    engine::GameObject* AnimatedTemplate(const std::string& name, std::vector<int> clips) {
        engine::GameObject* object = Make(name);
        auto* animation = object->AddComponent<engine::Animation>();
        animation->playAutomatically = false;
        for (int i : clips) animation->AddClip(counterClips[static_cast<std::size_t>(i)].get(),
                                               counterClips[static_cast<std::size_t>(i)]->GetName());
        object->SetActive(false);
        return object;
    }
    // A pool whose every reference loads the test's effect.
    void InstallParticles() {
        // An ASSERT in a helper returns from the helper only. If a reference never loads, the pool
        // is not created and ActiveParticles reads 0.
        engine::GameObject* owner = Make("Gameplay Particles");
        references = owner->AddComponent<ParticleReferences>();
        for (const auto& declaration : ParticleReferences::Declarations()) {
            // The declaration's field is a pointer to member, so this overwrites the reference
            // inside the component itself. Frames are then stepped until it has loaded.
            ParticleAssetReference& reference = references->*declaration.field;
            reference = ParticleAssetReference("effects_b", "Spark");
            ASSERT_TRUE(FramesUntil([&] { return reference.AttemptLoad(); }));
        }
        pool = owner->AddComponent<ParticlesPool>();
        engine::ProcessInstance<ParticlesPool>::Install(pool);
    }
    // Notes keep their place in the vector as their index, which is the key the tests use later. A
    // second call replaces the earlier play, so its visual states should be cleared before that.
    PlayState& Play(std::vector<Note> notes) {
        auto made = std::make_shared<testing::FakeChartHandle>();
        BuildInto(*made, {Chart(std::move(notes))});
        made->LoadIfNeeded();
        handle = made;
        playState = std::make_unique<PlayState>(handle);
        playState->EnsureBuffersAreSizedCorrectly();
        playState->wheel = wheel;
        return *playState;
    }
    // A new engine frame at the track time, then the visuals' step.
    void FrameAt(float t) {
        // The engine frame has to move on first, because the visuals step at most once a frame and
        // would otherwise ignore the call. The clock advances by a sixtieth of a second whatever t
        // is, so a test can jump the track time freely.
        BundleTest::Step();
        fakeTime.Advance(1.0f / 60.0f);
        playState->currentTrackTime = t;
        playState->currentGameplayTime(t);
        Visuals::UpdateVisualsIfNeeded(*playState);
    }
    template <class T>
    T* StateOf(int noteIndex) {
        // Null means either no state for the note or a state of another type. The map keeps
        // ownership, so the pointer dies with its entry.
        auto it = playState->noteVisualStates.find(noteIndex);
        return it == playState->noteVisualStates.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }
    int ActiveParticles() const { return pool ? pool->activeParticles.Length : 0; }

    std::optional<AssetBundleManager> manager;
    GameplayVariables* variables = nullptr;
    Wheel* wheel = nullptr;
    ParticleReferences* references = nullptr;
    ParticlesPool* pool = nullptr;
    // Owns the clips that the templates refer to by raw pointer.
    std::vector<std::unique_ptr<engine::AnimationClip>> counterClips;
    std::shared_ptr<testing::FakeChartHandle> handle;
    std::unique_ptr<PlayState> playState;
};

TEST_F(TrackGameplayVisualsTest, OneStepAFrameAndLeavingThePlayingStateDestroysEveryState) {
    // Index 0 is a spin from 2 s that the note at 4 s ends, index 1 a plain note, and index 2 a
    // checkpoint at 6 s.
    Play({testing::MakeNote(2.0f, Note::PositiveSpinCode), testing::MakeNote(4.0f, Note::NormalNoteCode),
          testing::MakeNote(6.0f, Note::CheckpointNote)});
    FrameAt(2.0f);
    ASSERT_NE(StateOf<SpinVisualState>(0), nullptr);
    EXPECT_EQ(StateOf<SpinVisualState>(0)->sectionIndex, 0);

    // The same frame again, far ahead: nothing is made or destroyed.
    playState->currentTrackTime = 6.0f;
    // No engine frame has passed since the last step, so this must do nothing, although at 6 s the
    // spin would be gone and the checkpoint there.
    Visuals::UpdateVisualsIfNeeded(*playState);
    EXPECT_NE(StateOf<SpinVisualState>(0), nullptr);
    EXPECT_EQ(StateOf<CheckpointVisualState>(2), nullptr);

    // At 5.9 s the checkpoint is still 0.1 s ahead, so its state is made before its note is
    // reached.
    FrameAt(5.9f);
    EXPECT_EQ(StateOf<SpinVisualState>(0), nullptr) << "the spin ended and left the range";
    ASSERT_NE(StateOf<CheckpointVisualState>(2), nullptr);

    track->active = {Game::PausedTrack};
    FrameAt(5.9f);
    EXPECT_TRUE(playState->noteVisualStates.empty());
    EXPECT_EQ(Visuals::GetOrCreateVisualStateForNote(*playState, 1), nullptr) << "a note without visuals";
    EXPECT_EQ(Visuals::GetOrCreateVisualStateForNote(*playState, -1), nullptr);
}

TEST_F(TrackGameplayVisualsTest, AFailedSpinShowsItsFinalScoreAtOnceAndDetachesItsTarget) {
    // Closed by a tap note, whose place the target shows.
    Play({testing::MakeNote(2.0f, Note::PositiveSpinCode), testing::MakeNote(4.0f, Note::ColoredNoteToHit, 1, 0)});
    // The reference points into the play state, so later edits through it are seen by the next
    // frame.
    SpinSectionState& spin = *playState->EditSpinSectionState(0);
    spin.firstPassedAtTime = 2.0f;
    spin.state = SpinSectionState::State::IsSpinning;
    // Past two beats before the end, so the target shows.
    for (float t = 2.0f; t < 3.3f; t += 0.1f) FrameAt(t);
    SpinVisualState* state = StateOf<SpinVisualState>(0);
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->scoreOverTimeEffect.Exists());
    EXPECT_GT(state->firstReceivedPositiveFeedbackAtTime, 0.0f);
    // Kept apart from the state, since the target's parent is checked again after the spin has
    // failed.
    engine::Animation* target = state->targetAnimation.animation.Get();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->transform()->parent(), wheel->transform());
    EXPECT_EQ(state->targetAnimation.clipName, "Target");

    // The total is set before the failing frame, which takes it as the final score to show.
    spin.totalScoreGiven = 120;
    spin.failedAtTime = 3.3f;
    FrameAt(3.35f);
    EXPECT_FALSE(state->scoreOverTimeEffect.Exists()) << "let go";
    EXPECT_TRUE(state->scoreOverTimeEffect.gotScore);
    EXPECT_EQ(state->scoreOverTimeEffect.score, 120);
    EXPECT_EQ(state->firstReceivedPositiveFeedbackAtTime, 0.0f);
    EXPECT_EQ(target->transform()->parent(), nullptr);
    EXPECT_NE(StateOf<SpinVisualState>(0), nullptr) << "kept until the target's kill time";
}

TEST_F(TrackGameplayVisualsTest, AScratchPopsItsCounterWithTheConfirmationOnlyWhenItDidNotFail) {
    InstallParticles();
    // Both outcomes run in one test, each on a new play, with states and particles cleared at the
    // end so that the second count starts afresh.
    for (const bool fails : {true, false}) {
        Play({testing::MakeNote(2.0f, Note::ScratchSectionStartCode), testing::MakeNote(3.0f, Note::NormalNoteCode)});
        ScratchSectionState& scratch = *playState->EditScratchSectionState(0);
        scratch.hasEntered = true;
        // The fraction shows that the counter truncates: 40.7 must give 40, not 41.
        scratch.totalScore = 40.7f;
        FrameAt(2.2f);
        ScratchVisualState* state = StateOf<ScratchVisualState>(0);
        ASSERT_NE(state, nullptr);
        ASSERT_TRUE(state->scoreOverTimeEffect.Exists());
        EXPECT_EQ(state->scoreOverTimeEffect.count, 40);

        // Taken after the counter has appeared and before the section ends, so the difference
        // holds only what the ending adds: 0 after a failure, 1 for the confirmation.
        const int particlesBefore = ActiveParticles();
        (fails ? scratch.failed : scratch.hasExited) = true;
        FrameAt(2.3f);
        EXPECT_TRUE(state->scoreOverTimeEffect.gotScore);
        EXPECT_EQ(state->scoreOverTimeEffect.score, 40);
        EXPECT_EQ(ActiveParticles() - particlesBefore, fails ? 0 : 1) << (fails ? "failed" : "exited");
        Visuals::ClearVisualStates(*playState);
        pool->RemoveAll();
    }
}

TEST_F(TrackGameplayVisualsTest, AFailedHoldPlaysItsFailParticleOnceAndKeepsItsStripsUntilFinished) {
    InstallParticles();
    Play({testing::MakeNote(2.0f, Note::FreestyleSectionStart), HoldEnd(4.0f)});
    FreestyleSectionState& hold = *playState->EditFreestyleSectionState(0);
    hold.hasEntered = true;
    hold.enteredAtTime = 2.0f;
    hold.wasPerfect = true;
    FrameAt(2.1f);
    FreestyleVisualState* state = StateOf<FreestyleVisualState>(0);
    ASSERT_NE(state, nullptr);
    ASSERT_FALSE(state->activeParticle.IsEmpty());
    ASSERT_NE(state->leftStrip.edgeStrip.Get(), nullptr);
    ASSERT_NE(state->rightStrip.edgeStrip.Get(), nullptr);
    EXPECT_EQ(state->leftStrip.edgeStrip->TransformPoints().size(), 16u);
    EXPECT_TRUE(state->scoreOverTimeEffect.Exists());
    // A cache here shows that the edge particle was drawn from the pool.
    const ParticleCache* edgeCache = state->leftStrip.activeParticle.fromCache;
    ASSERT_NE(edgeCache, nullptr);

    hold.failed = true;
    FrameAt(2.2f);
    // Counted after the failing frame, so the fail particle is already included and a second one
    // in the next frame would raise the number.
    const int afterFail = ActiveParticles();
    FrameAt(2.3f);
    EXPECT_TRUE(state->hasPlayedFailEffect);
    EXPECT_EQ(ActiveParticles(), afterFail) << "the fail particle plays once";
    for (const auto& system : state->leftStrip.activeParticle.particle().systems)
        EXPECT_FALSE(system->emission.enabled);
    EXPECT_NE(state->leftStrip.edgeStrip.Get(), nullptr) << "strips stay until the section is finished";

    hold.doneWithAtTime = 2.4f;
    hold.totalScoreGiven = 75;
    // A copy of the handle, because the strip's end must be seen even if the state lets go of its
    // own.
    engine::Handle<BonedMeshStrip> strip = state->leftStrip.edgeStrip;
    FrameAt(2.4f);
    // One more engine frame lets the strip's destruction take effect before the handle is read.
    BundleTest::Step();
    EXPECT_EQ(strip.Get(), nullptr);
    EXPECT_EQ(state->scoreOverTimeEffect.score, 75);
    EXPECT_TRUE(state->activeParticle.IsEmpty()) << "handed to the pool to run out";
    // The hold ends at 4 s; finishing it early at 2.4 s released its strips but kept the state
    // until now.
    FrameAt(4.5f);
    EXPECT_EQ(StateOf<FreestyleVisualState>(0), nullptr) << "its note left the range";
}

TEST(FreestyleHoldColor, IsWhileWhenPerfectAndFiniteForABandOfNoWidth) {
    const engine::Color perfect = FreestyleVisualState::HoldColor(0.0f, true, 10.0f, 20.0f, 50.0f, 0.3f);
    EXPECT_EQ(perfect, engine::Color::white);
    // A band of width 0 would turn a distance ratio into a division by zero, so each channel must
    // still come out finite.
    const engine::Color empty = FreestyleVisualState::HoldColor(0.5f, false, 10.0f, 0.0f, 50.0f, 0.25f);
    for (float channel : {empty.r, empty.g, empty.b, empty.a}) EXPECT_TRUE(std::isfinite(channel));
    // With no distance term: lerp(white, pulse, 0.5) at the pulse's peak (red).
    EXPECT_NEAR(empty.g, 0.5f, 1e-4f);
}

TEST(CheckpointCutoff, MovesAtMostTenThousandHertzASecondInsideItsRange) {
    struct Case {
        float cutoff, target, dt, expected;
    };
    // A step is at most 10000 times dt. From 22000 towards 1000 in 0.1 s it is 1000, giving 21000;
    // from 5000 to 5200 in 1 s the target is nearer than the limit and is reached. Targets of 0
    // and 90000 stop at the range's ends, 1000 and 22000, and a negative dt moves nothing.
    const Case cases[] = {
        {22000.0f, 1000.0f, 0.1f, 21000.0f}, {1000.0f, 22000.0f, 0.5f, 6000.0f}, {5000.0f, 5200.0f, 1.0f, 5200.0f},
        {1500.0f, 0.0f, 1.0f, 1000.0f},      {21000.0f, 90000.0f, 1.0f, 22000.0f}, {8000.0f, 1000.0f, -1.0f, 8000.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CheckpointVisualState::StepCutoff(c.cutoff, c.target, c.dt), c.expected)
            << c.cutoff << " -> " << c.target << " in " << c.dt;
}

} // namespace
} // namespace vurn::rendertest
