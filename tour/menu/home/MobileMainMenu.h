#pragma once
// The home screen's bottom bar of tabs, each bound to a game state: it opens
// the saved tab on its first frame, switches tabs on clicks (a locked career
// tab only toasts its message), shows badges and locked icons, eases a band
// of inverted colours under the active tab ("_ScreenInvertBounds"), and slides
// the side buttons beside it in and out. Each tab change replays the offline
// requests through the server facade and records a page show.

#include <string>
#include <vector>

#include "chart/TranslationReference.h"
#include "core/collections/FloatRange.h"
#include "engine/EnumNames.h"
#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "framework/states/GameStateManager.h"
#include "tour/menu/HomeTabBar.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Material;
class RectTransform;
class Sprite;
class Transform;
}

namespace vurn {

class SupplementaryButton;

// A tab button: its icon, the rectangle that bounds the tab's band and its badge.
class MenuTab : public engine::MonoBehaviour {
public:
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::RectTransform> graphicTransform;
    engine::Handle<engine::GameObject> badge;

    void ShowBadge();
    void HideBadge();

    static void DescribeFields(engine::FieldList<MenuTab>& f);
};

class MobileMainMenu : public engine::MonoBehaviour, public IHomeTabBar {
public:
    enum class ChangeTabFrom : std::int32_t { Tab = 0, Battery = 1, Coin = 2, Level = 3, LevelUp = 4, GamePlay = 5 };

    struct Tab : IHomeTabBar::Tab {
        bool isDefault = false;
        engine::Handle<engine::Sprite> sprite;
        GameStateManager::GameState gameStateType = GameStateManager::GameState::None;
        engine::Handle<engine::GameObject> tabButtonTemplateOverride;
        TranslationReference lockedMessage;
        engine::Handle<MenuTab> tabInstance;

        // Level select and career re-centre when pressed while active.
        bool CanPressWhenActiveTab() const;
        bool ShouldShowBadge() const;

        static void DescribeFields(engine::FieldList<Tab>& f);
    };
    struct State {
        bool makeThisFrameInstant = true;
        // Screen x as fractions of the screen width.
        FloatRange invertBetween;
        float supplementaryButtonsAnyInAmount = 0.0f;
        std::vector<engine::Handle<SupplementaryButton>> supplementaryButtons;
    };

    // Set in the scene.
    float bottomBarPopDuration = 2.0f;
    engine::AnimationCurve bottomBarPopCurve;
    engine::Handle<engine::RectTransform> moverTransform;
    engine::Handle<engine::GameObject> tabButtonTemplate;
    engine::Handle<engine::Transform> tabButtonsContainer;
    engine::Handle<engine::Material> invertMaterial;
    engine::Handle<engine::Sprite> lockSprite;
    std::vector<engine::Handle<SupplementaryButton>> supplementaryButtonTemplates;
    engine::Handle<engine::Transform> supplementaryButtonsContainer;
    float supplementaryButtonSeparation = 0.0f;
    float supplementaryButtonOffscreenAmount = 0.0f;
    std::vector<Tab> tabs;

    bool HasInited = false;
    float _currentBarAmount = 0.0f;
    State state;
    engine::Handle<MenuTab> lastActiveTabInstance;

    // The bar of the home screen; null without one.
    static MobileMainMenu* Instance();
    static int ScreenInvertBoundsId();

    // ---- IHomeTabBar ----
    const Tab* GetTabForStateType(GameStateManager::GameState stateType) const override;
    const Tab* GetActiveTab() const override;

    static bool IsTabUnlocked(const Tab* tab);
    const Tab* GetDefaultTab() const;
    const Tab* GetSavedTab() const;
    void ChangeMenuTab(const Tab* tab, ChangeTabFrom source);
    void ChangeMenuTab(GameStateManager::GameState gameStateType, ChangeTabFrom source);
    void TabClicked(const Tab* tab);
    void PressActiveTab(const Tab* tab);
    void UpdateTabs();
    void UpdateSupplementaryButtons(float changeAmount);
    bool AnySupplementaryButtonsAllowed() const;
    // The tab's screen band, x from left to right over the screen width.
    static FloatRange GetInvertBetweenRangeForTabInstance(const MenuTab* tabInstance);
    void WorldMenuGameStateChanged(bool active);

    static void DescribeFields(engine::FieldList<MobileMainMenu>& f);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateBar();
    void UpdateInvertBand();

    engine::EventSubscription m_worldMenuChanged;
};

namespace detail {
inline const engine::RegisterType<MenuTab, engine::MonoBehaviour> menuTabRegistration{"vurn::MenuTab"};
inline const engine::RegisterType<MobileMainMenu, engine::MonoBehaviour> mobileMainMenuRegistration{
    "vurn::MobileMainMenu"};
} // namespace detail

} // namespace vurn

template <>
struct engine::EnumNames<vurn::MobileMainMenu::ChangeTabFrom> {
    using E = vurn::MobileMainMenu::ChangeTabFrom;
    static constexpr EnumEntry<E> table[] = {{E::Tab, "Tab"},         {E::Battery, "Battery"}, {E::Coin, "Coin"},
                                             {E::Level, "Level"},     {E::LevelUp, "LevelUp"}, {E::GamePlay, "GamePlay"}};
};
