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

void LoggingHapticsBackend::Play(HapticPattern pattern) {
    if (m_played[Slot(pattern)]++ == 0)
        Log::Info("Haptics (logging stand-in): first " + std::string(EnumToName(pattern)) + "; later ones are counted");
}

int LoggingHapticsBackend::PlayedCount(HapticPattern pattern) const { return m_played[Slot(pattern)]; }

void LoggingHapticsBackend::InstallStandIn() {
    if (ProcessInstance<IHapticsBackend>::Get()) return;
    static const auto standIn = std::make_shared<LoggingHapticsBackend>();
    ProcessInstance<IHapticsBackend>::Install(standIn);
    Log::Info("Haptics: no platform backend here; a logging stand-in stands for one");
}

} // namespace engine
