#pragma once
// The player service registry's own store: build bookkeeping and controller settings.
#include "playerdata/DataStore.h"

namespace vurn {

// The registry's own store: build bookkeeping and controller settings.
class PlayerServiceManager::PlayerServiceManagerData final : public DataStore {
public:
    PlayerServiceManagerData();
    ~PlayerServiceManagerData() override;

    DeviceValuePtr LastBuildExecutedOnThisInstall;
    DeviceValuePtr HighestBuildExecutedOnThisInstall;
    DeviceValuePtr FirstBuildExecutedOnThisInstall;
    PlayerValuePtr HighestBuildExecutedByThisUser;
    PlayerValuePtr HighestBuildLeaderboardByThisUser;
    DeviceValuePtr EnablePeripheralRgb;
    // Controller dead zone in whole percent.
    DeviceValuePtr Deadzone;

    // The dead zone as a fraction; stored as whole percent within 0..95.
    float DeadzoneNormalized() const;
    void DeadzoneNormalized(float value);

    static const std::map<std::string, int>& defaults();
    static void DescribeFields(engine::FieldList<PlayerServiceManagerData>& f);
};

inline const engine::RegisterType<PlayerServiceManager::PlayerServiceManagerData, DataStore> playerServiceManagerDataType{
    "vurn::PlayerServiceManager::PlayerServiceManagerData"};

} // namespace vurn
