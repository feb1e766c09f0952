#pragma once
// Stand-in for the analytics front until the ads and analytics library exists:
// it keeps the calls the framework makes as records and logs them, so callers
// and tests already use the real names. The real front can derive from it and
// install itself. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/EnumNames.h"

namespace vurn {

class VurnTGA {
public:
    struct RecordedEvent {
        std::string eventName;
        std::string stage;
        std::string result;
        float duration = 0.0f;
    };

    // Where a rewarded advert is watched from.
    enum class WatchAdPlacement : std::int32_t { None = 0, trial_activity_song = 10, trial_main_song = 11 };

    virtual ~VurnTGA() = default;

    static inline WatchAdPlacement CurrentWatchAdPlacement = WatchAdPlacement::None;

    // The installed front, or null: callers only report when one exists.
    static VurnTGA* Instance();
    // Installs `front` (null removes it); the front is reached while its owner keeps it.
    static void SetInstance(const std::shared_ptr<VurnTGA>& front);

    // The event "track_request" with "stage", "result" ("START", "SUCCESS" or
    // "FAILED") and "duration" 0.
    virtual void logTrackRequest(const std::string& stage, const std::string& result);
    // The event "startup_state" with the state's name (recorded as its stage)
    // and the real seconds since "WaitForGameSystems" was reported (its duration).
    virtual void logStartupState(const std::string& state);

    std::vector<RecordedEvent> recordedEvents;
    // What the current advert is for ("trial", ...).
    std::string source;

private:
    double startupClockStart = 0.0;
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::VurnTGA::WatchAdPlacement> {
    using E = vurn::VurnTGA::WatchAdPlacement;
    static constexpr EnumEntry<E> table[] = {
        {E::None, "None"},
        {E::trial_activity_song, "trial_activity_song"},
        {E::trial_main_song, "trial_main_song"},
    };
};
