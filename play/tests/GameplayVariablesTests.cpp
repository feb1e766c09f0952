// Tests of the gameplay tuning: window edges, accuracy, windows per note kind and track speeds.
#include <gtest/gtest.h>

#include <span>
#include <tuple>

#include "chart/SplineTrackData.h"
#include "chart/SplineTractDataHelper.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/Game.h"
#include "framework/game/GlobalReferences.h"
#include "play/GameplayVariables.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/save/MemoryProvider.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn {
namespace {

using D = TrackData::DifficultyType;
using A = NoteTimingAccuracy;
using Leniency = GameplayVariables::TimingLeniency;

// Checks the lookups of GameplayVariables, mostly on a local object whose windows and tables the
// test fills by hand. A window has a `before` and an `after` side, both given as positive seconds,
// and is asked about an offset that is negative when the hit comes before the note. The accuracy
// tests build on those windows, and the speed and table tests cover entries that are absent or out
// of range. Two fixtures go further: one adds player settings held in memory, the other boots the
// game and checks the tuning it ships with.
TEST(GameplayVariablesTest, WindowEdgesAreInside) {
    const Leniency window(0.1f, 0.2f);
    EXPECT_TRUE(window.Contains(-0.1f));
    EXPECT_TRUE(window.Contains(0.2f));
    EXPECT_TRUE(window.Contains(0.0f));
    EXPECT_FALSE(window.Contains(-0.1001f));
    EXPECT_FALSE(window.Contains(0.2001f));

    // The note times a hit at 10 s can meet: 0.2 s back, 0.1 s ahead, then padded.
    const FloatRange range = window.GetTimeRange(10.0f, FloatRange(-1.0f, 2.0f));
    // The sides swap when the question turns from offsets to note times: a late hit belongs to an
    // earlier note. So the minimum is 10 - 0.2 - 1 = 8.8 and the maximum 10 + 0.1 + 2 = 12.1.
    EXPECT_FLOAT_EQ(range.min, 8.8f);
    EXPECT_FLOAT_EQ(range.max, 12.1f);
    // A single value sets both sides.
    EXPECT_EQ(Leniency(0.3f), Leniency(0.3f, 0.3f));
}

TEST(GameplayVariablesTest, AccuracyFromThePerfectAndGoodWindows) {
    GameplayVariables v;
    // A perfect window that lies wholly after the note leaves 0 outside it.
    v.perfectNoteLeniency = Leniency(-0.02f, 0.05f);
    // This window holds nothing but offset 0, and a hit there is still reported as Late.
    v.greatNoteLeniency = Leniency(0.0f, 0.0f);
    v.goodNoteLeniency = Leniency(0.1f, 0.15f);
    // One offset is judged twice. As a note, 0.03 lies between 0.02 and 0.05 and is Perfect, while
    // -0.05 is only inside the good window and so Early. As a beat, both are within 0.075 and
    // Perfect. At 0.1501 the note has just left its good window of 0.15, but the beat, with 0.175,
    // is still Late.
    struct Case {
        float offset;
        A note;
        A beat;
    };
    // Beats use the construction windows: 0.075 perfect, 0.175 good.
    for (const Case& c : {Case{0.0f, A::Late, A::Perfect}, Case{0.03f, A::Perfect, A::Perfect},
                          Case{-0.05f, A::Early, A::Perfect}, Case{-0.1f, A::Early, A::Early},
                          Case{0.15f, A::Late, A::Late}, Case{-0.1001f, A::Failed, A::Early},
                          Case{0.1501f, A::Failed, A::Late}, Case{0.176f, A::Failed, A::Failed},
                          Case{-0.2f, A::Failed, A::Failed}}) {
        EXPECT_EQ(v.GetTimingAccuracy(c.offset), c.note) << c.offset;
        EXPECT_EQ(v.GetTimingAccuracyForBeat(c.offset), c.beat) << c.offset;
    }
}

TEST(GameplayVariablesTest, EachNoteKindHasItsWindow) {
    GameplayVariables v;
    // The two sides differ, so a mix-up of before and after would show in the comparisons below.
    v.goodNoteLeniency = Leniency(0.15f, 0.12f);
    v.spins.beforeLeniency = 0.2f;
    v.spins.afterLeniency = 0.3f;
    Note drum;
    drum.type = Note::HitCode;
    Note spin;
    spin.type = Note::PositiveSpinCode;
    Note tap;
    tap.type = Note::ColoredNoteToHit;
    EXPECT_EQ(v.GetLeniencyForNote(drum), v.goodBeatLeniency);
    EXPECT_EQ(v.GetLeniencyForNote(spin), Leniency(0.2f, 0.3f));
    EXPECT_EQ(v.GetLeniencyForNote(tap), v.goodNoteLeniency);
    // The spin window is the widest on both sides here: 0.2 against 0.175 for beats and 0.15 for
    // notes, then 0.3 against 0.175 and 0.12. The total adds the two maxima, 0.2 + 0.3.
    EXPECT_FLOAT_EQ(v.GetLargestBeforeLeniency(), 0.2f);
    EXPECT_FLOAT_EQ(v.GetLargestAfterLeniency(), 0.3f);
    EXPECT_FLOAT_EQ(v.GetTotalLargestLeniency(), 0.5f);
}

TEST(GameplayVariablesTest, TrackSpeedsPerDifficultyAndTheirFloor) {
    GameplayVariables v;
    v.trackSpeedForDifficulties = {{D::Easy, 1.0f}, {D::Normal, 1.25f}, {D::Hard, 1.5f}};
    EXPECT_FLOAT_EQ(v.GetRawTrackSpeedForDifficulty(D::Normal), 1.25f);
    // Expert has no entry, and the speed expected for it is below Hard's 1.5, so a missing
    // difficulty does not simply take the last speed in the table.
    EXPECT_FLOAT_EQ(v.GetRawTrackSpeedForDifficulty(D::Expert), 1.125f);

    // The floor is the fastest entry that is not above the speed, and `exceeds` tells whether the
    // speed lies beyond that entry. 1.1 gives Easy and exceeds its 1.0. Near an entry there is
    // some tolerance: 1.2495 already counts as Normal's 1.25. Below the slowest entry the call
    // returns false but still names Easy.
    struct Case {
        float speed;
        bool result;
        D difficulty;
        bool exceeds;
    };
    for (const Case& c : {Case{0.9f, false, D::Easy, false}, Case{1.0f, true, D::Easy, false},
                          Case{1.1f, true, D::Easy, true}, Case{1.2495f, true, D::Normal, false},
                          Case{1.2505f, true, D::Normal, true}, Case{2.0f, true, D::Hard, true}}) {
        // Both start with values no case or not every case expects, so the row for 0.9 also proves
        // that the outputs are written when the call returns false.
        D difficulty = D::Unknown;
        bool exceeds = true;
        EXPECT_EQ(v.GetDifficultyFloorForTrackSpeed(c.speed, difficulty, exceeds), c.result) << c.speed;
        EXPECT_EQ(difficulty, c.difficulty) << c.speed;
        EXPECT_EQ(exceeds, c.exceeds) << c.speed;
    }
}

// The player's settings over a registry that keeps values for this run only.
class TrackSpeedOverrideTest : public engine::testing::SceneTest {
protected:
    void TearDown() override {
        // The scene is torn down while the service types are still registered. The list is static,
        // so without the clear the memory provider would stay registered for later tests.
        SceneTest::TearDown();
        PlayerServiceManager::PlatformServiceTypes().clear();
    }
};

TEST_F(TrackSpeedOverrideTest, ThePlayersSpeedOverrideWinsWhenOn) {
    GameplayVariables v;
    v.trackSpeedForDifficulties = {{D::Hard, 1.5f}};
    // Asked before this test creates the player services, so the table's speed has to be available
    // without them.
    EXPECT_FLOAT_EQ(v.GetTrackSpeedForDifficulty(D::Hard), 1.5f);

    // The provider types are registered first, because CreateInstance builds the services from
    // this list.
    PlayerServiceManager::PlatformServiceTypes() = {
        PlayerServiceManager::ServiceType::Of<MemoryProvider>("vurn::MemoryProvider")};
    PlayerServiceManager::CreateInstance();
    PlayerSettingsData* settings = PlayerSettingsData::Instance();
    ASSERT_NE(settings, nullptr);
    settings->TrackSpeedOverride(2.5f);
    // A stored override has no effect until its switch is on.
    EXPECT_FLOAT_EQ(v.GetTrackSpeedForDifficulty(D::Hard), 1.5f);
    settings->EnableUseTrackSpeedOverride(true);
    EXPECT_FLOAT_EQ(v.GetTrackSpeedForDifficulty(D::Hard), 2.5f);
    // The raw speed ignores the override even while it is on, so code that needs the table's value
    // should ask for this one.
    EXPECT_FLOAT_EQ(v.GetRawTrackSpeedForDifficulty(D::Hard), 1.5f);
}

TEST(GameplayVariablesTest, TablesFallBackAndClamp) {
    GameplayVariables v;
    v.perDifficultySettings = {{D::Hard, 150, 1.0f, 40}};
    v.defaultDifficultySettings = {D::Calibrate, 210, 2.0f, 50};
    EXPECT_EQ(v.GetSettingsForDifficulty(D::Hard).maxHealth, 150);
    // Comparing addresses shows that the fallback is the default member itself, returned by
    // reference, not a copy of it.
    EXPECT_EQ(&v.GetSettingsForDifficulty(D::Easy), &v.defaultDifficultySettings);

    v.secondsToInvalidatePerCheckpoint = {1.0f, 1.5f, 2.0f};
    EXPECT_FLOAT_EQ(v.GetSecondsToInvalidate(1), 1.5f);
    // Checkpoints beyond either end are clamped: 9 reads the last of the three entries and -3 the
    // first.
    EXPECT_FLOAT_EQ(v.GetSecondsToInvalidate(9), 2.0f);
    EXPECT_FLOAT_EQ(v.GetSecondsToInvalidate(-3), 1.0f);
    // The test sets nothing for BPM, so this and the 0.002 by difficulty below are what a fresh
    // object answers.
    EXPECT_FLOAT_EQ(v.GetBPMToInvalidate(2), 0.0f);
    v.secondsToInvalidatePerDifficulty = {1.0f, 2.0f, 3.0f};
    // By difficulty, Tutorial reads the second entry and Unknown gets the last.
    EXPECT_FLOAT_EQ(v.GetSecondsToInvalidate(D::Tutorial), 2.0f);
    EXPECT_FLOAT_EQ(v.GetSecondsToInvalidate(D::Unknown), 3.0f);
    EXPECT_FLOAT_EQ(v.GetBPMToInvalidate(D::Expert), 0.002f);
}

TEST(GameplayVariablesTest, FeedbackTemplateOnlyForJudgedAccuracies) {
    GameplayVariables v;
    struct Case {
        A accuracy;
        const SceneObjectAssetReference* sceneTemplate;
        const char* animation;
    };
    // Held by reference, so the addresses in the cases are those of the members inside `v`. A copy
    // would have addresses of its own and every comparison would fail.
    const auto& t = v.timingFeedbackAccuracyTemplates;
    for (const Case& c : {Case{A::Perfect, &t.perfect, "AccuracyPerfect"}, Case{A::Early, &t.early, "AccuracyEarly"},
                          Case{A::Late, &t.late, "AccuracyLate"}, Case{A::Failed, &t.failed, "AccuracyFailed"},
                          Case{A::Pending, nullptr, ""}, Case{A::Valid, nullptr, ""},
                          Case{A::Invalidated, nullptr, ""}}) {
        const auto result = v.GetAccuracySceneTemplate(c.accuracy);
        // An accuracy that is not a judgement gives a null template with an empty animation name,
        // so callers have to test the pointer before using it.
        EXPECT_EQ(result.sceneTemplate, c.sceneTemplate);
        EXPECT_EQ(result.animationName, c.animation);
    }
}

// The template the game ships, found through the build settings of a game
// booted as the program boots it (its hooks open each frame's load budget).
class ShippedGameplayVariablesTest : public engine::testing::SceneTest {
protected:
    engine::EngineConfig Config() const override {
        engine::EngineConfig config = SceneTest::Config();
        config.runLoadHooks = true;
        return config;
    }
};

TEST_F(ShippedGameplayVariablesTest, TheBuildSettingsTemplateMakesAFairPlay) {
    engine::testing::LogCapture log;
    // Before the game has started there are no build settings to find the template through, and
    // the call reports that by returning false.
    EXPECT_FALSE(GameplayVariables::CreateInstance());
    Game* game = Game::Instance();
    ASSERT_NE(game, nullptr);
    // Gives up after 600 frames without a check of its own; the assertion on the build settings is
    // what reports a boot that did not get that far.
    for (int frame = 0; frame < 600 && game->State() == Game::GameState::Initialising; ++frame) Step();
    ASSERT_NE(BuildSettingsAsset::Instance(), nullptr);
    bool created = false;
    for (int frame = 0; frame < 600 && !created; ++frame) {
        // CreateInstance is called again each frame until it succeeds, since the template may need
        // several frames to load. A frame is stepped only after a failed attempt.
        created = GameplayVariables::CreateInstance();
        if (!created) Step();
    }
    ASSERT_TRUE(created);
    // The capture was opened before the boot, so an error logged at any point since then counts.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    const GameplayVariables* v = GameplayVariables::Instance();
    ASSERT_NE(v, nullptr);
    // The shared instance is the template's own component, not a copy.
    EXPECT_EQ(v->gameObject()->GetName(), "Gameplay Variables");
    // The template's object belongs to no scene, so it can't be found by looking through one.
    EXPECT_FALSE(v->gameObject()->scene().IsValid());
    // Calling again after success is harmless: it returns true and the instance stays the same.
    EXPECT_TRUE(GameplayVariables::CreateInstance());
    EXPECT_EQ(GameplayVariables::Instance(), v);

    // Windows nest and stay in the range players of rhythm games know.
    for (const auto& [perfect, great, good] :
         {std::tuple{v->perfectNoteLeniency, v->greatNoteLeniency, v->goodNoteLeniency},
          std::tuple{v->perfectBeatLeniency, v->greatBeatLeniency, v->goodBeatLeniency}}) {
        EXPECT_GT(perfect.before, 0.02f);
        EXPECT_GT(perfect.after, 0.02f);
        EXPECT_LT(perfect.before, great.before);
        EXPECT_LT(perfect.after, great.after);
        EXPECT_LT(great.before, good.before);
        EXPECT_LT(great.after, good.after);
        EXPECT_LE(good.before, 0.25f);
        EXPECT_LE(good.after, 0.25f);
    }
    EXPECT_EQ(v->GetTimingAccuracy(0.0f), A::Perfect);

    // Speeds ascend, every difficulty played has health, notes are worth points.
    for (std::size_t i = 1; i < v->trackSpeedForDifficulties.size(); ++i)
        EXPECT_LT(v->trackSpeedForDifficulties[i - 1].trackSpeed, v->trackSpeedForDifficulties[i].trackSpeed);
    // The loop above does nothing for an empty table, so it would pass without this check.
    ASSERT_FALSE(v->trackSpeedForDifficulties.empty());
    for (D difficulty : {D::Tutorial, D::Easy, D::Normal, D::Hard, D::Expert, D::Custom}) {
        EXPECT_GT(v->GetSettingsForDifficulty(difficulty).maxHealth, 0);
        EXPECT_GT(v->GetRawTrackSpeedForDifficulty(difficulty), 0.5f);
    }
    EXPECT_GT(v->pointsPerNormalNote, 0);
    EXPECT_GT(v->pointsPerTapNote, 0);
    EXPECT_GT(v->pointsPerDrumBeat, 0);
    EXPECT_FALSE(v->healthLossPerNormalNote.empty());
    EXPECT_GT(v->spins.afterLeniency, 0.0f);
    EXPECT_GT(v->heatPerAngleCurve.Evaluate(90.0f), 0.0f);

    // The path tuning keeps a path without turns riding on the default sphere.
    EXPECT_GT(v->splineSettings.speed, 0.0f);
    // The inputs view this local through a span of length one, so it has to stay alive during the
    // update.
    const SplineTrackData::ChartSection section{0.0f, 60.0f, nullptr};
    SplineTrackData spline;
    spline.UpdateData(SplineTrackData::ChartInputs{
        60.0f, {}, std::span(&section, 1), {},
        SplineTrackData::GameplayTuning{v->splineSettings, v->allowTrackTurns, v->defaultTrackSpeed}});
    // Samples 0, 5 and so on up to 55, the end at 60 being left out.
    for (float t = 0.0f; t < 60.0f; t += 5.0f) {
        const float height = SplineTractDataHelper::GetUnwrappedPoint(&spline, t).position.y;
        EXPECT_GT(height, 0.0f) << t;
        EXPECT_LT(height, 1.0f) << t;
    }
    // The distance at time 0 is not 0 but ten times the default speed: with a speed of 2 it would
    // be 20.
    EXPECT_NEAR(SplineTractDataHelper::GetTraveledDistanceForTime(&spline, 0.0f), 10.0f * v->defaultTrackSpeed, 0.01f);

    const GlobalReferences* references = GlobalReferences::Instance();
    ASSERT_NE(references, nullptr);
    ASSERT_FALSE(references->multiplierRanges.empty());
    for (const auto& range : references->multiplierRanges) EXPECT_GT(range.streakLengthIncrease, 0);
}

} // namespace
} // namespace vurn
