// LoggingHapticsBackend: haptic patterns logged once and counted where no motor exists.
#include "engine/haptics/LoggingHaptics.h"

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/ProcessInstance.h"

namespace engine {

namespace {
std::size_t Slot(HapticPattern pattern) { return pattern == HapticPattern::HeavyImpact ? 1 : 0; }
} // namespace

// Counted only: a log line would allocate in the frame that plays it.
void LoggingHapticsBackend::Play(HapticPattern pattern) { ++m_played[Slot(pattern)]; }

int LoggingHapticsBackend::PlayedCount(HapticPattern pattern) const { return m_played[Slot(pattern)]; }

void LoggingHapticsBackend::InstallStandIn() {
    if (ProcessInstance<IHapticsBackend>::Get()) return;
    static const auto standIn = std::make_shared<LoggingHapticsBackend>();
    ProcessInstance<IHapticsBackend>::Install(standIn);
    Log::Info("Haptics: no platform backend here; a logging stand-in stands for one (it counts what is played)");
}

} // namespace engine
