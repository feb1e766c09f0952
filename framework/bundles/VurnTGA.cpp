#include "framework/bundles/VurnTGA.h"

#include "engine/Log.h"
#include "engine/ProcessInstance.h"

namespace vurn {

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
