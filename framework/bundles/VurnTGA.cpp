#include "framework/bundles/VurnTGA.h"

#include "engine/Log.h"

namespace vurn {
namespace {
VurnTGA* s_instance = nullptr;
}

VurnTGA* VurnTGA::Instance() { return s_instance; }
void VurnTGA::SetInstance(VurnTGA* front) { s_instance = front; }

void VurnTGA::logTrackRequest(const std::string& stage, const std::string& result) {
    recordedEvents.push_back(RecordedEvent{"track_request", stage, result, 0.0f});
    engine::Log::Info("logTrackRequest - " + stage + " " + result);
}

} // namespace vurn
