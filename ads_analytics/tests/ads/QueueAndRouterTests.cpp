// The message queue, the callback router and the event set.
#include <stdexcept>
#include <thread>

#include "ads_analytics/tests/ads/AdsTestSupport.h"

namespace vurn::testing {
namespace {

// The action has to leave the queue before it runs. If it were removed afterwards, the throwing
// one would stay in front and block "close" for good.
TEST(MsgQueueTest, RunsOneActionPerUpdateInPostingOrderAndLosesAFailingOne) {
    MsgQueue queue;
    std::vector<std::string> ran;
    queue.Update();  // empty: nothing
    queue.Run([&] { ran.push_back("reward"); });
    queue.Run([&] { throw std::runtime_error("broken"); });
    queue.Run([&] { ran.push_back("close"); });
    queue.Update();
    EXPECT_EQ(ran, (std::vector<std::string>{"reward"}));
    // The helper's step catches what an action raises; the action is gone.
    EXPECT_THROW(queue.Update(), std::runtime_error);
    EXPECT_EQ(ran.size(), 1u);
    queue.Update();
    EXPECT_EQ(ran, (std::vector<std::string>{"reward", "close"}));
    queue.Update();
    EXPECT_TRUE(queue.Empty());
}

// Run must be callable from inside a running action without blocking. The new action waits for the
// next Update, so an action that keeps posting cannot hold up a frame.
TEST(MsgQueueTest, AnActionMayPostAnotherWhichRunsInTheNextUpdate) {
    MsgQueue queue;
    int second = 0;
    queue.Run([&] { queue.Run([&] { ++second; }); });
    queue.Update();
    EXPECT_EQ(second, 0);
    queue.Update();
    EXPECT_EQ(second, 1);
}

// Only the posting happens on the other thread. The actions run inside Update on this one, so ran
// needs no lock.
TEST(MsgQueueTest, ReportsPostedFromOtherThreadsArriveInPostingOrderOnePerUpdate) {
    MsgQueue queue;
    std::vector<int> ran;
    std::thread sdkThread([&] {
        // The index is captured by copy, because the action runs after the loop has moved on.
        for (int i = 0; i < 200; ++i) queue.Run([&ran, i] { ran.push_back(i); });
    });
    std::size_t updates = 0;
    // The limit on updates turns a lost action into a failed check instead of a test that never
    // ends.
    while (ran.size() < 200 && updates < 100000) {
        const std::size_t before = ran.size();
        queue.Update();
        ++updates;
        EXPECT_LE(ran.size(), before + 1);
    }
    // After the join nothing more is posted, so an empty queue really means the end. The drain
    // below covers the case where the update limit was reached before the thread had finished.
    sdkThread.join();
    while (!queue.Empty()) queue.Update();
    ASSERT_EQ(ran.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
}

// Clicks, rewards, opens and closes count as show reports and go to the exclusive callback. Loads
// and failures concern the slot and go to all registered callbacks.
TEST(CallbackRouterTest, AnExclusiveCallbackHearsShowReportsAloneWhileLoadsReachEveryone) {
    CallbackRouter router;
    RecordingCallback first, second, outsider;
    router.AddCallback(&first);
    router.AddCallback(&second);
    router.onClick(nullptr, "Pelta");
    EXPECT_EQ(first.reports.size(), 1u);
    EXPECT_EQ(second.reports.size(), 1u);

    router.SetExclusiveCallback(&second);
    router.onClick(nullptr, "Pelta");
    router.onLoad(nullptr, "Pelta");
    router.onReward(nullptr, "Pelta");
    EXPECT_EQ(first.reports, (std::vector<std::string>{"click Pelta", "load Pelta"}));
    EXPECT_EQ(second.reports, (std::vector<std::string>{"click Pelta", "click Pelta", "load Pelta", "reward Pelta"}));

    // Exclusive but not registered: the show's reports reach nobody.
    router.SetExclusiveCallback(&outsider);
    // The close is dropped, since the exclusive callback must also be registered to hear it. The
    // failure still reaches both registered ones, as the next checks show.
    router.onClose(nullptr, "Pelta");
    router.onFail(nullptr, "no fill");
    EXPECT_TRUE(outsider.reports.empty());
    EXPECT_EQ(first.reports.back(), "fail no fill");
    EXPECT_EQ(second.reports.back(), "fail no fill");

    router.RemoveCallback(&first);
    // Without an exclusive callback, show reports go to all registered ones again; first has been
    // removed and misses the open.
    router.SetExclusiveCallback(nullptr);
    router.onOpen(nullptr, "Pelta");
    EXPECT_EQ(first.reports.back(), "fail no fill");
    EXPECT_EQ(second.reports.back(), "open Pelta");
}

// The network name changes on the reward but neither on the request nor on the close. The close
// handler still hears the name it was called with, "Other".
TEST(CustomAdsCallbackTest, HandlersHearTheirEventAndShowReportsSetTheNetwork) {
    CustomAdsCallback events;
    std::vector<std::string> heard;
    const auto token = events.OnReward.Add([&](AdsDriver*, const std::string& t) { heard.push_back("reward " + t); });
    events.OnClose.Add([&](AdsDriver*, const std::string& t) { heard.push_back("close " + t); });
    // The name is static and shared by the tests in this process, so it is cleared before and
    // after.
    VurnTGA::CurrentAdNetWork.clear();
    events.onRequest(nullptr, "Req");
    EXPECT_EQ(VurnTGA::CurrentAdNetWork, "");
    events.onReward(nullptr, "Pelta");
    EXPECT_EQ(VurnTGA::CurrentAdNetWork, "Pelta");
    events.onClose(nullptr, "Other");
    EXPECT_EQ(VurnTGA::CurrentAdNetWork, "Pelta");
    // Only the handler behind this token goes; the reward below is therefore missing from what was
    // heard.
    events.OnReward.Remove(token);
    events.onReward(nullptr, "Pelta");
    EXPECT_EQ(heard, (std::vector<std::string>{"reward Pelta", "close Other"}));
    VurnTGA::CurrentAdNetWork.clear();
}

// Four threads add 50 handlers each while reports are being sent, so adding and calling overlap.
TEST(CustomAdsCallbackTest, HandlersChangedFromManyThreadsAreAllKept) {
    CustomAdsCallback events;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) events.OnLoad.Add([&](AdsDriver*, const std::string&) { ++calls; });
        });
    for (int i = 0; i < 20; ++i) events.onLoad(nullptr, "Pelta");
    for (std::thread& thread : threads) thread.join();
    // The reports sent during the adding reached an unknown number of handlers. The count starts
    // again after the joins, and one report must then reach exactly 4 * 50 = 200.
    calls = 0;
    events.onLoad(nullptr, "Pelta");
    EXPECT_EQ(calls.load(), 200);
    VurnTGA::CurrentAdNetWork.clear();
}

} // namespace
} // namespace vurn::testing
