// TourTabMenu: the slide by tab index, the saved last tab, the return target and the default preview.
#include "tour/menu/TourTabMenu.h"

#include <cmath>

#include "chart/lists/TrackList.h"
#include "chart/lists/TrackListHelpers.h"
#include "core/time/Time.h"
#include "core/values/EnumUtils.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "framework/states/GameState.h"
#include "framework/states/GameStates.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/TourData.h"

namespace vurn {

namespace {

// A page's in-amount is its horizontal offset in parent widths: 0 fills the parent, -1 lies one
// width to the left, 1 one width to the right. OpenMenu picks the starting side from the tab index
// of the page opened last, which all pages share, and CloseMenu the leaving side from the bar's
// active tab. Both set a target that Update eases towards each frame, switching a closed page off
// once it arrives. Apart from the slide, game state changes keep the exit target on the page the
// player came from. A missing tab counts as index 0.
int IndexOf(const IHomeTabBar::Tab* tab) { return tab ? tab->index : 0; }

// The name of the state in a well-known field; empty when the field is.
std::string NameOf(GameState* state) { return state ? state->Name() : std::string(); }

} // namespace

bool TourTabMenu::IsDesired() const { return std::fabs(DesiredInAmount()) <= 0.001f; }

bool TourTabMenu::CanReturnToThisFromMenu(const TourTabMenu*) const { return !returnToPreviousTabMenuOnExit; }

const IHomeTabBar::Tab* TourTabMenu::TabType() const {
    IVurnMenuGroup* group = MenuGroup();
    IHomeTabBar* bar = IHomeTabBar::Instance();
    if (!group || !bar) return nullptr;
    GameStateManager::GameState stateType = GameStateManager::GameState::None;
    // A group name that matches no enum value leaves None, so such a page has no tab instead of a
    // wrong one.
    EnumUtils::GetEnumValueForName(group->gameStateName(), stateType, GameStateManager::GameState::None);
    if (stateType == GameStateManager::GameState::None) return nullptr;
    return bar->GetTabForStateType(stateType);
}

void TourTabMenu::SetupMenu() {
    VurnMenu::SetupMenu();
    m_stateChanged = GameState::OnAnyStateChanged().SubscribeScoped([this](GameState*) { UpdateGameStateToChangeTo(); });
    // This callback is not tied to a subscription the page owns, so it holds a handle and does
    // nothing if the page is gone by then.
    engine::Handle<TourTabMenu> self(this);
    GameStateManager::CallOnceWhenGameIsLoaded([self] {
        if (TourTabMenu* page = self.Get()) page->UpdateGameStateToChangeTo();
    });
}

void TourTabMenu::UpdateGameStateToChangeTo() {
    if (!returnToPreviousTabMenuOnExit) return;
    RootGameState* root = GameStates::Root.Get();
    if (!root) return;
    GameState* deepest = root->GetDeepestActiveState();
    TourTabMenu* from = nullptr;
    if (!GameStates::TryGetMenuInParent(deepest, from)) return;
    // Once this page is itself the deepest one, its own state change must not overwrite the target
    // recorded before it opened.
    if (from == this || !from->CanReturnToThisFromMenu(this)) return;
    GameState* fromState = from->gameState();
    if (!fromState) return;
    const std::string& name = fromState->Name();
    // The options and mailbox pages are never a return target: the previous one stays.
    if (name == NameOf(GameStates::Options.Get()) || name == NameOf(GameStates::MailboxMenu.Get())) return;
    gameStateToChangeToOnExitPress = name;
}

void TourTabMenu::OpenMenu(bool) {
    engine::GameObject* object = gameObject();
    // A page still active, such as one sliding out, keeps its position and only turns back towards
    // 0.
    if (!object->activeSelf()) {
        const IHomeTabBar::Tab* tab = TabType();
        const int index = IndexOf(tab);
        // With last index 3, a page with index 1 starts at -1 and enters from the left, one with
        // index 4 starts at 1. The first page of the run starts in place at 0.
        if (s_lastTabType)
            SetInAmount(index < s_lastTabType->index ? -1.0f : 1.0f);
        else
            SetInAmount(0.0f);
        // Replaced only after the comparison above has used the old value. A page without a tab
        // clears it, so the page opened next appears without a slide.
        s_lastTabType = tab ? std::optional<IHomeTabBar::Tab>(*tab) : std::nullopt;
        if (tab && tab->canLoadToTab && tab->gameState && TourData::Instance)
            PlayerValueHelper::SetValue(TourData::Instance->LastOpenedMainMenuTab.get(), tab->gameState->Name());
        object->SetActive(true);
    }
    shouldBeEnabled = true;
    if (engine::RectTransform* rect = rectT()) rect->gameObject()->SetActive(true);
    ApplySlideAnchors();
    SetDesiredInAmount(0.0f);
}

void TourTabMenu::CloseMenu(bool immediate) {
    shouldBeEnabled = false;
    IHomeTabBar* bar = IHomeTabBar::Instance();
    const int activeIndex = IndexOf(bar ? bar->GetActiveTab() : nullptr);
    const int ownIndex = IndexOf(TabType());
    // The new page lies to the right: this one leaves to the left.
    SetDesiredInAmount(activeIndex > ownIndex ? -1.0f : 1.0f);
    // An inactive page gets no more Update calls, so the remaining slide is skipped by jumping to
    // the target.
    if (immediate) {
        gameObject()->SetActive(false);
        SetInAmount(DesiredInAmount());
    }
}

void TourTabMenu::Update() {
    // Unscaled, so pages keep moving while the game's time scale is 0.
    const float keep = std::pow(0.7f, Time::unscaledDeltaTime() * 60.0f);
    // The gap shrinks to 0.7 of itself per 1/60 s at any frame rate: one 1/30 s frame keeps 0.49,
    // the same as two of 1/60 s. A full slide from 1 comes within 0.001 after about 20 such steps.
    SetInAmount(DesiredInAmount() + (InAmount() - DesiredInAmount()) * keep);
    if (!shouldBeEnabled && std::fabs(InAmount() - DesiredInAmount()) <= 0.001f) gameObject()->SetActive(false);
    ApplySlideAnchors();
}

void TourTabMenu::ApplySlideAnchors() {
    engine::RectTransform* rect = rectT();
    if (!rect) return;
    // Both anchors shift by the same amount, so the page stays one parent wide: at -1 they span -1
    // to 0, just outside the left edge.
    rect->SetAnchorMin({InAmount(), 0.0f});
    rect->SetAnchorMax({InAmount() + 1.0f, 1.0f});
}

std::shared_ptr<MetadataHandle> TourTabMenu::GetDesiredTrackPreview() {
    return TrackListHelpers::GetTrackById(TrackList::UtilityList(), DefaultPreviewTrackId);
}

void TourTabMenu::DescribeFields(engine::FieldList<TourTabMenu>& f) {
    f.Base<VurnMenu>();
    f.Add("returnToPreviousTabMenuOnExit", &TourTabMenu::returnToPreviousTabMenuOnExit);
}

} // namespace vurn
