#pragma once
#include <string>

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

} // namespace vurn
