// EnumStringAttribute's closest member name.
#include "debug/editor/EditorAttributes.h"

#include "core/text/StringUtils.h"

namespace vurn {

// Scans all names once; the strict comparison keeps the earlier name on a tie, and the null
// pointer lets the first name in whatever its distance.
std::string EnumStringAttribute::GetClosestMatch(std::string_view input) const {
    const std::string* best = nullptr;
    int bestDistance = 0;
    for (const std::string& name : names) {
        const int distance = StringUtils::LevenshteinDistance(name, input);
        if (!best || distance < bestDistance) {
            best = &name;
            bestDistance = distance;
        }
    }
    return best ? *best : std::string();
}

} // namespace vurn
