// QelmoConfig: the configuration record from its reply, and its text.
#include "server/session/QelmoConfig.h"

#include <cstdio>

#include "playerdata/TimeHelper.h"

namespace vurn {

namespace {

// Capitalised words stand in for the 1 or 0 that std::to_string would give for a bool.
const char* Bool(bool value) { return value ? "True" : "False"; }

// The Z is a literal: nothing is converted here, so the text is true UTC when the DateTime already
// holds UTC. The fields are zero-padded, which makes text order match time order: 5 March 2024,
// 7:08:09 gives "2024-03-05 07:08:09Z".
std::string UniversalSortable(const DateTime& time) {
    int year, month, day, hour, minute, second;
    time.ToParts(year, month, day, hour, minute, second);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02dZ", year, month, day, hour, minute, second);
    return text;
}

} // namespace

QelmoConfig QelmoConfig::CreateFrom(const pb::ConfigResponse::Data& data) {
    QelmoConfig config;
    config.debugLog = data.debuglog();
    config.allowGiftCode = data.allowgiftcode();
    config.serverTime = TimeHelper::ParseToDateTime(data.servertime());
    config.upgradeUri = data.upgradeuri();
    // The cast does not check the range, so a reply number 7 is kept as 7 and ToString can still
    // show it.
    config.upgradeType = static_cast<UpgradeType>(data.upgradetype());
    for (const auto& track : data.unlocktracks()) config.unLockTracks.push_back({track.trackid(), track.gold()});
    config.autoIncEnergyTime = data.autoincenergytime();
    config.disableAdPopupWhenAdNotReady = data.disableadpopupwhenadnotready();
    config.enableAdsRequestWhenPlayingGame = data.enableadsrequestwhenplayinggame();
    return config;
}

std::string QelmoConfig::ToString() const {
    // The name is empty for a number outside the EnumNames table; the upgradeType line below then
    // prints the number: 2 gives "Soft", 7 gives "7".
    const std::string_view name = engine::EnumToName(upgradeType);
    std::string text;
    // The std::string wrapper is needed because a literal and Bool's result are both pointers,
    // which cannot be added.
    text += std::string("debugLog:") + Bool(debugLog) + "\n";
    text += std::string("allowGiftCode:") + Bool(allowGiftCode) + "\n";
    text += "serverTime:" + UniversalSortable(serverTime) + "\n";
    text += "upgradeUri:" + upgradeUri + "\n";
    text += "upgradeType:" + (name.empty() ? std::to_string(static_cast<int>(upgradeType)) : std::string(name)) + "\n";
    text += "autoIncEnergyTime:" + std::to_string(autoIncEnergyTime) + "\n";
    text += std::string("disableAdPopupWhenAdNotReady:") + Bool(disableAdPopupWhenAdNotReady) + "\n";
    text += std::string("enableAdsRequestWhenPlayingGame:") + Bool(enableAdsRequestWhenPlayingGame) + "\n";
    return text;
}

} // namespace vurn
