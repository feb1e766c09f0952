#pragma once
// The list of every built bundle with its dependencies and version hash.
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/Hash128.h"
#include "engine/content/Asset.h"

namespace engine {

// The list of every built bundle with its direct dependencies and version hash.
// It is the asset "AssetBundleManifest" of the manifest bundle, which is named
// after the platform ("Linux") and lies beside the bundles it lists.
class AssetBundleManifest : public Asset {
public:
    struct BundleInfo {
        std::string name;
        // 32 hexadecimal digits: the MD5 of the bundle file.
        std::string hash;
        std::vector<std::string> dependencies;

        friend bool operator==(const BundleInfo&, const BundleInfo&) = default;

        static void DescribeFields(FieldList<BundleInfo>& f) {
            f.Add("name", &BundleInfo::name);
            f.Add("hash", &BundleInfo::hash);
            f.Add("dependencies", &BundleInfo::dependencies);
        }
    };

    // Every bundle, in name order.
    std::vector<std::string> GetAllAssetBundles() const;
    // The dependencies named by the bundle itself, in its order.
    std::vector<std::string> GetDirectDependencies(std::string_view bundleName) const;
    // The direct dependencies, then theirs, and so on: each once, never the bundle
    // itself (cycles end there).
    std::vector<std::string> GetAllDependencies(std::string_view bundleName) const;
    // The invalid hash for a bundle that is not listed.
    Hash128 GetAssetBundleHash(std::string_view bundleName) const;

    const BundleInfo* Find(std::string_view bundleName) const;

    std::vector<BundleInfo> bundles;

    static void DescribeFields(FieldList<AssetBundleManifest>& f) {
        f.Base<Asset>();
        f.Add("bundles", &AssetBundleManifest::bundles);
    }
};

namespace detail {
inline const RegisterType<AssetBundleManifest, Asset> assetBundleManifestRegistration{"engine::AssetBundleManifest"};
}

} // namespace engine
