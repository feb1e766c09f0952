// PlayerLevelBar: reward icons and medals that fly in to the bar's counters.
#include <algorithm>
#include <random>
#include <string>

#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RichTextUI.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/SoundEffectAssets.h"
#include "progression/cards/UnlockItemObject.h"
#include "progression/game/DoraRevi.h"
#include "progression/topbar/ItemAmountDisplay.h"
#include "progression/topbar/ItemAmountDisplayManager.h"
#include "progression/topbar/PlayerLevelBar.h"
#include "progression/topbar/PlayerLevelBarServices.h"
#include "text/components/TranslatedRichTextUI.h"
#include "ui/disc/SetRawImageFromRenderTexture.h"

namespace vurn {

namespace {

// The pop of a scaled start: the icon grows to its start scale and moves out to its start point in
// this time.
constexpr float kPopSeconds = 0.2f;
constexpr float kPieceFlySeconds = 0.45f;
constexpr float kPieceSpacingSeconds = 0.08f;
constexpr float kPieceScale = 0.4f;
// Upper limit only: an amount of 3 sends 3 pieces, not 8.
constexpr int kCurrencyPieces = 8;

// Sound and largest number of pieces of a split flight.
struct SplitRule {
    const SoundEffect* sound;
    int pieces;
};

// A missing asset set leaves the sound null, which callers treat as silence; the piece count still
// applies. Kinds without a case fly as a single silent icon that carries the whole amount.
SplitRule SplitRuleFor(UnlockType type) {
    const SoundEffectAssets* sounds = SoundEffectAssets::Instance();
    switch (type) {
        case UnlockType::GET_ENERGY: return {sounds ? &sounds->gainedEnergy : nullptr, 5};
        case UnlockType::GET_REVIALITEM: return {sounds ? &sounds->gainedRevive : nullptr, 5};
        case UnlockType::GET_SHIELD_ITEM: return {sounds ? &sounds->gainedShield : nullptr, 5};
        case UnlockType::GET_GOLD:
        case UnlockType::GET_CRYSTAL: return {sounds ? &sounds->gainedCoins : nullptr, 12};
        default: return {nullptr, 1};
    }
}

// One generator shared by all flights, so successive pieces draw different offsets. The fixed seed
// makes the sequence of draws repeat from run to run.
std::minstd_rand& Random() {
    static std::minstd_rand random(20201);
    return random;
}

float Spread(float range) {
    // Written as a negated comparison so that NaN is caught along with zero and negative ranges;
    // the distribution below needs a lower bound that does not exceed the upper one.
    if (!(range > 0.0f)) return 0.0f;
    return std::uniform_real_distribution<float>(-range, range)(Random());
}

// A world-position tween of a transform, killed with it (its target is the transform).
std::shared_ptr<engine::Tweener> MoveTo(engine::Transform& transform, engine::Vector3 end, float duration) {
    // Both closures hold a handle instead of the reference, because the transform can be destroyed
    // while the tween is still running; they then read zero and write nothing.
    const engine::Handle<engine::Transform> handle(&transform);
    auto tween = engine::Tween::To(
        [handle] { return handle ? handle->position() : engine::Vector3::zero; },
        [handle](engine::Vector3 value) {
            if (engine::Transform* t = handle.Get()) t->SetPosition(value);
        },
        end, duration);
    tween->SetTarget(&transform);
    return tween;
}

// Jumps to twice its size and shrinks back over 0.2 s.
void Pulse(engine::Transform* transform) {
    if (!transform) return;
    // Ends the shrink of an earlier landing first, or two tweens would write the same scale. The
    // jump is to a fixed 2 and the end is a fixed 1, so icons landing in quick succession do not
    // build up a larger size.
    engine::Tween::Kill(transform);
    transform->SetLocalScale(engine::Vector3(2.0f, 2.0f, 2.0f));
    engine::Tween::DOScale(*transform, engine::Vector3::one, 0.2f)->SetUpdate(true);
}

// Called with +amount at launch and -amount on landing, so the two must match. The shown total
// leaves out what is booked here: with 100 stored and 30 in flight the counter aims for 70. Kinds
// without a reward state are skipped.
void AddInFlight(UnlockType type, int amount) {
    ItemAmountDisplayManager::RewardStateForUnlockType* state = nullptr;
    if (ItemAmountDisplayManagerExtensions::TryGetRewardState(type, state)) state->flyAnimationHoldingAmount += amount;
}

// While a level-up is performed, the kind's counter of the row takes the icons when it is shown.
engine::Transform* LevelUpCounterIcon(UnlockType type, engine::RichTextUI*& counterText) {
    const DoraRevi* game = DoraRevi::Instance();
    // The early returns leave counterText as it was, so the caller keeps the bar's own text when
    // no level-up counter is used.
    if (!game || !game->IsPerformingLevelUp()) return nullptr;
    ItemAmountDisplay* display = nullptr;
    if (!ItemAmountDisplayManagerExtensions::TryGetItemAmountDisplay(type, display)) return nullptr;
    SetRawImageFromRenderTexture* icon = display->icon3D.Get();
    if (!icon || !icon->gameObject()->activeInHierarchy()) return nullptr;
    const TranslatedRichTextUI* amount = display->amountText.Get();
    // From here the counter takes over fully: if it has no text the result is null, and only its
    // icon pulses.
    counterText = amount ? amount->text.Get() : nullptr;
    return icon->transform();
}

} // namespace

// True means only that the kind has a landing place. The handles may still be empty, so rect and
// text can be null and callers must check them.
bool PlayerLevelBar::GetLandingPlace(UnlockType unlockType, engine::RectTransform*& rect,
                                     engine::RichTextUI*& text) const {
    switch (unlockType) {
        case UnlockType::INCREASE_MAXHP: rect = maxHealthIconPosition.Get(); text = maxHpText.Get(); return true;
        case UnlockType::INCREASE_REVIAL_HP: rect = revivalPercentIconPosition.Get(); text = revivalHpText.Get(); return true;
        case UnlockType::INCREASE_CRYSTAL_BONUS: rect = goldBonusIconPosition.Get(); text = coinBonusText.Get(); return true;
        case UnlockType::GET_ENERGY: rect = getEnergyIconPosition.Get(); text = energyAmount.Get(); return true;
        case UnlockType::GET_REVIALITEM: rect = getRevivalIconPosition.Get(); text = revialAmount.Get(); return true;
        case UnlockType::GET_SHIELD_ITEM: rect = getShieldIconPosition.Get(); text = shieldAmount.Get(); return true;
        case UnlockType::GET_GOLD: rect = getGoldIconPosition.Get(); text = goldAmount.Get(); return true;
        case UnlockType::GET_CRYSTAL: rect = getCrystalIconPosition.Get(); text = crystalAmount.Get(); return true;
        default: rect = nullptr; text = nullptr; return false;
    }
}

// Picks a landing place, takes an icon from the pool, books the amount as in flight, then starts
// the movement and shrink. The early returns all come before the booking, so a flight that does
// not start leaves the totals unchanged and never calls onComplete.
void PlayerLevelBar::GetRewardFlyAnimation(int amount, UnlockType unlockType, engine::Vector3 startPosition,
                                           engine::Vector3 startFromPosition, engine::Vector3 startScale,
                                           float flyDuration, float delayTime, bool scaleOnStart,
                                           std::function<void()> onComplete) {
    if (unlockType == UnlockType::NEW_TRACK) return;
    engine::RectTransform* landingRect = nullptr;
    engine::RichTextUI* counterText = nullptr;
    if (!GetLandingPlace(unlockType, landingRect, counterText)) {
        engine::Log::Error("PlayerLevelBar: unlock type " + std::to_string(static_cast<int>(unlockType)) +
                           " is out of range for a reward flight (argument unlockType)");
        return;
    }
    engine::Transform* landing = landingRect;
    // Order of preference: the counter shown during a level-up, then the bar's own icon, then the
    // options tab icon if the bar's icon is hidden.
    if (engine::Transform* counterIcon = LevelUpCounterIcon(unlockType, counterText)) {
        landing = counterIcon;
    } else if (landingRect && !landingRect->gameObject()->activeInHierarchy()) {
        landing = IPlayerLevelBarServices::Get().OptionsTabIcon();
        // The bar's counter is hidden in this case, so only the tab icon pulses.
        counterText = nullptr;
    }
    if (!landing) return;

    RewardFlyAnimationIcon* icon = nullptr;
    // An inactive icon is a free one. activeSelf is tested, not activeInHierarchy, so an icon in
    // flight under a hidden parent still counts as taken.
    for (auto it = rewardFlyAnimObjList.rbegin(); it != rewardFlyAnimObjList.rend() && !icon; ++it)
        if (RewardFlyAnimationIcon* pooled = it->Get(); pooled && !pooled->gameObject()->activeSelf()) icon = pooled;
    // The pool grows by one icon when all are busy, and the new icon stays in it for later
    // flights.
    if (!icon && rewardFlyAnimationTemplate) {
        icon = engine::Instantiate(rewardFlyAnimationTemplate.Get(), rewardFlyContainer.Get());
        if (icon) rewardFlyAnimObjList.push_back(icon);
    }
    if (!icon) return;

    if (SetRawImageFromRenderTexture* image = icon->image.Get()) {
        if (const BuildSettingsTour* settings = engine::ProcessInstance<BuildSettingsTour>::Get())
            image->SetSceneObjectAssetReference(settings->GetRewardSetting(unlockType).icon3d);
    }
    icon->gameObject()->SetActive(true);
    // Relies on the order of UnlockType: values below GET_ENERGY show the mark, so where a new
    // kind is placed in the enum decides whether it gets one.
    if (engine::GameObject* mark = icon->increaseMark.Get()) mark->SetActive(unlockType < UnlockType::GET_ENERGY);
    // Booked before the delay begins, so the counter holds the amount back while the icon is still
    // waiting to leave.
    AddInFlight(unlockType, amount);

    engine::Transform& t = *icon->transform();
    engine::Tween::Kill(&t);
    if (scaleOnStart) {
        t.SetLocalScale(engine::Vector3::zero);
        t.SetPosition(startFromPosition);
        engine::Tween::DOScale(t, startScale, kPopSeconds)->SetEase(engine::Ease::OutBack).SetUpdate(true);
        MoveTo(t, startPosition, kPopSeconds)->SetEase(engine::Ease::OutCubic).SetUpdate(true);
    } else {
        t.SetPosition(startPosition);
        t.SetLocalScale(startScale);
    }

    // The landing callback captures handles and no pointer to the bar, since icon, landing place
    // and text can each disappear during the flight. The booked amount is released whichever of
    // them are gone.
    const engine::Handle<RewardFlyAnimationIcon> iconHandle(icon);
    const engine::Handle<engine::Transform> landingHandle(landing);
    const engine::Handle<engine::RichTextUI> textHandle(counterText);
    // The target position is read once, at launch; a landing place that moves afterwards is not
    // followed.
    MoveTo(t, landing->position(), flyDuration)
        ->SetEase(engine::Ease::InQuad)
        .SetDelay(delayTime)
        .SetUpdate(true)
        .OnComplete([iconHandle, landingHandle, textHandle, unlockType, amount, onComplete] {
            if (RewardFlyAnimationIcon* landed = iconHandle.Get()) {
                // The shrink can outlast the flight: at 0.45 s it ends 0.15 + 0.7 * 0.45 = 0.465 s
                // after the delay, 0.015 s after landing. It is stopped here so that it cannot act
                // on an icon already back in the pool.
                engine::Tween::Kill(landed->transform());
                landed->gameObject()->SetActive(false);
            }
            Pulse(landingHandle.Get());
            if (engine::RichTextUI* text = textHandle.Get()) Pulse(text->transform());
            // Runs before the amount is released, so inside the callback this reward still counts
            // as in flight.
            if (onComplete) onComplete();
            AddInFlight(unlockType, -amount);
        });
    engine::Tween::DOScale(t, engine::Vector3(0.2f, 0.2f, 0.2f), 0.7f * flyDuration)
        ->SetDelay(delayTime + 0.15f)
        .SetUpdate(true);
}

void PlayerLevelBar::GetRewardFlyAnimation(int amount, UnlockType unlockType, engine::Vector3 startPosition,
                                           float flyDuration, float delayTime, std::function<void()> onComplete) {
    // Without the scaled start the second position is not used: the icon appears at once at full
    // size and waits in place until the delay is over.
    GetRewardFlyAnimation(amount, unlockType, startPosition, startPosition, engine::Vector3::one, flyDuration,
                          delayTime, false, std::move(onComplete));
}

void PlayerLevelBar::GetRewardFlyAnimation(int amount, const UnlockItemObject& unlockItemObject, float time) {
    if (unlockItemObject.unlockItemType == UnlockType::NEW_TRACK) return;
    GetRewardFlyAnimation(amount, unlockItemObject.unlockItemType, unlockItemObject.transform()->position(), time,
                          0.0f, {});
}

void PlayerLevelBar::GetCurrencyRewardFlyAnimation(int amount, engine::Vector3 startPosition, UnlockType unlockType,
                                                   float range, float delay, bool isScreenSpace) {
    if (const SoundEffectAssets* sounds = SoundEffectAssets::Instance()) sounds->gainedCoins.Play();
    if (!isScreenSpace)
        startPosition = IPlayerLevelBarServices::Get().WorldToScreenPoint(startPosition).value_or(startPosition);
    // For an amount of zero or less the loop does not run, so the division by pieces is never
    // reached with zero.
    const int pieces = std::min(amount, kCurrencyPieces);
    for (int i = 0; i < pieces; ++i) {
        // Differences of rounded-down running totals, so the shares add up to exactly the amount.
        // For 10 in 8 pieces the totals are 0, 1, 2, 3, 5, 6, 7, 8, 10 and the shares 1, 1, 1, 2,
        // 1, 1, 1, 2.
        const int share = (i + 1) * amount / pieces - i * amount / pieces;
        // Each piece pops out of the common start point to its own scattered place, and flies to
        // the bar from there.
        const engine::Vector3 from(startPosition.x + Spread(range), startPosition.y + Spread(range), startPosition.z);
        GetRewardFlyAnimation(share, unlockType, from, startPosition,
                              engine::Vector3(kPieceScale, kPieceScale, kPieceScale), kPieceFlySeconds,
                              delay + kPieceSpacingSeconds * static_cast<float>(i), true, {});
    }
}

void PlayerLevelBar::GetManyRewardFlyAnimation(engine::Vector3 startPosition, UnlockType unlockType, int amount,
                                               float range, float delay, bool isScreenSpace) {
    const int kind = static_cast<int>(unlockType);
    // Checked here so that a bad kind is reported once, before any sound or piece.
    if (kind < 0 || kind > static_cast<int>(UnlockType::GET_CRYSTAL)) {
        engine::Log::Error("PlayerLevelBar: unlock type " + std::to_string(kind) +
                           " is out of range for a reward flight (argument unlockType)");
        return;
    }
    const SplitRule rule = SplitRuleFor(unlockType);
    if (rule.sound) rule.sound->Play();
    if (!isScreenSpace)
        startPosition = IPlayerLevelBarServices::Get().WorldToScreenPoint(startPosition).value_or(startPosition);
    const int pieces = std::min(amount, rule.pieces);
    if (pieces < 1) return;
    const engine::Vector3 scale(kPieceScale, kPieceScale, kPieceScale);
    // A single icon carries the full amount, whether that is 1 or more for a kind limited to one
    // piece, and it rises in place without scatter.
    if (pieces == 1) {
        GetRewardFlyAnimation(amount, unlockType, startPosition, startPosition, scale, kPieceFlySeconds, delay, true, {});
        return;
    }
    for (int i = 0; i < pieces; ++i) {
        // Same split as for currency: 7 in 5 pieces gives 1, 1, 2, 1, 2.
        const int share = (i + 1) * amount / pieces - i * amount / pieces;
        const engine::Vector3 from(startPosition.x + Spread(range), startPosition.y + Spread(range), startPosition.z);
        GetRewardFlyAnimation(share, unlockType, from, startPosition, scale, kPieceFlySeconds,
                              delay + kPieceSpacingSeconds * static_cast<float>(i), true, {});
    }
}

void PlayerLevelBar::PlayGetMedalAnimation(engine::Vector3 startPosition, int medalType, float delay) {
    SetRawImageFromRenderTexture* image = nullptr;
    // Takes the first inactive image. If the last entry is busy too, a batch of copies is added
    // and the loop, which reads the size anew, goes on to the first of them: with 3 busy images
    // and a batch of 3, index 3 is taken. The list needs at least one entry beforehand.
    for (std::size_t i = 0; i < getMedalUIsList.size() && !image; ++i) {
        SetRawImageFromRenderTexture* pooled = getMedalUIsList[i].Get();
        if (pooled && !pooled->gameObject()->activeSelf()) {
            image = pooled;
        } else if (i + 1 == getMedalUIsList.size()) {
            const std::size_t before = getMedalUIsList.size();
            for (int n = 0; n < getMedalUIStartNum; ++n) AddMedalUI();
            if (getMedalUIsList.size() == before) break;
        }
    }
    if (!image) return;
    MedalCount* counter = nullptr;
    for (MedalCount& medal : medals)
        if (medal.type == medalType && !counter) counter = &medal;
    // Leaves before the image is activated, so it stays free in the pool.
    if (!counter || !counter->iconTransform) return;

    image->gameObject()->SetActive(true);
    if (const BuildSettingsTour* settings = engine::ProcessInstance<BuildSettingsTour>::Get();
        settings && !settings->medalMeshes.empty()) {
        // Types beyond the mesh list use its last entry: type 7 with 4 meshes takes index 3.
        const int index = std::clamp(medalType, 0, static_cast<int>(settings->medalMeshes.size()) - 1);
        image->SetSceneObject(settings->medalMeshes[static_cast<std::size_t>(index)].Get());
    }
    ++tallyMedalsOnScreen;
    // The delay lengthens the flight instead of postponing it: the medal sets off at once and
    // travels more slowly. With a total of 1.5 s it grows for 0.3 s, starts to shrink at 1.35 s
    // and reaches its final size as it lands.
    const float total = getMedalAnimationDuration + delay;
    engine::Transform& t = *image->transform();
    engine::Tween::Kill(&t);
    t.SetPosition(startPosition);
    t.SetLocalScale(engine::Vector3::zero);
    engine::Tween::DOScale(t, engine::Vector3(6.0f, 6.0f, 6.0f), 0.2f * total)->SetUpdate(true);
    engine::Tween::DOScale(t, engine::Vector3(1.5f, 1.5f, 1.5f), 0.1f * total)->SetDelay(0.9f * total).SetUpdate(true);

    const engine::Handle<PlayerLevelBar> self(this);
    const engine::Handle<SetRawImageFromRenderTexture> imageHandle(image);
    const engine::Handle<engine::Transform> iconHandle = counter->iconTransform;
    MoveTo(t, counter->iconTransform->position(), total)
        ->SetEase(engine::Ease::InQuad)
        .SetUpdate(true)
        .OnComplete([self, imageHandle, iconHandle, medalType] {
            if (const SoundEffectAssets* sounds = SoundEffectAssets::Instance()) sounds->getMedalSound.Play();
            if (SetRawImageFromRenderTexture* landed = imageHandle.Get()) {
                engine::Tween::Kill(landed->transform());
                landed->gameObject()->SetActive(false);
            }
            PlayerLevelBar* bar = self.Get();
            // With the bar gone, the sound has played and the image is back in the pool; the rest
            // needs the bar.
            if (!bar) return;
            --bar->tallyMedalsOnScreen;
            if (engine::Transform* icon = iconHandle.Get()) {
                engine::Tween::Kill(icon);
                // Doubles the current scale, unlike Pulse: a medal that lands while the icon is
                // still at 1.5 lifts it to 3.
                icon->SetLocalScale(icon->localScale() * 2.0f);
                engine::Tween::DOScale(*icon, engine::Vector3::one, 0.2f)->SetUpdate(true);
            }
            // The counter is looked up again by type, because a pointer kept from launch would
            // dangle if the medals vector had reallocated during the flight.
            for (MedalCount& medal : bar->medals)
                if (medal.type == medalType) {
                    ++medal.currentCount;
                    break;
                }
        });
}

void PlayerLevelBar::PlayMedalsContainerInAnimation() {
    isInTallyMedals = true;
    if (engine::CanvasGroup* group = medalsContainersCanvasGroup.Get()) {
        // An earlier fade must end first, or it would overwrite the zero alpha. The counts stay
        // invisible for 2.8 s and are fully shown after 3.13 s.
        engine::Tween::Kill(group);
        group->SetAlpha(0.0f);
        engine::Tween::DOFade(*group, 1.0f, 0.33f)->SetDelay(2.8f).SetUpdate(true);
    }
}

// Stops the reward icons on their way and returns them to the pool. Their amounts are not taken
// back by landings, so the in-flight total of every state is set to zero here. Amounts still held
// back and flying medals are left alone.
void PlayerLevelBar::ClearAllRewardAnimation() {
    for (const auto& pooled : rewardFlyAnimObjList) {
        RewardFlyAnimationIcon* icon = pooled.Get();
        if (!icon || !icon->gameObject()->activeSelf()) continue;
        engine::Tween::Kill(icon->transform());
        icon->gameObject()->SetActive(false);
    }
    if (ItemAmountDisplayManager* manager = ItemAmountDisplayManager::Instance())
        for (const auto& state : manager->rewardSources)
            if (state) state->flyAnimationHoldingAmount = 0;
}

// Also true while a reward is only held back and no icon has left yet.
bool PlayerLevelBar::IsPlayingRewardFlyAnimation() const {
    ItemAmountDisplayManager* manager = ItemAmountDisplayManager::Instance();
    if (!manager) return false;
    for (const auto& state : manager->rewardSources)
        if (state && (state->flyAnimationHoldingAmount >= 1 || state->holdingAmount >= 1)) return true;
    return false;
}

void PlayerLevelBar::AddMedalUI() {
    engine::RawImage* source = getMedalUI.Get();
    if (!source) return;
    engine::GameObject* copy = engine::Instantiate(source->gameObject(), getMedalUIsContainer.Get());
    if (!copy) return;
    // Inactive marks the copy as free for PlayGetMedalAnimation.
    copy->SetActive(false);
    auto* image = copy->GetComponent<SetRawImageFromRenderTexture>();
    if (!image) {
        image = copy->AddComponent<SetRawImageFromRenderTexture>();
        // A component added here has no image set yet, so it is pointed at the copy's own
        // RawImage, not that of the source.
        if (image) image->rawImage = copy->GetComponent<engine::RawImage>();
    }
    if (image) getMedalUIsList.push_back(image);
}

} // namespace vurn
