/*
 * Holds one replaceable reader, created on first use, that initially reports no override.
 */
#include "play/PlayerTrackSpeedSetting.h"

namespace vurn {

std::function<std::optional<float>()>& PlayerTrackSpeedSetting::TrackSpeedOverride() {
    static std::function<std::optional<float>()> reader = [] { return std::optional<float>(); };
    return reader;
}

} // namespace vurn
