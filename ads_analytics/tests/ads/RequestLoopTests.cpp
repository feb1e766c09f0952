// The request loops on an injected clock.
#include "ads_analytics/tests/ads/AdsTestSupport.h"

namespace vurn::testing {
namespace {

class LoopTest : public AnalyticsTest {
protected:
    // The hook refers to this fixture, so it must be cleared in TearDown before the fixture is
    // gone.
    void SetUp() override {
        AnalyticsTest::SetUp();
        RequestLoop::clockForTests = [this] { return now; };
    }
    void TearDown() override {
        RequestLoop::clockForTests = nullptr;
        AnalyticsTest::TearDown();
    }
    // The loop gets three functions: make a request, ask whether the driver holds an advert, and
    // report an error. They only count or record, so no answer ever comes by itself and the tests
    // call onLoad, onFail, onOpen and onClose by hand.
    template <class Loop = RequestLoopFixed>
    std::shared_ptr<Loop> Make() {
        return std::make_shared<Loop>([this] { ++requests; }, [this] { return driverHolds; },
                                      [this](const std::string& e) { errors.push_back(e); }, false);
    }
    // Steps the clock by `seconds`, one check a second; the times of requests made.
    template <class Loop>
    std::vector<float> RunFailing(Loop& loop, int seconds, bool ignoreLimit = false) {
        std::vector<float> at;
        for (int s = 0; s < seconds; ++s) {
            now += 1.0f;
            const int before = requests;
            loop.checkRequest(ignoreLimit);
            if (requests != before) {
                at.push_back(now);
                // Failing at once puts the loop back into its waiting state, so the times returned
                // show its retry waits alone.
                loop.onFail();
            }
        }
        return at;
    }

    float now = 1000.0f;
    int requests = 0;
    bool driverHolds = false;
    std::vector<std::string> errors;
};

// The request times out at 600 s and not at 599, the show at 300 s and not at 299. After 700 s a
// loaded advert is given up only once the driver no longer holds it.
TEST_F(LoopTest, TheThreeTimeOutsReportTheirTextAndRequestAgain) {
    auto loop = Make();
    loop->Init();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(loop->status, RequestLoopFixed::Status::REQUESTING);
    now += 599.0f;
    loop->checkRequest(false);
    EXPECT_EQ(requests, 1);
    now += 1.0f;
    loop->checkRequest(false);
    EXPECT_EQ(errors, (std::vector<std::string>{"ADS Requesting Timeout"}));
    EXPECT_EQ(requests, 2);

    loop->onLoad();
    driverHolds = true;
    now += 700.0f;
    EXPECT_TRUE(loop->checkRequest(false));
    EXPECT_EQ(requests, 2) << "the driver still holds its advert";
    driverHolds = false;
    // The check still answers true although it has just reported the expiry and requested again.
    EXPECT_TRUE(loop->checkRequest(false));
    EXPECT_EQ(errors.back(), "ADS Expired");
    EXPECT_EQ(requests, 3);

    loop->onLoad();
    loop->onOpen();
    now += 299.0f;
    EXPECT_FALSE(loop->checkRequest(false));
    now += 1.0f;
    loop->checkRequest(false);
    EXPECT_EQ(errors.back(), "ADS Showing too long");
    EXPECT_EQ(requests, 4);
    // The close of the show that was given up may still arrive late, and it makes a request of its
    // own.
    loop->onClose();
    EXPECT_EQ(requests, 5);
}

// The waits of 20 s give three retries, and the limit then stops the loop for the remaining 140 s.
TEST_F(LoopTest, AFailedFixedLoopRetriesEveryIntervalUpToItsLimit) {
    auto loop = Make();
    loop->Init();
    loop->onFail();
    loop->SetRetryLimit(3);
    const float start = now;
    const std::vector<float> at = RunFailing(*loop, 200);
    EXPECT_EQ(at, (std::vector<float>{start + 20, start + 40, start + 60}));
    // No limit: it goes on.
    loop->SetRetryLimit(-1);
    // The wait has long passed, so the first check requests at once. The next retry would be due
    // 20 s later, one second after this run ends, which leaves one.
    EXPECT_EQ(RunFailing(*loop, 20).size(), 1u);
}

// Each loop class reads its own key, so 45 and 33 do not mix. With the keys deleted, a reload goes
// back to 20 instead of keeping the old value.
TEST_F(LoopTest, AStoredIntervalReplacesTheFixedTwentySeconds) {
    engine::PlayerPrefs::SetInt(RequestLoopFixed::KEY_INTERVAL, 45);
    engine::PlayerPrefs::SetInt(RequestLoopFixedCN::KEY_INTERVAL, 33);
    auto fixed = Make();
    auto cn = Make<RequestLoopFixedCN>();
    fixed->Init();
    cn->Init();
    EXPECT_EQ(fixed->minRequestInterval, 45);
    EXPECT_EQ(cn->minRequestInterval, 33);
    engine::PlayerPrefs::DeleteAll();
    fixed->ReloadConfig();
    EXPECT_EQ(fixed->minRequestInterval, 20);
}

// One second is less than the 20 s wait and the limit of 0 allows no retry, yet the forced check
// requests anyway.
TEST_F(LoopTest, AForcedCheckOfAFailedLoopRequestsAtOnceAndMarksTheFront) {
    auto loop = Make();
    loop->Init();
    loop->onFail();
    loop->SetRetryLimit(0);
    now += 1.0f;
    loop->checkRequest(true);
    EXPECT_EQ(requests, 2);
    ASSERT_NE(VurnTGA::Instance(), nullptr);
    EXPECT_TRUE(VurnTGA::Instance()->isForceRequestAd);
}

// The waits are 5 + 2^0 = 6, 5 + 2^1 = 7 and so on to 5 + 2^5 = 37; 5 + 2^6 = 69 is cut to 60.
TEST_F(LoopTest, ProgressiveWaitsGrowAsFivePlusTwoToTheRetriesUpToSixty) {
    const int expected[] = {6, 7, 9, 13, 21, 37, 60, 60, 60};
    for (int retries = 0; retries < 9; ++retries)
        EXPECT_EQ(RequestLoopProgressive::WaitForRetry(retries), expected[retries]) << retries;
    // The cap must hold before the power leaves the range of an int, since retries can go on
    // without end.
    EXPECT_EQ(RequestLoopProgressive::WaitForRetry(500), 60);

    auto loop = Make<RequestLoopProgressive>();
    loop->Init();
    loop->onFail();
    const std::vector<float> at = RunFailing(*loop, 200);
    std::vector<int> waits;
    float last = 1000.0f;
    for (float time : at) {
        waits.push_back(static_cast<int>(time - last));
        last = time;
    }
    // The seven waits add up to 153 s. An eighth of 60 s would end at 213 s, beyond the 200 s run.
    EXPECT_EQ(waits, (std::vector<int>{6, 7, 9, 13, 21, 37, 60}));
}

// Three retries at 30 s fill level 0, so the fourth waits 60 s and comes at 150 s. The next would
// be due at 210 s, which is why the level is still 1 at the end.
TEST_F(LoopTest, AConfiguredLoopRisesALevelAfterItsRetriesAndFallsBackOnALoad) {
    engine::PlayerPrefs::SetInt(RequestLoopConfigured::KEY_EXP_NEED, 3);
    auto loop = Make<RequestLoopConfigured>();
    loop->Init();
    EXPECT_TRUE(loop->GetAdValue());
    loop->onFail();
    const float start = now;
    std::vector<float> at = RunFailing(*loop, 200);
    ASSERT_GE(at.size(), 4u);
    EXPECT_EQ(at[0], start + 30);
    EXPECT_EQ(at[1], start + 60);
    EXPECT_EQ(at[2], start + 90);
    EXPECT_EQ(at[3], start + 150) << "three retries make the next wait 60 s";
    EXPECT_EQ(loop->currLevel, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(RequestLoopConfigured::KEY_CURRENT_LEVEL), 1);
    // A load brings the level from 1 back to 0 and clears the stored retry count as well.
    loop->onLoad();
    EXPECT_EQ(loop->currLevel, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(RequestLoopConfigured::KEY_CURRENT_EXP), 0);
}

TEST_F(LoopTest, AConfiguredLoopWithDefaultsMovesOnlyAfterAThousandRetries) {
    auto loop = Make<RequestLoopConfigured>();
    loop->Init();
    loop->onFail();
    for (int retry = 0; retry < 999; ++retry) {
        now += 30.0f;
        loop->checkRequest(false);
        loop->onFail();
    }
    EXPECT_EQ(loop->currLevel, 0);
    now += 30.0f;
    // The level rises with the thousandth retry itself; no failure has to be reported for it
    // first.
    loop->checkRequest(false);
    EXPECT_EQ(loop->currLevel, 1);
}

// One bad part, such as the 5 in "30,5,60", refuses the whole text, and the four default intervals
// stay. The stored level 7 is then left as it is. With an accepted or empty text it is cut to the
// last index: 1 for two intervals, 3 for the four defaults.
TEST_F(LoopTest, StoredIntervalTextsAreTakenOnlyWhenEveryPartIsANumberOfTenOrMore) {
    struct Case {
        const char* text;
        std::vector<int> intervals;
        bool levelChecked;
    };
    const Case cases[] = {
        {"30,60", {30, 60}, true},       {"30,5,60", {30, 60, 150, 300}, false},
        {"30,x", {30, 60, 150, 300}, false}, {"30,,60", {30, 60, 150, 300}, false},
        {"", {30, 60, 150, 300}, true},
    };
    for (const Case& c : cases) {
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetString(RequestLoopConfigured::KEY_INTERVALS, c.text);
        // A stored level beyond the list: the level check limits it.
        engine::PlayerPrefs::SetInt(RequestLoopConfigured::KEY_CURRENT_LEVEL, 7);
        auto loop = Make<RequestLoopConfigured>();
        loop->Init();
        EXPECT_EQ(loop->minRequestIntervals, c.intervals) << c.text;
        EXPECT_EQ(loop->currLevel, c.levelChecked ? static_cast<int>(c.intervals.size()) - 1 : 7) << c.text;
        // Even unchecked, a retry waits for the last interval rather than reading past the list.
        loop->onFail();
        // 301 s is longer than the longest interval of 300, so the retry is due in each case.
        now += 301.0f;
        const int before = requests;
        loop->checkRequest(false);
        EXPECT_EQ(requests, before + 1) << c.text;
    }
}

} // namespace
} // namespace vurn::testing
