// ItemSelector: an item toggle of the item select menu and its press forwarder.
#include "playmenus/itemselect/ItemSelector.h"

#include "core/text/StringUtils.h"
#include "engine/ProcessInstance.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/Toggle.h"
#include "framework/bundles/AnalyticsFront.h"
#include "framework/states/GameStates.h"
#include "framework/states/LoadRequestServices.h"
#include "play/PlayState.h"
#include "play/PlayStateHelpers.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"

namespace vurn {

namespace {

bool GameplayTrackPlaying() { return GameStates::IsActive(GameStates::PlayingGameplayTrack.Get()); }

// Refresh runs every frame, so the active flag is written only when it changes. A null component
// is ignored.
void SetSelectorActive(engine::Component* component, bool active) {
    if (component && component->gameObject()->activeSelf() != active) component->gameObject()->SetActive(active);
}

} // namespace

// Ties the toggle to this selector twice: value changes through the subscription, raw clicks
// through the forwarder. A forwarder already on the toggle's object is reused, so a click is not
// passed on by a second one.
void ItemSelector::Awake() {
    engine::Toggle* toggle = selectorToggle.Get();
    if (!toggle) return;
    m_toggleSubscription = toggle->onValueChanged.SubscribeScoped([this](bool isOn) { ToggleChange(isOn); });
    ItemSelectorPressForwarder* forwarder = toggle->GetComponent<ItemSelectorPressForwarder>();
    if (!forwarder) forwarder = toggle->gameObject()->AddComponent<ItemSelectorPressForwarder>();
    if (forwarder) forwarder->selector = this;
}

// Null when there is no player service manager or no key is set; ItemAmount then reads 0.
PlayerValuePtr ItemSelector::ItemPlayerValue() const {
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    return manager && !playerValueKey.empty() ? manager->GetValue(playerValueKey) : nullptr;
}

int ItemSelector::ItemAmount() const { return PlayerValueHelper::GetValue(ItemPlayerValue().get(), 0); }

// An advert's item counts as on whatever the toggle says.
bool ItemSelector::IsOn() const {
    const engine::Toggle* toggle = selectorToggle.Get();
    return didWatchAd || (toggle && toggle->isOn());
}

void ItemSelector::OpenMenu(const PlayState* playState) {
    // An item earned by advert lasts for one play, so it is dropped before anything else is
    // decided.
    didWatchAd = false;
    bool visible = ItemAmount() > 0 ||
                   (alwaysShowOnceTutorialIsComplete && UITutorialManager::IsTutorialCompleted(tutorialType));
    // The tutorial check comes last so that it overrides both owned items and the always-show
    // setting.
    if (PlayStateHelpers::CurrentCheckpointHasTutorial(playState)) visible = false;
    if (gameObject()->activeSelf() != visible) gameObject()->SetActive(visible);
    if (!visible) return;
    if (engine::Toggle* toggle = selectorToggle.Get()) toggle->SetIsOn(false);
    Refresh();
}

void ItemSelector::Refresh() {
    engine::Toggle* toggle = selectorToggle.Get();
    if (toggle) {
        if (didWatchAd && !toggle->isOn()) toggle->SetIsOn(true);
        // With 2 items owned the toggle takes clicks itself. With 0 it does not, and that is the
        // state in which a click leads to the advert.
        toggle->SetInteractable(ItemAmount() > 0 && !didWatchAd && !m_adWatching);
    }
    UpdateVisualState();
}

// The amount and the advert icon never show together. Toggled off, 3 items show the text "3" and
// no items show the icon; toggled on, or after an advert, both are hidden.
void ItemSelector::UpdateVisualState() {
    const int amount = ItemAmount();
    const engine::Toggle* toggle = selectorToggle.Get();
    const bool off = !toggle || !toggle->isOn();
    if (engine::RichTextUI* text = amountText.Get()) {
        const std::string shown = StringUtils::GetTextForNumberBelow1000(amount);
        if (text->text() != shown) text->SetText(shown);
        SetSelectorActive(text, off && !didWatchAd && amount > 0);
    }
    SetSelectorActive(watchAdIcon.Get(), off && !didWatchAd && amount <= 0);
}

// The argument is ignored because the state is read back from the toggle. Changes during a
// gameplay track neither redraw nor reach the listeners.
void ItemSelector::ToggleChange(bool) {
    if (GameplayTrackPlaying()) return;
    UpdateVisualState();
    OnValueChange.Raise(this);
}

void ItemSelector::OnTogglePressedWithNoItemAmount() {
    const engine::Toggle* toggle = selectorToggle.Get();
    // The forwarder passes on each click, including those the toggle handles, so only a locked
    // toggle that is off, with no advert item yet, may go on.
    if (toggle && !toggle->interactable() && !toggle->isOn() && !didWatchAd) WatchAdAndGetItem();
}

void ItemSelector::WatchAdAndGetItem() {
    if (m_adWatching || GameplayTrackPlaying()) return;
    IAnalyticsFront::CurrentWatchAdPlacement = IAnalyticsFront::WatchAdPlacement::game_shield;
    // Set before the advert is requested, so further presses are turned away and Refresh keeps the
    // toggle locked meanwhile.
    m_adWatching = true;
    IAdsManager* ads = engine::ProcessInstance<IAdsManager>::Get();
    if (!ads) {
        // No advert front: none can be shown.
        AdWatchEnd();
        return;
    }
    // The advert may outlast the selector. The callbacks hold a handle and do nothing once it no
    // longer resolves, where a captured `this` would dangle.
    const engine::Handle<ItemSelector> self(this);
    const auto end = [self] {
        if (ItemSelector* selector = self.Get()) selector->AdWatchEnd();
    };
    ads->TryPlayRewardedAd(
        [self] {
            if (ItemSelector* selector = self.Get()) selector->EarnItemByAd();
        },
        end, end, {});
}

void ItemSelector::EarnItemByAd() {
    UpdateVisualState();
    didWatchAd = true;
    // With the advert flag set, this turns the toggle on and locks it, so the earned item cannot
    // be toggled off.
    Refresh();
    m_adWatching = false;
}

// The advert's item is checked first, so it is used without touching the owned ones. Otherwise the
// toggle must be on and the amount is read afresh: with 3 owned, 2 remain and the count is 1; with
// none left the request is refused.
bool ItemSelector::RequestItemUseAtGameStart(int& itemCountUsed) {
    itemCountUsed = 0;
    if (didWatchAd) return true;
    const engine::Toggle* toggle = selectorToggle.Get();
    if (!toggle || !toggle->isOn()) return false;
    PlayerValuePtr value = ItemPlayerValue();
    if (PlayerValueHelper::GetValue(value.get(), 0) <= 0) return false;
    PlayerValueHelper::AddValue(value.get(), -1);
    itemCountUsed = 1;
    return true;
}

// Only authored settings are listed; the advert flags and the event belong to the running play.
void ItemSelector::DescribeFields(engine::FieldList<ItemSelector>& f) {
    f.Add("itemType", &ItemSelector::itemType);
    f.Add("playerValueKey", &ItemSelector::playerValueKey);
    f.Add("tutorialType", &ItemSelector::tutorialType);
    f.Add("alwaysShowOnceTutorialIsComplete", &ItemSelector::alwaysShowOnceTutorialIsComplete);
    f.Add("selectorToggle", &ItemSelector::selectorToggle);
    f.Add("amountText", &ItemSelector::amountText);
    f.Add("watchAdIcon", &ItemSelector::watchAdIcon);
}

void ItemSelectorPressForwarder::OnPointerClick(engine::PointerEventData&) {
    if (ItemSelector* owner = selector.Get()) owner->OnTogglePressedWithNoItemAmount();
}

} // namespace vurn
