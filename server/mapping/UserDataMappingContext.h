#pragma once
// Where a walk of the player record is: the record, the stores it maps onto,
// and the player-value key of the current position.
#include <string>

#include "server/mapping/CareerReferencesSeam.h"

namespace pb {
class UserData;
}

namespace vurn {

class BasePlayerValuesCollection;
class PlayerServiceManager;
class TourData;
class TrackList;

struct UserDataMappingContext {
    const pb::UserData* userData = nullptr;
    PlayerServiceManager* playerServiceManager = nullptr;
    TourData* tour = nullptr;
    TrackList* trackList = nullptr;
    ICareerReferences* careerReferences = nullptr;
    std::string context;      // the key of the current position; empty at the record
    std::string currentItem;  // the last key part added
    int itemIndex = 0;        // of the innermost list item around the position
    bool valid = false;

    // Valid once the player services, the tour data, the primary list with its
    // handles built and the career references all exist.
    static UserDataMappingContext GetDefault(const pb::UserData* userData);
    // At one collection's key prefix ("TrackData.12"), its item as current item.
    static UserDataMappingContext GetContext(const BasePlayerValuesCollection& playerValues);
    // itemIndex below 0 keeps the context's index.
    static UserDataMappingContext SubContext(const UserDataMappingContext& ctx, const std::string& name,
                                             int itemIndex);
    bool RequiredDataIsLoaded() const { return trackList && careerReferences; }
};

} // namespace vurn
