/*
 * Gives advert tests a stack whose SDK, clock and user id they control. SetUp installs new
 * services around a LoggingAdsSdk; a test can then start the SDK and build a driver stack whose
 * reports land in the recorder. Reports wait in the services' queue until a frame takes them out,
 * so a test has to run Settle or Frame before it checks results. TearDown lets the SDK finish,
 * then releases the stack and clears the static hooks before the base class ends.
 */
#pragma once
// The advert stack over the SDK stand-in for tests: a fresh helper part, an
// injected loop clock, and a callback that records what reaches it.

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads_analytics/ads/AdsDrivers.h"
#include "ads_analytics/ads/AdsStackServices.h"
#include "ads_analytics/tests/analytics/AnalyticsTestSupport.h"
#include "engine/ads/LoggingAdsSdk.h"

namespace vurn::testing {

// Records "report text" for each report, with its sender.
class RecordingCallback final : public AdsCallback {
public:
    // Filled together with senders, so the same index in both lists belongs to one report.
    std::vector<std::string> reports;
    std::vector<AdsDriver*> senders;

    void onRequest(AdsDriver* s, const std::string& t) override { Record(s, "request " + t); }
    void onLoad(AdsDriver* s, const std::string& t) override { Record(s, "load " + t); }
    void onFail(AdsDriver* s, const std::string& t) override { Record(s, "fail " + t); }
    void onOpen(AdsDriver* s, const std::string& t) override { Record(s, "open " + t); }
    void onClose(AdsDriver* s, const std::string& t) override { Record(s, "close " + t); }
    void onClick(AdsDriver* s, const std::string& t) override { Record(s, "click " + t); }
    void onReward(AdsDriver* s, const std::string& t) override { Record(s, "reward " + t); }
    // Counts exact matches of the whole text, event word included.
    int Count(const std::string& report) const {
        int n = 0;
        for (const std::string& r : reports) n += r == report;
        return n;
    }

private:
    void Record(AdsDriver* sender, std::string text) {
        senders.push_back(sender);
        reports.push_back(std::move(text));
    }
};

class AdsTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        // The clock reads this fixture's now, so TearDown must clear it; otherwise the static hook
        // would point into a destroyed fixture.
        RequestLoop::clockForTests = [this] { return now; };
        sdk = std::make_shared<engine::ads::LoggingAdsSdk>();
        services = std::make_shared<AdsStackServices>();
        services->sdk = sdk;
        services->userId = [] { return std::string("user-1"); };
        engine::ProcessInstance<AdsStackServices>::Install(services);
    }
    void TearDown() override {
        // The SDK's pending reports reach the stack first.
        if (sdk) sdk->WaitIdle();
        adapter.reset();
        services.reset();
        sdk.reset();
        RequestLoop::clockForTests = nullptr;
        CombinedDriver::randomForTests = nullptr;
        AnalyticsTest::TearDown();
    }

    // Start-up finishes in the background, so this polls every 5 ms, up to 400 times or about 2 s,
    // and then asserts.
    void StartSdk() {
        services->InitPelta();
        for (int i = 0; i < 400 && !services->peltaInited(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(services->peltaInited());
    }
    // Lets the SDK answer everything it was asked, then runs queued reports,
    // one per frame, until none is left.
    void Settle() {
        // A report that is run may ask the SDK for more, hence the repeated rounds; 20 is the
        // limit that keeps a stack with endless retries from hanging.
        for (int round = 0; round < 20; ++round) {
            sdk->WaitIdle();
            if (services->queue.Empty()) return;
            while (!services->queue.Empty()) Frame();
        }
    }
    void Frame() {
        services->queue.Update();
        services->RunDebugEvents();
    }

    // The rewarded stack of the helper over slots H, M and N for a placement.
    std::shared_ptr<WrappedAdapter> Stack(const std::string& placement, const std::string& unitH = "H-unit",
                                          const std::string& unitM = "M-unit", const std::string& unitN = "N-unit") {
        CombinedDriver::DriverList list;
        const std::pair<char, std::string> slots[] = {{'H', unitH}, {'M', unitM}, {'N', unitN}};
        for (const auto& [letter, unit] : slots)
            list[letter] = std::make_shared<WrappedDriver>(std::make_shared<PeltaRewardedDriver>(unit),
                                                           RequestStrategy::FIXED, false);
        auto combined = std::make_shared<CombinedDriver>(std::move(list), placement);
        adapter = std::make_shared<WrappedAdapter>(combined);
        // The adapter gets a plain pointer to the recorder, a member of the fixture. TearDown
        // releases the fixture's hold on the adapter while the recorder still exists.
        adapter->AddCallback(&recorder);
        return adapter;
    }
    // Valid only after Stack, which sets the adapter and gives it a CombinedDriver; the cast is
    // unchecked. A second Stack call replaces the adapter, and this then returns the newer driver.
    CombinedDriver& Combined() { return static_cast<CombinedDriver&>(*adapter->driver); }
    int CallCount(const std::string& call) const {
        int n = 0;
        for (const std::string& c : sdk->Calls()) n += c == call;
        return n;
    }

    // Moves only when a test sets it, so waiting times can be crossed without sleeping.
    float now = 100.0f;
    std::shared_ptr<engine::ads::LoggingAdsSdk> sdk;
    std::shared_ptr<AdsStackServices> services;
    std::shared_ptr<WrappedAdapter> adapter;
    RecordingCallback recorder;
};

} // namespace vurn::testing
