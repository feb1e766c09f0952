// The ad request helper's adapters and request checks, and the analytics front's advert handlers.
#include "ads_analytics/ads/AdsRequestHelper.h"
#include "ads_analytics/tests/ads/AdsTestSupport.h"
#include "framework/states/GameStates.h"

namespace vurn::testing {
namespace {

// The fixture adds the helper object, which outlives a test unless it is destroyed, and the
// override for internet access.
class Helper : public AdsTest {
protected:
    // The SDK is made idle first so that it does not report while the helper is being destroyed.
    // Destroying the helper lets the next test start from the state before Init, and the override
    // is static, so it must be cleared by hand.
    void TearDown() override {
        if (sdk) sdk->WaitIdle();
        if (AdsRequestHelper* helper = AdsRequestHelper::inst()) engine::DestroyImmediate(helper->gameObject());
        AdsRequestHelper::internetReachableForTests = nullptr;
        AdsTest::TearDown();
    }
    // Lets the helper's frames run until the SDK has nothing more to say.
    void HelperSettle() {
        // A delivered report can start a new SDK call, whose answer fills the queue again, so
        // waiting and stepping alternate until the queue is found empty. The limit of 20 rounds
        // ends an exchange that would go on forever.
        for (int round = 0; round < 20; ++round) {
            sdk->WaitIdle();
            if (services->queue.Empty()) return;
            while (!services->queue.Empty()) Step();
        }
    }
};

TEST_F(Helper, AdaptersArePlaceholdersUntilTheSdkStartsAndThenTheRealOneWithItsCallbacks) {
    engine::ads::LoggingAdsSdk::Behaviour behaviour;
    behaviour.reportStart = false;
    sdk->SetBehaviour(behaviour);
    // An index outside the adapters gives null, above the range as well as below it.
    EXPECT_EQ(AdsRequestHelper::getRewardedAdapter(5), nullptr);
    EXPECT_EQ(AdsRequestHelper::getRewardedAdapter(-1), nullptr);
    AdsRequestHelper::Init();
    ASSERT_NE(AdsRequestHelper::inst(), nullptr);
    AdsDriver* placeholder = AdsRequestHelper::getRewardedAdapter(0);
    // Asking again returns the same placeholder, so callbacks added through one pointer are not
    // lost.
    EXPECT_EQ(AdsRequestHelper::getRewardedAdapter(0), placeholder);
    ASSERT_NE(dynamic_cast<DummyAdapter*>(placeholder), nullptr);
    Step(10);
    EXPECT_FALSE(placeholder->isLoaded()) << "an SDK that never starts leaves every attempt not ready";
    EXPECT_FALSE(placeholder->Show());
}

TEST_F(Helper, AfterTheStartTheRealAdapterTakesOverThePlaceholdersCallbacks) {
    // The start's completion comes late enough that the placeholder is seen first, even on a loaded machine.
    engine::ads::LoggingAdsSdk::Behaviour behaviour;
    behaviour.startDelay = std::chrono::milliseconds(500);
    sdk->SetBehaviour(behaviour);
    AdsRequestHelper::Init();
    auto* placeholder = dynamic_cast<DummyAdapter*>(AdsRequestHelper::getRewardedAdapter(0));
    ASSERT_NE(placeholder, nullptr);
    // The SDK's delay runs in real time, not on the test's clock, so the test polls. 400 waits of
    // 5 ms give about 2 s for a start delayed by 500 ms.
    for (int i = 0; i < 400 && !services->peltaInited(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The start alone connects nothing; the helper does that in a frame on this thread.
    Step();
    AdsDriver* real = AdsRequestHelper::getRewardedAdapter(0);
    // The same index now gives the real adapter, while the old placeholder stays usable.
    ASSERT_NE(real, placeholder);
    ASSERT_TRUE(placeholder->Connected());
    auto* wrapped = dynamic_cast<WrappedAdapter*>(real);
    ASSERT_NE(wrapped, nullptr);
    // The shared callback set must be present exactly once, or one show would be counted twice.
    EXPECT_EQ(wrapped->callbacks.callbacks, (std::vector<AdsCallback*>{&services->rewardedCallBacks}));
    // Adapter 1 has no placement: its placeholder stays unconnected.
    auto* second = dynamic_cast<DummyAdapter*>(AdsRequestHelper::getRewardedAdapter(1));
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->Connected());
    HelperSettle();
    // Code that kept the old pointer sees the load through it and need not ask for the adapter
    // again.
    EXPECT_TRUE(placeholder->isLoaded());
    EXPECT_EQ(CallCount("load " + AdsRequestHelper::UnitIdH), 1);
}

// The spacing counts from the last call that was let through. After 10.0, the call at 10.5 is too
// early and does not restart the second, so 11.2 passes. The call at 12.0 is just 0.8 s after that
// and is dropped.
TEST_F(Helper, ForcedRequestsWithinOneSecondCheckTheLoopsOnce) {
    int checks = 0;
    struct CountingLoop final : RequestLoopFixed {
        // A local class cannot use the test's local variables, so the counter comes in by pointer.
        int* checks;
        explicit CountingLoop(int* c) : RequestLoopFixed(nullptr, nullptr, nullptr, false), checks(c) {}
        bool checkRequest(bool) override {
            ++*checks;
            return false;
        }
    };
    // Before the helper exists a forced request checks nothing but counts for the spacing.
    now = 10.0f;
    AdsRequestHelper::RequestAdsManually();
    AdsRequestHelper::Init();
    services->loops.push_back(std::make_shared<CountingLoop>(&checks));
    // The checks need internet access, so it is pretended here and the result does not depend on
    // the machine.
    AdsRequestHelper::internetReachableForTests = [] { return true; };
    now = 10.5f;
    AdsRequestHelper::RequestAdsManually();
    EXPECT_EQ(checks, 0);
    now = 11.2f;
    AdsRequestHelper::RequestAdsManually();
    EXPECT_EQ(checks, 1);
    now = 12.0f;
    AdsRequestHelper::RequestAdsManually();
    EXPECT_EQ(checks, 1);
}

// The value 7 is a marker: it survives just when the check passes the loop by, since a check of
// these loops writes 3.
TEST_F(Helper, InPlayRewardedLoopsAreCheckedWithALimitOfThreeOnlyWhileNoneIsLoaded) {
    AdsRequestHelper::Init();
    AdsRequestHelper::internetReachableForTests = [] { return true; };
    auto make = [&] {
        auto loop = std::make_shared<RequestLoopFixed>(nullptr, nullptr, nullptr, false);
        services->loops.push_back(loop);
        return loop;
    };
    auto first = make(), second = make();
    first->Init();
    second->Init();
    // Both loops are failed by hand, so neither holds an advert and both are open to a check.
    first->onFail();
    second->onFail();
    AdsRequestHelper::inst()->CheckAdsRequest(false);
    EXPECT_EQ(first->retryLimit, 3);
    EXPECT_EQ(second->retryLimit, 3);
    first->retryLimit = 7;
    second->onLoad();
    AdsRequestHelper::inst()->CheckAdsRequest(false);
    EXPECT_EQ(first->retryLimit, 7) << "skipped while another rewarded loop holds an advert";
    AdsRequestHelper::internetReachableForTests = [] { return false; };
    // The second loop loses its advert again, which leaves the missing internet as the sole reason
    // to skip the first.
    second->onFail();
    AdsRequestHelper::inst()->CheckAdsRequest(false);
    EXPECT_EQ(first->retryLimit, 7) << "nothing without internet";
}

// The value 99 is never stored, so it shows whether a reload took place: a reload overwrites it
// with the stored interval. The first call brings nothing new and must neither write the key nor
// reload. The first 42 does both, and the second 42 does neither.
TEST_F(Helper, UpdateRequestConfigStoresOnlyChangesAndThenReloadsEveryLoop) {
    AdsRequestHelper::Init();
    auto loop = std::make_shared<RequestLoopFixedCN>(nullptr, nullptr, nullptr, false);
    services->loops.push_back(loop);
    loop->minRequestInterval = 99;
    AdsRequestHelper::updateRequestConfig(0, "", 0, 0);
    EXPECT_EQ(loop->minRequestInterval, 99);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(RequestLoopFixedCN::KEY_INTERVAL));
    AdsRequestHelper::updateRequestConfig(0, "", 0, 42);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(RequestLoopFixedCN::KEY_INTERVAL), 42);
    EXPECT_EQ(loop->minRequestInterval, 42);
    loop->minRequestInterval = 99;
    AdsRequestHelper::updateRequestConfig(0, "", 0, 42);
    EXPECT_EQ(loop->minRequestInterval, 99) << "unchanged: nothing reloads";
}

// The front's handlers on the helper's callback sets.
class Handlers : public AdsTest {
protected:
    // The handlers are subscribed in the front's first step, so reports sent before it would be
    // lost. The log is removed after that step, which keeps events of the start out of the counts.
    void SetUp() override {
        AdsTest::SetUp();
        front = VurnTGA::Instance();
        Step();  // its start subscribes the handlers
        std::filesystem::remove(engine::analytics::LoggingAnalyticsSdk::LogFilePath());
    }
    // The actions come in the order in which they were logged, so the tests can compare whole
    // sequences.
    std::vector<std::string> Actions() {
        std::vector<std::string> actions;
        for (const TrackedEvent& e : Named("video_ads")) actions.push_back(e.properties["action"]);
        return actions;
    }
    VurnTGA* front = nullptr;
    // The tests call the callbacks directly with this driver. Nothing is loaded; its unit id is
    // what the events carry.
    PeltaRewardedDriver driver{"unit-7"};
};

// A reward is remembered until the close, which then sends success in place of close. The memory
// does not last into the next show: its open and close give impression and close, and a second
// close without an open sends close again.
TEST_F(Handlers, ACloseAfterARewardSendsSuccessAndNoClose) {
    CustomAdsCallback& rewarded = services->rewardedCallBacks;
    rewarded.onOpen(&driver, "Pelta");
    rewarded.onReward(&driver, "Pelta");
    rewarded.onClose(&driver, "Pelta");
    EXPECT_EQ(Actions(), (std::vector<std::string>{"impression", "success"}));
    rewarded.onOpen(&driver, "Pelta");
    rewarded.onClose(&driver, "Pelta");
    rewarded.onClose(&driver, "Pelta");
    EXPECT_EQ(Actions(), (std::vector<std::string>{"impression", "success", "impression", "close", "close"}));
    EXPECT_EQ(Named("video_ads")[0].properties["ads_unit"], "unit-7");
}

// Each failed load raises the count and sends it. The load that follows sends the count reached so
// far without adding to it, which gives "3 success" after three failures. A failure with the text
// "Play Error" goes to the other event as play_failed and leaves the count alone.
TEST_F(Handlers, FailedLoadsAreCountedAndAPlayFailureIsNoLoadFailure) {
    CustomAdsCallback& rewarded = services->rewardedCallBacks;
    for (int i = 0; i < 3; ++i) rewarded.onFail(&driver, "no fill");
    rewarded.onLoad(&driver, "Pelta");
    rewarded.onFail(&driver, "Play Error");
    std::vector<std::string> counts;
    for (const TrackedEvent& e : Named("video_ads_req_fail"))
        counts.push_back(std::to_string(e.properties["req_count"].get<int>()) + " " +
                         e.properties["err_msg"].get<std::string>());
    EXPECT_EQ(counts, (std::vector<std::string>{"1 no fill", "2 no fill", "3 no fill", "3 success"}));
    EXPECT_EQ(Actions(), (std::vector<std::string>{"play_failed"}));
}

} // namespace
} // namespace vurn::testing
