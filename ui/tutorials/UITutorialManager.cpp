// UITutorialManager: set-up, the spotlight tween, hint texts, completion and the pointer filter.
#include "ui/tutorials/UITutorialManager.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/content/Json.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Toggle.h"
#include "framework/states/GameState.h"
#include "play/Track.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "ui/input/AndroidBackButton.h"
#include "ui/tutorials/TutorialPopupMenu.h"
#include "ui/tutorials/TutorialSeams.h"

namespace vurn {

namespace {
// Picks a menu hint when the game state changes, a track stops or the results buttons appear, then
// dims the screen around a spotlight on the hinted control and lets pointers through only there.
// ShowTutorialMask narrows the spotlight, and at its end ChangeHintText swaps the text and
// completes the previous hint. Hiding ends in the same method with None, whose exit events may
// start the next hint of a chain. currentlyShowingForHint names the spotlight's hint and
// currentHintName the text's, so the two differ while the spotlight narrows.
constexpr float kClosedRadius = 1000.0f;
constexpr float kMaskAlpha = 0.6f;
constexpr float kFadeTime = 0.1f;
constexpr const char* kMaskShader = "TutorialMask";
// Upper bound of the search and of the range check; a hint numbered above it would be refused.
constexpr int kLastHint = static_cast<int>(TutorialHintName::CareerPerformMix);

// Hints of one chain share a key, so completing any of them completes the whole chain. Hints
// without a key have no stored progress.
const char* KeyOf(TutorialHintName hint) {
    switch (hint) {
    case TutorialHintName::CareerMode:
    case TutorialHintName::CareerBlank:
    case TutorialHintName::CareerPerformMix: return UITutorialManager::KEY_CAREER_MODE_TUTORIAL;
    case TutorialHintName::OpenLevelUpMenu:
    case TutorialHintName::Upgrade: return UITutorialManager::KEY_UPGRADE_TUTORIAL;
    case TutorialHintName::Shield: return UITutorialManager::KEY_SHIELD_TUTORIAL;
    default: return nullptr;
    }
}

ITutorialMenuServices& Services() { return engine::ProcessInstance<ITutorialMenuServices>::GetOrBase(); }
} // namespace

UITutorialManager::UITutorialManager() = default;
UITutorialManager::~UITutorialManager() = default;

UITutorialManager* UITutorialManager::Instance() { return engine::ProcessInstance<UITutorialManager>::Get(); }

std::shared_ptr<IPlayerValue> UITutorialManager::GetCompleteTutorialValueForHintType(TutorialHintName hintType) {
    const char* key = KeyOf(hintType);
    PlayerServiceManager* services = PlayerServiceManager::Instance();
    // Null for a hint without a key or while there are no player services; CompleteTutorial then
    // stores nothing.
    return key && services ? services->GetValue(key) : nullptr;
}

bool UITutorialManager::IsTutorialCompleted(TutorialHintName hint) {
    // Tutorials are never switched off in this build.
    return PlayerValueHelper::GetValue(GetCompleteTutorialValueForHintType(hint), 0) > 0;
}

void UITutorialManager::CompleteTutorial(TutorialHintName hint) {
    // A value of 1 or more is left as it is, but the upload is requested in either case.
    if (auto value = GetCompleteTutorialValueForHintType(hint))
        if (value->Value() < 1) value->Value(1);
    Services().UploadTutorialDataToServer();
}

// Distance from p to a box centred on the origin with half-extents b, and 0 inside it. For p (5,
// 7) and b (2, 3) the overshoots are 3 and 4, so the result is 5.
float UITutorialManager::udRoundBox(engine::Vector2 p, engine::Vector2 b) {
    const float x = std::max(std::abs(p.x) - b.x, 0.0f);
    const float y = std::max(std::abs(p.y) - b.y, 0.0f);
    return std::sqrt(x * x + y * y);
}

void UITutorialManager::Awake() {
    // A second manager destroys itself before installing, which leaves the first one in place.
    if (Instance() && Instance() != this) {
        engine::Destroy(this);
        return;
    }
    engine::ProcessInstance<UITutorialManager>::Install(this);
}

void UITutorialManager::OnDestroy() {
    // Both tweens call back into this object, so they are stopped before it goes.
    if (m_radiusTween) m_radiusTween->Kill();
    if (m_fadeTween) m_fadeTween->Kill();
    engine::ProcessInstance<UITutorialManager>::Remove(this);
}

void UITutorialManager::Start() {
    if (engine::Image* mask = tutorialMask.Get()) {
        // The image's own copy: of its dimming material, else a new one of the dimming shader.
        engine::Shader* dimming = engine::Shader::Find(kMaskShader);
        const engine::Material* shared = mask->material();
        // Working on a copy keeps the radius and centre out of the shared material. With neither a
        // usable material nor the shader, maskMaterial stays null and the setters skip it.
        if (shared && (!dimming || shared->shader() == dimming))
            maskMaterial = engine::Material::Duplicate(*shared);
        else if (dimming)
            maskMaterial = std::make_unique<engine::Material>(dimming);
        if (maskMaterial) mask->SetMaterial(maskMaterial.get());
        // Both the spotlight's centre and the pointer are converted into this rectangle's space.
        calculateRectTransform = mask->rectTransform();
    }
    Subscribe();
    if (TutorialPopupMenu* career = careerIntroPanel.Get())
        career->AddListeners([this] { LetsGoButtonPressed(); }, [this] { ClosePopupPanel(); });
    if (TutorialPopupMenu* upgrade = upgradeIntroPanel.Get())
        upgrade->AddListeners([this] { GoToUpgrade(); }, [this] { ClosePopupPanel(); });
    // The subscriptions are held as members and don't depend on the object being active, so events
    // still reach the manager while the overlay is off.
    gameObject()->SetActive(false);
    // Follow-ups of a chain: they run when this hint's text gives way to None, not when another
    // hint's text replaces it.
    AddOnMaskExitEvent(TutorialHintName::OpenLevelUpMenu, [this] { ShowUpgradeTutorialMask(); });
    AddOnMaskExitEvent(TutorialHintName::CareerMode, [this] { ShowPerformMixTutorial(); });
}

// The two flags tell ShouldShowTutorial what happened: the shield hint needs a state change, the
// career hint a finished level, for which both the results buttons and a stopped track count.
void UITutorialManager::Subscribe() {
    m_subscriptions.push_back(
        Services().OnResultsButtonsAppeared().SubscribeScoped([this] { CheckAnyTutorialsWanted(false, true); }));
    m_subscriptions.push_back(Track::OnStopTrack().SubscribeScoped([this] { CheckAnyTutorialsWanted(false, true); }));
    m_subscriptions.push_back(
        GameState::OnAnyStateChanged().SubscribeScoped([this](GameState*) { CheckAnyTutorialsWanted(true, false); }));
    m_subscriptions.push_back(
        AndroidBackButton::onBackButtonActivatedOnButton().SubscribeScoped([this] { HideTutorialMask(kFadeTime); }));
}

void UITutorialManager::CheckAnyTutorialsWanted(bool isGameStateChange, bool isLevelCompleteButtonsAppeared) {
    // The flag is used up by the first check that meets it, whichever event caused that check, and
    // no hint starts then.
    if (isReplayStop) {
        isReplayStop = false;
        return;
    }
    if (Services().AnyBlockingMenusUp()) return;
    // The lowest-numbered hint that is due wins, and at most one starts per event.
    for (int value = 1; value <= kLastHint; ++value) {
        const auto hint = static_cast<TutorialHintName>(value);
        if (ShouldShowTutorial(hint, isGameStateChange, isLevelCompleteButtonsAppeared)) {
            ShowTutorialMask(hint);
            return;
        }
    }
}

// Not a pure test: for CareerBlank it also opens the career popup and stores a delay, so a true
// result has to be followed by ShowTutorialMask.
bool UITutorialManager::ShouldShowTutorial(TutorialHintName hint, bool isGameStateChange,
                                           bool isLevelCompleteButtonsAppeared) {
    // An unknown hint is a caller's mistake: said, and never shown.
    if (static_cast<int>(hint) > kLastHint || static_cast<int>(hint) < 0) {
        engine::Log::Error("UITutorialManager: tutorialHintName " + std::to_string(static_cast<int>(hint)) +
                           " is out of range");
        return false;
    }
    if (IsTutorialCompleted(hint)) return false;
    ITutorialMenuServices& services = Services();
    using State = GameStateManager::GameState;
    switch (hint) {
    case TutorialHintName::Shield:
        return Track::Instance() && isGameStateChange && services.IsGameStateActive(State::ItemSelectMenu) &&
               services.ShieldCount() > 0 && services.PlayStartsOnASong();
    case TutorialHintName::CareerBlank: {
        // An active object means that the overlay is already in use, so the career popup does not
        // open over another hint.
        if (!isLevelCompleteButtonsAppeared || services.IsGameStateActive(State::ItemSelectMenu) ||
            !services.IsCareerUnlocked() || gameObject()->activeSelf())
            return false;
        // Popup and spotlight share this delay, so they start together. It travels through the
        // settings list because ShowTutorialMask takes only the hint and looks its settings up
        // again.
        const float delay = services.IsGameStateActive(State::WorldMenu) ? 0.0f : 1.0f;
        if (TutorialPopupMenu* career = careerIntroPanel.Get()) career->Show(delay);
        HintMaskSettings settings = GetHintMaskSettings(hint);
        settings.hintType = hint;
        settings.delay = delay;
        SetHintMaskSetting(hint, settings);
        return true;
    }
    default: return false;  // started only by other hints or controls
    }
}

void UITutorialManager::SetMaskRadius(float radius) {
    // Kept beside the material because the tween reads its starting value here. This radius is
    // only drawn; pointers are tested against currentRadius.
    _maskRadius = radius;
    if (maskMaterial) maskMaterial->SetFloat(RadiusProperty, radius);
}

void UITutorialManager::ShowTutorialMask(TutorialHintName hintName) {
    if (hintName == TutorialHintName::None) {
        ChangeHintText(TutorialHintName::None);
        return;
    }
    gameObject()->SetActive(true);
    // A fade still running would pull the alpha back down and, at its end, clear the text of the
    // new hint.
    if (m_fadeTween) m_fadeTween->Kill();
    if (engine::Image* mask = tutorialMask.Get()) {
        engine::Color color = mask->color();
        color.a = kMaskAlpha;
        mask->SetColor(color);
    }
    // At radius 0 the pointer test is true everywhere, so the overlay takes every pointer until
    // the tween's end sets the real radius.
    currentRadius = 0.0f;
    currentlyShowingForHint = hintName;
    // Reads currentlyShowingForHint, so it must come after the assignment above.
    UpdateHintTransform();
    const HintMaskSettings settings = GetHintMaskSettings(hintName);
    // The tween starts from this value and narrows to the hint's own radius.
    SetMaskRadius(kClosedRadius);
    // An earlier hint's spotlight must not finish over this one.
    if (m_radiusTween) m_radiusTween->Kill();
    m_radiusTween = engine::Tween::To([this] { return double(_maskRadius); },
                                      [this](double v) { SetMaskRadius(static_cast<float>(v)); },
                                      settings.radius, settings.duration);
    // Runs on unscaled time, so a paused game does not hold the hint back. The radius is captured
    // by value because settings is gone by then.
    m_radiusTween->SetDelay(settings.delay).SetUpdate(true).OnComplete([this, hintName, radius = settings.radius] {
        currentRadius = radius;
        ChangeHintText(hintName);
    });
}

void UITutorialManager::HideTutorialMask(float duration) {
    engine::Image* mask = tutorialMask.Get();
    // With no image to fade, the hint is closed at once.
    if (!mask) {
        ChangeHintText(TutorialHintName::None);
        return;
    }
    if (m_fadeTween) m_fadeTween->Kill();
    m_fadeTween = engine::Tween::DOFade(*mask, 0.0f, duration);
    // The text stays until the fade ends; only then is the hint completed and its exit event
    // raised.
    m_fadeTween->SetUpdate(true).OnComplete([this] { ChangeHintText(TutorialHintName::None); });
}

void UITutorialManager::HintToggleChangled(bool isOn) {
    // Only switching the control on answers the hint; switching it off leaves the overlay up.
    if (isOn) HideTutorialMask(kFadeTime);
}

void UITutorialManager::ChangeHintText(TutorialHintName hintName) {
    // Remembered because an exit handler may start another hint. Leaving CareerMode, this holds
    // CareerMode while the handler moves currentlyShowingForHint on to the next hint; the two then
    // differ and the overlay stays. With no such handler they match and it closes.
    const TutorialHintName showing = currentlyShowingForHint;
    if (hintName != currentHintName) {
        const TutorialHintName previous = currentHintName;
        // A hint counts as completed when its text is replaced, not when it appears. For the first
        // text the previous hint is None, which has no key, so only the upload is requested.
        CompleteTutorial(previous);
        // Set before the event is raised, so that handlers already see the new state.
        currentHintName = hintName;
        // Entry i holds the text of hint i + 1, so None matches no entry and hides them all.
        for (std::size_t i = 0; i < tutorialHintTextList.size(); ++i)
            if (engine::GameObject* text = tutorialHintTextList[i].Get())
                text->SetActive(static_cast<int>(i) + 1 == static_cast<int>(hintName));
        if (hintName == TutorialHintName::None) {
            auto found = OnTutorialMaskExit.find(previous);
            if (found != OnTutorialMaskExit.end() && found->second) found->second->Raise();
        }
    }
    // A handler that started the next hint of a chain keeps the overlay up.
    if (currentlyShowingForHint == showing && currentHintName == TutorialHintName::None) {
        currentlyShowingForHint = TutorialHintName::None;
        gameObject()->SetActive(false);
        // With the hint cleared, a changed target drops the listeners on the old control.
        UpdateHintTransform();
    }
}

engine::Toggle* UITutorialManager::GetShieldToggle() const { return Services().ShieldToggle(); }

engine::Transform* UITutorialManager::GetTransformForHintType(TutorialHintName hintType) const {
    if (hintType == TutorialHintName::Shield) {
        engine::Toggle* toggle = GetShieldToggle();
        return toggle ? toggle->transform() : nullptr;
    }
    return Services().HintTarget(hintType);
}

void UITutorialManager::UpdateHintTransform() {
    engine::Transform* target = GetTransformForHintType(currentlyShowingForHint);
    // Listeners are renewed only when the control changes, so repeated calls don't make one press
    // count twice.
    if (target != currentHintTransform.Get()) {
        m_buttonListener.Reset();
        m_toggleListener.Reset();
        currentHintTransform = target;
        if (target) {
            if (auto* button = target->gameObject()->GetComponent<engine::Button>())
                m_buttonListener = button->onClick.SubscribeScoped([this] { HintButtonPressed(); });
            if (auto* toggle = target->gameObject()->GetComponent<engine::Toggle>())
                m_toggleListener = toggle->onValueChanged.SubscribeScoped([this](bool on) { HintToggleChangled(on); });
        }
    }
    if (!target) return;
    // Worked out on each call, even for an unchanged target, since the control may have moved.
    currentCenter = GetRectPosition(target->position());
    const engine::Vector2 size = GetHintMaskSettings(currentlyShowingForHint).extraSize;
    // Centre in the first two components and half-extents in the last two, the same figures the
    // pointer test uses.
    if (maskMaterial) maskMaterial->SetVector(CenterProperty, {currentCenter.x, currentCenter.y, size.x, size.y});
}

// Goes through screen space into the mask's local space, where the pointer test also works, so the
// two points can be subtracted.
engine::Vector2 UITutorialManager::GetRectPosition(engine::Vector3 worldPosition) const {
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(nullptr, worldPosition);
    engine::Vector2 local;
    if (const engine::RectTransform* rect = calculateRectTransform.Get())
        (void)engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, nullptr, local);
    return local;
}

bool UITutorialManager::IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* /*eventCamera*/) {
    engine::Vector2 local;
    if (const engine::RectTransform* rect = calculateRectTransform.Get())
        (void)engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, nullptr, local);
    const engine::Vector2 size = GetHintMaskSettings(currentlyShowingForHint).extraSize;
    // True means that the overlay takes the pointer, false lets it through to the control. With
    // radius 50 and half-extents (20, 10), a point 60 to the right of the centre is 40 from the
    // box and passes; one 80 to the right is 60 away and is blocked.
    return udRoundBox(currentCenter - local, size) >= currentRadius;
}

UITutorialManager::HintMaskSettings UITutorialManager::GetHintMaskSettings(TutorialHintName hintName) const {
    for (const HintMaskSettings& settings : hintMaskSettings)
        if (settings.hintType == hintName) return settings;
    // A hint without an entry gets the struct's defaults, so callers needn't test for a missing
    // one.
    HintMaskSettings none;
    none.hintType = hintName;
    return none;
}

// Replaces existing entries only. A hint without one is not added and goes on getting the
// defaults.
void UITutorialManager::SetHintMaskSetting(TutorialHintName hintName, const HintMaskSettings& settings) {
    for (HintMaskSettings& entry : hintMaskSettings)
        if (entry.hintType == hintName) entry = settings;
}

void UITutorialManager::AddOnMaskExitEvent(TutorialHintName hintName, std::function<void()> action) {
    // The lookup creates an empty slot on first use, which the next line fills; later actions for
    // the same hint join that event.
    auto& event = OnTutorialMaskExit[hintName];
    if (!event) event = std::make_unique<engine::Event<>>();
    event->Subscribe(std::move(action));
}

void UITutorialManager::LetsGoButtonPressed() {
    if (Track* track = Track::Instance()) track->ReturnToPickTrack(true, GameStateManager::GameState::None);
    // Moves on from CareerBlank without a fade, so the overlay stays up. ShowTutorialMask doesn't
    // ask whether a hint is completed, which lets the chain go on although its hints share one
    // key.
    ShowTutorialMask(TutorialHintName::CareerMode);
}

void UITutorialManager::GoToUpgrade() {
    Services().GoToUpgradeMenus();
    HideTutorialMask(kFadeTime);
}

void UITutorialManager::HintMaskSettings::DescribeFields(engine::FieldList<HintMaskSettings>& f) {
    f.Add("hintType", &HintMaskSettings::hintType);
    f.Add("radius", &HintMaskSettings::radius);
    f.Add("delay", &HintMaskSettings::delay);
    f.Add("duration", &HintMaskSettings::duration);
    f.Add("extraSize", &HintMaskSettings::extraSize);
}

void UITutorialManager::DescribeFields(engine::FieldList<UITutorialManager>& f) {
    f.Add("tutorialMask", &UITutorialManager::tutorialMask);
    f.Add("tutorialHintTextList", &UITutorialManager::tutorialHintTextList);
    f.Add("hintMaskSettings", &UITutorialManager::hintMaskSettings);
    f.Add("careerIntroPanel", &UITutorialManager::careerIntroPanel);
    f.Add("upgradeIntroPanel", &UITutorialManager::upgradeIntroPanel);
}

} // namespace vurn
