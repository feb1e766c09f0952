// UserDataMappingContext: the default context, a collection's context and sub-contexts.
#include "server/mapping/UserDataMappingContext.h"

#include "chart/lists/TrackList.h"
#include "engine/ProcessInstance.h"
#include "playerdata/BasePlayerValuesCollection.h"
#include "playerdata/PlayerServiceManager.h"
#include "progression/TourData.h"

namespace vurn {

// Builds the contexts that a walk of the player record carries, each returned by value. GetDefault
// makes the root: it fills the store pointers together, or leaves them null with valid false.
// GetContext takes that root to one collection's key, and SubContext derives a deeper position
// from its parent, so the stores and valid pass down unchanged.
UserDataMappingContext UserDataMappingContext::GetDefault(const pb::UserData* userData) {
    UserDataMappingContext ctx;
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    TourData* tour = TourData::Instance;
    TrackList* list = TrackList::PrimaryList();
    ICareerReferences& career = engine::ProcessInstance<ICareerReferences>::GetOrBase();
    if (!manager || !tour || !list || !list->AreHandlesLoaded()) return ctx;
    ctx.userData = userData;
    ctx.playerServiceManager = manager;
    ctx.tour = tour;
    ctx.trackList = list;
    ctx.careerReferences = &career;
    ctx.valid = true;
    return ctx;
}

UserDataMappingContext UserDataMappingContext::GetContext(const BasePlayerValuesCollection& playerValues) {
    UserDataMappingContext ctx = GetDefault(nullptr);
    const std::string item = playerValues.Context() ? playerValues.Context()->GetPlayerValueItemName() : std::string();
    ctx.currentItem = item;
    ctx.context = BasePlayerValuesCollection::CombineContexts(playerValues.GetBaseCollectionName(), item);
    // ReadValue gives 0 and WriteValue does nothing for an empty key, so a collection without one
    // is invalid. The root of a whole record is different: its key is empty and it is valid.
    ctx.valid = ctx.valid && !ctx.context.empty();
    return ctx;
}

UserDataMappingContext UserDataMappingContext::SubContext(const UserDataMappingContext& ctx, const std::string& name,
                                                          int itemIndex) {
    UserDataMappingContext sub = ctx;
    sub.context = BasePlayerValuesCollection::CombineContexts(ctx.context, name);
    sub.currentItem = name;
    // Message fields pass -1, so a field inside a list's third item still sees itemIndex 2.
    if (itemIndex >= 0) sub.itemIndex = itemIndex;
    return sub;
}

} // namespace vurn
