// PlayerLevelBar: the top bar's creation, first frame, per-frame counts and buttons.
#include "progression/topbar/PlayerLevelBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/math/MathUtils.h"
#include "core/scene/SceneObjectUtils.h"
#include "core/scene/TransformUtils.h"
#include "core/text/StringUtils.h"
#include "core/threading/ProfilerBlock.h"
#include "core/time/Time.h"
#include "chart/lists/TrackList.h"
#include "engine/content/JsonTraits.h"
#include "engine/ProcessInstance.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/GlobalReferences.h"
#include "framework/states/GameStates.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/LevelUpUnlockManager.h"
#include "progression/TourData.h"
#include "progression/topbar/ItemAmountDisplayManager.h"
#include "progression/topbar/OptionsPopupMenu.h"
#include "progression/topbar/PlayerLevelBarServices.h"
#include "text/Strings.h"
#include "text/components/TranslatedRichTextUI.h"
#include "engine/ui/RawImage.h"
#include "ui/disc/SetRawImageFromRenderTexture.h"
#include "ui/input/AndroidBackButton.h"
#include "ui/messages/ModalMessageDialog.h"

namespace vurn {

namespace {
// Runs the top bar: slides it in and out, counts its numbers towards the stored ones and opens the
// menus behind its buttons. Awake marks the resting positions and binds the buttons, then Start
// fills in the numbers from TourData and the level table. Update moves the bar before it touches
// the counts, because those read the inAmount and lastTarget of the same frame. Most numbers have
// two fields: a last... one with the target last acted on, and a temp... one with the number on
// screen, which a tween carries to that target. Tweens and button handlers reach the bar through a
// Handle, since they can fire after it is gone.
constexpr float kCountSeconds = 0.6f;
// An inAmount within this distance of 0 counts as fully out, and of 1 as fully in.
constexpr float kAbout = 0.001f;
constexpr int kMaxRechargeable = TourData::MaxRechargeable;

// Sets the text only when it differs, so callers such as UpdateMedals can run every frame without
// setting the same string again. An empty handle is skipped.
void SetText(const engine::Handle<engine::RichTextUI>& text, std::string_view value) {
    if (engine::RichTextUI* t = text.Get(); t && t->text() != value) t->SetText(value);
}

std::string Format(const char* format, int a, int b = 0, int c = 0) {
    // Room for 47 characters and the terminator; snprintf cuts off what is longer. The widest
    // format here, three full-size ints with two colons, needs 35. A format with fewer
    // placeholders leaves b and c unread, which printf-style functions allow.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

// Takes a pointer to the member, so the test for a missing store sits in one place; the result is
// 0 while there is no TourData.
int StoreInt(const PlayerValuePtr TourData::*field) {
    TourData* store = TourData::Instance;
    return store ? PlayerValueHelper::GetValue((store->*field).get(), 0) : 0;
}

bool IsAndWanted(const engine::Handle<GameState>& state) { return GameStates::IsAndShouldBeActive(state.Get()); }

// Makes an empty rect that marks where copy stands now, for later use as the end point of a slide.
// Returns null when the object or its rect can't be had, and the users of these markers test for
// that.
engine::RectTransform* MakeInPosition(const char* name, engine::Transform* parent, const engine::RectTransform* copy) {
    engine::GameObject* object = engine::GameObject::Create(name);
    if (!object) return nullptr;
    auto* rect = object->AddComponent<engine::RectTransform>();
    if (!rect) rect = object->GetComponent<engine::RectTransform>();
    if (!rect) return nullptr;
    rect->SetParent(parent, false);
    TransformUtils::ApplyRectTransform(rect, copy, AxisFlag::All);
    // Comes last: the parent may differ from copy's parent, and the same layout values under
    // another parent can end up in another place.
    rect->SetPosition(copy->position());
    return rect;
}

} // namespace

// ---- the pops ----

void PlayerLevelBar::ResourceUseAnimation::Play(int amount, int keepNumber) {
    SetText(text, Format("%d", amount));
    keepAtNumberUntilOffScreen = keepNumber;
    animationTimer = 0.0f;
    Show(true);
}

void PlayerLevelBar::ResourceUseAnimation::Update(float unscaledDelta) {
    if (animationTimer < 0.0f) return;
    animationTimer += unscaledDelta;
    // The frame that reaches Duration puts the timer back to idle, and the Show(false) that
    // follows hides the text and the shine.
    if (animationTimer >= Duration) animationTimer = -1.0f;
    const bool running = animationTimer >= 0.0f;
    Show(running);
    if (!running) return;
    if (engine::RichTextUI* t = text.Get()) {
        engine::Vector3 local = t->transform()->localPosition();
        // The offset is computed from the elapsed time and not added up per frame, so the frame
        // rate doesn't change the path: after 0.5 seconds the text is at y = -20.
        local.y = -40.0f * animationTimer;
        t->transform()->SetLocalPosition(local);
    }
    if (engine::Image* shine = backgroundShineImage.Get()) {
        engine::Color colour = shine->color();
        // The curve is read at double speed, so half a second into the pop it is already at 1.0.
        colour.a = bgShineCurve.Evaluate(2.0f * animationTimer);
        shine->SetColor(colour);
    }
}

// Stops and hides the pop but leaves keepAtNumberUntilOffScreen as it is; for the battery pop,
// UpdatePosition resets that number once the bar is out.
void PlayerLevelBar::ResourceUseAnimation::ClearAnimation() {
    animationTimer = -1.0f;
    Show(false);
}

void PlayerLevelBar::ResourceUseAnimation::Show(bool shown) {
    if (engine::RichTextUI* t = text.Get()) SceneObjectUtils::SetActiveIfNeeded(t->gameObject(), shown);
    if (engine::Image* shine = backgroundShineImage.Get()) SceneObjectUtils::SetActiveIfNeeded(shine->gameObject(), shown);
}

void PlayerLevelBar::ResourceUseAnimation::DescribeFields(engine::FieldList<ResourceUseAnimation>& f) {
    f.Add("text", &ResourceUseAnimation::text);
    f.Add("backgroundShineImage", &ResourceUseAnimation::backgroundShineImage);
    f.Add("bgShineCurve", &ResourceUseAnimation::bgShineCurve);
}

// ---- statics ----

PlayerLevelBar::~PlayerLevelBar() = default;

// Installed in Start and removed in OnDestroy, so other code can't count on finding this bar here
// from its own Awake.
PlayerLevelBar* PlayerLevelBar::Instance() { return engine::ProcessInstance<PlayerLevelBar>::Get(); }

// A function-local static is built at the first call, so subscribers need not care about the order
// in which source files are initialised. It belongs to no single bar, and subscribers hold it by
// reference.
engine::Event<>& PlayerLevelBar::OnAppeared() {
    static engine::Event<> event;
    return event;
}

// The animator parameter's name is hashed once, at the first call, and the number is reused after
// that.
int PlayerLevelBar::CanLevelUpHash() {
    static const int hash = engine::Animator::StringToHash("CanLevelUp");
    return hash;
}
int PlayerLevelBar::LevelUpBadgeOnHash() {
    static const int hash = engine::Animator::StringToHash("LevelUpBadgeOn");
    return hash;
}
int PlayerLevelBar::LevelUpShineOnHash() {
    static const int hash = engine::Animator::StringToHash("LevelUpShineOn");
    return hash;
}

// True once the crystal number has settled: no reward is still counting and the shown total equals
// the last target. An unlock type without a reward state counts as not counting.
bool PlayerLevelBar::CanDisplayLevelUp() const {
    ItemAmountDisplayManager::RewardStateForUnlockType* state = nullptr;
    const bool counting = ItemAmountDisplayManagerExtensions::TryGetRewardState(UnlockType::GET_CRYSTAL, state) &&
                          !state->HasFinishedCounting();
    return !counting && lastTotalCrystalCount == tempTotalCrystalCount;
}

bool PlayerLevelBar::ShouldDisableCrystalCountUpdating() { return GameStates::IsActive(GameStates::ContinueMenu.Get()); }

// Gives the amount the bar should show, which can lag behind the store while rewards are still
// held back or flying to their icon.
int PlayerLevelBar::GetItemDisplayAmount(UnlockType unlockType) {
    TourData* store = TourData::Instance;
    int amount = store ? store->GetCurrentItemAmount(unlockType) : 0;
    ItemAmountDisplayManager::RewardStateForUnlockType* state = nullptr;
    if (ItemAmountDisplayManagerExtensions::TryGetRewardState(unlockType, state)) {
        // Here -1 means no starting value is being held. With 120 in the store, 100 in
        // awaitChangeFromValue and holdings of 10 and 5, the result is 100 - 15 = 85; with -1 it
        // would be 105. Holdings larger than the amount end at 0 through the max below.
        if (state->awaitChangeFromValue != -1) amount = state->awaitChangeFromValue;
        amount -= state->holdingAmount + state->flyAnimationHoldingAmount;
    }
    return std::max(amount, 0);
}

// ---- creation ----

void PlayerLevelBar::Awake() {
    // Both rects are looked up only when still empty. This has to come before MakeInPositions,
    // which copies their layout and makes no markers at all without the medals rect.
    if (!medalsContainersContainerRect && medalsContainersContainer)
        medalsContainersContainerRect = medalsContainersContainer->GetComponent<engine::RectTransform>();
    if (!playerStatusContainerRect && playerStatusContainer)
        playerStatusContainerRect = playerStatusContainer->GetComponent<engine::RectTransform>();
    stateChangedSubscription = GameState::OnAnyStateChanged().SubscribeScoped([this](GameState*) {
        // Entering the world menu puts the bar fully in at once, where UpdatePosition alone would
        // slide it in over several frames.
        if (IsAndWanted(GameStates::WorldMenu)) inAmount = 1.0f;
    });
    MakeInPositions();
    BindButtons();
}

// Has to run before the first UpdateMedalPlacement, which moves these same rects; a marker made
// later would record a place halfway through a slide.
void PlayerLevelBar::MakeInPositions() {
    engine::RectTransform* medalsRect = medalsContainersContainerRect.Get();
    if (!medalsRect) return;
    engine::Transform* mover = moverTransform.Get();
    // The first marker hangs under the mover and travels with the bar. The second is made under
    // the medals' own parent, so it stays put while the bar slides and can serve as a fixed end
    // point during the medal tally.
    medalsContainersInPosition = MakeInPosition("Medals Containers In Position", mover, medalsRect);
    medalsContainersInNotInMoverPosition =
        MakeInPosition("Medals Containers In Position Not In Mover Position", medalsRect->parent(), medalsRect);
    if (engine::RectTransform* icons = playerStatusContainerRect.Get())
        iconsContainersInPosition = MakeInPosition("Icons Player Status Containers In Position", mover, icons);
}

void PlayerLevelBar::BindButtons() {
    const engine::Handle<PlayerLevelBar> self(this);
    if (engine::Button* button = openLevelUnlockButton.Get())
        button->onClick.Subscribe([self] {
            if (PlayerLevelBar* bar = self.Get()) bar->OpenLevelUnlockButtonPressed();
        });
    if (engine::Button* button = openOptionsButton.Get())
        button->onClick.Subscribe([self] {
            if (PlayerLevelBar* bar = self.Get(); bar && bar->optionsPopupMenu) bar->optionsPopupMenu->Show(false);
        });
    // Init has already given these two buttons a handler that closes the pop-up. The handlers
    // added here open the menus, so one press does both.
    if (OptionsPopupMenu* popup = optionsPopupMenu.Get()) {
        popup->Init();
        if (engine::Button* button = popup->OptionsMenuButton.Get())
            button->onClick.Subscribe([self] {
                if (PlayerLevelBar* bar = self.Get()) bar->OpenOptionsMenuButtonPressed();
            });
        if (engine::Button* button = popup->MailboxButton.Get())
            button->onClick.Subscribe([self] {
                if (PlayerLevelBar* bar = self.Get()) bar->OpenMailboxMenuButtonPressed();
            });
    }
    SceneObjectUtils::SetActiveIfNeeded(newOptionsPopupMessageBadge.Get(), false);
    // MailChanged may give no event, and then there is nothing to subscribe to.
    if (engine::Event<>* mail = IPlayerLevelBarServices::Get().MailChanged())
        mailChangedSubscription = mail->SubscribeScoped([self] {
            if (PlayerLevelBar* bar = self.Get()) bar->RefreshMailBadge();
        });
}

void PlayerLevelBar::RefreshMailBadge() {
    SceneObjectUtils::SetActiveIfNeeded(newOptionsPopupMessageBadge.Get(), IPlayerLevelBarServices::Get().HasUnReadMail());
}

// The medals container is switched along with this component. While the bar is enabled,
// UpdatePosition decides again each frame whether the container shows.
void PlayerLevelBar::OnEnable() { SceneObjectUtils::SetActiveIfNeeded(medalsContainersContainer.Get(), true); }

void PlayerLevelBar::OnDisable() { SceneObjectUtils::SetActiveIfNeeded(medalsContainersContainer.Get(), false); }

void PlayerLevelBar::OnDestroy() {
    engine::ProcessInstance<PlayerLevelBar>::Remove(this);
    // The crystal count has no int field as its tween target, so it is stopped through its own
    // handle and not by the loop below.
    if (crystalTween) crystalTween->Kill();
    // StartCount uses the address of each shown number as the tween's target, so the same
    // addresses find the tweens here. A number added to ShownValue needs an entry in this list
    // too, or its tween runs on after the bar is destroyed.
    for (int* shown : {&tempBatteryCount, &tempGoldCount, &tempShieldItemCount, &tempRevialItemCount, &tempMaxHp,
                       &tempRevivalHpPercent, &tempGoldBonus})
        engine::Tween::Kill(shown);
}

// ---- first frame ----

void PlayerLevelBar::Start() {
    engine::ProcessInstance<PlayerLevelBar>::Install(this);
    for (int i = 0; i < getMedalUIStartNum; ++i) AddMedalUI();
    medals.clear();
    // The position in medalContainers becomes the medal's type, which UpdateMedals uses as an
    // index into the earned medals and the difficulty colours. Reordering the list therefore
    // changes which difficulty a container shows.
    for (std::size_t i = 0; i < medalContainers.size(); ++i) {
        MedalCount count;
        count.container = medalContainers[i];
        count.type = static_cast<int>(i);
        if (engine::GameObject* container = medalContainers[i].Get()) {
            count.countText = container->GetComponentInChildren<engine::RichTextUI>(true);
            count.icon = container->GetComponentInChildren<SetRawImageFromRenderTexture>(true);
            if (count.icon) count.iconTransform = count.icon->transform();
        }
        medals.push_back(count);
    }

    TourData* store = TourData::Instance;
    // The shown numbers start at the stored amounts, so a first count sets off from the real
    // figure and doesn't run up from a default.
    if (store) {
        tempBatteryCount = store->NumBatteries();
        tempGoldCount = store->GetCurrentItemAmount(UnlockType::GET_GOLD);
        tempShieldItemCount = store->GetCurrentItemAmount(UnlockType::GET_SHIELD_ITEM);
        tempRevialItemCount = store->GetCurrentItemAmount(UnlockType::GET_REVIALITEM);
    }
    // Until this pointer is set, UpdateCounts leaves out the level bonuses and UpdateCrystalCount
    // returns at once.
    unlockManager = LevelUpUnlockManager::Instance;
    if (unlockManager) {
        if (engine::Animator* animator = levelUpAnimator.Get()) animator->SetBool(CanLevelUpHash(), false);
        const int displayLevel = StoreInt(&TourData::DisplayLevel);
        tempMaxHp = unlockManager->GetCurrentMaxHpByLevel(displayLevel);
        tempRevivalHpPercent = unlockManager->GetCurrentMaxRevivalHpPercentByLevel(displayLevel);
        tempGoldBonus = unlockManager->GetCurrentMaxGoldBonusByLevel(displayLevel);
    }

    for (std::size_t i = 0; i < plusButtonList.size(); ++i) {
        engine::Button* button = plusButtonList[i].Get();
        if (!button) continue;
        // The order of the list carries meaning: the first button reports Battery, the second Coin
        // and the rest Tab. They all open the shop.
        const auto source = i == 0   ? IPlayerLevelBarServices::ChangeTabFrom::Battery
                            : i == 1 ? IPlayerLevelBarServices::ChangeTabFrom::Coin
                                     : IPlayerLevelBarServices::ChangeTabFrom::Tab;
        button->onClick.Subscribe([source] {
            IPlayerLevelBarServices::Get().ChangeMenuTab(GameStateManager::GameState::TourShop, source);
        });
    }

    // Writes level, fill and crystal text straight away, without a tween. UpdateCrystalCount later
    // starts its animation from this total.
    if (store && unlockManager) UpdateTempTotalCrystalCount(store->GetCurrentItemAmount(UnlockType::GET_CRYSTAL));

    const engine::Handle<PlayerLevelBar> self(this);
    // The close buttons use the same methods as the opening ones. With the menu already wanted
    // active, ToggleState takes its second path and goes back to the remembered state.
    if (engine::Button* close = IPlayerLevelBarServices::Get().MailboxMenuCloseButton())
        close->onClick.Subscribe([self] {
            if (PlayerLevelBar* bar = self.Get()) bar->OpenMailboxMenuButtonPressed();
        });
    if (engine::Button* close = IPlayerLevelBarServices::Get().OptionsMenuCloseButton())
        close->onClick.Subscribe([self] {
            if (PlayerLevelBar* bar = self.Get()) bar->OpenOptionsMenuButtonPressed();
        });
}

// ---- the shown crystal total ----

void PlayerLevelBar::UpdateTempTotalCrystalCount(int newAmount) {
    if (newAmount == tempTotalCrystalCount) return;
    tempTotalCrystalCount = newAmount;
    // Falls back to the shared instance when unlockManager has not been filled in yet.
    const LevelUpUnlockManager* table = unlockManager ? unlockManager : LevelUpUnlockManager::Instance;
    if (!table) return;
    const int level = table->GetLevelForCrystals(newAmount);
    const int finalLevel = table->GetFinalLevel();
    {
        auto block = ProfilerBlock::Start("Update current level");
        // The level text and the required amount depend on the level alone, so they are rewritten
        // only when a step of the count crosses into another level.
        if (level != currentRenderingLevel) {
            // A currentRenderingLevel of 0 or less means no level has been drawn yet, so the first
            // drawing sets the level without a flash.
            if (currentRenderingLevel > 0 && levelFillFlash && levelFill) {
                engine::Image* flash = levelFillFlash.Get();
                // Two quick level changes would otherwise leave two fades working on the same
                // image. Taking over the fill's colour also brings back the alpha that the last
                // fade took to 0.
                engine::Tween::Kill(flash);
                flash->SetColor(levelFill->color());
                engine::Tween::DOFade(*flash, 0.0f, 0.2f)->SetUpdate(true).SetTarget(flash);
            }
            currentRenderingLevel = level;
            if (TranslatedRichTextUI* text = levelDisplayText.Get()) {
                // Below the final level the text takes the level as its parameter. From the final
                // level on it is a fixed text, and the parameter type is set to None so that no
                // number is put into it.
                if (level < finalLevel) {
                    TranslatedRichTextUIExtensions::SetTranslation(text, Strings::IntParamTwoDigit);
                    text->paramType = TranslatedRichTextUI::ParamType::Int;
                    text->intParam1 = level;
                } else {
                    TranslatedRichTextUIExtensions::SetTranslation(text, Strings::MaxLevel);
                    text->paramType = TranslatedRichTextUI::ParamType::None;
                }
            }
            currentRequiredCrystals = table->GetUpgradeNeedCrystalByLevel(level);
            SetText(crystalRequiredAmount, Format("/%d", currentRequiredCrystals));
        }
    }
    const int inside = table->GetCurrentCrystals(newAmount);
    SetText(crystalAmount, Format("%d", inside));
    // With 30 of 120 crystals the fill is 0.25. The cast comes before the division, since dividing
    // two ints would give 0 for every unfinished level. A requirement of 0 shows a full bar and
    // avoids dividing by zero.
    if (engine::Image* fill = levelFill.Get())
        fill->SetFillAmount(currentRequiredCrystals > 0 ? static_cast<float>(inside) / currentRequiredCrystals : 1.0f);
    SceneObjectUtils::SetActiveIfNeeded(crystalCounterContainer.Get(), level < finalLevel);
}

// ---- per frame ----

void PlayerLevelBar::Update() {
    {
        auto block = ProfilerBlock::Start("UpdateOptionsState");
        UpdateOptionsState();
    }
    const int displayLevel = StoreInt(&TourData::DisplayLevel);
    {
        auto block = ProfilerBlock::Start("Update position");
        UpdatePosition();
    }
    bool infinite = false;
    {
        auto block = ProfilerBlock::Start("Calculate if has infinite energy");
        TourData* store = TourData::Instance;
        infinite = store && store->HasInfinityEnergyItem();
    }
    // The countdown is left alone while the bar is fully out.
    if (inAmount > 0.0f) {
        auto block = ProfilerBlock::Start("Update battery timer");
        UpdateBatteryTimer(infinite);
    }
    UpdateCounts(infinite, displayLevel);
    {
        auto block = ProfilerBlock::Start("Update medals");
        UpdateMedals();
    }
    {
        auto block = ProfilerBlock::Start("Update battery/coin animations");
        // Unscaled time keeps the pops moving when the game's time scale is 0.
        useBatteryResAnimation.Update(Time::unscaledDeltaTime());
        useCoinsResAnimation.Update(Time::unscaledDeltaTime());
    }
    {
        auto block = ProfilerBlock::Start("MoveToCurrentUnlockItem");
        // The flag stays set until an item could be selected, so a request made too early is tried
        // again each frame.
        if (needMoveToNextUpgradeButNot) MoveToCurrentUnlockItem();
    }
}

// Gives 1 when the bar belongs on screen and 0 when it doesn't. On the results screen it has to
// wait until no tally medals are left on screen and the results allow the level-up bar.
float PlayerLevelBar::BarTarget() const {
    const bool shownOnResults = GameStates::IsActive(GameStates::LevelComplete.Get()) && tallyMedalsOnScreen == 0 &&
                                IPlayerLevelBarServices::Get().ResultsCanShowLevelUpBar();
    return GameStates::IsActive(GameStates::WorldMenu.Get()) || shownOnResults ? 1.0f : 0.0f;
}

void PlayerLevelBar::UpdatePosition() {
    const float dt = Time::unscaledDeltaTime();
    lastTarget = BarTarget();
    const float step = dt * inAmountChangeSpeed;
    // Moves at a steady speed and stops exactly on the target. With a step of 0.2, 0.9 becomes 1.0
    // and not 1.1, so the bar can't swing back and forth around its end.
    inAmount = inAmount < lastTarget ? std::min(inAmount + step, lastTarget) : std::max(inAmount - step, lastTarget);

    const GameState* shop = GameStates::TourShop.Get();
    // Options opened from the shop keep the shop's counters in view. The remembered number is an
    // index among the siblings, so it is compared with the shop's own sibling index.
    const bool optionsFromShop = IsAndWanted(GameStates::Options) && shop &&
                                 lastActiveStateBeforeOptions == shop->SiblingIndex();
    const bool countersWanted = IsAndWanted(GameStates::TourShop) || optionsFromShop ||
                                IPlayerLevelBarServices::Get().DailyMenuActiveTabName() == "Rewards" ||
                                IsAndWanted(GameStates::MailboxMenu);
    // The sign of iconInAmount picks the group that shows: medals from 0 up to 1, player status
    // counters below 0 down to -1.
    const float iconTarget = countersWanted ? -1.0f : 1.0f;
    // Each 60th of a second leaves 0.85 of the remaining distance. From 1 towards -1, one such
    // frame gives -1 + 2 * 0.85 = 0.7 and two give 0.445; a single frame of a 30th also gives
    // 0.445, so the frame rate doesn't change the speed.
    iconInAmount = std::clamp(iconTarget + (iconInAmount - iconTarget) * std::pow(0.85f, dt * 60.0f), -1.0f, 1.0f);

    bool medalsShown = false;
    // A medal tally overrides the slide above: the medals show at once, even with the bar out, and
    // an iconInAmount of 1 keeps the status counters hidden.
    if (tallyMedalsOnScreen > 0 || isInTallyMedals) {
        iconInAmount = 1.0f;
        medalsShown = true;
    } else {
        medalsShown = iconInAmount >= 0.0f && inAmount > 0.0f;
    }
    SceneObjectUtils::SetActiveIfNeeded(medalsContainersContainer.Get(), medalsShown);
    SceneObjectUtils::SetActiveIfNeeded(playerStatusContainer.Get(), inAmount >= 0.0f && iconInAmount < 0.0f);

    if (engine::RectTransform* mover = moverTransform.Get()) {
        // Without keys in the curve the drop is linear.
        const float eased = levelBarDropCurve.length() > 0 ? levelBarDropCurve.Evaluate(inAmount) : inAmount;
        // At 0 the anchors run from 1.3 to 2.3, above the parent's top edge at 1.0; at 1 they run
        // from 0.0 to 1.0 and fill the parent's height. Both move by the same amount, so the
        // anchored height stays 1.
        const float d = 1.3f * eased;
        mover->SetAnchorMin({0.0f, 1.3f - d});
        mover->SetAnchorMax({1.0f, 2.3f - d});
        SceneObjectUtils::SetActiveIfNeeded(mover->gameObject(), !MathUtils::IsAbout(inAmount, 0.0f, kAbout));
    }
    // The battery number held by UseBatteryAnimation is let go only when the bar is out of sight,
    // so the counter isn't seen changing again while the bar leaves.
    if (MathUtils::IsAbout(inAmount, 0.0f, kAbout)) useBatteryResAnimation.keepAtNumberUntilOffScreen = -1;
    if (MathUtils::IsAbout(inAmount, 1.0f, kAbout)) {
        // isBarIn still holds the last frame's answer here, so the event is raised once per
        // arrival and not on every frame the bar stays in.
        if (!isBarIn) OnAppeared().Raise();
        isBarIn = true;
        isInTallyMedals = false;
    } else {
        isBarIn = false;
        // A tally ends when the bar has fully arrived, or here, when a track is being played.
        if (GameStates::IsActive(GameStates::PlayingTrack.Get())) isInTallyMedals = false;
    }
    needShowUnlockMenu = false;
    // Comes last because it blends with the final inAmount and iconInAmount and reads markers that
    // move with the mover.
    UpdateMedalPlacement();
}

// Places the medals in one of three ways: during a tally, in the world menu, or anywhere else. The
// status icons are moved in the world menu case only.
void PlayerLevelBar::UpdateMedalPlacement() {
    engine::RectTransform* medalsRect = medalsContainersContainerRect.Get();
    if (!medalsRect) return;
    if (isInTallyMedals) {
        const GlobalReferences* globals = GlobalReferences::Instance();
        const float t = globals && globals->easeInOutCurve.length() > 0 ? globals->easeInOutCurve.Evaluate(inAmount)
                                                                        : inAmount;
        // Both end points lie outside the moving bar's control, or the slide of the bar would add
        // to the slide of the medals. An inAmount of 0 is the results place, and 1 the usual place
        // in the bar.
        if (medalsContainersResultsPosition && medalsContainersInNotInMoverPosition)
            TransformUtils::LerpRectTransform(medalsRect, medalsContainersResultsPosition.Get(),
                                              medalsContainersInNotInMoverPosition.Get(), t, AxisFlag::Y);
    } else if (GameStates::IsActive(GameStates::WorldMenu.Get())) {
        // Clamping splits the one signed value between the two groups. At 0.4 the medals are 0.4
        // of the way in and the icons fully out; at -0.4 it is the other way round, so the two
        // don't cross.
        if (medalsContainersMovedOutPosition && medalsContainersInPosition)
            TransformUtils::LerpRectTransform(medalsRect, medalsContainersMovedOutPosition.Get(),
                                              medalsContainersInPosition.Get(), MathUtils::Clamp01(iconInAmount),
                                              AxisFlag::None);
        if (playerStatusContainerRect && iconsContainersMovedOutPosition && iconsContainersInPosition)
            TransformUtils::LerpRectTransform(playerStatusContainerRect.Get(), iconsContainersMovedOutPosition.Get(),
                                              iconsContainersInPosition.Get(), MathUtils::Clamp01(-iconInAmount),
                                              AxisFlag::None);
    } else if (engine::RectTransform* in = medalsContainersInPosition.Get()) {
        // Elsewhere the medals stick to the marker under the mover and so follow the bar. The
        // position is set after the layout for the same reason as in MakeInPosition, and the group
        // is made fully opaque.
        TransformUtils::ApplyRectTransform(medalsRect, in, AxisFlag::Y);
        medalsRect->SetPosition(in->position());
        if (engine::CanvasGroup* group = medalsContainersCanvasGroup.Get()) group->SetAlpha(1.0f);
    }
}

// The text is written before the object is switched on, so an old countdown doesn't show first.
void PlayerLevelBar::SetCountdown(const std::string& text) {
    SetText(countdownUntilNextBattery, text);
    if (engine::RichTextUI* t = countdownUntilNextBattery.Get()) SceneObjectUtils::SetActiveIfNeeded(t->gameObject(), true);
}

// Shows the time left of infinite energy, or else the time until the next battery, or nothing when
// the rechargeable batteries are full. lastTimeUntilNextBattery serves both countdowns and limits
// the rewriting to once per whole second.
void PlayerLevelBar::UpdateBatteryTimer(bool infinite) {
    TourData* store = TourData::Instance;
    if (!store) return;
    // Integer division drops the part of a second, so 4.9 seconds counts as 4.
    const auto wholeSeconds = [](TimeSpan span) { return span.count() / DateTime::TicksPerSecond; };
    if (infinite) {
        const TimeSpan remaining = store->GetInfinityEnergyRemainingTime();
        if (wholeSeconds(remaining) == wholeSeconds(lastTimeUntilNextBattery)) return;
        lastTimeUntilNextBattery = remaining;
        const double totalDays = static_cast<double>(remaining.count()) / (86400.0 * DateTime::TicksPerSecond);
        const std::int64_t seconds = std::max<std::int64_t>(wholeSeconds(remaining), 0);
        // Above one day the time is rounded to whole days: 36 hours and more reads "02 Days", 30
        // hours "01 Days". At exactly 24 hours or less it is a clock, and since the hours aren't
        // wrapped, 24 hours reads "24:00:00".
        if (totalDays > 1.0)
            SetCountdown(Format("%02d Days", static_cast<int>(std::lround(totalDays))));
        else
            SetCountdown(Format("%02d:%02d:%02d", static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                                static_cast<int>(seconds % 60)));
    } else if (store->NumRechargeableBatteries() < kMaxRechargeable) {
        const TimeSpan remaining = store->TimeUntilNextBatteryRecharges();
        if (wholeSeconds(remaining) == wholeSeconds(lastTimeUntilNextBattery)) return;
        lastTimeUntilNextBattery = remaining;
        // A time that has already run out may be negative; it shows as zero and not with a minus
        // sign.
        const std::int64_t seconds = std::max<std::int64_t>(wholeSeconds(remaining), 0);
        const int hours = static_cast<int>(seconds / 3600 % 24);
        const int minutes = static_cast<int>(seconds / 60 % 60);
        const int secs = static_cast<int>(seconds % 60);
        // The hours are left out when they are 0: 125 seconds reads "02:05" and 3725 seconds
        // "01:02:05".
        SetCountdown(hours == 0 ? Format("%02d:%02d", minutes, secs) : Format("%02d:%02d:%02d", hours, minutes, secs));
    } else {
        auto block = ProfilerBlock::Start("AssignLastTimeUntilNextBattery");
        // No remaining time of zero or more has -1 whole seconds, so the next countdown differs
        // from it, is written at once and switches the text back on.
        lastTimeUntilNextBattery = std::chrono::duration_cast<TimeSpan>(std::chrono::seconds(-1));
        if (engine::RichTextUI* t = countdownUntilNextBattery.Get()) SceneObjectUtils::SetActiveIfNeeded(t->gameObject(), false);
    }
}

// Each count compares its target with the last... field and not with the number on screen. The
// screen lags behind during a count, and comparing with it would restart the tween every frame.
void PlayerLevelBar::UpdateCounts(bool infinite, int displayLevel) {
    {
        auto block = ProfilerBlock::Start("Update battery count");
        SceneObjectUtils::SetActiveIfNeeded(infinityEnergyMark.Get(), infinite);
        if (engine::RichTextUI* t = energyAmount.Get()) SceneObjectUtils::SetActiveIfNeeded(t->gameObject(), !infinite);
        // With infinite energy the number is hidden and its count rests. lastBatteryCount keeps
        // its value, so a change made meanwhile is counted when the infinite time ends.
        if (!infinite) {
            const int keep = useBatteryResAnimation.keepAtNumberUntilOffScreen;
            // A held number of 0 or more wins over the store, so after a battery is used the
            // counter shows the lowered number until the bar has left.
            const int target = keep >= 0 ? keep : GetItemDisplayAmount(UnlockType::GET_ENERGY);
            if (target != lastBatteryCount) {
                lastBatteryCount = target;
                StartCount(Count::Battery, target);
            }
        }
    }
    {
        auto block = ProfilerBlock::Start("Update gold count");
        const int target = GetItemDisplayAmount(UnlockType::GET_GOLD);
        // During a coin unlock the new amount isn't noted, so the difference remains and the count
        // starts on the first frame after the unlock.
        if (target != lastGoldCount && !IPlayerLevelBarServices::Get().IsPerformingCoinTrackUnlock()) {
            lastGoldCount = target;
            StartCount(Count::Gold, target);
        }
    }
    {
        auto block = ProfilerBlock::Start("Update crystal count");
        UpdateCrystalCount();
    }
    {
        auto block = ProfilerBlock::Start("Update shield count");
        const int target = GetItemDisplayAmount(UnlockType::GET_SHIELD_ITEM);
        if (target != lastShieldItemCount) {
            lastShieldItemCount = target;
            StartCount(Count::Shield, target);
        }
    }
    {
        auto block = ProfilerBlock::Start("Update revival count");
        const int target = GetItemDisplayAmount(UnlockType::GET_REVIALITEM);
        if (target != lastRevialItemCount) {
            lastRevialItemCount = target;
            StartCount(Count::Revival, target);
        }
    }
    // UpdateLevelBonuses uses the table without testing it, so this check has to stay in front of
    // the call.
    if (unlockManager) {
        auto block = ProfilerBlock::Start("Update hp/hp%/gold bonus/level");
        UpdateLevelBonuses(displayLevel, lastTarget);
    }
}

// Animates the crystal total by way of the level. The tween runs over a fractional level, and each
// step is turned back into crystals for UpdateTempTotalCrystalCount.
void PlayerLevelBar::UpdateCrystalCount() {
    const LevelUpUnlockManager* table = unlockManager;
    if (!table) return;
    // Crystals beyond what the last level needs aren't counted, so the target can't run past the
    // end of the table.
    const int target = std::min(GetItemDisplayAmount(UnlockType::GET_CRYSTAL), table->GetMaxCrystalsNeeded());
    // While ContinueMenu is active the target isn't noted either, so the count starts once that
    // state is left.
    if (target == lastTotalCrystalCount || ShouldDisableCrystalCountUpdating()) return;
    lastTotalCrystalCount = target;
    // The start is worked out from the total on screen, so a count that is interrupted goes on
    // from where it stood.
    tempLevelTotalAmount = table->GetFloatLevelForCrystals(tempTotalCrystalCount);
    // Turning levels back into crystals involves rounding. These bounds keep every step between
    // the starting total and the target, whichever of them is larger.
    const int low = std::min(tempTotalCrystalCount, target);
    const int high = std::max(tempTotalCrystalCount, target);
    const float endLevel = table->GetFloatLevelForCrystals(target);
    // A falling total is quick, at 0.1 seconds. A rising one takes longer the more levels it
    // covers: 1.3 levels lies halfway between 0.3 and 2.3 and so takes 1.8 seconds, halfway
    // between 0.6 and 3.0.
    const float duration = target < tempTotalCrystalCount
                               ? 0.1f
                               : MathUtils::LinearMap(std::abs(endLevel - tempLevelTotalAmount), 0.3f, 2.3f, 0.6f, 3.0f);
    // The old tween writes the same tempLevelTotalAmount, so leaving it alive would make the two
    // pull the number back and forth.
    if (crystalTween) crystalTween->Kill();
    const engine::Handle<PlayerLevelBar> self(this);
    crystalTween = engine::Tween::To(
        [self]() -> double {
            const PlayerLevelBar* bar = self.Get();
            return bar ? bar->tempLevelTotalAmount : 0.0;
        },
        [self, low, high](double value) {
            PlayerLevelBar* bar = self.Get();
            if (!bar || !bar->unlockManager) return;
            bar->tempLevelTotalAmount = static_cast<float>(value);
            const int total = static_cast<int>(
                std::lround(bar->unlockManager->GetTotalCrystalsNeededByLevelFloat(bar->tempLevelTotalAmount)));
            bar->UpdateTempTotalCrystalCount(std::clamp(total, low, high));
        },
        endLevel, duration);
    // The level curve's round trip may miss the target by a crystal: the count ends on it exactly.
    crystalTween->SetUpdate(true).OnComplete([self, target] {
        if (PlayerLevelBar* bar = self.Get()) bar->UpdateTempTotalCrystalCount(target);
    });
}

// Counts the three level bonuses towards their values for displayLevel and then updates the
// level-up animation's flag. target is the bar's target from UpdatePosition, and the caller makes
// sure that unlockManager is set.
void PlayerLevelBar::UpdateLevelBonuses(int displayLevel, float target) {
    const LevelUpUnlockManager* table = unlockManager;
    const int maxHp = table->GetCurrentMaxHpByLevel(displayLevel);
    const int revivalPercent = table->GetCurrentMaxRevivalHpPercentByLevel(displayLevel);
    const int goldBonus = table->GetCurrentMaxGoldBonusByLevel(displayLevel);
    if (maxHp != lastMaxHp) {
        lastMaxHp = maxHp;
        StartCount(Count::MaxHp, maxHp);
    }
    if (revivalPercent != lastRevivalHpPercent) {
        lastRevivalHpPercent = revivalPercent;
        StartCount(Count::RevivalHpPercent, revivalPercent);
    }
    if (goldBonus != lastGoldBonus) {
        lastGoldBonus = goldBonus;
        StartCount(Count::GoldBonus, goldBonus);
    }
    engine::Animator* animator = levelUpAnimator.Get();
    if (!animator) return;
    // The flag can only be kept or cleared here, since its present value is part of the condition.
    // It is kept while the results animate, while a reward flies or while the bar is on its way
    // out. Comparing with 0.0f is exact, because BarTarget gives exactly 0 or 1.
    const bool stays = animator->GetBool(CanLevelUpHash()) &&
                       ((GameStates::IsActive(GameStates::LevelComplete.Get()) &&
                         IPlayerLevelBarServices::Get().ResultsIsAnimating()) ||
                        IsPlayingRewardFlyAnimation() || target == 0.0f);
    animator->SetBool(CanLevelUpHash(), stays);
}

void PlayerLevelBar::UpdateMedals() {
    TrackList* list = TrackList::PrimaryList();
    if (!list) return;
    const auto& earnedByDifficulty = list->medalsEarnedForDifficulty();
    const BuildSettingsTour* settings = engine::ProcessInstance<BuildSettingsTour>::Get();
    for (MedalCount& medal : medals) {
        // A medal type past the end of the list uses the last difficulty, so extra containers
        // don't read outside it. The colours below are limited in the same way, by their own
        // length.
        const int index = std::clamp(medal.type, 0, static_cast<int>(earnedByDifficulty.size()) - 1);
        const int earned = earnedByDifficulty[static_cast<std::size_t>(index)];
        // During a tally the shown count is left as it is; on the first update after the tally it
        // jumps to the earned number.
        if (!isInTallyMedals) medal.currentCount = earned;
        if (engine::RichTextUI* text = medal.countText.Get()) {
            if (settings && !settings->difficultyContentColours.empty()) {
                const int colour =
                    std::clamp(medal.type, 0, static_cast<int>(settings->difficultyContentColours.size()) - 1);
                text->SetColor(settings->difficultyContentColours[static_cast<std::size_t>(colour)]);
            }
            SetText(medal.countText, StringUtils::GetTextForNumberBelow1000(medal.currentCount));
        }
        // Goes by the earned number and not the shown one, so a container is already visible while
        // its tally still stands at 0.
        SceneObjectUtils::SetActiveIfNeeded(medal.container.Get(), earned > 0);
    }
}

// Returns a reference because callers need more than the value: the tween writes through it, and
// StartCount uses its address to find the running tween. GoldBonus leaves the switch and shares
// the final return, so every path returns a field.
int& PlayerLevelBar::ShownValue(Count count) {
    switch (count) {
        case Count::Battery: return tempBatteryCount;
        case Count::Gold: return tempGoldCount;
        case Count::Shield: return tempShieldItemCount;
        case Count::Revival: return tempRevialItemCount;
        case Count::MaxHp: return tempMaxHp;
        case Count::RevivalHpPercent: return tempRevivalHpPercent;
        case Count::GoldBonus: break;
    }
    return tempGoldBonus;
}

// The battery number goes to two texts, the second with the maximum behind it; 5 is padded to "05"
// in both. A double percent sign prints one, so a revival value of 30 reads "30%" and a gold bonus
// of 30 reads "+30%".
void PlayerLevelBar::WriteCount(Count count, int value) {
    switch (count) {
        case Count::Battery:
            SetText(batteriesCount, Format("%02d", value));
            SetText(energyAmount, Format("%02d/%02d", value, kMaxRechargeable));
            break;
        case Count::Gold: SetText(goldAmount, Format("%d", value)); break;
        case Count::Shield: SetText(shieldAmount, Format("%d", value)); break;
        case Count::Revival: SetText(revialAmount, Format("%d", value)); break;
        case Count::MaxHp: SetText(maxHpText, Format("%d", value)); break;
        case Count::RevivalHpPercent: SetText(revivalHpText, Format("%d%%", value)); break;
        case Count::GoldBonus: SetText(coinBonusText, Format("+%d%%", value)); break;
    }
}

// Starts a count from the number on screen. If a count from 100 to 200 stands at 150 when the
// target becomes 300, it goes on from 150 to 300.
void PlayerLevelBar::StartCount(Count count, int target) {
    int* shown = &ShownValue(count);
    // The address of the shown number is the tween's identity, so this stops the earlier count of
    // the same number and leaves the other counts running.
    engine::Tween::Kill(shown);
    const engine::Handle<PlayerLevelBar> self(this);
    engine::Tween::To(
        [self, count]() -> double {
            PlayerLevelBar* bar = self.Get();
            return bar ? bar->ShownValue(count) : 0.0;
        },
        [self, count](double value) {
            PlayerLevelBar* bar = self.Get();
            if (!bar) return;
            int& shownValue = bar->ShownValue(count);
            // Rounds to the nearest whole number, so 12.6 shows as 13; a plain cast would cut it
            // to 12.
            shownValue = static_cast<int>(std::lround(value));
            bar->WriteCount(count, shownValue);
        },
        target, kCountSeconds)
        ->SetUpdate(true)
        .SetTarget(shown);
}

// ---- the pops and the out-of-hearts message ----

void PlayerLevelBar::UseBatteryAnimation(int cost) {
    if (cost <= 0) return;
    TourData* store = TourData::Instance;
    // With 5 batteries in the store the counter is held at 4 until the bar is out of sight. With
    // none the result is -1, which means no number is held.
    useBatteryResAnimation.Play(-1, (store ? store->NumBatteries() : 0) - 1);
}

void PlayerLevelBar::UseCoinsAnimation(int amount) {
    // The amount is shown with the sign it comes with, and 0 plays nothing. The -1 means that no
    // number is held for coins.
    if (amount != 0) useCoinsResAnimation.Play(amount, -1);
}

void PlayerLevelBar::ShowOutOfHeartsAnimation() {
    ModalMessageDialog* dialog = ModalMessageDialog::Instance();
    // The sound plays only when the dialog accepted the message, so a refused message or a missing
    // dialog stays silent.
    if (dialog && dialog->AddMessage(Strings::OutOfHearts.Translation())) outOfHeartsSound.Effect().Play();
}

// ---- buttons ----

void PlayerLevelBar::OpenLevelUnlockButtonPressed() {
    // Asks for the item before the tab is changed. If the selection fails now, the flag it leaves
    // set makes Update ask again.
    MoveToCurrentUnlockItem();
    IPlayerLevelBarServices::Get().ChangeMenuTab(GameStateManager::GameState::LevelSelect,
                                                 IPlayerLevelBarServices::ChangeTabFrom::Level);
}

void PlayerLevelBar::MoveToCurrentUnlockItem() {
    // Set before anything can fail and cleared only after a successful selection, so both ways of
    // leaving early keep the request open for the next frame.
    needMoveToNextUpgradeButNot = true;
    IPlayerLevelBarServices& services = IPlayerLevelBarServices::Get();
    if (!services.HasLevelSelectMenu()) return;
    if (GameState* levelSelect = GameStates::LevelSelect.Get()) levelSelect->BecomeActive();
    if (services.SelectNextLevelItem()) needMoveToNextUpgradeButNot = false;
}

// Notes which child the state's parent currently wants, as the place to go back to. Without a
// state or a parent the old value stays.
void PlayerLevelBar::RememberState(GameState* state, int& remembered) {
    const GameState* parent = state ? state->parent() : nullptr;
    if (!parent) return;
    const int desired = parent->DesiredChildIndex();
    const GameState* options = GameStates::Options.Get();
    const GameState* mailbox = GameStates::MailboxMenu.Get();
    const bool isOptions = options && options->parent() == parent && desired == options->SiblingIndex();
    const bool isMailbox = mailbox && mailbox->parent() == parent && desired == mailbox->SiblingIndex();
    // Options and mailbox are left out as places to return to. If child 2 was wanted and mailbox
    // then options are opened, 2 stays remembered, so closing leads back to it and not from one
    // menu to the other.
    if (!isOptions && !isMailbox) remembered = desired;
}

void PlayerLevelBar::UpdateOptionsState() { RememberState(GameStates::Options.Get(), lastActiveStateBeforeOptions); }

void PlayerLevelBar::UpdateMailboxState() { RememberState(GameStates::MailboxMenu.Get(), lastActiveStateBeforeMailbox); }

// Opens the state if it isn't wanted active, and otherwise goes back to the sibling that was
// remembered.
void PlayerLevelBar::ToggleState(GameState* state, int& remembered) {
    if (!state) return;
    if (!state->ShouldBeActive()) {
        // Has to come before BecomeActive: after it the parent would want this very state, and the
        // one to return to would be lost.
        RememberState(state, remembered);
        state->BecomeActive();
        return;
    }
    GameState* parent = state->parent();
    // A parent without children would also give the clamp below an upper bound of -1, under its
    // lower bound of 0, which std::clamp does not allow.
    if (!parent || parent->childCount() == 0) return;
    // The clamp turns a remembered index outside the list into the nearest child, so a negative
    // one leads to the first.
    if (GameState* back = parent->GetChild(std::clamp(remembered, 0, parent->childCount() - 1))) back->BecomeActive();
}

void PlayerLevelBar::OpenOptionsMenuButtonPressed() { ToggleState(GameStates::Options.Get(), lastActiveStateBeforeOptions); }

void PlayerLevelBar::OpenMailboxMenuButtonPressed() {
    ToggleState(GameStates::MailboxMenu.Get(), lastActiveStateBeforeMailbox);
}

// ---- the back key ----

void PlayerLevelBar::LateUpdate() { HandleBackKey(); }

// Acts on the back key in two stages: from another tab it goes to the level select tab, and only
// there does it ask whether to quit.
void PlayerLevelBar::HandleBackKey() {
    if (AndroidBackButton::InvokedThisFrame() || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    IPlayerLevelBarServices& services = IPlayerLevelBarServices::Get();
    if (services.ActiveTabType() != GameStateManager::GameState::LevelSelect) {
        services.ChangeMenuTab(GameStateManager::GameState::LevelSelect, IPlayerLevelBarServices::ChangeTabFrom::Level);
        return;
    }
    ModalMessageDialog* dialog = ModalMessageDialog::Instance();
    // A press that has just closed a dialog is still down in this frame, and without this test it
    // would open the quit question straight away.
    if (!dialog || dialog->WasActiveThisFrame()) return;
    // Only the first callback quits; the one for Cancel does nothing. The cast states that the
    // result of AddMessage is dropped on purpose.
    static_cast<void>(dialog->AddMessage(Strings::QuitDialog_Title.Translation(), Strings::QuitDialog_Desc.Translation(),
                                         [] { engine::Engine::Quit(); }, Strings::ExitGame, [] {}, Strings::Cancel));
}

// ---- fields ----

void PlayerLevelBar::DescribeFields(engine::FieldList<PlayerLevelBar>& f) {
    f.Add("canvasGroup", &PlayerLevelBar::canvasGroup);
    f.Add("moverTransform", &PlayerLevelBar::moverTransform);
    f.Add("levelBarDropCurve", &PlayerLevelBar::levelBarDropCurve);
    f.Add("inAmountChangeSpeed", &PlayerLevelBar::inAmountChangeSpeed);
    f.Add("levelDisplayText", &PlayerLevelBar::levelDisplayText);
    f.Add("levelFill", &PlayerLevelBar::levelFill);
    f.Add("levelFillFlash", &PlayerLevelBar::levelFillFlash);
    f.Add("crystalAmount", &PlayerLevelBar::crystalAmount);
    f.Add("crystalRequiredAmount", &PlayerLevelBar::crystalRequiredAmount);
    f.Add("crystalCounterContainer", &PlayerLevelBar::crystalCounterContainer);
    f.Add("openLevelUnlockButton", &PlayerLevelBar::openLevelUnlockButton);
    f.Add("levelUpAnimator", &PlayerLevelBar::levelUpAnimator);
    f.Add("batteriesCount", &PlayerLevelBar::batteriesCount);
    f.Add("energyAmount", &PlayerLevelBar::energyAmount);
    f.Add("countdownUntilNextBattery", &PlayerLevelBar::countdownUntilNextBattery);
    f.Add("infinityEnergyMark", &PlayerLevelBar::infinityEnergyMark);
    f.Add("energyGradient", &PlayerLevelBar::energyGradient);
    f.Add("lowEnergyThreshold", &PlayerLevelBar::lowEnergyThreshold);
    f.Add("highEnergyThreshold", &PlayerLevelBar::highEnergyThreshold);
    f.Add("goldAmount", &PlayerLevelBar::goldAmount);
    f.Add("shieldAmount", &PlayerLevelBar::shieldAmount);
    f.Add("revialAmount", &PlayerLevelBar::revialAmount);
    f.Add("maxHpText", &PlayerLevelBar::maxHpText);
    f.Add("revivalHpText", &PlayerLevelBar::revivalHpText);
    f.Add("coinBonusText", &PlayerLevelBar::coinBonusText);
    f.Add("plusButtonList", &PlayerLevelBar::plusButtonList);
    f.Add("medalContainers", &PlayerLevelBar::medalContainers);
    f.Add("medalsContainersContainer", &PlayerLevelBar::medalsContainersContainer);
    f.Add("medalsContainersCanvasGroup", &PlayerLevelBar::medalsContainersCanvasGroup);
    f.Add("medalsContainersMovedOutPosition", &PlayerLevelBar::medalsContainersMovedOutPosition);
    f.Add("iconsContainersMovedOutPosition", &PlayerLevelBar::iconsContainersMovedOutPosition);
    f.Add("medalsContainersResultsPosition", &PlayerLevelBar::medalsContainersResultsPosition);
    f.Add("playerStatusContainer", &PlayerLevelBar::playerStatusContainer);
    f.Add("openOptionsButton", &PlayerLevelBar::openOptionsButton);
    f.Add("optionsPopupMenu", &PlayerLevelBar::optionsPopupMenu);
    f.Add("newOptionsPopupMessageBadge", &PlayerLevelBar::newOptionsPopupMessageBadge);
    f.Add("outOfHeartsSound", &PlayerLevelBar::outOfHeartsSound);
    f.Add("useBatteryResAnimation", &PlayerLevelBar::useBatteryResAnimation);
    f.Add("useCoinsResAnimation", &PlayerLevelBar::useCoinsResAnimation);
    f.Add("getMedalUIsContainer", &PlayerLevelBar::getMedalUIsContainer);
    f.Add("getMedalUI", &PlayerLevelBar::getMedalUI);
    f.Add("getMedalUIStartNum", &PlayerLevelBar::getMedalUIStartNum);
    f.Add("getMedalAnimationDuration", &PlayerLevelBar::getMedalAnimationDuration);
    f.Add("rewardFlyAnimationTemplate", &PlayerLevelBar::rewardFlyAnimationTemplate);
    f.Add("rewardFlyContainer", &PlayerLevelBar::rewardFlyContainer);
    f.Add("maxHealthIconPosition", &PlayerLevelBar::maxHealthIconPosition);
    f.Add("revivalPercentIconPosition", &PlayerLevelBar::revivalPercentIconPosition);
    f.Add("goldBonusIconPosition", &PlayerLevelBar::goldBonusIconPosition);
    f.Add("getEnergyIconPosition", &PlayerLevelBar::getEnergyIconPosition);
    f.Add("getRevivalIconPosition", &PlayerLevelBar::getRevivalIconPosition);
    f.Add("getShieldIconPosition", &PlayerLevelBar::getShieldIconPosition);
    f.Add("getGoldIconPosition", &PlayerLevelBar::getGoldIconPosition);
    f.Add("getCrystalIconPosition", &PlayerLevelBar::getCrystalIconPosition);
}

} // namespace vurn
