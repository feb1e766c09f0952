// AdsServices: the track-load request's trial advert through the advert front.
#include "ads_analytics/ads/AdsServices.h"

#include <memory>

#include "ads_analytics/ads/AdsManager.h"
#include "ads_analytics/ads/AdsRequestHelper.h"
#include "engine/ProcessInstance.h"
#include "framework/states/LoadRequestServices.h"

namespace vurn {

namespace {

// Lets the track-load request play and query a rewarded advert through IAdsManager, without
// knowing the advert classes behind it. Playing goes to AdsManager, which is initialised first if
// the helper is not ready, while the loaded query goes straight to rewarded adapter 0.
class AdsManagerSeam final : public IAdsManager {
public:
    void TryPlayRewardedAd(std::function<void()> onSuccess, std::function<void()> onClose,
                           std::function<void()> onNotReady, std::function<void()> onAdShow) override {
        AdsManager* manager = AdsManager::Instance();
        // Without a manager the caller still gets an answer, through onNotReady.
        if (!manager) {
            if (onNotReady) onNotReady();
            return;
        }
        if (!AdsRequestHelper::isInitialized()) manager->Init();
        manager->TryPlayRewardedAd(nullptr, std::move(onSuccess), std::move(onClose), std::move(onNotReady),
                                   std::move(onAdShow));
    }
    bool IsRewardedAdLoaded() override {
        AdsDriver* adapter = AdsRequestHelper::getRewardedAdapter(0);
        return adapter && adapter->isLoaded();
    }
};

} // namespace

// The static seam is made once, so repeated installs put the same object in place.
void AdsServices::Install() {
    static const std::shared_ptr<AdsManagerSeam> seam = std::make_shared<AdsManagerSeam>();
    engine::ProcessInstance<IAdsManager>::Install(std::static_pointer_cast<IAdsManager>(seam));
}

} // namespace vurn
