#pragma once
// Puts the analytics front behind the seams the lower layers report through
// (IAnalyticsFront, ITrackAnalytics), and the account seam the front reads.

#include <string>

#include "engine/SeamRegistry.h"

namespace vurn {

// The server client's identity as the analytics front sends it; installed by
// the server facade. Base: no user id; the device id of DeviceIDManager.
class IAnalyticsAccount {
public:
    virtual ~IAnalyticsAccount() = default;
    virtual std::string UserId() { return {}; }
    virtual std::string DeviceId();
};

class AnalyticsServices {
public:
    // At boot: the front itself is made on the first report.
    static void Install();
    static std::string UserId();
    static std::string DeviceId();
};

inline const bool kAnalyticsAccountSeam = engine::RegisterSeam<IAnalyticsAccount>(
    "IAnalyticsAccount", "ads_analytics/analytics/AnalyticsServices.h", "the server facade's user id and device id",
    "analytics events carry no user id; the device id is the stored one");

} // namespace vurn
