// GetTutorialReferenceForMechanic: the first tutorial teaching any of the mechanics.
#include "ui/tutorials/TutorialListLookup.h"

namespace vurn {

const TutorialList::TutorialReference* GetTutorialReferenceForMechanic(const TutorialList& list,
                                                                      TutorialMechanic mechanic) {
    const auto wanted = static_cast<std::int32_t>(mechanic);
    for (const TutorialList::TutorialReference& reference : list.tutorials)
        if ((reference.tutorialMechanic & wanted) != 0) return &reference;
    return nullptr;
}

} // namespace vurn
