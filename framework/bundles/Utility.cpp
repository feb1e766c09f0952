#include "framework/bundles/Utility.h"

namespace vurn {

std::string Utility::GetPlatformForAssetBundles(engine::RuntimePlatform platform) {
    switch (platform) {
    case engine::RuntimePlatform::OSXPlayer: return "OSX";
    case engine::RuntimePlatform::WindowsPlayer: return "Windows";
    case engine::RuntimePlatform::IPhonePlayer: return "iOS";
    case engine::RuntimePlatform::Android: return "Android";
    case engine::RuntimePlatform::LinuxPlayer: return "Linux";
    case engine::RuntimePlatform::Switch: return "Switch";
    }
    return {};
}

std::string Utility::GetPlatformName() { return GetPlatformForAssetBundles(engine::Application::platform()); }

} // namespace vurn
