// TutorialList: whether a tutorial has been completed.
#include "framework/game/TutorialList.h"

#include "engine/content/JsonTraits.h"
#include "playerdata/PlayerServiceManager.h"

namespace vurn {

// Reads and writes a tutorial's completion through the player value stored under its
// CompletionKey. Without a player service or such a value, the query answers false and the setter
// does nothing.
bool TutorialList::TutorialReference::HasCompletedTutorial() const {
    PlayerServiceManager* players = PlayerServiceManager::Instance();
    PlayerValuePtr value = players ? players->GetValue(CompletionKey()) : nullptr;
    return value && value->Value() != 0;
}

void TutorialList::TutorialReference::HasCompletedTutorial(bool) {
    PlayerServiceManager* players = PlayerServiceManager::Instance();
    PlayerValuePtr value = players ? players->GetValue(CompletionKey()) : nullptr;
    // A stored 3 stays 3, while 0 becomes 1.
    if (value && value->Value() < 1) value->Value(1);
}

} // namespace vurn
