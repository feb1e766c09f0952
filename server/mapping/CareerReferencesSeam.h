#pragma once
// What the player-record mapping needs of progression's career references:
// the set lists in order, each by its id, and whether it holds any data.
#include <vector>

#include "engine/SeamRegistry.h"

namespace vurn {

class ICareerReferences {
public:
    struct SetListEntry {
        int setListId = 0;
        bool hasAnyData = false;  // some track id of the set list is not 0
    };
    virtual ~ICareerReferences() = default;
    // Base: no set list, so no career record is uploaded.
    virtual std::vector<SetListEntry> SetLists() { return {}; }
};

inline const bool kCareerReferencesSeam = engine::RegisterSeam<ICareerReferences>(
    "ICareerReferences", "server/mapping/CareerReferencesSeam.h", "progression's career references and set lists",
    "the player record lists no career set list; the server's career records still reach the player values");

} // namespace vurn
