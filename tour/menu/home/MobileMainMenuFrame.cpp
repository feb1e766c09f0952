// MobileMainMenu: the bar's frame: its pop, badges, the invert band, the tab icons and the side buttons.
#include <algorithm>
#include <cmath>

#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "engine/application/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/states/GameStates.h"
#include "progression/TourData.h"
#include "progression/game/DoraRevi.h"
#include "tour/menu/home/HomeBarMenus.h"
#include "tour/menu/home/MobileMainMenu.h"
#include "tour/menu/home/SupplementaryButton.h"

namespace vurn {

namespace {

// Tolerance for eased values, which approach their target without quite reaching it; 0.001 itself
// still counts as zero.
bool AboutZero(float value) { return std::fabs(value) <= 0.001f; }

} // namespace

// The bar pops up first, then badges are refreshed on tabs that have an instance, then the band is
// eased. UpdateInvertBand goes on to run the tab icons and side buttons, so they depend on being
// reached through it. The shop list request is repeated every frame.
void MobileMainMenu::Update() {
    UpdateBar();
    for (const Tab& tab : tabs)
        if (MenuTab* instance = tab.tabInstance.Get()) {
            if (tab.ShouldShowBadge()) instance->ShowBadge();
            else instance->HideBadge();
        }
    UpdateInvertBand();
    engine::ProcessInstance<IHomeBarMenus>::GetOrBase().LoadShopGoodsListIfPossible();
}

void MobileMainMenu::UpdateBar() {
    // Unscaled time keeps the pop moving while game time is slowed or stopped. With a duration of
    // 2 s and a frame of 0.02 s the step is 0.01; a duration of zero or less completes the pop in
    // one frame instead of dividing by zero.
    const float step = bottomBarPopDuration > 0.0f ? Time::unscaledDeltaTime() / bottomBarPopDuration : 1.0f;
    _currentBarAmount = engine::Mathf::MoveTowards(_currentBarAmount, 1.0f, step);
    engine::RectTransform* mover = moverTransform.Get();
    if (!mover) return;
    const float y = bottomBarPopCurve.Evaluate(_currentBarAmount);
    // The anchors stay one parent height apart, so the curve only shifts the mover: 1 gives 0 to
    // 1, in place, and 0 gives -1 to 0, just below the parent.
    mover->SetAnchorMin({0.0f, y - 1.0f});
    mover->SetAnchorMax({1.0f, y});
    const bool shown = !AboutZero(_currentBarAmount);
    if (mover->gameObject()->activeSelf() != shown) mover->gameObject()->SetActive(shown);
}

FloatRange MobileMainMenu::GetInvertBetweenRangeForTabInstance(const MenuTab* tabInstance) {
    // World x is read as screen pixels: corners from 360 to 720 on a 1080 wide screen give about
    // 0.333 to 0.667. Without a tab or graphic the result is a default range. The width is held to
    // at least 1 for the division.
    const engine::RectTransform* graphic = tabInstance ? tabInstance->graphicTransform.Get() : nullptr;
    const float width = static_cast<float>(std::max(1, engine::Screen::width()));
    if (!graphic) return {};
    engine::Vector3 corners[4];
    graphic->GetWorldCorners(corners);
    // Taking the extremes of all four corners keeps min below max even if the graphic is rotated
    // or mirrored.
    float low = corners[0].x, high = corners[0].x;
    for (const engine::Vector3& corner : corners) {
        low = std::min(low, corner.x);
        high = std::max(high, corner.x);
    }
    return {low / width, high / width};
}

void MobileMainMenu::UpdateInvertBand() {
    // Fallback when no tab was ever active: a band without width at its present centre, so nothing
    // moves sideways.
    FloatRange target = FloatRange::SingleValue(state.invertBetween.center());
    const Tab* active = GetActiveTab();
    // The last active tab is remembered so that, once no tab is active, the band closes over that
    // tab.
    if (active && active->tabInstance) lastActiveTabInstance = active->tabInstance;
    if (MenuTab* last = lastActiveTabInstance.Get()) target = GetInvertBetweenRangeForTabInstance(last);
    if (!active || !active->tabInstance) target.size(0.0f);
    // A closed band has no visible position, so it jumps to the new centre and opens there instead
    // of sliding across from the old tab.
    if (AboutZero(state.invertBetween.size())) state.invertBetween.center(target.center());

    // changeAmount is the share of the old distance that is kept, so 0 snaps to the target, as on
    // the first frame. Raising to deltaTime * 60 makes the speed independent of frame rate: 0.7 is
    // kept after one frame at 60 fps, 0.49 after one at 30 fps. Closing keeps only 0.4 and is
    // therefore quicker.
    float changeAmount = 0.0f;
    if (state.makeThisFrameInstant) state.makeThisFrameInstant = false;
    else changeAmount = std::pow(AboutZero(target.size()) ? 0.4f : 0.7f, Time::deltaTime() * 60.0f);
    engine::ProcessInstance<IHomeBarMenus>::GetOrBase().UpdateWorldCameraTransform(changeAmount);
    // With min at 0, a target of 0.3 and 0.7 kept, the new min is 0.3 - 0.3 * 0.7 = 0.09.
    state.invertBetween.min = target.min + (state.invertBetween.min - target.min) * changeAmount;
    state.invertBetween.max = target.max + (state.invertBetween.max - target.max) * changeAmount;
    engine::Shader::globals().Set(ScreenInvertBoundsId(),
                                  engine::Vector4(state.invertBetween.min, state.invertBetween.max, 0.0f, 0.0f));
    // Must follow the easing above, because the icons pick their material from this frame's band.
    UpdateTabs();
    UpdateSupplementaryButtons(changeAmount);
}

void MobileMainMenu::UpdateTabs() {
    const Tab* active = GetActiveTab();
    int k = 0;
    for (const Tab& tab : tabs) {
        MenuTab* instance = tab.tabInstance.Get();
        if (!instance) continue;
        // Only tabs with an instance advance k, so a missing button leaves no gap in the
        // positions; the first one found sits at 1/3.
        ++k;
        const float at = static_cast<float>(k) / 3.0f;
        const bool under = at >= state.invertBetween.min - 0.3f && at <= state.invertBetween.max + 0.3f;
        const bool unlocked = IsTabUnlocked(&tab);
        if (engine::Image* icon = instance->icon.Get()) {
            engine::Material* wanted = under ? invertMaterial.Get() : nullptr;
            // A null material stands for the icon's default one, so the comparison uses that
            // default and avoids setting the material again every frame.
            if (icon->material() != (wanted ? wanted : icon->defaultMaterial())) icon->SetMaterial(wanted);
            engine::Sprite* sprite = unlocked ? tab.sprite.Get() : lockSprite.Get();
            if (icon->sprite() != sprite) icon->SetSprite(sprite);
            icon->SetColor(engine::Color(1.0f, 1.0f, 1.0f, unlocked ? 1.0f : 0.5f));
        }
        // The active tab ignores presses unless it has something to do when pressed again; all
        // other tabs, locked ones included, stay clickable.
        if (engine::Button* button = instance->button.Get())
            button->SetInteractable(!(&tab == active && !tab.CanPressWhenActiveTab()));
    }
}

// Needs a "GamesStarted" result of at least 1, no blocking menu, and either the career or the
// level select state active. A missing tour refuses, while a missing DoraRevi instance blocks
// nothing.
bool MobileMainMenu::AnySupplementaryButtonsAllowed() const {
    TourData* tour = TourData::Instance;
    if (!tour || tour->CompareDayValue("GamesStarted") < 1) return false;
    if (const DoraRevi* game = DoraRevi::Instance(); game && game->AnyBlockingMenusUp()) return false;
    return GameStates::IsAndShouldBeActive(GameStates::TourCareer.Get()) ||
           GameStates::IsAndShouldBeActive(GameStates::LevelSelect.Get());
}

// Works in two passes, since no button can be placed before it is known whether any of them should
// be in.
void MobileMainMenu::UpdateSupplementaryButtons(float changeAmount) {
    const bool allowed = AnySupplementaryButtonsAllowed();
    bool any = false;
    for (const engine::Handle<SupplementaryButton>& handle : state.supplementaryButtons) {
        SupplementaryButton* button = handle.Get();
        if (!button) continue;
        if (engine::GameObject* badge = button->menuSettings.notificationBadge.Get()) {
            const bool show = button->ShouldShowNew();
            if (badge->activeSelf() != show) badge->SetActive(show);
        }
        // The call stands before the || so that every button gets its flag even after one has
        // returned true.
        any = button->UpdateShouldBeIn(allowed) || any;
    }
    const float previous = state.supplementaryButtonsAnyInAmount;
    state.supplementaryButtonsAnyInAmount = MathUtils::LerpUntilClose(previous, any ? 1.0f : 0.0f, changeAmount, 0.001f);
    // When the group starts from fully out, 0 snaps each button to its own target and only the
    // group slide is seen. While the group leaves, 1 freezes the buttons, so they slide off at
    // their current size instead of shrinking.
    const float factor = any ? (previous > 0.0f ? changeAmount : 0.0f) : 1.0f;
    float s = 0.0f;
    for (const engine::Handle<SupplementaryButton>& handle : state.supplementaryButtons) {
        SupplementaryButton* button = handle.Get();
        if (!button) continue;
        float& in = button->state.inAmount;
        in = MathUtils::LerpUntilClose(in, button->state.shouldBeIn ? 1.0f : 0.0f, factor, 0.001f);
        if (engine::RectTransform* rect = button->state.transform.Get()) {
            rect->SetLocalScale({in, in, in});
            // s sums the amounts of the buttons before this one, so a half shown button takes half
            // a slot. With an offscreen amount of 200, separation 100, a group amount of 0.75 and
            // s = 1, x is 50 - 100 = -50.
            rect->SetAnchoredPosition({(1.0f - state.supplementaryButtonsAnyInAmount) * supplementaryButtonOffscreenAmount -
                                           s * supplementaryButtonSeparation,
                                       0.0f});
        }
        s += in;
    }
}

} // namespace vurn
