// The registry's store: its defaults, stored fields and the controller dead zone.
#include "playerdata/PlayerServiceManagerData.h"

#include <algorithm>
#include <cmath>

// The store's fields are bound by name, never written as JSON elsewhere: their JSON code is made here.
#include "engine/content/JsonTraits.h"
#include "playerdata/PlayerValueHelper.h"

namespace vurn {

PlayerServiceManager::PlayerServiceManagerData::PlayerServiceManagerData() {
    SetPlayerValueObjects(*this);
    PlayerServiceManager::Settings = this;
    IntValueDefaults::AddDefaults(defaults());
    if (auto* manager = PlayerServiceManager::Instance()) manager->InitDataStore<PlayerServiceManagerData>();
}

PlayerServiceManager::PlayerServiceManagerData::~PlayerServiceManagerData() {
    if (PlayerServiceManager::Settings == this) PlayerServiceManager::Settings = nullptr;
}

const std::map<std::string, int>& PlayerServiceManager::PlayerServiceManagerData::defaults() {
    static const std::map<std::string, int> table{{"EnablePeripheralRgb", 1}, {"Deadzone", 10}};
    return table;
}

void PlayerServiceManager::PlayerServiceManagerData::DescribeFields(
    engine::FieldList<PlayerServiceManagerData>& f) {
    f.Add("LastBuildExecutedOnThisInstall", &PlayerServiceManagerData::LastBuildExecutedOnThisInstall).NonSerialized();
    f.Add("HighestBuildExecutedOnThisInstall", &PlayerServiceManagerData::HighestBuildExecutedOnThisInstall)
        .NonSerialized();
    f.Add("FirstBuildExecutedOnThisInstall", &PlayerServiceManagerData::FirstBuildExecutedOnThisInstall).NonSerialized();
    f.Add("HighestBuildExecutedByThisUser", &PlayerServiceManagerData::HighestBuildExecutedByThisUser).NonSerialized();
    f.Add("HighestBuildLeaderboardByThisUser", &PlayerServiceManagerData::HighestBuildLeaderboardByThisUser)
        .NonSerialized();
    f.Add("EnablePeripheralRgb", &PlayerServiceManagerData::EnablePeripheralRgb).NonSerialized();
    f.Add("Deadzone", &PlayerServiceManagerData::Deadzone).NonSerialized();
}

float PlayerServiceManager::PlayerServiceManagerData::DeadzoneNormalized() const {
    return static_cast<float>(PlayerValueHelper::GetValue(Deadzone, 0)) / 100.0f;
}

void PlayerServiceManager::PlayerServiceManagerData::DeadzoneNormalized(float value) {
    // Not a number: nothing sensible to store, so the setting stays as it is.
    if (std::isnan(value)) return;
    // nearbyint rounds halves to even, as the stored percent always has.
    const float percent = std::clamp(value * 100.0f, 0.0f, 95.0f);
    PlayerValueHelper::SetValue(Deadzone, static_cast<int>(std::nearbyint(percent)));
}

} // namespace vurn
