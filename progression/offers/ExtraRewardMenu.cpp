// ExtraRewardMenu: the advert-paid extra reward and its flight to the top bar.
#include "progression/offers/ExtraRewardMenu.h"

#include <memory>
#include <utility>

#include "engine/ProcessInstance.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "framework/bundles/AnalyticsFront.h"
#include "framework/states/LoadRequestServices.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/TourData.h"
#include "progression/cards/UnlockItemObject.h"
#include "progression/topbar/PlayerLevelBar.h"

namespace vurn {

// Offers one UnlockSetting for a watched advert, flies the reward to the PlayerLevelBar and runs
// the caller's completion. Init binds the buttons, SetupMenu stores the setting and the
// completion, and ShowMenu opens the pop-up. The confirm button leads through WatchRewardAdClicked
// to FlyReward, while the close button ties the completion to OnClose, which the base raises once
// the pop-up has closed.
void ExtraRewardMenu::Init(const ShopGoodsConfig* config) {
    // Checked here as well as in the base, whose own check would not stop a second call from
    // subscribing these two handlers again.
    if (inited()) return;
    const engine::Handle<ExtraRewardMenu> self(this);
    // Subscribed before the base binds CloseMenu, so the completion is set up before the close starts.
    if (engine::Button* button = closeButton.Get())
        button->onClick.Subscribe([self] {
            if (ExtraRewardMenu* menu = self.Get()) menu->CloseMenuPressedByUser();
        });
    OtherPurchaseItemMenu::Init(config);
    if (engine::Button* button = confirmButton.Get())
        button->onClick.Subscribe([self] {
            if (ExtraRewardMenu* menu = self.Get()) menu->WatchRewardAdClicked(menu->confirmButton.Get());
        });
}

void ExtraRewardMenu::SetupMenu(const UnlockSetting& levelSettings, std::function<void()> onComplete) {
    // Returns before anything is stored: the earlier setting and completion stay, and the one
    // passed in is neither kept nor run.
    if (levelSettings.unlockType == UnlockType::NEW_TRACK) return;
    _displaySetting = levelSettings;
    _onExtraRewardComplete = std::move(onComplete);
    if (UnlockItemObject* card = unlockItemObject.Get()) {
        const TourData* store = TourData::Instance;
        const int level = store ? PlayerValueHelper::GetValue(store->Level.get(), 0) : 0;
        card->LoadSetting(level, levelSettings, 0, kCardAnimationSeconds);
    }
}

void ExtraRewardMenu::ShowMenu(float delay) {
    OtherPurchaseItemMenu::ShowMenu(delay);
    // The popup is logged with -1 as its type when no setting is held.
    const int type = _displaySetting ? static_cast<int>(_displaySetting->unlockType) : -1;
    if (IAnalyticsFront* analytics = IAnalyticsFront::Instance())
        analytics->logPopupShow(IAnalyticsFront::PopupName::upgrade_extra_reward, IAnalyticsFront::PopupAction::show,
                                IAnalyticsFront::RevivalType::none, type, nullptr);
}

void ExtraRewardMenu::CloseMenu() {
    // Cleared before the closing starts, so a confirm press while the pop-up shrinks finds no
    // setting and asks for no advert.
    _displaySetting.reset();
    OtherPurchaseItemMenu::CloseMenu();
}

void ExtraRewardMenu::CloseMenuPressedByUser() {
    // A second press while the pop-up shrinks would run the completion twice.
    if (_closeToken) return;
    // The completion is copied at the press, so a later SetupMenu does not change which one runs.
    // The handler unsubscribes itself first, so the next close does not run this completion again.
    _closeToken = OnClose.Subscribe([self = engine::Handle<ExtraRewardMenu>(this), done = _onExtraRewardComplete] {
        if (ExtraRewardMenu* menu = self.Get()) menu->OnClose.Unsubscribe(menu->_closeToken);
        if (done) done();
    });
}

void ExtraRewardMenu::WatchRewardAdClicked(engine::Button* /*clickedButton*/) {
    if (!_displaySetting) return;
    // Copies, because the advert ends later, when CloseMenu may have reset the stored setting or
    // the menu may be gone.
    const UnlockSetting setting = *_displaySetting;
    const std::function<void()> done = _onExtraRewardComplete;
    auto runDone = [done] {
        if (done) done();
    };
    IAdsManager* ads = engine::ProcessInstance<IAdsManager>::Get();
    if (!ads) {
        runDone();
        return;
    }
    IAnalyticsFront::CurrentWatchAdPlacement = IAnalyticsFront::WatchAdPlacement::upgrade_extra_reward;
    const engine::Handle<ExtraRewardMenu> self(this);
    ads->TryPlayRewardedAd(
        [self, setting, done] {
            // If the menu was destroyed during the advert there is no flight, but the completion
            // still runs, so the caller is not left waiting.
            if (ExtraRewardMenu* menu = self.Get()) menu->FlyReward(setting, done);
            else if (done) done();
        },
        runDone, runDone, {});
}

void ExtraRewardMenu::FlyReward(const UnlockSetting& setting, const std::function<void()>& onComplete) {
    PlayerLevelBar* bar = PlayerLevelBar::Instance();
    const UnlockItemObject* card = unlockItemObject.Get();
    // Without a top bar there is nowhere to fly to, so the completion runs at once.
    if (!bar) {
        if (onComplete) onComplete();
        return;
    }
    // The flight starts at the card, or at the menu itself when it has no card.
    const engine::Vector3 from = card ? card->transform()->position() : transform()->position();
    bar->GetRewardFlyAnimation(setting.amount(), setting.unlockType, from, kFlightSeconds, kFlightDelaySeconds,
                               [onComplete] {
                                   if (onComplete) onComplete();
                               });
}

void ExtraRewardMenu::DescribeFields(engine::FieldList<ExtraRewardMenu>& f) {
    f.Base<OtherPurchaseItemMenu>();
    f.Add("unlockItemObject", &ExtraRewardMenu::unlockItemObject);
}

} // namespace vurn
