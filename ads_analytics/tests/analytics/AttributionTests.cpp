// The attribution counters and the delayed action.
#include "ads_analytics/analytics/DelayExecute.h"
#include "ads_analytics/tests/analytics/AnalyticsTestSupport.h"

namespace vurn::testing {
namespace {

using Attribution = AnalyticsTest;

TEST_F(Attribution, FiveRewardedAdvertsFromAFreshInstallCycleTheCounter) {
    std::vector<int> counts;
    // The counter is stored modulo five: calls one to four store 1 to 4, the fifth stores 0 and
    // the sixth starts over at 1. The default of -9 tells a key that was never written from a
    // stored 0.
    for (int i = 0; i < 6; ++i) {
        AnalysisManager::Instance().TrackEvent_rewarded();
        counts.push_back(engine::PlayerPrefs::GetInt(AnalysisManager::RewardedCount, -9));
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 0, 1}));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(AnalysisManager::InterstitialCount));

    // A new run reads the stored counter back.
    engine::ProcessInstance<AnalysisManager>::Clear();
    EXPECT_EQ(AnalysisManager::Instance().rewardedCount(), 1);
}

TEST_F(Attribution, ALaunchStoresItsDayOfTheMonthOnlyOnANewDay) {
    // The clock hook's lambda captures nothing, so the day it reports lives in a static.
    static int day = 0;
    AnalysisManager::localDayOfMonthForTests = [] { return day; };
    const struct {
        int day;
        int stored;
    } launches[] = {{14, 14}, {14, 14}, {15, 15}, {1, 1}};
    // The step from 15 to 1 shows that a smaller day, as after a month's end, is stored too.
    for (const auto& launch : launches) {
        day = launch.day;
        AnalysisManager::Instance().TrackEvent_launch(DateTime());
        EXPECT_EQ(engine::PlayerPrefs::GetInt(AnalysisManager::TodayLaunchTime, -1), launch.stored);
    }
}

TEST_F(Attribution, ExecuteAfterZeroRunsOnceAfterTheFrameOfTheCall) {
    int runs = 0;
    DelayExecute::ExecuteAfter([&] { ++runs; }, 0.0f);
    EXPECT_EQ(runs, 0);
    Step();
    EXPECT_EQ(runs, 1);
    Step(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(Attribution, ExecuteAfterADelayWaitsForIt) {
    int runs = 0;
    DelayExecute::ExecuteAfter([&] { ++runs; }, 0.5f);
    // Five frames of 0.05 s make 0.25 s, short of the delay; eight more make 0.65 s.
    Step(5, 0.05);
    EXPECT_EQ(runs, 0);
    Step(8, 0.05);
    EXPECT_EQ(runs, 1);
    // A null action is accepted, and the next frame passes without a call.
    DelayExecute::ExecuteAfter(nullptr, 0.0f);
    Step();
    EXPECT_EQ(runs, 1);
}

} // namespace
} // namespace vurn::testing
