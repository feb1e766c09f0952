// The stored fields of the configuration-only components.
#include "ui/menus/ConfigurationOnlyMenus.h"

#include "engine/content/JsonTraits.h"

namespace vurn {

void VurnArcadeCredit::DescribeFields(engine::FieldList<VurnArcadeCredit>& f) {
    f.Add("leaderboardEntries", &VurnArcadeCredit::leaderboardEntries);
}

void SharedMenuMusic::DescribeFields(engine::FieldList<SharedMenuMusic>& f) {
    f.Add("menusToActiveMusic", &SharedMenuMusic::menusToActiveMusic);
}

} // namespace vurn
