#pragma once
// Platform names that bundle paths are built under.
#include <string>

#include "engine/Object.h"
#include "engine/application/Application.h"

namespace vurn {

// Platform names that bundle paths are built under.
class Utility {
public:
    static constexpr const char* AssetBundlesOutputPath = "AssetBundles";
    static constexpr const char* AssetBundlesOutputPathExternal = "External";
    static constexpr const char* AssetBundlesOutputPathInternal = "Internal";

    // The bundle platform name of a run-time platform; empty for none.
    static std::string GetPlatformForAssetBundles(engine::RuntimePlatform platform);
    // The name of the running platform ("Linux" here).
    static std::string GetPlatformName();
};

// Asset paths of loaded objects are not known at run time.
class BundleUtils {
public:
    static std::string GetAssetFullPath(const engine::Object*) { return {}; }
    static std::string GetAssetPath(const engine::Object*) { return {}; }
};

} // namespace vurn
