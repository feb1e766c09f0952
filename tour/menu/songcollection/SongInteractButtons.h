#pragma once
// The button group under a song, through which a tour play of it starts. From
// the song's state it shows one group (nothing, a purchase under way, the
// download bar, retry, play, or purchase and trial), fading between them, and
// pops up the level and coin badges beside them. Purchases go through the
// server facade; the state of the coin purchase under way is shared by every
// group.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "framework/states/LoadTrackRequest.h"
#include "tour/menu/songcollection/UnlockConditionDisplay.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
}

namespace vurn {

class MetadataHandle;
class TranslatedRichTextUI;

class SongInteractButtons : public engine::MonoBehaviour {
public:
    enum class ButtonsState : std::int32_t {
        ShowNothing = 0,
        ShowPurchasing = 1,
        ShowDownloading = 2,
        ShowRetry = 3,
        ShowPlay = 4,
        ShowTrialOrPurchase = 5,
    };

    struct SongState {
        bool isValid = false;
        bool loadingAnySong = false;
        bool loadingThisSong = false;
        int trackId = 0;
        float downloadProgress = 0.0f;
        bool isUnlocked = false;
        bool owned = false;
        bool canBeTrialed = false;
        bool canBePurchased = false;
        bool isIsPlayingPurchaseAnim = false;
        int coinCost = 0;
        int unlockAtLevel = 0;
        bool hasLevelCondition = false;
        ButtonsState desiredButtonsState = ButtonsState::ShowNothing;
    };

    // A level to show without a song, or the song; one of the two is set.
    struct StateValues {
        std::pair<std::optional<int>, std::shared_ptr<MetadataHandle>> values;

        const std::shared_ptr<MetadataHandle>& handle() const { return values.second; }
        SongState GetSongState() const;
    };

    struct VisualState {
        // The song's bundles were asked for since the last enable.
        bool hasStartedDownloading = false;
        bool snapNextUpdate = false;
        float buttonsInAmount = 0.0f;
        float currentDownloadProgress = 0.0f;
        float showLevelConditionAmount = 0.0f;
        float showCoinConditionAmount = 0.0f;
        ButtonsState currentButtonState = ButtonsState::ShowNothing;
    };

    // The coin purchase under way and the last one attempted, shared by all groups.
    struct PurchasingStateValues {
        // 0 while no purchase runs.
        int currentPurchasingId = 0;
        // 0 when none was ever attempted.
        int lastAttemptedId = 0;
        // Unscaled seconds.
        float lastAttemptFinishTime = 0.0f;

        void NewAttempt(int trackId);
        void AttemptFinished(bool success);
        // False while one runs; true when none was attempted, else once 0.4 s have passed since it ended.
        bool hasBeenLongEnoughSinceLastAttempt() const;
    };

    // Every hookup may be missing; a missing one is skipped.
    struct UIHookups {
        engine::Handle<engine::CanvasGroup> buttonsGroup;
        engine::Handle<TranslatedRichTextUI> purchaseAmountText;
        engine::Handle<engine::Button> retryDownloadButton;
        engine::Handle<engine::Button> playButton;
        engine::Handle<engine::Button> purchaseButton;
        engine::Handle<engine::Button> trialButton;
        engine::Handle<engine::Image> downloadProgress;
        engine::Handle<engine::GameObject> downloadContainer;
        engine::Handle<UnlockConditionDisplay> coinConditionDisplay;
        engine::Handle<UnlockConditionDisplay> levelConditionDisplay;

        static void DescribeFields(engine::FieldList<UIHookups>& f);
    };

    static constexpr float FadeSpeed = 8.0f;
    static constexpr float ProgressFriction = 0.85f;

    std::vector<engine::Handle<engine::RectTransform>> buttonRects;
    UIHookups uiHookups;
    StateValues stateValues;
    VisualState visualState;

    // The one state of the run.
    static PurchasingStateValues& s_purchasingState();

    void SetMetadataHandle(std::shared_ptr<MetadataHandle> handle);
    void SetLevelToShow(int level);
    // Only a different level (value or presence) or song is taken; it snaps the look.
    void SetState(StateValues newState);
    void UpdateUI(float dt);

    void PlayButtonPressed();
    void TrialButtonPressed();
    LoadTrackRequest::Options CreateLoadTrackRequestOptions(bool showTrial) const;
    void PurchaseButtonPressed();
    void OnPurchaseCoinSuccess(int coinsSpent);
    void OnPurchaseCoinFailed();
    void RetryDownload();
    static void PlayButtonPressSound();
    void AddButtonWithCallback(engine::Button* button, std::function<void()> call);

    // Moves the badge's amount toward shown or hidden and hands it the state while it shows.
    static void UpdateCondition(float& inAmount, bool shouldBeIn, float changeAmount, UnlockConditionDisplay* condition,
                                const UnlockConditionDisplay::UnlockState& state);

    static void DescribeFields(engine::FieldList<SongInteractButtons>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // Step 3 of an update: the shown progress, and whether the group is held while the bar fills.
    bool UpdateDownloadProgress(const SongState& song, float dt);
    void UpdateGroupTransition(const SongState& song, float dt, bool hold, float& badgeStep);
    void ApplyControls(const SongState& song);
};

namespace detail {
inline const engine::RegisterType<SongInteractButtons, engine::MonoBehaviour> songInteractButtonsRegistration{
    "vurn::SongInteractButtons"};
} // namespace detail

} // namespace vurn

template <>
struct engine::EnumNames<vurn::SongInteractButtons::ButtonsState> {
    using E = vurn::SongInteractButtons::ButtonsState;
    static constexpr EnumEntry<E> table[] = {
        {E::ShowNothing, "ShowNothing"},   {E::ShowPurchasing, "ShowPurchasing"}, {E::ShowDownloading, "ShowDownloading"},
        {E::ShowRetry, "ShowRetry"},       {E::ShowPlay, "ShowPlay"},             {E::ShowTrialOrPurchase, "ShowTrialOrPurchase"},
    };
};
