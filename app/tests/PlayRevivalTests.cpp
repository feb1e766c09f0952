// Tests of a play that fails and is revived once through the continue menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/PlaySession.h"
#include "chart/Note.h"
#include "engine/content/Json.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestFiles.h"
#include "framework/states/GameState.h"
#include "framework/states/GameStates.h"
#include "play/PlayState.h"
#include "play/ITrackTour.h"
#include "play/tests/TrackSeamFakes.h"

namespace vurn {
namespace {

// A standard play whose wheel is not computer-controlled: the computer
// player's recorded input, cut off at 30 s, played back through judging's own
// rules. The tour lets the player lose once and offers a revival.
class PlayRevivalTest : public ::testing::Test {
protected:
    static constexpr float InputEndsAt = 30.0f;

    void SetUp() override {
        seams.Install<ITrackTour, RevivingTour>();
        // The built-in chart's clip and timing with notes of one colour in one
        // column: match notes every 0.5 s up to 30 s, then tap notes every
        // 0.2 s to 40 s, each costing health when it is not tapped.
        auto chart = engine::ParseJson(engine::testing::ReadFile("../assets/common/tracks_b/Built In Song Easy.json"));
        ASSERT_TRUE(chart);
        engine::Json& notes = chart.value["data"]["notes"];
        notes = engine::Json::array();
        auto add = [&](float time, int type) {
            engine::Json note;
            note["time"] = time;
            note["type"] = type;
            note["colorIndex"] = 0;
            note["column"] = 0;
            note["m_size"] = 0;
            notes.push_back(note);
            noteTimes.push_back(time);
        };
        for (int i = 0; i <= 56; ++i) add(2.0f + 0.5f * static_cast<float>(i), Note::NormalNoteCode);
        for (int i = 1; i <= 50; ++i) add(30.0f + 0.2f * static_cast<float>(i), Note::ColoredNoteToHit);
        chartPath = (folder.path / "revival.json").string();
        engine::testing::WriteFile(chartPath, engine::DumpJson(chart.value));
    }
    void TearDown() override { seams.RemoveAll(); }

    struct RevivingTour : ITrackTour {
        int TourValue(const std::string& name) override { return name == "LoseCount" || name == "Revival" ? 1 : 0; }
    };
    testing::SeamFakes seams;

    std::shared_ptr<const std::vector<WheelInputFrameState>> InputUntil30s() {
        PlaySession::Options recording;
        recording.track = chartPath;
        recording.computerPlayer = true;
        recording.record = true;
        PlaySession recorder(recording);
        engine::Result<PlayResult> result = recorder.Run();
        EXPECT_TRUE(result) << result.status.message;
        EXPECT_TRUE(result && result.value.completed);
        std::vector<WheelInputFrameState> frames = recorder.RecordedFrames();
        std::erase_if(frames, [](const WheelInputFrameState& f) { return f.time > InputEndsAt; });
        return std::make_shared<const std::vector<WheelInputFrameState>>(std::move(frames));
    }

    engine::testing::ScratchFolder folder{"revival"};
    std::string chartPath;
    std::vector<float> noteTimes;
};

TEST_F(PlayRevivalTest, InputThatStopsAt30sFailsIsRevivedOnceThroughTheContinueMenuAndCompletes) {
    engine::testing::LogCapture quiet;
    PlaySession::Options options;
    options.track = chartPath;
    options.playback = InputUntil30s();
    options.confirmContinue = true;
    PlaySession session(options);
    ASSERT_TRUE(session.Start());
    PlayState& p = *session.FirstPlayState();

    int scoreWas = 0;
    const GameState* menu = GameStates::ContinueMenu.Get();
    ASSERT_NE(menu, nullptr);
    const int menusBefore = menu->activationCount();
    int continueMenus = 0;
    int revivals = 0;
    bool wasReviving = false;
    int healthWas = 0;
    float failedAt = 0.0f;
    while (session.StepFrame()) {
        const bool reviving = GameStates::IsActive(GameStates::ReviveState.Get());
        // Judged by the rules: nothing is passed for the player but the revival's rewind.
        if (!reviving) {
            ASSERT_FALSE(p.thisFrame.alwaysPassNotes) << p.currentTrackTime;
        }
        const int health = p.health();
        ASSERT_GE(health, 0);
        ASSERT_LE(health, p.MaxHealth());
        // The score is its log's total, never falls, and rises only for a note that was met.
        const auto& log = p.scoresAdded();
        ASSERT_EQ(p.totalScore(), log.empty() ? 0 : log.back().total);
        ASSERT_GE(p.totalScore(), scoreWas);
        if (p.totalScore() > scoreWas) {
            ASSERT_TRUE(p.noteStates()[static_cast<std::size_t>(log.back().noteIndex)].IsCleared());
        }
        scoreWas = p.totalScore();

        // The continue menu is answered in the frame it opens.
        if (menu->activationCount() - menusBefore > continueMenus) {
            continueMenus = menu->activationCount() - menusBefore;
            failedAt = p.currentTrackTime;
        }
        // The revival shows health 1, then only raises it, to the full revival health.
        if (reviving && !wasReviving) {
            ++revivals;
            EXPECT_LE(health, 1);
        } else if (reviving) {
            EXPECT_GE(health, healthWas);
        } else if (wasReviving) {
            EXPECT_EQ(healthWas, p.MaxHealth());
        }
        wasReviving = reviving;
        healthWas = health;
        ASSERT_FALSE(GameStates::IsActive(GameStates::Failed.Get()));
        ASSERT_LT(session.PlayFrames(), 60 * 120) << "the play does not end";
    }

    const PlayResult r = session.Result();
    EXPECT_TRUE(r.completed) << r.ToJsonLine();
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(continueMenus, 1);
    EXPECT_EQ(revivals, 1);
    EXPECT_GT(failedAt, InputEndsAt);
    EXPECT_GE(r.health, 1);
    EXPECT_EQ(r.judged, r.notes);
    // Every note before the input ended was met; every later one was missed or
    // taken away by the revival.
    int cleared = 0;
    ASSERT_EQ(p.noteStates().size(), noteTimes.size());
    for (std::size_t i = 0; i < noteTimes.size(); ++i) {
        const NoteState& state = p.noteStates()[i];
        if (noteTimes[i] <= InputEndsAt - 0.5f) {
            EXPECT_TRUE(state.IsCleared()) << i;
        } else if (noteTimes[i] > InputEndsAt + 0.5f) {
            EXPECT_FALSE(state.IsCleared()) << i;
        }
        cleared += state.IsCleared();
    }
    EXPECT_GT(r.judgements.failed, 0);
    EXPECT_GT(r.judgements.invalidated, 0);
    EXPECT_EQ(cleared, r.judgements.valid);
}

} // namespace
} // namespace vurn
