#pragma once
// Puts the advert front behind the track-load request's seam (IAdsManager).

namespace vurn {

class AdsServices {
public:
    // At boot. The front and the ad request helper are made on the first
    // advert asked for; until the server facade starts them at login, that
    // first ask starts them.
    static void Install();
};

} // namespace vurn
