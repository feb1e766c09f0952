#pragma once
// Finding a gameplay tutorial by the mechanics it teaches.
#include "chart/Note.h"
#include "framework/game/TutorialList.h"

namespace vurn {

// The first reference sharing at least one flag with the mechanics; none for None or no match.
const TutorialList::TutorialReference* GetTutorialReferenceForMechanic(const TutorialList& list,
                                                                      TutorialMechanic mechanic);

} // namespace vurn
