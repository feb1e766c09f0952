// RuntimeAssets: adopting and destroying assets made at run time.
#include "engine/content/RuntimeAssets.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Keeps adopted assets in one list that owns them until Destroy is called with their pointer. Null
// is not adopted, so destroying null finds nothing.
std::vector<std::unique_ptr<Asset>>& Kept() {
    static std::vector<std::unique_ptr<Asset>> kept;
    return kept;
}

} // namespace

void RuntimeAssets::AdoptAsset(std::unique_ptr<Asset> asset) {
    if (asset) Kept().push_back(std::move(asset));
}

bool RuntimeAssets::Destroy(const Asset* asset) {
    auto& kept = Kept();
    auto it = std::find_if(kept.begin(), kept.end(), [&](const auto& a) { return a.get() == asset; });
    if (it == kept.end()) return false;
    // Moved out first, so the asset's destructor runs after the erase, when the list is whole
    // again.
    std::unique_ptr<Asset> ending = std::move(*it);
    kept.erase(it);
    return true;
}

int RuntimeAssets::count() { return static_cast<int>(Kept().size()); }

} // namespace engine
