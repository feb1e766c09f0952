// Utility: the bundle platform names.
#include "framework/bundles/Utility.h"

namespace vurn {

std::string Utility::GetPlatformForAssetBundles(engine::RuntimePlatform platform) {
    return engine::Application::BundlePlatformName(platform);
}

std::string Utility::GetPlatformName() { return GetPlatformForAssetBundles(engine::Application::platform()); }

} // namespace vurn
