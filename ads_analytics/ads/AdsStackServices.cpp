// AdsStackServices: the SDK's start and the parts of the helper the drivers share.
#include "ads_analytics/ads/AdsStackServices.h"

#include "ads_analytics/ads/RequestLoops.h"
#include "engine/ads/AdsSdk.h"

namespace vurn {

AdsStackServices::AdsStackServices() = default;
// The SDK's thread ends first: its reports reach the queue and the loader lock.
AdsStackServices::~AdsStackServices() { sdk.reset(); }

void AdsStackServices::InitPelta() {
    if (m_peltaInited.load() || m_startAsked) return;
    if (!sdk) sdk = engine::ads::CreateSdk();
    m_startAsked = true;
    std::weak_ptr<engine::ads::IAdsSdk> weakSdk = sdk;
    sdk->Start([this, weakSdk](bool success) {
        if (success)
            if (auto held = weakSdk.lock()) {
                std::lock_guard lock(m_loaderLock);
                m_adLoader = held->CreateAdNative();
            }
        m_peltaInited.store(success);
    });
}

void AdsStackServices::RunDebugEvents() {
    while (!debugEvents.Empty()) debugEvents.Update();
}

std::shared_ptr<engine::ads::IAdLoader> AdsStackServices::sdkAdLoader() const {
    std::lock_guard lock(m_loaderLock);
    return m_adLoader;
}

} // namespace vurn
