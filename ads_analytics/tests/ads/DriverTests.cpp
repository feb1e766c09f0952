// The slot drivers, the combined driver and the adapters over the SDK stand-in.
#include "ads_analytics/tests/ads/AdsTestSupport.h"

namespace vurn::testing {
namespace {

using Drivers = AdsTest;

// The loads are answered in asking order, so the single failure lands on H while M and N get
// adverts. The show then passes over H and takes M, the next entry in the list, although N is
// loaded too.
TEST_F(Drivers, APlacementShowsItsFirstLoadedSlotAndHearsEveryLoad) {
    StartSdk();
    engine::ads::LoggingAdsSdk::Behaviour behaviour;
    behaviour.failLoads = 1;  // H asks first
    sdk->SetBehaviour(behaviour);
    Stack("H,M,N");
    Settle();
    // No entry carries a number, which is what keeps the strategy at PRIORITIZED.
    EXPECT_EQ(Combined().strategy, CombinedDriver::Strategy::PRIORITIZED);
    EXPECT_EQ(recorder.reports, (std::vector<std::string>{"request Pelta", "request Pelta", "request Pelta",
                                                          "fail no fill", "load Pelta", "load Pelta"}));
    ASSERT_TRUE(adapter->isLoaded());

    // The recorder is emptied so that the next comparison holds the show's reports alone.
    recorder.reports.clear();
    ASSERT_TRUE(adapter->Show());
    Settle();
    EXPECT_EQ(CallCount("show M-unit"), 1);
    EXPECT_EQ(CallCount("show N-unit"), 0);
    EXPECT_EQ(recorder.reports,
              (std::vector<std::string>{"open Pelta", "reward Pelta", "close Pelta", "request Pelta", "load Pelta"}))
        << "the show's reports once each, then the new load of M after its close";
    // One load comes from the first round and one from the request after the close.
    EXPECT_EQ(CallCount("load M-unit"), 2);
}

// M0 and N both end up without a chance, but in different ways. M's written zero keeps it out of
// the drivers list, while N, which has no number, stays in the list with a rate of 0. The 5 on H
// is what switches the strategy to RANDOM.
TEST_F(Drivers, WeightsMakeTheDrawRandomAndAZeroWeightIsNeverShown) {
    StartSdk();
    Stack("H5,M0,N");
    Settle();
    CombinedDriver& combined = Combined();
    EXPECT_EQ(combined.strategy, CombinedDriver::Strategy::RANDOM);
    ASSERT_EQ(combined.drivers.size(), 2u);
    EXPECT_EQ(combined.drivers[0], combined.driverList['H']);
    EXPECT_EQ(combined.drivers[1], combined.driverList['N']);
    EXPECT_EQ(combined.rates, (std::vector<int>{5, 0}));

    // Every draw, from 0 to the whole sum, shows H.
    for (float draw : {0.0f, 2.5f, 5.0f}) {
        // The hook replaces the random source and ignores its argument. It copies draw, so it
        // stays valid after the loop variable is gone. A draw of 5.0 equals the sum of the rates 5
        // + 0 and must still fall to H, not run on to N.
        CombinedDriver::randomForTests = [draw](float) { return draw; };
        ASSERT_TRUE(adapter->Show()) << draw;
        // Settling lets H close and load again, otherwise the next round's Show would find no
        // advert.
        Settle();
    }
    EXPECT_EQ(CallCount("show H-unit"), 3);
    EXPECT_EQ(CallCount("show N-unit"), 0);

}

// N does hold an advert here, and without weights it would be shown. Under RANDOM the combined
// driver has to answer for the slots it may draw, so with H empty both isLoaded and Show return
// false.
TEST_F(Drivers, UnderWeightsAZeroWeightSlotsAdvertDoesNotCountAsLoaded) {
    StartSdk();
    Stack("H5,M0,N", "");  // H never loads
    Settle();
    EXPECT_TRUE(Combined().driverList['N']->isLoaded());
    EXPECT_FALSE(adapter->isLoaded());
    EXPECT_FALSE(adapter->Show());
    EXPECT_EQ(CallCount("show N-unit"), 0);
}

// X and Z3 have no driver in the list, one entry is empty, Hx has a weight that is no number and
// M-2 a negative one. Only the plain H and M remain, and the weight on the skipped Z3 does not
// turn the strategy to RANDOM.
TEST_F(Drivers, UnknownLettersAndEmptyEntriesAreSkipped) {
    CombinedDriver::DriverList list;
    list['H'] = std::make_shared<PeltaRewardedDriver>("H-unit");
    list['M'] = std::make_shared<PeltaRewardedDriver>("M-unit");
    CombinedDriver combined(list, "X,,H,Z3,M,Hx,M-2");
    ASSERT_EQ(combined.drivers.size(), 2u);
    EXPECT_EQ(combined.drivers[0], list['H']);
    EXPECT_EQ(combined.drivers[1], list['M']);
    EXPECT_EQ(combined.strategy, CombinedDriver::Strategy::PRIORITIZED);
    // A new config replaces the old entries, so the count is 2 and not 4. The same slot may stand
    // twice, and the one weight in H2 is enough for RANDOM.
    combined.updateConfig("H,H2");
    EXPECT_EQ(combined.drivers.size(), 2u);
    EXPECT_EQ(combined.strategy, CombinedDriver::Strategy::RANDOM);
}

TEST_F(Drivers, AnUnverifiedRewardStillReachesTheCallbacksAsAReward) {
    StartSdk();
    engine::ads::LoggingAdsSdk::Behaviour behaviour;
    // The SDK reports the reward as unverified, and the driver passes it on like a verified one.
    // Code behind the callbacks therefore cannot tell the two apart.
    behaviour.rewardVerified = false;
    sdk->SetBehaviour(behaviour);
    Stack("M");
    Settle();
    recorder.reports.clear();
    ASSERT_TRUE(adapter->Show());
    Settle();
    EXPECT_EQ(recorder.Count("reward Pelta"), 1);
}

// A play error comes after the open, so the callbacks need a close to end the show before they
// hear the failure. No reward is reported, and the new request follows the failure.
TEST_F(Drivers, APlayErrorGivesACloseThenAPlayErrorFailureAndANewRequest) {
    StartSdk();
    engine::ads::LoggingAdsSdk::Behaviour behaviour;
    behaviour.playError = true;
    sdk->SetBehaviour(behaviour);
    Stack("M");
    Settle();
    recorder.reports.clear();
    ASSERT_TRUE(adapter->Show());
    Settle();
    EXPECT_EQ(recorder.reports, (std::vector<std::string>{"open Pelta", "close Pelta", "fail Play Error",
                                                          "request Pelta", "load Pelta"}));
    EXPECT_EQ(CallCount("load M-unit"), 2);
    // Both flags have to be cleared on the error path too, not just after a normal close.
    EXPECT_FALSE(adapter->isBusy());
    EXPECT_FALSE(adapter->isPlaying());
}

TEST_F(Drivers, ReportsReachTheMainThreadOnePerFrame) {
    StartSdk();
    Stack("M");
    Settle();
    recorder.reports.clear();
    ASSERT_TRUE(adapter->Show());
    // WaitIdle lets the SDK finish without running the queue. Settle would drain the queue and
    // hide the one report per frame that is checked here.
    sdk->WaitIdle();
    // open, reward, close wait in the queue; each frame runs one.
    Frame();
    EXPECT_EQ(recorder.reports, (std::vector<std::string>{"open Pelta"}));
    Frame();
    EXPECT_EQ(recorder.reports, (std::vector<std::string>{"open Pelta", "reward Pelta"}));
    Frame();
    EXPECT_EQ(recorder.reports.back(), "close Pelta");
}

// With no unit id nothing is asked of the SDK, so no answer can ever end the loop's REQUESTING
// state. Only the timeout moves it on, once for each 600 s step of the clock.
TEST_F(Drivers, ASlotWithoutAUnitIdNeverRequestsAndItsLoopTimesOutEvery600Seconds) {
    StartSdk();
    Stack("H", "");
    Settle();
    EXPECT_EQ(CallCount("load "), 0);
    auto loop = std::static_pointer_cast<WrappedDriver>(Combined().driverList['H'])->loop;
    ASSERT_NE(loop, nullptr);
    for (int timeout = 1; timeout <= 3; ++timeout) {
        now += 600.0f;
        loop->checkRequest(false);
        Settle();
        EXPECT_EQ(recorder.Count("fail ADS Requesting Timeout"), timeout);
        // The failure report arrives after the new request: the loop counts as failed.
        static_cast<RequestLoopFixed&>(*loop).status = RequestLoopFixed::Status::REQUESTING;
    }
    // The prefix carries no unit name, so this covers a load of any slot.
    EXPECT_EQ(CallCount("load "), 0);
}

// Level 0 sends nothing, level 1 leaves out the requests and the failed load, and level 2 sends
// them as well. Each case plays the same story: a failed load, a retry, a full show, then a show
// that ends in a play error.
TEST_F(Drivers, DebugEventsFollowTheRemoteLevel) {
    struct Case {
        int level;
        std::vector<std::string> actions;
    };
    const Case cases[] = {
        {0, {}},
        {1, {"load", "cache", "show", "open", "end", "reward", "close", "load", "cache", "show", "open",
             "playfail", "load", "cache"}},
        {2, {"request", "loadfail", "request", "load", "cache", "show", "open", "end", "reward", "close", "request",
             "load", "cache", "show", "open", "playfail", "request", "load", "cache"}},
    };
    for (const Case& c : cases) {
        // Named reads events back from the log file, so the previous case's events must go first.
        std::filesystem::remove(engine::analytics::LoggingAnalyticsSdk::LogFilePath());
        sdk = std::make_shared<engine::ads::LoggingAdsSdk>();
        services = std::make_shared<AdsStackServices>();
        services->sdk = sdk;
        // The new services must be installed before the stack is built, so that code looking them
        // up finds this case's SDK and level.
        engine::ProcessInstance<AdsStackServices>::Install(services);
        services->logEnabled = c.level;
        StartSdk();
        engine::ads::LoggingAdsSdk::Behaviour behaviour;
        behaviour.failLoads = 1;
        sdk->SetBehaviour(behaviour);
        Stack("M");
        Settle();
        // The clock moves on far enough for the failed loop to be due, and the checks below then
        // make the second request.
        now += 25.0f;
        for (const auto& loop : services->loops) loop->checkRequest(false);
        Settle();
        ASSERT_TRUE(adapter->Show()) << c.level;
        Settle();
        // Behaviour is set as a whole, so the failure count is put back to 0. Otherwise the reload
        // after the next show would fail as well.
        behaviour.failLoads = 0;
        behaviour.playError = true;
        sdk->SetBehaviour(behaviour);
        ASSERT_TRUE(adapter->Show()) << c.level;
        Settle();
        std::vector<std::string> actions;
        for (const TrackedEvent& event : Named("ad_debug")) actions.push_back(event.properties["action"]);
        EXPECT_EQ(actions, c.actions) << "level " << c.level;
        // The SDK must be quiet before the adapter goes and the next round replaces both SDK and
        // services.
        sdk->WaitIdle();
        adapter.reset();
    }
}

// The placeholder answers false to everything until it is connected, but it remembers who
// subscribed and the last config it was given. SetAdapter hands both to the real adapter and from
// then on the placeholder answers through it.
TEST_F(Drivers, APlaceholderKeepsCallbacksAndConfigUntilItsAdapterConnects) {
    StartSdk();
    DummyAdapter placeholder;
    RecordingCallback early, removed;
    placeholder.AddCallback(&early);
    placeholder.AddCallback(&removed);
    // A callback removed before the connection must not turn up in the real adapter.
    placeholder.RemoveCallback(&removed);
    placeholder.UpdateConfig("H");
    // The later config wins: after the connection only N is in use, although the real adapter was
    // built with H,M,N.
    placeholder.UpdateConfig("N");
    EXPECT_FALSE(placeholder.isLoaded());
    EXPECT_FALSE(placeholder.Show());
    EXPECT_FALSE(placeholder.isBusy());

    std::shared_ptr<WrappedAdapter> real = Stack("H,M,N");
    placeholder.SetAdapter(real);
    // The placeholder's callbacks are added behind those the real adapter already has.
    EXPECT_EQ(real->callbacks.callbacks, (std::vector<AdsCallback*>{&recorder, &early}));
    const CombinedDriver& combined = Combined();
    ASSERT_EQ(combined.drivers.size(), 1u);
    EXPECT_EQ(combined.drivers[0], combined.driverList.at('N'));
    // Connecting a second time must not register early twice, or it would hear each report twice.
    placeholder.SetAdapter(real);
    EXPECT_EQ(real->callbacks.callbacks.size(), 2u);
    Settle();
    EXPECT_TRUE(placeholder.isLoaded());
    EXPECT_EQ(placeholder.getUnitId(), "");
    // Only the placement's own slots pass their loads on: N alone now.
    EXPECT_EQ(early.Count("load Pelta"), 1);
}

// The start is asked for, but its completion never comes. The slots wait for that completion, so
// no request goes out and the adapter simply stays not loaded.
TEST_F(Drivers, AnSdkThatNeverStartsLeavesEverySlotWithoutARequest) {
    engine::ads::LoggingAdsSdk::Behaviour behaviour;
    behaviour.reportStart = false;
    sdk->SetBehaviour(behaviour);
    services->InitPelta();
    Stack("H,M,N");
    Settle();
    EXPECT_FALSE(services->peltaInited());
    EXPECT_FALSE(adapter->isLoaded());
    EXPECT_FALSE(adapter->Show());
    EXPECT_EQ(CallCount("load H-unit"), 0);
}

// By now the load's reports have been delivered, so the test's pointer should be the last owner.
// If the loaded advert or a callback kept an owning pointer back to the driver, the two would hold
// each other and the driver would never be freed.
TEST_F(Drivers, ADriverHoldingALoadedAdvertIsFreedWithItsLastOwner) {
    StartSdk();
    auto driver = std::make_shared<PeltaRewardedDriver>("H-unit");
    driver->Init(&recorder);
    driver->doRequest();
    Settle();
    ASSERT_TRUE(driver->isLoaded());
    const std::weak_ptr<PeltaRewardedDriver> watched = driver;
    driver.reset();
    EXPECT_TRUE(watched.expired());
}

} // namespace
} // namespace vurn::testing
