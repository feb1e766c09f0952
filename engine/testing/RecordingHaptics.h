#pragma once
// A haptics backend that keeps every pattern it is asked to play, installed
// for its lifetime.

#include <vector>

#include "engine/ProcessInstance.h"
#include "engine/haptics/Haptics.h"

namespace engine::testing {

class RecordingHaptics final : public IHapticsBackend {
public:
    RecordingHaptics() { ProcessInstance<IHapticsBackend>::InstallSelf(this); }
    ~RecordingHaptics() override { ProcessInstance<IHapticsBackend>::Remove(this); }
    RecordingHaptics(const RecordingHaptics&) = delete;
    RecordingHaptics& operator=(const RecordingHaptics&) = delete;

    void Play(HapticPattern pattern) override { played.push_back(pattern); }

    std::vector<HapticPattern> played;
};

} // namespace engine::testing
