// ItemSelectMenu: opening, sections, items and the start of the play.
#include "playmenus/itemselect/ItemSelectMenu.h"

#include <algorithm>
#include <cmath>

#include "chart/PlayableTrackCheckpoints.h"
#include "chart/PlayableTrackData.h"
#include "chart/PlayableTrackDataSetup.h"
#include "chart/TranslationProvider.h"
#include "chart/metadata/MetadataHandle.h"
#include "core/time/Time.h"
#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/content/JsonTraits.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/Toggle.h"
#include "framework/bundles/AnalyticsFront.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/SoundEffectAssets.h"
#include "framework/states/GameStates.h"
#include "judging/Wheel.h"
#include "play/ITrackGameplay.h"
#include "play/ITrackTour.h"
#include "play/PlayState.h"
#include "play/PlayStateHelpers.h"
#include "play/Track.h"
#include "playmenus/itemselect/ItemSelector.h"
#include "text/CompositeFormat.h"
#include "text/Strings.h"
#include "text/components/TranslatedRichTextUI.h"
#include "ui/tutorials/UITutorialManager.h"

namespace vurn {

namespace {

// Holds a play at its start until the player turns the wheel. OpenMenu takes the reached
// checkpoint from the first play state and clears the readiness; FrameUpdate then fades the menu,
// moves the camera, grants the readiness and calls StartGame on a fresh wheel input. The section
// buttons change desiredCheckpointIndex, which StartGame hands to the play state as its starting
// checkpoint. Item selectors set the play state's shield wish through ItemSelectionChanged, and
// StartGame settles it by asking each selector for its item. Counters kept in the tour decide when
// a temporary HP offer is shown on opening.
constexpr const char* kSameSongPlayTimes = "SameSongPlayTimes";
// Works as a pair with the key above: the ID last started, and the number of counted starts since
// that ID was new or the count was last cleared.
constexpr const char* kLastPlayTrackOrSetID = "LastPlayTrackOrSetID";

// Gives a reference, so callers ask the tour without a null check.
ITrackTour& Tour() { return engine::ProcessInstance<ITrackTour>::GetOrBase(); }

// A career play is known by the type of its setup's user data, not by its play type. Missing user
// data casts to null and means no career.
bool IsCareerPlay(const PlayState& playState) {
    const PlayableTrackDataSetup* setup = playState.TrackDataSetup();
    return setup && dynamic_cast<const PlayableTrackSetupUserData*>(setup->userData.get());
}

// A play without a setup counts as standard.
bool IsStandardPlay(const PlayState& playState) {
    const PlayableTrackDataSetup* setup = playState.TrackDataSetup();
    return !setup || setup->setupParameters.playType == PlayType::Standard;
}

// Ignores a missing object and writes only on a change, so it can be called every frame.
void SetActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

void SetActive(engine::Component* component, bool active) {
    if (component) SetActive(component->gameObject(), active);
}

} // namespace

// ---- The conductor ----

Track* ItemSelectMenu::trackInstance() { return Track::Instance(); }

std::vector<PlayState*> ItemSelectMenu::GetPlayStates() {
    std::vector<PlayState*> states;
    if (Track* track = trackInstance())
        for (const auto& playState : track->playStates)
            if (playState) states.push_back(playState.get());
    return states;
}

// The menu's own steps work on this first play state; it is null without a conductor, and callers
// check for that.
PlayState* ItemSelectMenu::GetPlayState() {
    Track* track = trackInstance();
    return track ? track->FirstPlayState() : nullptr;
}

float ItemSelectMenu::lastMovedWheelAtTime() {
    Track* track = trackInstance();
    const Wheel* wheel = track ? track->mainWheel.Get() : nullptr;
    return wheel ? wheel->inputState.lastInputMadeAtUnscaledTime() : 0.0f;
}

ItemSelectMenu* ItemSelectMenu::ActiveMenu() {
    ItemSelectMenu* menu = nullptr;
    if (const GameState* state = GameStates::ItemSelectMenu.Get()) {
        GameStates::TryGetActiveMenu(state, menu);
        return menu;
    }
    // No state tree: the conductor says whether its item select state is active.
    menu = engine::ProcessInstance<ItemSelectMenu>::Get();
    Track* track = trackInstance();
    // The conditional binds loosest, so the whole chain of tests decides between the menu and
    // null.
    return menu && track && track->IsInGameState(Track::TrackGameState::ItemSelectMenu) ? menu : nullptr;
}

// Same two ways as ActiveMenu, but starting from the game state this menu itself belongs to.
bool ItemSelectMenu::MenuStateActive() const {
    if (const GameState* state = gameState()) return state->IsActive();
    Track* track = trackInstance();
    return track && track->IsInGameState(Track::TrackGameState::ItemSelectMenu);
}

// ---- Life cycle ----

void ItemSelectMenu::Awake() {
    VurnMenu::Awake();
    // Lets ActiveMenu find the menu when there is no state tree.
    engine::ProcessInstance<ItemSelectMenu>::Install(this);
}

void ItemSelectMenu::OnEnable() {
    VurnMenu::OnEnable();
    currentSpeedClamp = 0.0f;
    // Replaces whatever the template put in the field with the group on the menu's own object,
    // which may be none; FrameUpdate checks for that.
    canvasGroup = GetComponent<engine::CanvasGroup>();
    // Cleared here and not in OpenMenu, so a started menu accepts a new start only after its
    // object has been switched off and on again.
    _gameStarted = false;
}

void ItemSelectMenu::Start() {
    // The camera needs a transform to follow, so one is created when the template names none.
    if (!cameraOverrideTransform.Get())
        cameraOverrideTransform = engine::GameObject::Create("Item Select Camera Transform")->transform();
    // Dropping the old subscriptions first keeps a repeated call from making one click count
    // twice.
    m_subscriptions.clear();
    if (engine::Button* previous = previousSectionButton.Get())
        m_subscriptions.push_back(previous->onClick.SubscribeScoped([this] { ChangeTrackSection(-1); }));
    if (engine::Button* next = nextSectionButton.Get())
        m_subscriptions.push_back(next->onClick.SubscribeScoped([this] { ChangeTrackSection(1); }));
    for (const auto& handle : itemSelectors)
        if (ItemSelector* selector = handle.Get())
            m_subscriptions.push_back(
                selector->OnValueChange.SubscribeScoped([this](ItemSelector* changed) { ItemSelectionChanged(changed); }));
}

void ItemSelectMenu::FrameUpdate() {
    const bool gameplayPlaying = GameStates::IsActive(GameStates::PlayingGameplayTrack.Get());
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group) group->SetInteractable(!gameplayPlaying);
    // k is the share of the old amount that survives this frame, scaled so the fade takes the same
    // time at any frame rate. At 60 frames a second k is 0.8; at 30 it is 0.8 * 0.8 = 0.64, the
    // same as two of the shorter steps. Unscaled time keeps the fade running while game time is
    // stopped.
    const float k = std::pow(0.8f, Time::unscaledDeltaTime() * 60.0f);
    SetInAmount(engine::Mathf::LerpUnclamped(DesiredInAmount(), InAmount(), k));
    // Full opacity is reached at a third of the way in: an amount of 0.2 gives 0.6, and 0.34 or
    // more gives 1.
    if (group) group->SetAlpha(engine::Mathf::Clamp01(InAmount() * 3.0f));
    // The easing never quite reaches zero, so a small limit ends it. Fading out from 1 at 60
    // frames a second takes about 31 frames.
    SetActive(gameObject(), InAmount() > 0.001f);

    UpdatePosition();
    // Only ever sets the flag; OpenMenu is what clears it. An offer opened later doesn't take the
    // readiness back.
    if (Time::unscaledTime() - timeOnMenuOpen > 0.2f && !Tour().AnyOfferMenusOpen()) m_canStartGame = true;

    // Only a wheel input made after the menu became ready starts the play.
    const float wheelAt = lastMovedWheelAtTime();
    if (isTrackAtRightTime && m_canStartGame) {
        // StartGame may refuse, for example while an ad is watched. wheelInputTime isn't moved
        // here, so the same input asks again on each frame until the play starts.
        if (wheelAt > wheelInputTime) StartGame();
    } else {
        // Keeps up with the wheel while the menu isn't ready, which uses up those inputs. A turn
        // at 10.1 s during the camera's travel is stored as 10.1 and can't start the play later; a
        // turn at 10.9 s, once ready, can.
        wheelInputTime = wheelAt;
    }
}

// ---- Opening ----

void ItemSelectMenu::OpenMenu(bool immediate) {
    VurnMenu::OpenMenu(immediate);
    PlayState* playState = GetPlayState();
    if (!trackInstance() || !playState) return;
    // Stamped before the toggles are raised below, because ItemSelectionChanged measures its
    // silent time from here.
    timeOnMenuOpen = Time::unscaledTime();
    wheelInputTime = lastMovedWheelAtTime();

    for (const auto& handle : itemSelectors)
        if (ItemSelector* selector = handle.Get()) selector->OpenMenu(playState);
    // A second pass, so listeners hear the toggles' values only after every selector has been
    // opened for this play.
    for (const auto& handle : itemSelectors)
        if (ItemSelector* selector = handle.Get())
            if (engine::Toggle* toggle = selector->selectorToggle.Get()) toggle->onValueChanged.Raise(toggle->isOn());

    if (engine::RectTransform* rect = rectT()) {
        // Anchors at both corners stretch the menu over its whole parent.
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
    }
    isTrackAtRightTime = false;

    // The reached checkpoint is both the first choice and the upper limit: at checkpoint 3 the
    // player can pick 0 to 3.
    lastSelectableCheckpoint = desiredCheckpointIndex = playState->currentCheckpoint;
    const bool career = IsCareerPlay(*playState);
    SetActive(setListInfo.Get(), career);
    SetActive(standardGameSetup.Get(),
              !career && IsStandardPlay(*playState) && !PlayStateHelpers::CurrentCheckpointHasTutorial(playState));
    // A career play offers no choice of section. With both values at 0, UpdateSectionButtons hides
    // both buttons.
    if (career) lastSelectableCheckpoint = desiredCheckpointIndex = 0;

    // The distance and checkpoint values are reset before the poses are worked out, since
    // CalculateUnwrappedPositions works from the current distance.
    currentUnwrappedDistance = -100.0f;
    trackIsAtCheckpoint = desiredCheckpointIndex;
    currentCheckpointSmoothed = static_cast<float>(desiredCheckpointIndex);
    if (const PlayableTrackData* chart = playState->trackData()) CalculateUnwrappedPositions(*chart);
    UpdateCameraTransform();
    UpdateSectionButtons();
    UpdateMultiplier();
    UpdateTempHpOffer(*playState);
    m_canStartGame = false;
}

// Offers the temporary HP menu when the same track or set has been started often enough. With an
// interval of 3, three starts bring the count to 3, the next opening shows the offer and the count
// returns to 0. That play's own start isn't counted, because _tempHpAdShown is set.
void ItemSelectMenu::UpdateTempHpOffer(PlayState& playState) {
    _tempHpAdShown = false;
    ITrackTour& tour = Tour();
    const int id = PlayStateHelpers::GetTrackOrSetID(&playState);
    if (!tour.HasOffersManager() || id <= 0) return;
    // Leaving here keeps the count, so an offer held back by the network or a missing ad is tried
    // again at the next opening.
    if (tour.TourValue(kSameSongPlayTimes) < tour.TempMaxHpMenuDisplayInterval() || !tour.NetWorkAndAdIsReady()) return;
    if (id == tour.TourValue(kLastPlayTrackOrSetID) && tour.HasTempMaxHpMenu()) {
        tour.ShowTempMaxHpMenu(0.8f);
        _tempHpAdShown = true;
    }
    // Reached whether or not the offer was shown; a different ID also uses up the count.
    tour.SetTourValue(kSameSongPlayTimes, 0);
}

// ---- Sections ----

void ItemSelectMenu::ChangeTrackSection(int direction) {
    Track* track = trackInstance();
    if (!track) return;
    // The inner max keeps the upper bound from falling below 0, which std::clamp doesn't allow.
    // With a limit of 2, a step of +1 from 2 stays at 2.
    desiredCheckpointIndex = std::clamp(desiredCheckpointIndex + direction, 0, std::max(lastSelectableCheckpoint, 0));
    UpdateSectionButtons();
    UpdateMultiplier();
    ITrackGameplay* gameplay = Track::Gameplay();
    if (PlayState* playState = GetPlayState(); gameplay && playState) gameplay->SnapWheelToNextNote(*playState);
}

void ItemSelectMenu::UpdateSectionButtons() {
    Track* track = trackInstance();
    if (!track) return;
    SetActive(previousSectionButton.Get(), desiredCheckpointIndex > 0);
    SetActive(nextSectionButton.Get(), desiredCheckpointIndex < lastSelectableCheckpoint);
    const PlayState* playState = GetPlayState();
    const PlayableTrackData* chart = playState ? playState->trackData() : nullptr;
    // Without a chart the title keeps its last text, while the buttons above are still brought up
    // to date.
    if (chart) {
        const PlayableTrackDataSection section =
            chart->Checkpoints().GetFirstSongSectionForCheckpoint(chart->TrackDataSections(), desiredCheckpointIndex);
        if (TranslationReference* name = Strings::TranslationForDifficulty(section.difficulty))
            TranslatedRichTextUIExtensions::SetTranslation(sectionTitle.Get(), *name);
        else
            TranslatedRichTextUIExtensions::SetTranslation(sectionTitle.Get(), TranslationReference());
    }
    track->ResetHudMedals();
}

void ItemSelectMenu::UpdateMultiplier() {
    float multiplier = 1.0f;
    // An empty list must be ruled out first, as its upper index would be -1. Without settings the
    // multiplier stays 1.
    if (const BuildSettingsTour* tour = BuildSettingsTour::Instance(); tour && !tour->goldMultiplierForDifficulty.empty()) {
        const auto& list = tour->goldMultiplierForDifficulty;
        // Checkpoints past the end of the list share its last entry: with four entries, checkpoint
        // 6 uses index 3.
        multiplier = list[static_cast<std::size_t>(std::clamp(desiredCheckpointIndex, 0, static_cast<int>(list.size()) - 1))];
    }
    engine::RichTextUI* text = multiplierText.Get();
    if (!text) return;
    const FormatArgument arguments[] = {multiplier};
    std::string shown;
    // Shows up to two decimals and drops trailing zeros: 2 reads "2", 1.5 reads "1.5".
    CompositeFormat::Format("{0:0.##}", arguments, shown);
    if (text->text() != shown) text->SetText(shown);
}

// ---- Items and the start ----

void ItemSelectMenu::ItemSelectionChanged(ItemSelector* selector) {
    PlayState* playState = GetPlayState();
    // Once the play has started a late toggle is ignored, so the shield StartGame settled on
    // stands.
    if (_gameStarted || !playState || !selector) return;
    if (selector->itemType != ItemSelectorType::Shield) {
        engine::Log::Warning("ItemSelectMenu: an item selector of the type " +
                             std::string(engine::EnumToName(selector->itemType)) + " is not one this menu takes");
        return;
    }
    // This is only a wish; the shield itself is asked for in StartGame.
    playState->hasShield = selector->IsOn();
    // Values raised while the menu opens would otherwise play the shield sound without the player
    // touching a toggle.
    if (Time::unscaledTime() - timeOnMenuOpen <= 0.1f) return;
    if (const SoundEffectAssets* sounds = SoundEffectAssets::Instance())
        (playState->hasShield ? sounds->turnOnShield : sounds->turnOffShield).Play();
}

bool ItemSelectMenu::ItemSelectorWatchingAd() const {
    return std::any_of(itemSelectors.begin(), itemSelectors.end(), [](const engine::Handle<ItemSelector>& handle) {
        const ItemSelector* selector = handle.Get();
        return selector && selector->AdWatching();
    });
}

void ItemSelectMenu::StartGame() {
    const UITutorialManager* hints = UITutorialManager::Instance();
    if (hints && hints->currentlyShowingForHint == TutorialHintName::Shield) return;
    PlayState* playState = GetPlayState();
    // hasAwardedProgress is also set by BackToMenu, so a wheel turn on the way out can't start the
    // play.
    if (_gameStarted || (playState && playState->hasAwardedProgress) || ItemSelectorWatchingAd()) return;
    if (playState) {
        playState->startedFromCheckpoint = desiredCheckpointIndex;
        bool anyShieldSelector = false, shieldGranted = false;
        for (const auto& handle : itemSelectors) {
            ItemSelector* selector = handle.Get();
            if (!selector) continue;
            int used = 0;
            // Every selector is asked, whatever its type; only the shield's answer is used below.
            const bool granted = selector->RequestItemUseAtGameStart(used);
            if (selector->itemType != ItemSelectorType::Shield) continue;
            anyShieldSelector = true;
            if (!granted) continue;
            shieldGranted = true;
            playState->shieldIsEnabled = true;
            playState->shieldUsedCount += used;
        }
        // A toggle left on without a shield to spend gives the play none.
        if (anyShieldSelector) playState->hasShield = shieldGranted;
        if (Track* track = trackInstance()) {
            track->ItemSelectConfirm();
            track->HideExplainTempHpText();
        }
        ITrackTour& tour = Tour();
        const int id = PlayStateHelpers::GetTrackOrSetID(playState);
        // A different track or set begins a new count before the increment below, so its first
        // start counts as 1.
        if (tour.TourValue(kLastPlayTrackOrSetID) != id) {
            tour.SetTourValue(kLastPlayTrackOrSetID, id);
            tour.SetTourValue(kSameSongPlayTimes, 0);
            tour.ClearTempMaxHpIgnored();
        }
        if (!_tempHpAdShown) tour.SetTourValue(kSameSongPlayTimes, tour.TourValue(kSameSongPlayTimes) + 1);
    }
    // Set even without a play state. From here on, further StartGame calls and item changes do
    // nothing until OnEnable.
    _gameStarted = true;
}

void ItemSelectMenu::BackToMenu() {
    // Marked before leaving, because StartGame checks it while the menu may still be receiving
    // frames.
    if (PlayState* playState = GetPlayState()) playState->hasAwardedProgress = true;
    if (IAnalyticsFront* analytics = engine::ProcessInstance<IAnalyticsFront>::Get())
        analytics->SetDontNeedLogExitTypeGameEnd(true);
    if (Track* track = trackInstance()) track->ReturnToPickTrack(true, GameStateManager::GameState::WorldMenu);
}

// Covers what the template fills in; checkpoints, times and readiness belong to one opening and
// are set in code.
void ItemSelectMenu::DescribeFields(engine::FieldList<ItemSelectMenu>& f) {
    f.Base<VurnMenu>();
    f.Add("itemSelectors", &ItemSelectMenu::itemSelectors);
    f.Add("canvasGroup", &ItemSelectMenu::canvasGroup);
    f.Add("selectionsCanvasGroup", &ItemSelectMenu::selectionsCanvasGroup);
    f.Add("standardGameSetup", &ItemSelectMenu::standardGameSetup);
    f.Add("previousSectionButton", &ItemSelectMenu::previousSectionButton);
    f.Add("nextSectionButton", &ItemSelectMenu::nextSectionButton);
    f.Add("sectionTitle", &ItemSelectMenu::sectionTitle);
    f.Add("multiplierText", &ItemSelectMenu::multiplierText);
    f.Add("setListInfo", &ItemSelectMenu::setListInfo);
    f.Add("cameraOverrideTransform", &ItemSelectMenu::cameraOverrideTransform);
}

} // namespace vurn
