// VurnTGA: the installed analytics front and its track-request and start-up events.
#include "framework/bundles/VurnTGA.h"

#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/scene/Time.h"

namespace vurn {

// Keeps one analytics front for the process and turns what callers report into entries of
// recordedEvents. Track requests are also logged as text, and start-up states are timed against a
// clock start held in the front.
VurnTGA* VurnTGA::Instance() { return engine::ProcessInstance<VurnTGA>::Get(); }

void VurnTGA::SetInstance(const std::shared_ptr<VurnTGA>& front) {
    if (front) engine::ProcessInstance<VurnTGA>::Install(front);
    else engine::ProcessInstance<VurnTGA>::Clear();
}

void VurnTGA::logTrackRequest(const std::string& stage, const std::string& result) {
    recordedEvents.push_back(RecordedEvent{"track_request", stage, result, 0.0f});
    engine::Log::Info("logTrackRequest - " + stage + " " + result);
}

} // namespace vurn

namespace vurn {

void VurnTGA::logStartupState(const std::string& state) {
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    // Set before the record is made, so this state itself gets duration 0. Reported at 2.5 s, it
    // gives a state at 4.0 s the duration 1.5.
    if (state == "WaitForGameSystems") startupClockStart = now;
    recordedEvents.push_back(RecordedEvent{"startup_state", state, "", static_cast<float>(now - startupClockStart)});
}

} // namespace vurn
