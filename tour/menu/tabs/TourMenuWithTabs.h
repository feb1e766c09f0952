#pragma once
// A tab page whose content is itself split into inner tabs (the daily menu,
// the song collections): navigation buttons made from a template, pages made
// from their templates on first opening and only deactivated afterwards, the
// pages' gradient colours taken from the open tab, and actions that run on a
// tab page's next frame, also when the page does not exist yet.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "chart/TranslationReference.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "tour/menu/TourTabMenu.h"

namespace engine {
class Animator;
class GameObject;
class RectTransform;
class Transform;
}

namespace vurn {

class GradientEvaluator;
class GradientSource;
class TabMenu;

class TourMenuWithTabs : public TourTabMenu {
public:
    struct Tab {
        std::string name;
        TranslationReference navigationButtonText;
        TranslationReference tabTitle;
        engine::Handle<TabMenu> tabMenuTemplate;

        static void DescribeFields(engine::FieldList<Tab>& f);
    };
    struct TabState {
        std::string name;
        engine::Handle<engine::GameObject> navigationButton;
        engine::Handle<engine::Animator> navigationButtonAnimator;
        engine::Handle<TabMenu> menu;
    };
    struct State {
        std::string currentTab;
        std::vector<TabState> tabStates;
        std::vector<engine::Handle<GradientEvaluator>> baseEvaluators;
    };
    using TabAction = std::function<void(TabMenu*)>;

    // Set in the scene.
    std::vector<Tab> tabs;
    engine::Handle<engine::Transform> tabButtonsContainer;
    engine::Handle<engine::Transform> activeTabContainer;
    engine::Handle<engine::GameObject> navigationButtonTemplate;
    engine::Handle<engine::RectTransform> gradientRect;
    // Actions to run on a tab page's next frame, by tab name.
    std::map<std::string, std::vector<TabAction>> onNextUpdate;
    State state;

    // The bool "IsOpen" of a navigation button's animator.
    static int IsOpenHash();

    // The current tab while the menu is active and enabled.
    std::optional<std::string> ActiveTabName() const;
    // Only records the name while the menu is inactive; it opens when enabled.
    void OpenTab(const std::string& tabName);
    // Dropped when no tab has that name.
    void RegisterForNextUpdate(const std::string& tabName, TabAction action);
    // Runs and clears the actions of the tab whose page this is.
    void InvokeNextUpdate(TabMenu* tabMenu);
    const Tab* GetTabSettings(const std::string& tabName) const;
    TabState* GetTabState(const std::string& tabName);
    void CloseTab(TabState& tabState);
    void CreateTabStatesAndButtons();
    void DestroyTabStates();
    // Gives every base-colour gradient under transform the source, and their
    // mesh effects the gradient rectangle.
    void SetupGradients(engine::Transform* transform, GradientSource* source);
    // An evaluator whose object's name does not begin with "Button".
    static bool IsBaseColorGradientEvaluator(const GradientEvaluator* evaluator);

    static void DescribeFields(engine::FieldList<TourMenuWithTabs>& f);

protected:
    // Opens the current tab (the first one when it names none), then the menu base's enable step.
    void OnEnable() override;

private:
    void OpenTabState(TabState& tabState);

    bool m_collectedEvaluators = false;
    // The number of tabs the states were last built from, so tabs without a
    // template (which get no state) do not make every lookup rebuild them.
    int m_builtFromTabCount = -1;
};

namespace detail {
inline const engine::RegisterType<TourMenuWithTabs, TourTabMenu> tourMenuWithTabsRegistration{
    "vurn::TourMenuWithTabs"};
} // namespace detail

} // namespace vurn
