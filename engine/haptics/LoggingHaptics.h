#pragma once
// The desktop's stand-in for a haptics backend: no motor, so plays are only
// counted, per pattern (a log line in the frame would allocate). Named as a
// stand-in in the boot log.
#include <array>

#include "engine/haptics/Haptics.h"

namespace engine {

class LoggingHapticsBackend final : public IHapticsBackend {
public:
    void Play(HapticPattern pattern) override;
    // Counts what was played of the pattern.
    int PlayedCount(HapticPattern pattern) const;

    // Installs the process's stand-in while no other backend is installed, and says so in the log.
    static void InstallStandIn();

private:
    std::array<int, 2> m_played{};
};

} // namespace engine
