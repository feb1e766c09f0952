/*
 * Keeps reported analytics events in memory, in call order, so that a test can read back what the
 * framework sent. Both log methods append to the same vector, and startup events also carry the
 * seconds since the latest WaitForGameSystems state.
 */
#pragma once
// An analytics front for the framework's tests: it records what is reported.
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/scene/Time.h"
#include "framework/bundles/AnalyticsFront.h"

namespace vurn::testing {

class RecordingAnalyticsFront final : public IAnalyticsFront {
public:
    struct RecordedEvent {
        std::string eventName;
        std::string stage;
        std::string result;
        float duration = 0.0f;
    };

    // Installs `front` (null removes any).
    static void SetInstance(const std::shared_ptr<RecordingAnalyticsFront>& front) {
        if (front) engine::ProcessInstance<IAnalyticsFront>::Install(front);
        else engine::ProcessInstance<IAnalyticsFront>::Clear();
    }

    void SetSource(const std::string& value) override { source = value; }
    void logTrackRequest(const std::string& stage, const std::string& result) override {
        recordedEvents.push_back({"track_request", stage, result, 0.0f});
        engine::Log::Info("logTrackRequest - " + stage + " " + result);
    }
    void logStartupState(const std::string& state) override {
        const double now = engine::Time::realtimeSinceStartupAsDouble();
        // The clock restarts before the event is stored, so WaitForGameSystems itself records 0
        // and a state reported 2.5 seconds later records 2.5. Until that state has come once,
        // durations count from the zero of the engine's clock.
        if (state == "WaitForGameSystems") clockStart = now;
        recordedEvents.push_back({"startup_state", state, "", static_cast<float>(now - clockStart)});
    }

    std::vector<RecordedEvent> recordedEvents;
    std::string source;

private:
    double clockStart = 0.0;
};

} // namespace vurn::testing
