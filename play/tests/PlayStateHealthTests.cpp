// Tests of a play's health: losses, regaining and clamping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "chart/metadata/MetadataHandleServices.h"
#include "play/PlayState.h"
#include "play/PlayStateLevelHealth.h"
#include "play/tests/PlayStateTestSupport.h"

namespace vurn {
namespace {

using testing::FakeChartHandle;

// With the default tuning: maximum 200, losses softened below 100. The
// chart is of a difficulty whose revival speed is 2 per second.
struct LevelThree : ITourProgress, IPlayerLevelHealth {
    int PlayerLevel() override { return 3; }
    int CurrentMaxHpByLevel(int level) override { return 100 + 10 * level; }
};

class PlayStateHealthTest : public testing::PlayStateChartTest {
protected:
    void TearDown() override {
        engine::ProcessInstance<IPlayerLevelHealth>::Clear();
        engine::ProcessInstance<ITourProgress>::Clear();
        PlayStateChartTest::TearDown();
    }

    void SetUp() override {
        PlayStateChartTest::SetUp();
        handle = Loaded({testing::MakeNote(1.0f)}, TrackData::DifficultyType::Hard);
        state = std::make_unique<PlayState>(handle);
    }

    std::shared_ptr<FakeChartHandle> handle;
    std::unique_ptr<PlayState> state;
};

TEST_F(PlayStateHealthTest, LossesBelowTheThresholdAreDividedByThree) {
    struct Case {
        int health;
        int loss;
        int after;
    };
    // 150 - 80: 50 in full, then 30 / 3; a loss below 3 still costs 1; losses go below 0.
    for (const Case& c : {Case{150, 80, 90}, Case{90, 20, 84}, Case{90, 2, 89}, Case{1, 30, -9}, Case{100, 0, 100},
                          Case{130, 30, 100}, Case{130, 31, 99}}) {
        state->health(c.health);
        state->SubtractHealth(c.loss);
        EXPECT_EQ(state->health(), c.after) << c.health << " - " << c.loss;
        state->health(c.health);
        EXPECT_EQ(state->ChangeHealth(-c.loss, 0.0f, 0.0f, TutorialMechanic::None), c.health - c.after);
        EXPECT_EQ(state->health(), c.after);
    }
}

TEST_F(PlayStateHealthTest, HealthRegainsWithTrackTimeUpToTheMaximum) {
    auto levels = std::make_shared<LevelThree>();
    engine::ProcessInstance<IPlayerLevelHealth>::Install(levels);
    engine::ProcessInstance<ITourProgress>::Install(levels);
    state->tempMaxHp = 20;
    EXPECT_EQ(state->MaxHealth(), 150);
    EXPECT_EQ(state->ReviveSpeed(), 2.0f);

    state->currentTrackTime = 10.0f;
    state->health(50);
    state->currentTrackTime = 12.5f;
    EXPECT_EQ(state->health(), 55);
    state->currentTrackTime = 12.99f;
    EXPECT_EQ(state->health(), 55);  // floor of 5.98
    state->currentTrackTime = 1000.0f;
    EXPECT_EQ(state->health(), 150);
    // Track time running back gives no regeneration, and no loss either.
    state->currentTrackTime = 4.0f;
    EXPECT_EQ(state->health(), 50);
}

TEST_F(PlayStateHealthTest, HealthStartsAtTheMaximumAndAGainIsClampedIntoRange) {
    EXPECT_EQ(state->MaxHealth(), 200);
    EXPECT_EQ(state->health(), 200);

    // A gain at full health changes nothing, logs nothing and returns 0.
    EXPECT_EQ(state->ChangeHealth(30, 0.0f, 0.0f, TutorialMechanic::Checkpoint), 0);
    EXPECT_TRUE(state->healthChanges().empty());

    state->health(-9);
    EXPECT_EQ(state->ChangeHealth(5, 0.0f, 0.0f, TutorialMechanic::Checkpoint), -9);
    EXPECT_EQ(state->health(), 0);
    state->health(190);
    EXPECT_EQ(state->ChangeHealth(30, 0.0f, 0.0f, TutorialMechanic::Checkpoint), -10);
    EXPECT_EQ(state->health(), 200);
}

TEST_F(PlayStateHealthTest, EveryChangeIsLoggedWithItsNoteAndCheckpoint) {
    state->currentCheckpoint = 2;
    state->health(150);
    EXPECT_EQ(state->ChangeHealth(-80, 99.0f, 12.5f, TutorialMechanic::Spins), 60);
    ASSERT_EQ(state->healthChanges().size(), 1u);
    const PlayState::HealthChange& change = state->healthChanges()[0];
    EXPECT_EQ(change.fromHealth, 150);
    EXPECT_EQ(change.toHealth, 90);
    EXPECT_EQ(change.noteTime, 12.5f);
    EXPECT_EQ(change.failedMechanic, TutorialMechanic::Spins);
    EXPECT_EQ(change.checkpoint, 2);
    // The record takes the real unscaled time, not the caller's.
    EXPECT_NE(change.timeOfHealthChange, 99.0f);

    // The extreme amounts neither overflow nor store the unset marker.
    state->ChangeHealth(INT_MIN, 0.0f, 0.0f, TutorialMechanic::None);
    EXPECT_LT(state->health(), 0);
    state->health(-5);
    state->ChangeHealth(INT_MAX, 0.0f, 0.0f, TutorialMechanic::None);
    EXPECT_EQ(state->health(), 200);
}

class Generous : public IPlayStateModifiers {
public:
    void GetMaxHealthOverride(const PlayState&, int& maxHealth) override { maxHealth *= 2; }
    void GetHealthReviveSpeedOverride(const PlayState&, float& reviveSpeed) override { reviveSpeed = 7.0f; }
};

TEST_F(PlayStateHealthTest, ModifiersMayChangeTheMaximumAndTheRevivalSpeed) {
    EXPECT_EQ(state->ReviveSpeed(), 2.0f);
    state->modifiers = std::make_shared<Generous>();
    EXPECT_EQ(state->MaxHealth(), 400);
    EXPECT_EQ(state->ReviveSpeed(), 7.0f);
}

// Health read as the stored value plus the regeneration since, clamped to the
// maximum of the moment: a value stored at or above the maximum reads as the
// maximum whatever the revival speed, one below it regains.
TEST_F(PlayStateHealthTest, HealthFollowsTheMaximumAndRevivalSpeedOfTheMoment) {
    const auto expected = [](const PlayState& s, int stored, float storedAt) {
        const float regained = std::floor((s.currentTrackTime - storedAt) * s.ReviveSpeed());
        const std::int64_t gain = regained > 0.0f ? static_cast<std::int64_t>(std::min(regained, 2147483647.0f)) : 0;
        return static_cast<int>(std::min<std::int64_t>(std::int64_t{stored} + gain, s.MaxHealth()));
    };
    struct Case {
        const char* what;
        int stored;
        float readAt;
        int tempMaxHp;
        bool generous;
    };
    const Case cases[] = {
        {"full, time on", 200, 30.0f, 0, false},
        {"above the maximum", 260, 30.0f, 0, false},
        {"the maximum lowered below the stored value", 200, 30.0f, -50, false},
        {"the maximum raised above it", 200, 30.0f, 40, false},
        {"below, time on", 150, 30.0f, 0, false},
        {"below, time back", 150, 5.0f, 0, false},
        {"below, same time", 150, 10.0f, 0, false},
        {"below, modified speed and maximum", 150, 30.0f, 0, true},
        {"full, modified maximum", 200, 30.0f, 0, true},
    };
    for (const Case& c : cases) {
        state->modifiers = c.generous ? std::make_shared<Generous>() : nullptr;
        state->tempMaxHp = 0;
        state->currentTrackTime = 10.0f;
        state->health(c.stored);
        state->tempMaxHp = c.tempMaxHp;
        state->currentTrackTime = c.readAt;
        EXPECT_EQ(state->health(), expected(*state, c.stored, 10.0f)) << c.what;
    }
}

TEST(PlayStateHealthWithoutChartTest, NoChartMeansNoHealth) {
    PlayState state;
    EXPECT_EQ(state.MaxHealth(), 0);
    EXPECT_EQ(state.ReviveSpeed(), 0.0f);
    EXPECT_EQ(state.health(), 0);

    // A handle that has not loaded yet reads the same.
    auto notLoaded = std::make_shared<FakeChartHandle>();
    PlayState waiting(notLoaded);
    EXPECT_EQ(waiting.MaxHealth(), 0);
}

} // namespace
} // namespace vurn
