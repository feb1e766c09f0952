#pragma once
// The remote configuration of the last "config" reply.
#include <string>
#include <vector>

#include "engine/EnumNames.h"
#include "playerdata/DateTime.h"
#include "protocol/schema/config.pb.h"

namespace vurn {

struct QelmoConfig {
    enum class UpgradeType { Force = 1, Soft = 2, None = 3 };
    struct UnLockTrack {
        int trackId = 0;
        int gold = 0;
    };

    bool debugLog = false;
    bool allowGiftCode = false;
    DateTime serverTime;
    std::string upgradeUri;
    // The reply's number as it is; a number outside the three prints as itself.
    UpgradeType upgradeType = UpgradeType::None;
    std::vector<UnLockTrack> unLockTracks;
    int autoIncEnergyTime = 0;  // seconds
    bool disableAdPopupWhenAdNotReady = false;
    bool enableAdsRequestWhenPlayingGame = false;

    static QelmoConfig CreateFrom(const pb::ConfigResponse::Data& data);
    // One line per field, each ended by a line break.
    std::string ToString() const;
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::QelmoConfig::UpgradeType> {
    using U = vurn::QelmoConfig::UpgradeType;
    static constexpr EnumEntry<U> table[] = {{U::Force, "Force"}, {U::Soft, "Soft"}, {U::None, "None"}};
};
