// ContinueMenuInfo: the revival offer and its countdown.
#include "progression/revival/ContinueMenuInfo.h"

#include <cmath>
#include <utility>

#include "chart/PlayableTrackDataSetup.h"
#include "core/time/Time.h"
#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "framework/bundles/AnalyticsFront.h"
#include "framework/game/SoundEffectAssets.h"
#include "framework/states/GameStateManager.h"
#include "framework/states/LoadRequestServices.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/TourData.h"
#include "text/Strings.h"

namespace vurn {

namespace {

// A longer frame (a pause, a stall, the app in the background) does not count down.
constexpr float kLongestCountedFrame = 0.33f;

// Reads one stored player value, chosen by a pointer to member. Without a TourData it answers 0,
// which the callers here take as no item left or a first revival not yet used.
int TourStoreValue(const PlayerValuePtr TourData::*field) {
    TourData* store = TourData::Instance;
    return store ? PlayerValueHelper::GetValue((store->*field).get(), 0) : 0;
}

void LogRevivalPopup(IAnalyticsFront::PopupAction action, IAnalyticsFront::RevivalType type) {
    const Track* track = Track::Instance();
    if (IAnalyticsFront* analytics = IAnalyticsFront::Instance())
        analytics->logPopupShow(IAnalyticsFront::PopupName::revival_popup, action, type, -1,
                                track ? track->FirstPlayState() : nullptr);
}

void SetButtonShown(engine::Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

// A career play takes its text from the title in its user data, or stays empty without any. Other
// plays go by checkpoint: 1 gives the normal difficulty, and a checkpoint of 3 gives an empty
// text.
std::string DifficultyText(const PlayState& playState) {
    const PlayableTrackDataSetup* setup = playState.TrackDataSetup();
    if (setup && setup->setupParameters.playType == PlayType::Career) {
        auto* userData = dynamic_cast<IPlayableTrackSetupUserData*>(setup->userData.get());
        return userData ? userData->GetTitle() : std::string();
    }
    switch (playState.currentCheckpoint) {
    case 0: return Strings::DifficultyEasy.Translation();
    case 1: return Strings::DifficultyNormal.Translation();
    case 2: return Strings::DifficultyHard.Translation();
    default: return {};
    }
}

} // namespace

void ContinueMenuInfo::BindButtons() {
    // exchange returns the old flag while setting it, so only the first call passes. OnEnable
    // calls this at each activation, and binding again would make one press act several times.
    if (std::exchange(m_bound, true)) return;
    engine::Handle<ContinueMenuInfo> self(this);
    // Takes the handler as a pointer to member, so the three buttons share one null check and one
    // handle that guards against a menu already destroyed.
    const auto bind = [self](engine::Button* button, void (ContinueMenuInfo::*press)()) {
        if (button)
            (void)button->onClick.Subscribe([self, press] {
                if (self) (self.Get()->*press)();
            });
    };
    bind(continueByAdButton.Get(), &ContinueMenuInfo::ContinueByAdButtonPress);
    bind(continueByItemButton.Get(), &ContinueMenuInfo::ContinueByHeartButtonPress);
    bind(continueFree.Get(), &ContinueMenuInfo::ContinueByFreeButtonPress);
}

// Activates the menu with its slide already at the in value, but parks it out of view. Update
// brings it in once the track's fail sequence is over.
void ContinueMenuInfo::OpenMenu(bool /*immediate*/) {
    engine::Handle<ContinueMenuInfo> self(this);
    gameObject()->SetActive(true);
    // Activation can run other code, so the menu is checked for before its members are touched.
    if (!self) return;
    SetInAmount(MenuInValue());
    SetDesiredInAmount(MenuInValue());
    UpdateMenu(-1.0f);
    hidden = true;
}

// Sets the desired amount first and copies it to the current one after deactivation, so both rest
// at the out value. The handle covers a menu destroyed in between.
void ContinueMenuInfo::CloseMenu(bool /*immediate*/) {
    SetDesiredInAmount(MenuOutValue());
    engine::Handle<ContinueMenuInfo> self(this);
    gameObject()->SetActive(false);
    if (self) SetInAmount(DesiredInAmount());
}

// Places the menu one parent height tall with its top edge at amount. An amount of 1 gives anchors
// 0 to 1 and fills the parent; the -1 used by OpenMenu gives -2 to -1, wholly outside it.
void ContinueMenuInfo::UpdateMenu(float amount) {
    if (engine::RectTransform* rect = rectT()) {
        rect->SetAnchorMin(engine::Vector2(0.0f, amount - 1.0f));
        rect->SetAnchorMax(engine::Vector2(1.0f, amount));
    }
}

void ContinueMenuInfo::OnEnable() {
    BindButtons();
    const Track* track = Track::Instance();
    if (const PlayState* first = track ? track->FirstPlayState() : nullptr) {
        if (engine::RichTextUI* text = trackProcess.Get()) text->SetText(std::to_string(first->currentPercentage) + "%");
        if (engine::RichTextUI* text = trackDifficulty.Get()) text->SetText(DifficultyText(*first));
        // Read before the end of this method sets FirstFreeRevivalUsed to 1. A first showing finds
        // 0 and logs free, later ones find 1 and log not_free; setting the value earlier would
        // lose that difference.
        LogRevivalPopup(IAnalyticsFront::PopupAction::show, TourStoreValue(&TourData::FirstFreeRevivalUsed) < 1
                                                                ? IAnalyticsFront::RevivalType::free
                                                                : IAnalyticsFront::RevivalType::not_free);
    }
    _isCounting = true;
    _countTimer = countDownTime;
    // Matches no count that is shown, so the next counted Update writes the number even if it
    // equals the last one of the previous showing.
    m_shownCount = -1;
    if (!canvasGroup) canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    SetButtonShown(continueByItemButton.Get(), TourStoreValue(&TourData::Revival) > 0);
    SetButtonShown(continueFree.Get(), false);
    TourData* store = TourData::Instance;
    // Offered only when TourData reports that the network and an advert are ready; without a
    // TourData the button is hidden.
    SetButtonShown(continueByAdButton.Get(), store && store->NetWorkAndAdIsReady());
    if (store) PlayerValueHelper::SetValue(store->FirstFreeRevivalUsed.get(), 1);
}

void ContinueMenuInfo::Update() {
    if (hidden) {
        const Track* track = Track::Instance();
        // Returns before the countdown, so the player loses no time while the menu is still out of
        // view. Without a track there is nothing to wait for.
        if (track && (!track->IsFailComplete() || track->WaitCameraRotate)) return;
        hidden = false;
        UpdateMenu(MenuInValue());
    }
    if (_isCounting) {
        // Unscaled time lets the countdown run on while game time is slowed or stopped.
        const float dt = Time::unscaledDeltaTime();
        if (dt <= kLongestCountedFrame) _countTimer -= dt;
        if (_countTimer <= 0.0f) {
            // Counting stops before the refusal, so the next frame cannot refuse a second time.
            // The refusal may destroy the menu, hence the handle check after it.
            _isCounting = false;
            _countTimer = 0.0f;
            engine::Handle<ContinueMenuInfo> self(this);
            Refuse();
            if (!self) return;
        }
    }
    // Rounds to the nearest second: 4.6 left shows 5, 4.4 shows 4, and 0 appears once less than
    // half a second is left.
    const int shown = static_cast<int>(std::floor(_countTimer + 0.5f));
    // The text and the sound follow a change of the rounded number, not each frame.
    if (shown != m_shownCount) {
        if (SoundEffectAssets* sounds = SoundEffectAssets::Instance()) sounds->countdownSound.Play();
        m_shownCount = shown;
        if (engine::RichTextUI* text = countDownText.Get()) text->SetText(std::to_string(shown));
    }
    // The image shows the share of time left: 2.5 of 10 seconds fills 0.25. A countdown time of
    // zero gives an empty image instead of a division by zero.
    if (engine::Image* image = countDownImage.Get())
        image->SetFillAmount(countDownTime > 0.0f ? _countTimer / countDownTime : 0.0f);
}

void ContinueMenuInfo::ContinueByAdButtonPress() {
    // Stops the countdown so that it cannot refuse the revival while the advert plays.
    _isCounting = false;
    IAnalyticsFront::CurrentWatchAdPlacement = IAnalyticsFront::WatchAdPlacement::game_revival;
    LogRevivalPopup(IAnalyticsFront::PopupAction::click_button, IAnalyticsFront::RevivalType::ad);
    IAdsManager* ads = engine::ProcessInstance<IAdsManager>::Get();
    engine::Handle<ContinueMenuInfo> self(this);
    // Used when no advert can be asked for and for the outcomes without a reward. The timer was
    // not reset, so the countdown goes on from where it stopped.
    const auto resume = [self] {
        if (self) self->_isCounting = true;
    };
    if (!ads) {
        resume();
        return;
    }
    ads->TryPlayRewardedAd(
        [self] {
            if (self) self->ContinueByAd();
        },
        resume, resume, nullptr);
}

// Reached once the advert has earned its reward. It passes false to ContinueConfirm, as the free
// button does, while the item button passes true.
void ContinueMenuInfo::ContinueByAd() {
    _isCounting = false;
    if (Track* track = Track::Instance()) track->ContinueConfirm(false);
}

void ContinueMenuInfo::ContinueByHeartButtonPress() {
    TourData* store = TourData::Instance;
    // The button is hidden without an item; a press that still arrives spends nothing.
    if (!store || PlayerValueHelper::GetValue(store->Revival.get(), 0) < 1) return;
    _isCounting = false;
    // The item is taken before the play continues: a count of 1 becomes 0, and the next activation
    // hides the button.
    PlayerValueHelper::SetValue(store->Revival.get(), PlayerValueHelper::GetValue(store->Revival.get(), 0) - 1);
    LogRevivalPopup(IAnalyticsFront::PopupAction::click_button, IAnalyticsFront::RevivalType::item);
    if (Track* track = Track::Instance()) track->ContinueConfirm(true);
}

void ContinueMenuInfo::ContinueByFreeButtonPress() {
    _isCounting = false;
    LogRevivalPopup(IAnalyticsFront::PopupAction::click_button, IAnalyticsFront::RevivalType::free);
    if (Track* track = Track::Instance()) track->ContinueConfirm(false);
}

// Update calls this when the countdown runs out; without a track nothing happens.
void ContinueMenuInfo::Refuse() {
    if (Track* track = Track::Instance()) track->ContinueRefuse();
}

// Returns the manager's menu when it already is a ContinueMenuInfo, so repeated calls do not make
// another beside it. Otherwise one is made from the resource. The result is null without a manager
// or when the making fails, and callers have to check for it.
ContinueMenuInfo* ContinueMenuInfo::PlaceContinueMenu() {
    GameStateManager* manager = GameStateManager::Instance();
    if (!manager) return nullptr;
    if (auto* placed = dynamic_cast<ContinueMenuInfo*>(manager->continueMenu())) return placed;
    const auto* menuTemplate = engine::Resources::Load<engine::ObjectTemplate>("Continue Menu");
    engine::GameObject* made = menuTemplate ? engine::Instantiate(menuTemplate) : nullptr;
    ContinueMenuInfo* menu = made ? made->GetComponentInChildren<ContinueMenuInfo>(true) : nullptr;
    if (!menu) {
        engine::Log::Error("Vurn: the continue menu was not made from its resource");
        // An object made without the component is of no use to the caller, so it is destroyed
        // rather than left in the scene.
        if (made) engine::Destroy(made);
    }
    return menu;
}

// Lists the references and the countdown length after the base's fields. The running state, such
// as the timer and the bound flag, is left out because OnEnable and BindButtons set it.
void ContinueMenuInfo::DescribeFields(engine::FieldList<ContinueMenuInfo>& f) {
    f.Base<TourWorldSpaceMenu>();
    f.Add("trackDifficulty", &ContinueMenuInfo::trackDifficulty);
    f.Add("trackProcess", &ContinueMenuInfo::trackProcess);
    f.Add("countDownText", &ContinueMenuInfo::countDownText);
    f.Add("countDownImage", &ContinueMenuInfo::countDownImage);
    f.Add("continueByAdButton", &ContinueMenuInfo::continueByAdButton);
    f.Add("continueFree", &ContinueMenuInfo::continueFree);
    f.Add("continueByItemButton", &ContinueMenuInfo::continueByItemButton);
    f.Add("canvasGroup", &ContinueMenuInfo::canvasGroup);
    f.Add("countDownTime", &ContinueMenuInfo::countDownTime);
}

} // namespace vurn
