// SupplementaryButton: a side button of the home tab bar.
#include "tour/menu/home/SupplementaryButton.h"

#include "chart/lists/TrackList.h"
#include "chart/lists/TrackListManager.h"
#include "chart/metadata/MetadataHandle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "framework/states/GameState.h"
#include "framework/states/MenuSeams.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/TourData.h"
#include "progression/rewards/RewardsManager.h"
#include "tour/menu/tabs/TourMenuWithTabs.h"

namespace vurn {

void SupplementaryButton::MenuSettings::DescribeFields(engine::FieldList<MenuSettings>& f) {
    f.Add("gameState", &MenuSettings::gameState);
    f.Add("tabName", &MenuSettings::tabName);
    f.Add("notificationBadge", &MenuSettings::notificationBadge);
}

void SupplementaryButton::DescribeFields(engine::FieldList<SupplementaryButton>& f) {
    f.Add("menuSettings", &SupplementaryButton::menuSettings);
}

// Wires the click, finds the badge and caches the rectangle that the home bar scales and moves
// each frame.
void SupplementaryButton::Awake() {
    if (engine::Button* button = GetComponentInChildren<engine::Button>(true)) {
        // The callback holds a handle, not a raw pointer, so a click arriving after this component
        // is gone resolves to null and does nothing.
        engine::Handle<SupplementaryButton> self(this);
        (void)button->onClick.Subscribe([self] {
            if (SupplementaryButton* pressed = self.Get()) pressed->OnButtonPress();
        });
    }
    // A badge set in the scene wins; otherwise the first descendant named "NotificationBadge" is
    // used, inactive ones included.
    if (!menuSettings.notificationBadge)
        for (engine::Transform* child : gameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (child != transform() && child->gameObject()->name() == "NotificationBadge") {
                menuSettings.notificationBadge = child->gameObject();
                break;
            }
    // Starts hidden; the home bar's update switches it on once ShouldShowNew says so.
    if (engine::GameObject* badge = menuSettings.notificationBadge.Get()) badge->SetActive(false);
    // Stays null if the object has a plain transform, and the bar then skips placing this button.
    state.transform = dynamic_cast<engine::RectTransform*>(transform());
}

// Does nothing if no manager or state is found. The inner tab is chosen before the state becomes
// active, and only the first tabbed menu in the group receives it; an empty tabName just activates
// the state.
void SupplementaryButton::OnButtonPress() {
    GameStateManager* manager = GameStateManager::Instance();
    GameState* target = manager ? manager->GetGameStateForType(menuSettings.gameState) : nullptr;
    if (!target) return;
    if (!menuSettings.tabName.empty())
        if (const IVurnMenuGroup* group = target->menuGroup())
            for (const engine::Handle<IVurnMenu>& menu : group->menus())
                if (auto* withTabs = dynamic_cast<TourMenuWithTabs*>(menu.Get())) {
                    withTabs->OpenTab(menuSettings.tabName);
                    break;
                }
    target->BecomeActive();
}

// The flag is kept for the bar's second pass, which eases inAmount towards it.
bool SupplementaryButton::UpdateShouldBeIn(bool shouldAnyBeIn) {
    state.shouldBeIn = shouldAnyBeIn;
    return shouldAnyBeIn;
}

// Evaluated on each frame by the home bar, so the track scan stops at the first match.
bool SupplementaryButton::ShouldShowNew() const {
    if (menuSettings.tabName == "SongCollection") {
        TrackList::FilteredTrackList* tracks = TrackListManager::ActivityTracks();
        if (!tracks) return false;
        const int today = RewardsManager::CurrentCalendarDay();
        for (const std::shared_ptr<MetadataHandle>& handle : tracks->FilteredHandles()) {
            // Tracks the player already has never raise the badge.
            if (!handle || MetadataHandleHelpers::IsUnlockedAndPurchased(handle.get())) continue;
            const auto values = handle->PlayerValues();
            const int lastSeen = values ? PlayerValueHelper::GetValue(values->DateLastSeen.get(), 0) : 0;
            // Zero covers both a track never seen and one without stored values. With today at
            // 120, a track last seen on 118 counts only if its icon shows today; one seen on 120
            // does not.
            if (lastSeen == 0 || (lastSeen < today && MetadataHandleHelpers::IsIconShowingToday(handle.get())))
                return true;
        }
        return false;
    }
    // Both the tab name and the state must match. Without tour data no reward is announced.
    if (menuSettings.tabName == "Rewards" && menuSettings.gameState == GameStateManager::GameState::DailyMenu) {
        TourData* tour = TourData::Instance;
        return tour && !tour->HasGivenRewardToday();
    }
    return false;
}

} // namespace vurn
