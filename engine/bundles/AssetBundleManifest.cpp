// AssetBundleManifest: the bundle list, dependencies and version hashes.
#include "engine/bundles/AssetBundleManifest.h"

#include <algorithm>

namespace engine {

// Answers name, dependency and hash queries on the manifest by scanning `bundles` afresh at each
// call. The lookups go through Find, which returns a pointer into that vector, or null for an
// unlisted name.
const AssetBundleManifest::BundleInfo* AssetBundleManifest::Find(std::string_view bundleName) const {
    for (const auto& bundle : bundles)
        if (bundle.name == bundleName) return &bundle;
    return nullptr;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    for (const auto& bundle : bundles) names.push_back(bundle.name);
    return names;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundleName) const {
    const BundleInfo* bundle = Find(bundleName);
    return bundle ? bundle->dependencies : std::vector<std::string>();
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundleName) const {
    std::vector<std::string> all;
    // The start bundle and the names already collected both count as seen, which ends cycles and
    // drops duplicates. If a needs b and c, and b needs c and a, the result for a is b, c.
    auto seen = [&](const std::string& name) {
        return name == bundleName || std::find(all.begin(), all.end(), name) != all.end();
    };
    for (const auto& direct : GetDirectDependencies(bundleName))
        if (!seen(direct)) all.push_back(direct);
    // Breadth first: `all` grows while it is walked.
    for (size_t i = 0; i < all.size(); ++i)
        for (const auto& next : GetDirectDependencies(all[i]))
            if (!seen(next)) all.push_back(next);
    return all;
}

Hash128 AssetBundleManifest::GetAssetBundleHash(std::string_view bundleName) const {
    const BundleInfo* bundle = Find(bundleName);
    // An unlisted name gives a default-constructed hash and nothing is parsed.
    return bundle ? Hash128::Parse(bundle->hash) : Hash128();
}

} // namespace engine
