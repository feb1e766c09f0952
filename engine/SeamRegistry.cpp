// SeamRegistry: registering seams in name order, listing them and logging the empty ones.
#include "engine/SeamRegistry.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

namespace {
// A function's own list: headers register during static initialisation.
std::vector<SeamInfo>& Seams() {
    static std::vector<SeamInfo> seams;
    return seams;
}
} // namespace

bool SeamRegistry::Register(const SeamInfo& seam) {
    auto& seams = Seams();
    auto at = std::lower_bound(seams.begin(), seams.end(), seam.name,
                               [](const SeamInfo& s, std::string_view name) { return s.name < name; });
    if (at == seams.end() || at->name != seam.name) seams.insert(at, seam);
    return true;
}

std::vector<SeamInfo> SeamRegistry::All() { return Seams(); }

std::vector<SeamInfo> SeamRegistry::Empty() {
    std::vector<SeamInfo> empty;
    for (const auto& seam : Seams())
        if (!seam.installed || !seam.installed()) empty.push_back(seam);
    return empty;
}

void SeamRegistry::LogEmpty() {
    for (const auto& seam : Empty())
        Log::Info("seam " + std::string(seam.name) + " is empty: " + std::string(seam.whenEmpty));
}

} // namespace engine
