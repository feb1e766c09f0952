// The advert front over the helper and the SDK stand-in.
#include "ads_analytics/ads/AdsManager.h"
#include "ads_analytics/ads/AdsRequestHelper.h"
#include "ads_analytics/tests/ads/AdsTestSupport.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/ui/Button.h"

namespace vurn::testing {
namespace {

// Brings up AdsManager on top of the AdsTest services for each test. Its Settle hides the one in
// AdsTest: it steps whole engine frames, so the manager's and helper's own updates run too, not
// just the report queue.
class AdvertFront : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // Fixes the network state, so that results do not depend on the machine; a test goes
        // offline by replacing the override.
        engine::NetworkReachability::SetOverride(engine::NetworkReachability::Kind::ReachableViaLocalAreaNetwork);
        manager = AdsManager::Instance();
        ASSERT_NE(manager, nullptr);
        Step();  // its start subscribes its handlers
        // The order matters: Init starts loads on another thread, so the SDK's behaviour has to be
        // chosen before it.
        BeforeInit();
        manager->Init();
    }
    // The SDK's behaviour for the loads that Init starts on the SDK's thread.
    virtual void BeforeInit() {}
    void TearDown() override {
        // The SDK is drained first, so that no report is still being made while the helper is
        // destroyed. The overrides, the login and AdsManager's static members outlive a fixture
        // and are put back by hand, or they would reach the next test.
        if (sdk) sdk->WaitIdle();
        if (AdsRequestHelper* helper = AdsRequestHelper::inst()) engine::DestroyImmediate(helper->gameObject());
        engine::NetworkReachability::SetOverride(std::nullopt);
        engine::ProcessInstance<IAdsLogin>::Clear();
        AdsManager::OnCloseCallback = [] {};
        AdsManager::isWatchingAd = false;
        AdsTest::TearDown();
    }
    engine::Button* MakeButton(const char* name) { return Make(name)->AddComponent<engine::Button>(); }
    // Frames until the SDK has said everything and the queue is empty.
    void Settle() {
        // A report can start new SDK work, which queues more reports, so draining repeats. The
        // limit of 30 rounds keeps a stack that always has more to say from hanging the test.
        for (int round = 0; round < 30; ++round) {
            sdk->WaitIdle();
            // An empty queue is not enough: one more frame may still ask the SDK for something.
            // The queue has to be empty again after that frame before this returns.
            if (services->queue.Empty() && (!AdsRequestHelper::isActive() || AdsRequestHelper::inst())) {
                Step();
                sdk->WaitIdle();
                if (services->queue.Empty()) return;
            }
            while (!services->queue.Empty()) Step();
        }
    }
    void WaitLoaded() {
        // Tries up to 100 times and then asserts, so an advert that never loads shows up as a
        // failure and not as a hang.
        for (int i = 0; i < 100 && !AdsRequestHelper::getRewardedAdapter(0)->isLoaded(); ++i) Settle();
        ASSERT_TRUE(AdsRequestHelper::getRewardedAdapter(0)->isLoaded());
    }
    std::vector<std::string> Actions() {
        std::vector<std::string> actions;
        for (const TrackedEvent& e : Named("video_ads")) actions.push_back(e.properties["action"]);
        return actions;
    }
    // Counters instead of flags, so a callback that runs twice is noticed.
    struct Outcome {
        int success = 0, close = 0, notReady = 0, shown = 0;
    };
    // The callbacks hold the outcome by reference, and some run only during a later Settle, so it
    // must outlive the reports.
    void Try(engine::Button* button, Outcome& outcome) {
        manager->TryPlayRewardedAd(
            button, [&outcome] { ++outcome.success; }, [&outcome] { ++outcome.close; },
            [&outcome] { ++outcome.notReady; }, [&outcome] { ++outcome.shown; });
    }

    AdsManager* manager = nullptr;
};

TEST_F(AdvertFront, ARewardThenACloseCallsSuccessOnceAndACloseAloneCallsClose) {
    WaitLoaded();
    Outcome first;
    engine::Button* button = MakeButton("Ad Button");
    Try(button, first);
    // Checked before Settle: the shown callback, the disabled button and isWatchingAd all take
    // effect within the call itself.
    EXPECT_EQ(first.shown, 1);
    EXPECT_FALSE(button->interactable());
    EXPECT_TRUE(AdsManager::isWatchingAd);
    Settle();
    EXPECT_EQ(first.success, 1);
    EXPECT_EQ(first.close, 0);
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(AdsManager::isWatchingAd);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AnalysisManager::RewardedCount), 1);

    // An advert whose SDK never reports a reward: the close action.
    WaitLoaded();
    engine::ads::LoggingAdsSdk::Behaviour behaviour;
    // With a play error no reward comes, so the attempt must end in the close callback and never
    // in success.
    behaviour.playError = true;
    sdk->SetBehaviour(behaviour);
    Outcome second;
    Try(nullptr, second);
    Settle();
    EXPECT_EQ(second.success, 0);
    EXPECT_GE(second.close, 1);
}

TEST_F(AdvertFront, ASecondButtonWithinThreeSecondsIsNotReadyAndTheFirstIsFreedAfterThem) {
    WaitLoaded();
    engine::ads::LoggingAdsSdk::Behaviour behaviour;
    // The first advert stays open, so only the passing of time can free its button.
    behaviour.closeNever = true;
    sdk->SetBehaviour(behaviour);
    engine::Button* first = MakeButton("First");
    engine::Button* second = MakeButton("Second");
    Outcome a, b;
    Try(first, a);
    // Clears what the first press logged; Actions then shows only what the second press adds.
    std::filesystem::remove(engine::analytics::LoggingAnalyticsSdk::LogFilePath());
    Step(1, 1.0);
    Try(second, b);
    EXPECT_EQ(b.notReady, 1);
    EXPECT_TRUE(Actions().empty()) << "a refused press logs nothing";
    EXPECT_TRUE(second->interactable());
    // 1.0 s and 2.1 s make 3.1 s since the first press, just past the three-second limit.
    Step(1, 2.1);
    EXPECT_TRUE(first->interactable()) << "released after 3 s, its advert still on screen";
}

TEST_F(AdvertFront, OfflineAndLoggedOutOnlyNeedShowIsLoggedAndTheButtonStays) {
    std::filesystem::remove(engine::analytics::LoggingAnalyticsSdk::LogFilePath());
    engine::NetworkReachability::SetOverride(engine::NetworkReachability::Kind::NotReachable);
    engine::Button* button = MakeButton("Ad Button");
    Outcome outcome;
    Step(1, 5.0);
    Try(button, outcome);
    EXPECT_EQ(outcome.notReady, 1);
    // The exact list shows that need_show_net is not sent while offline.
    EXPECT_EQ(Actions(), (std::vector<std::string>{"need_show"}));
    EXPECT_TRUE(button->interactable());
}

TEST_F(AdvertFront, OfflineButLoggedInWithALoadedAdvertItPlays) {
    struct LoggedIn final : IAdsLogin {
        bool LogedIn() override { return true; }
    };
    const auto login = std::make_shared<LoggedIn>();
    engine::ProcessInstance<IAdsLogin>::Install(login);
    // The advert has to load while the network is still reported as reachable; only then does the
    // test go offline.
    WaitLoaded();
    engine::NetworkReachability::SetOverride(engine::NetworkReachability::Kind::NotReachable);
    Outcome outcome;
    Try(nullptr, outcome);
    EXPECT_EQ(outcome.shown, 1);
    Settle();
    EXPECT_EQ(outcome.success, 1);
}

// Every load fails from the first, so no advert loaded before the test can be shown.
class AdvertFrontNothingLoads : public AdvertFront {
protected:
    void BeforeInit() override {
        engine::ads::LoggingAdsSdk::Behaviour behaviour;
        // Set high enough that retries during the test fail as well, not just the first load.
        behaviour.failLoads = 1000;
        sdk->SetBehaviour(behaviour);
    }
};

TEST_F(AdvertFrontNothingLoads, WithNothingLoadedTheAttemptForcesARequestAndFreesTheButton) {
    Settle();
    std::filesystem::remove(engine::analytics::LoggingAnalyticsSdk::LogFilePath());
    Step(1, 5.0);
    engine::Button* button = MakeButton("Ad Button");
    Outcome outcome;
    // Starts the last forced request at 0, so that a press at 500 is well past the 1 s gap. The
    // forced request then stores the clock's 500 here, and the press at 500.5 leaves it unchanged.
    services->manuallyRequestInterval = 0.0f;
    now = 500.0f;
    Try(button, outcome);
    EXPECT_EQ(outcome.notReady, 1);
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(Actions(), (std::vector<std::string>{"need_show", "need_show_net"}));
    EXPECT_FLOAT_EQ(services->manuallyRequestInterval, 500.0f);
    now = 500.5f;
    Try(button, outcome);
    EXPECT_FLOAT_EQ(services->manuallyRequestInterval, 500.0f) << "a second press within 1 s forces nothing";
}

} // namespace
} // namespace vurn::testing
