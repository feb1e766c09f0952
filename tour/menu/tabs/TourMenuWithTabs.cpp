// TourMenuWithTabs: lazy tab states and navigation buttons, opening and closing tabs, gradients and deferred actions.
#include "tour/menu/tabs/TourMenuWithTabs.h"

#include <string_view>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/content/JsonTraits.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextUI.h"
#include "render/gradients/GradientEvaluator.h"
#include "render/gradients/GradientMeshEffect.h"
#include "render/gradients/GradientSourceRemapping.h"
#include "text/components/TranslatedRichTextUI.h"
#include "tour/menu/tabs/TabMenu.h"

namespace vurn {

// Runs a menu of inner tabs from a list of tab settings and a matching list of runtime states.
// CreateTabStatesAndButtons builds the states and their buttons, and a click, a caller or OnEnable
// then goes through OpenTab to OpenTabState, which closes the other tabs, makes the page if needed
// and recolours the menu. Actions for a tab wait in a map by name until its page's Update calls
// InvokeNextUpdate. Names link all of these, so each tab needs its own.
int TourMenuWithTabs::IsOpenHash() {
    static const int hash = engine::Animator::StringToHash("IsOpen");
    return hash;
}

// The name prefix is the whole test, so renaming an object to or from "Button..." changes whether
// it follows the open tab's colours. Null counts as not base-coloured.
bool TourMenuWithTabs::IsBaseColorGradientEvaluator(const GradientEvaluator* evaluator) {
    if (!evaluator) return false;
    return !std::string_view(evaluator->gameObject()->name()).starts_with("Button");
}

std::optional<std::string> TourMenuWithTabs::ActiveTabName() const {
    if (!isActiveAndEnabled()) return std::nullopt;
    return state.currentTab;
}

// With duplicate names the first tab wins. The pointer leads into tabs and lasts until that vector
// changes.
const TourMenuWithTabs::Tab* TourMenuWithTabs::GetTabSettings(const std::string& tabName) const {
    for (const Tab& tab : tabs)
        if (tab.name == tabName) return &tab;
    return nullptr;
}

// Builds the states first if needed, so it can be called before the first enable. The pointer
// leads into state.tabStates and dangles once the states are rebuilt. A tab that lacks a template
// has no state and gives null.
TourMenuWithTabs::TabState* TourMenuWithTabs::GetTabState(const std::string& tabName) {
    CreateTabStatesAndButtons();
    for (TabState& tabState : state.tabStates)
        if (tabState.name == tabName) return &tabState;
    return nullptr;
}

void TourMenuWithTabs::CreateTabStatesAndButtons() {
    // Collected once, before any button or page is made here, so the list holds the menu's own
    // evaluators; those of buttons and pages get their source through SetupGradients.
    if (!m_collectedEvaluators) {
        m_collectedEvaluators = true;
        for (GradientEvaluator* evaluator : gameObject()->GetComponentsInChildren<GradientEvaluator>(true))
            if (IsBaseColorGradientEvaluator(evaluator)) state.baseEvaluators.emplace_back(evaluator);
    }
    if (static_cast<int>(state.tabStates.size()) == static_cast<int>(tabs.size())) return;
    // Covers skipped tabs: of 4 tabs with one lacking a template, 3 states are built, so the sizes
    // never match, but the remembered 4 stops another rebuild.
    if (m_builtFromTabCount == static_cast<int>(tabs.size())) return;
    DestroyTabStates();
    m_builtFromTabCount = static_cast<int>(tabs.size());
    // The click callbacks hold a handle instead of this, because a button may still be clicked
    // after the menu is gone.
    engine::Handle<TourMenuWithTabs> self(this);
    for (const Tab& tab : tabs) {
        const TabMenu* pageTemplate = tab.tabMenuTemplate.Get();
        const engine::GameObject* buttonTemplate = navigationButtonTemplate.Get();
        if (!pageTemplate || !buttonTemplate) continue;
        TabState tabState;
        tabState.name = tab.name;
        engine::GameObject* button = engine::Instantiate(buttonTemplate, tabButtonsContainer.Get());
        tabState.navigationButton = button;
        if (button) {
            if (auto* clickable = button->GetComponentInChildren<engine::Button>(true))
                clickable->onClick.Subscribe([self, name = tab.name] {
                    if (TourMenuWithTabs* menu = self.Get()) menu->OpenTab(name);
                });
            TranslatedRichTextUIExtensions::SetTranslation(button->GetComponentInChildren<TranslatedRichTextUI>(true),
                                                          tab.navigationButtonText);
            tabState.navigationButtonAnimator = button->GetComponentInChildren<engine::Animator>(true);
            // The page does not exist yet, so the button takes its colours from the page's
            // template.
            SetupGradients(button->transform(), pageTemplate->gradientSource.Get());
        }
        state.tabStates.push_back(std::move(tabState));
    }
}

// Destroys the pages along with the buttons, so a rebuild loses whatever the pages held; they are
// made afresh on their next opening.
void TourMenuWithTabs::DestroyTabStates() {
    for (TabState& tabState : state.tabStates) {
        if (TabMenu* menu = tabState.menu.Get()) engine::Destroy(menu->gameObject());
        if (engine::GameObject* button = tabState.navigationButton.Get()) engine::Destroy(button);
    }
    state.tabStates.clear();
}

void TourMenuWithTabs::SetupGradients(engine::Transform* transform, GradientSource* source) {
    if (!transform) return;
    engine::GameObject* object = transform->gameObject();
    // An effect is judged by the evaluator it refers to, which may sit on another object, not by
    // its own name. Inactive children are included in both loops.
    for (GradientMeshEffect* effect : object->GetComponentsInChildren<GradientMeshEffect>(true))
        if (IsBaseColorGradientEvaluator(effect->gradientEvaluator.Get())) effect->customRect = gradientRect;
    for (GradientEvaluator* evaluator : object->GetComponentsInChildren<GradientEvaluator>(true))
        if (IsBaseColorGradientEvaluator(evaluator)) evaluator->gradients = source;
}

// The page is kept and merely deactivated, so reopening the tab finds it as it was left. A tab
// never opened has no page, and just its button is reset.
void TourMenuWithTabs::CloseTab(TabState& tabState) {
    if (engine::Animator* animator = tabState.navigationButtonAnimator.Get()) animator->SetBool(IsOpenHash(), false);
    if (TabMenu* menu = tabState.menu.Get()) menu->gameObject()->SetActive(false);
}

void TourMenuWithTabs::OpenTab(const std::string& tabName) {
    if (!GetTabSettings(tabName)) return;
    // Recorded before the activity check, so that a tab chosen while the menu is hidden is the one
    // OnEnable opens.
    state.currentTab = tabName;
    if (!gameObject()->activeInHierarchy()) return;
    if (TabState* tabState = GetTabState(tabName)) OpenTabState(*tabState);
}

void TourMenuWithTabs::OpenTabState(TabState& tabState) {
    state.currentTab = tabState.name;
    // The others are told apart by address, so tabState must be an element of state.tabStates and
    // not a copy; with a copy the tab would close itself too.
    for (TabState& other : state.tabStates)
        if (&other != &tabState) CloseTab(other);
    if (engine::Animator* animator = tabState.navigationButtonAnimator.Get()) animator->SetBool(IsOpenHash(), true);
    const Tab* tab = GetTabSettings(tabState.name);
    const TabMenu* pageTemplate = tab ? tab->tabMenuTemplate.Get() : nullptr;
    // Made on the first opening; later openings reuse the page and skip its set-up.
    if (!tabState.menu && pageTemplate) {
        TabMenu* page = engine::Instantiate(pageTemplate, activeTabContainer.Get());
        tabState.menu = page;
        if (page) {
            page->SetupMenu(*tab, this);
            SetupGradients(page->transform(), pageTemplate->gradientSource.Get());
        }
    }
    // Taken from the template, as for the buttons. A missing template gives null, which clears the
    // source of the menu's own evaluators.
    GradientSource* source = pageTemplate ? pageTemplate->gradientSource.Get() : nullptr;
    for (const auto& evaluator : state.baseEvaluators)
        if (GradientEvaluator* e = evaluator.Get()) e->gradients = source;
    // Comes last, so that a page that was inactive is shown with its title and colours already in
    // place.
    if (TabMenu* menu = tabState.menu.Get()) menu->gameObject()->SetActive(true);
}

// The tab needs to exist in the settings, not to have been opened: the action waits in the map
// until the page is made and has its first Update.
void TourMenuWithTabs::RegisterForNextUpdate(const std::string& tabName, TabAction action) {
    if (!action || !GetTabSettings(tabName)) return;
    onNextUpdate[tabName].push_back(std::move(action));
}

void TourMenuWithTabs::InvokeNextUpdate(TabMenu* tabMenu) {
    if (!tabMenu) return;
    for (const TabState& tabState : state.tabStates) {
        // The page is matched by identity, since it does not know its own tab name.
        if (tabState.menu.Get() != tabMenu) continue;
        auto found = onNextUpdate.find(tabState.name);
        if (found == onNextUpdate.end() || found->second.empty()) return;
        // Taken out first: an action may register the next one.
        std::vector<TabAction> actions = std::move(found->second);
        found->second.clear();
        for (const TabAction& action : actions) action(tabMenu);
        // Leaves at once after the actions, which may have changed the tab states this loop walks
        // over.
        return;
    }
}

void TourMenuWithTabs::OnEnable() {
    CreateTabStatesAndButtons();
    // An empty or unknown current tab falls back to the first tab that has a state, which need not
    // be the first in the settings.
    bool named = false;
    for (const TabState& tabState : state.tabStates) named = named || tabState.name == state.currentTab;
    if (!named) state.currentTab = state.tabStates.empty() ? std::string() : state.tabStates.front().name;
    OpenTab(state.currentTab);
    TourTabMenu::OnEnable();
}

void TourMenuWithTabs::Tab::DescribeFields(engine::FieldList<Tab>& f) {
    f.Add("name", &Tab::name);
    f.Add("navigationButtonText", &Tab::navigationButtonText);
    f.Add("tabTitle", &Tab::tabTitle);
    f.Add("tabMenuTemplate", &Tab::tabMenuTemplate);
}

// Lists what is set in the scene. The runtime state and the waiting actions are left out.
void TourMenuWithTabs::DescribeFields(engine::FieldList<TourMenuWithTabs>& f) {
    f.Base<TourTabMenu>();
    f.Add("tabs", &TourMenuWithTabs::tabs);
    f.Add("tabButtonsContainer", &TourMenuWithTabs::tabButtonsContainer);
    f.Add("activeTabContainer", &TourMenuWithTabs::activeTabContainer);
    f.Add("navigationButtonTemplate", &TourMenuWithTabs::navigationButtonTemplate);
    f.Add("gradientRect", &TourMenuWithTabs::gradientRect);
}

} // namespace vurn
