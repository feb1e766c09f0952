// MobileMainMenu and MenuTab: the home tab bar, its tabs and its first frame.
#include "tour/menu/home/MobileMainMenu.h"

#include <algorithm>

#include "engine/ProcessInstance.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Sprite.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProperties.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/bundles/AnalyticsFront.h"
#include "framework/states/GameState.h"
#include "framework/states/GameStates.h"
#include "playerdata/PlayerValueHelper.h"
#include "play/Track.h"
#include "progression/QelmoGMVurn.h"
#include "progression/TourData.h"
#include "progression/career/SetList.h"
#include "playerdata/TimeHelper.h"
#include "tour/menu/home/HomeBarMenus.h"
#include "tour/menu/home/SupplementaryButton.h"
#include "ui/messages/ToastMessageManager.h"
#include "ui/tutorials/UITutorialManager.h"

namespace vurn {

namespace {

// Runs the home tab bar, from building its buttons to switching the game state behind each tab.
// Awake publishes the bar through a shared handle and as the installed IHomeTabBar. Start then
// links each tab to its game state, creates the buttons and opens the saved or default tab. A
// click goes through TabClicked, which either re-centres the tab already active or calls
// ChangeMenuTab, where locks are checked before any state changes.
engine::Handle<MobileMainMenu>& CurrentBar() {
    static engine::Handle<MobileMainMenu> current;
    return current;
}

using GS = GameStateManager::GameState;

} // namespace

// ---- MenuTab ----

void MenuTab::DescribeFields(engine::FieldList<MenuTab>& f) {
    f.Add("button", &MenuTab::button);
    f.Add("icon", &MenuTab::icon);
    f.Add("graphicTransform", &MenuTab::graphicTransform);
    f.Add("badge", &MenuTab::badge);
}

void MenuTab::ShowBadge() {
    if (engine::GameObject* shown = badge.Get(); shown && !shown->activeSelf()) shown->SetActive(true);
}

void MenuTab::HideBadge() {
    if (engine::GameObject* shown = badge.Get(); shown && shown->activeSelf()) shown->SetActive(false);
}

// ---- Tabs ----

void MobileMainMenu::Tab::DescribeFields(engine::FieldList<Tab>& f) {
    f.Add("isDefault", &Tab::isDefault);
    f.Add("canLoadToTab", static_cast<bool Tab::*>(&Tab::canLoadToTab));
    f.Add("sprite", &Tab::sprite);
    f.Add("gameStateType", &Tab::gameStateType);
    f.Add("tabButtonTemplateOverride", &Tab::tabButtonTemplateOverride);
    f.Add("lockedMessage", &Tab::lockedMessage);
}

// These are the same two states that PressActiveTab acts on, so a change to one needs the other.
bool MobileMainMenu::Tab::CanPressWhenActiveTab() const {
    return gameStateType == GS::LevelSelect || gameStateType == GS::TourCareer;
}

// The career badge comes from the installed menus, and without them the base answers false. The
// shop badge needs a GamesStarted day value of at least 1 and no shop visit today; without tour
// data it stays off.
bool MobileMainMenu::Tab::ShouldShowBadge() const {
    if (gameStateType == GS::TourCareer) return engine::ProcessInstance<IHomeBarMenus>::GetOrBase().CareerHasUnlocksToShow();
    if (gameStateType != GS::TourShop) return false;
    TourData* tour = TourData::Instance;
    return tour && tour->CompareDayValue("GamesStarted") >= 1 && !tour->HasVisitedShopToday();
}

// ---- The bar ----

MobileMainMenu* MobileMainMenu::Instance() { return CurrentBar().Get(); }

int MobileMainMenu::ScreenInvertBoundsId() {
    static const int id = engine::PropertyToID("_ScreenInvertBounds");
    return id;
}

void MobileMainMenu::DescribeFields(engine::FieldList<MobileMainMenu>& f) {
    f.Add("bottomBarPopDuration", &MobileMainMenu::bottomBarPopDuration);
    f.Add("bottomBarPopCurve", &MobileMainMenu::bottomBarPopCurve);
    f.Add("moverTransform", &MobileMainMenu::moverTransform);
    f.Add("tabButtonTemplate", &MobileMainMenu::tabButtonTemplate);
    f.Add("tabButtonsContainer", &MobileMainMenu::tabButtonsContainer);
    f.Add("invertMaterial", &MobileMainMenu::invertMaterial);
    f.Add("lockSprite", &MobileMainMenu::lockSprite);
    f.Add("supplementaryButtonTemplates", &MobileMainMenu::supplementaryButtonTemplates);
    f.Add("supplementaryButtonsContainer", &MobileMainMenu::supplementaryButtonsContainer);
    f.Add("supplementaryButtonSeparation", &MobileMainMenu::supplementaryButtonSeparation);
    f.Add("supplementaryButtonOffscreenAmount", &MobileMainMenu::supplementaryButtonOffscreenAmount);
    f.Add("tabs", &MobileMainMenu::tabs);
}

void MobileMainMenu::Awake() {
    CurrentBar() = this;
    engine::ProcessInstance<IHomeTabBar>::InstallSelf(this);
    TimeHelper::MakesureCultureInfo();
    if (IAnalyticsFront* front = IAnalyticsFront::Instance()) front->logStartupState("OpenMainMenu");
}

void MobileMainMenu::OnDestroy() {
    engine::ProcessInstance<IHomeTabBar>::Remove(this);
    // Clears the handle only while it still names this bar, so a newer bar that woke before this
    // one was destroyed stays current.
    if (CurrentBar().Get() == this) CurrentBar() = nullptr;
}

void MobileMainMenu::Start() {
    if (GameState* world = GameStates::WorldMenu.Get()) {
        // The callback holds a handle and not a raw pointer, so a state change after the bar is
        // gone finds null and does nothing.
        engine::Handle<MobileMainMenu> self(this);
        m_worldMenuChanged = world->OnActiveChanged.SubscribeScoped([self](bool active) {
            if (MobileMainMenu* bar = self.Get()) bar->WorldMenuGameStateChanged(active);
        });
    }
    GameStateManager* manager = GameStateManager::Instance();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        Tab& tab = tabs[i];
        tab.index = static_cast<int>(i);
        tab.gameState = manager ? manager->GetGameStateForType(tab.gameStateType) : nullptr;
        // A tab without a sprite gets no button but already has its index and game state, so it
        // can still be opened through ChangeMenuTab.
        if (!tab.sprite) continue;
        const engine::GameObject* shape = tab.tabButtonTemplateOverride ? tab.tabButtonTemplateOverride.Get()
                                                                         : tabButtonTemplate.Get();
        engine::GameObject* made = shape ? engine::Instantiate(shape, tabButtonsContainer.Get()) : nullptr;
        MenuTab* instance = made ? made->GetComponentInChildren<MenuTab>(true) : nullptr;
        tab.tabInstance = instance;
        if (engine::Button* button = instance ? instance->button.Get() : nullptr) {
            // Captures the index and looks the tab up on each click, because a pointer into the
            // vector would dangle if tabs were reallocated.
            engine::Handle<MobileMainMenu> self(this);
            (void)button->onClick.Subscribe([self, i] {
                if (MobileMainMenu* bar = self.Get(); bar && i < bar->tabs.size()) bar->TabClicked(&bar->tabs[i]);
            });
        }
    }
    state.supplementaryButtons.clear();
    for (const engine::Handle<SupplementaryButton>& shape : supplementaryButtonTemplates)
        if (const SupplementaryButton* button = shape.Get())
            if (SupplementaryButton* made = engine::Instantiate(button, supplementaryButtonsContainer.Get()))
                state.supplementaryButtons.emplace_back(made);
    // Must follow the loop above: until a tab's gameState is filled in, ChangeMenuTab has no state
    // to activate.
    ChangeMenuTab(GetSavedTab(), ChangeTabFrom::Tab);
    UpdateTabs();
    HasInited = true;
}

// Runs when the world menu opens and when it closes, as the flag is ignored. Storing the current
// unlock count each time gives later checks a baseline for what has been unlocked since.
void MobileMainMenu::WorldMenuGameStateChanged(bool) {
    _currentBarAmount = 1.0f;
    if (TourData* tour = TourData::Instance)
        PlayerValueHelper::SetValue(tour->SetListUnlockCountWhenLastOnHomeScreen.get(), CareerSetLists::UnlockedSetListCount());
}

// ---- Lookups ----

const MobileMainMenu::Tab* MobileMainMenu::GetTabForStateType(GS stateType) const {
    // None never matches, even if a tab has that type. GetSavedTab relies on this to reach the
    // default when the saved name is empty or unknown.
    if (stateType == GS::None) return nullptr;
    for (const Tab& tab : tabs)
        if (tab.gameStateType == stateType) return &tab;
    return nullptr;
}

const MobileMainMenu::Tab* MobileMainMenu::GetActiveTab() const {
    for (const Tab& tab : tabs)
        if (GameStates::IsActive(tab.gameState.Get())) return &tab;
    return nullptr;
}

// The career tab is the one that can be locked, and it counts as locked while there is no tour
// data. A null tab is locked too.
bool MobileMainMenu::IsTabUnlocked(const Tab* tab) {
    if (!tab) return false;
    if (tab->gameStateType != GS::TourCareer) return true;
    TourData* tour = TourData::Instance;
    return tour && tour->IsCareerUnlocked();
}

const MobileMainMenu::Tab* MobileMainMenu::GetDefaultTab() const {
    for (const Tab& tab : tabs)
        if (tab.isDefault) return &tab;
    if (tabs.empty()) return nullptr;
    // Without a marked default, the second tab is used, or the first when it is alone: four tabs
    // give index 1, one tab gives index 0. The empty check comes first because size() - 1 would
    // wrap around at zero.
    return &tabs[std::min<std::size_t>(1, tabs.size() - 1)];
}

const MobileMainMenu::Tab* MobileMainMenu::GetSavedTab() const {
    TourData* tour = TourData::Instance;
    const std::string saved =
        tour ? PlayerValueHelper::GetValue(tour->LastOpenedMainMenuTab.get()).value_or("") : std::string();
    GS type = GS::None;
    // Resets the type on failure, so the lookup does not depend on what a failed parse leaves
    // behind.
    if (!engine::EnumFromName(saved, type)) type = GS::None;
    const Tab* tab = GetTabForStateType(type);
    // A saved tab is reopened only if it is still unlocked and allowed as a starting tab.
    if (tab && IsTabUnlocked(tab) && tab->canLoadToTab) return tab;
    return GetDefaultTab();
}

// ---- Changing tab ----

void MobileMainMenu::ChangeMenuTab(GS gameStateType, ChangeTabFrom source) {
    ChangeMenuTab(GetTabForStateType(gameStateType), source);
}

void MobileMainMenu::ChangeMenuTab(const Tab* tab, ChangeTabFrom source) {
    if (!tab) return;
    // A locked tab changes nothing; the player sees its message for the case where it has text.
    if (!IsTabUnlocked(tab)) {
        if (TranslationReference message = tab->lockedMessage; message.HasText())
            ToastMessageManager::ShowToast(message.Translation(), 1.0f);
        return;
    }
    if (GameState* target = tab->gameState.Get()) {
        target->BecomeActiveUntilGameState(GameStates::WorldMenu.Get());
        engine::ProcessInstance<IQelmoGMVurn>::GetOrBase().TryUploadOfflineRequestAndLoadData();
        if (IAnalyticsFront* front = IAnalyticsFront::Instance())
            front->logPageShow(target, static_cast<IAnalyticsFront::ChangeTabFrom>(static_cast<int>(source) + 1), "");
        // Opening the shop from the level-complete screen also leaves the finished track, after
        // the shop's state has been made active.
        if (tab->gameStateType == GS::TourShop && GameStates::IsActive(GameStates::LevelComplete.Get()))
            if (Track* track = Track::Instance()) track->ReturnToPickTrack(true, GS::None);
    }
    // Outside the game state check, so opening an unlocked career tab completes the hint even when
    // no state is linked.
    if (tab->gameStateType == GS::TourCareer && !UITutorialManager::IsTutorialCompleted(TutorialHintName::CareerBlank))
        UITutorialManager::CompleteTutorial(TutorialHintName::CareerBlank);
}

void MobileMainMenu::TabClicked(const Tab* tab) {
    // When no tab is active GetActiveTab returns null, and the first test keeps a null tab from
    // matching it. ChangeMenuTab then ignores the null.
    if (tab && tab == GetActiveTab()) PressActiveTab(tab);
    else ChangeMenuTab(tab, ChangeTabFrom::Tab);
}

void MobileMainMenu::PressActiveTab(const Tab* tab) {
    if (!tab) return;
    // Until a menu installs itself this is the base, whose methods do nothing, so the press has no
    // effect.
    IHomeBarMenus& menus = engine::ProcessInstance<IHomeBarMenus>::GetOrBase();
    if (tab->gameStateType == GS::LevelSelect) menus.SelectHighestUnlockedTrackIfNotOnTrack();
    else if (tab->gameStateType == GS::TourCareer) menus.SelectNextCareerItemThatNeedsAction();
}

} // namespace vurn
