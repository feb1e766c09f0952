// VurnTGA: the analytics front's object, start-up, menus, account and advert events.
#include "ads_analytics/analytics/VurnTGA.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include "ads_analytics/analytics/AnalyticsServices.h"
#include "ads_analytics/analytics/DelayExecute.h"
#include "core/time/Time.h"
#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "framework/states/GameStates.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/graphics/HardwareSettings.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "progression/LevelUpUnlockManager.h"
#include "progression/TourData.h"
#include "progression/career/SetList.h"
#include "framework/game/UnlockType.h"

namespace vurn {

namespace {

// The field is chosen by a pointer to member, so one helper serves level, gold, shields and
// revivals. Before the tour data exists it gives 0, which in an event looks the same as a real 0.
int TourValue(PlayerValuePtr TourData::*field) {
    TourData* store = TourData::Instance;
    return store ? PlayerValueHelper::GetValue((store->*field).get(), 0) : 0;
}

int Batteries() { return TourData::Instance ? TourData::Instance->NumBatteries() : 0; }

// Every loaded set list that is unlocked, whether or not the career itself is
// open yet (the home screen's badge count waits for the career).
int UnlockedCareerSetListsForPage() {
    const std::vector<SetList*>* lists = CareerSetLists::AllSetLists();
    if (!lists) return 0;
    // Null entries in the list are skipped rather than counted.
    return static_cast<int>(std::count_if(lists->begin(), lists->end(), [](const SetList* list) {
        return list && list->IsUnlocked();
    }));
}

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which plain char can hold for bytes outside ASCII.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string UiState() {
    // The order decides if both states are active: WorldMenu wins. A moment in neither state is
    // reported as "InGame?", so that text is a fallback and not proof of a running game.
    if (GameStates::IsActive(GameStates::WorldMenu.Get())) return "WorldMenu";
    if (GameStates::IsActive(GameStates::LevelComplete.Get())) return "LevelComplete";
    return "InGame?";
}

std::string ConnectedText() {
    // A kind other than the two listed leaves the switch and is reported as the carrier network.
    switch (engine::NetworkReachability::Current()) {
    case engine::NetworkReachability::Kind::NotReachable: return "NotReachable";
    case engine::NetworkReachability::Kind::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "ReachableViaCarrierDataNetwork";
}

const char* ChangeTabFromText(IAnalyticsFront::ChangeTabFrom from) {
    using F = IAnalyticsFront::ChangeTabFrom;
    switch (from) {
    case F::Tab: return "tab";
    case F::Battery: return "batteries";
    case F::Coin: return "coins";
    case F::Level: return "level";
    case F::LevelUp: return "levelUp";
    case F::GamePlay: return "gamePlay";
    // None, like a value outside the enum, ends in an empty source text.
    case F::None: break;
    }
    return "";
}

} // namespace

// Finds or builds the front on first use. The order is the registered instance, then an object
// named "VurnTGA" in the scene, then a new object that outlives scene changes. The result is null
// if the object or its component cannot be created, so callers need to check it.
VurnTGA* VurnTGA::Instance() {
    if (VurnTGA* held = engine::ProcessInstance<VurnTGA>::Get()) return held;
    engine::GameObject* object = engine::GameObject::Find("VurnTGA");
    if (!object) {
        object = engine::GameObject::Create("VurnTGA");
        if (!object) return nullptr;
        engine::DontDestroyOnLoad(object);
        // The facade first: it starts the SDK at once, before any event of the front.
        object->AddComponent<TGAnalytics>();
    }
    // An object found in the scene may lack the front, so it is added here. The facade is not
    // added to a found object; Send then looks for one through TGAnalytics::Instance.
    VurnTGA* front = object->GetComponent<VurnTGA>();
    if (!front) front = object->AddComponent<VurnTGA>();
    // Awake registers the same pointer. Doing it here as well covers a front that was found before
    // its Awake has run.
    if (front) engine::ProcessInstance<VurnTGA>::Install(front);
    return front;
}

void VurnTGA::Awake() { engine::ProcessInstance<VurnTGA>::Install(this); }

void VurnTGA::OnDestroy() {
    // Advert handlers go first, so no advert event reaches this front once it has left the
    // registry.
    UnsubscribeAdvertHandlers();
    engine::ProcessInstance<VurnTGA>::Remove(this);
}

void VurnTGA::Start() {
    SubscribeAdvertHandlers();
    // The action runs later, when the front may already be gone, for example while a scene
    // unloads. It therefore holds a handle and checks it instead of capturing this.
    engine::Handle<VurnTGA> self(this);
    DelayExecute::ExecuteAfter(
        [self] {
            if (VurnTGA* front = self.Get()) {
                front->appStartUnscaledTime = Time::unscaledTime();
                front->Send("app_start", CreateDefaultProperties());
            }
        },
        0.0f);
}

void VurnTGA::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) {
        Properties properties = CreateDefaultProperties();
        // Whole seconds since the last app_start, rounded to nearest: 12.6 becomes 13. The
        // unscaled clock keeps changes in game speed out of the result.
        properties["duration"] = static_cast<int>(std::lround(Time::unscaledTime() - appStartUnscaledTime));
        Send("app_end", std::move(properties));
        engine::Log::Info("TGA app_end");
    } else {
        // Coming back counts as a new stretch: another app_start is sent and the start time moves,
        // so the next app_end does not include the earlier stretch or the pause.
        Send("app_start", CreateDefaultProperties());
        appStartUnscaledTime = Time::unscaledTime();
    }
}

TGAnalytics::Properties VurnTGA::CreateDefaultProperties() { return Properties::object(); }

// Common exit for the events built here. A failure ends as a warning in the log; the event is
// neither queued nor retried, and the caller is not told.
void VurnTGA::Send(const std::string& eventName, Properties properties) {
    // The facade on the same object is preferred, and the registered one is the fallback. With
    // neither, a failure status is made so that the warning below still appears.
    TGAnalytics* facade = gameObject() ? gameObject()->GetComponent<TGAnalytics>() : nullptr;
    if (!facade) facade = TGAnalytics::Instance();
    const engine::Status status = facade ? facade->Track(eventName, std::move(properties))
                                         : engine::Status::Failure(TGAnalytics::NotInitializedMessage);
    if (!status) engine::Log::Warning("Analytics: \"" + eventName + "\" not sent: " + status.message);
}

// ---- start-up, requests, account ----

void VurnTGA::logTrackRequest(const std::string& stage, const std::string& result) {
    Properties properties = CreateDefaultProperties();
    properties["stage"] = stage;
    properties["result"] = result;
    properties["duration"] = 0;
    Send("track_request", std::move(properties));
    engine::Log::Info("logTrackRequest - " + stage + " " + result);
}

void VurnTGA::logStartupState(const std::string& state) {
    const float now = Time::realtimeSinceStartup();
    // This state starts the clock and so reports a time of 0. Later states report seconds since
    // it: if it came at 2.0 and the next at 5.5, that one carries 3.5. The other states do not
    // move the start.
    if (state == "WaitForGameSystems") _startUpStateTime = now;
    Properties properties = CreateDefaultProperties();
    properties["startup_state"] = state;
    properties["deviceId"] = AnalyticsServices::DeviceId();
    properties["userId"] = AnalyticsServices::UserId();
    properties["time"] = now - _startUpStateTime;
    Send("startup_state", std::move(properties));
}

void VurnTGA::logAccountLogin(LoginType type, LoginStep step) {
    const float now = Time::realtimeSinceStartup();
    Properties properties = CreateDefaultProperties();
    properties["platform"] = "googleplay";
    properties["loginType"] = std::string(engine::EnumToName(type));
    properties["result"] = std::string(engine::EnumToName(step));
    // The start step records the time and sends no response_time. The other steps measure from
    // that start, so they depend on a start step having been logged for the same attempt. A new
    // start overwrites the old one.
    if (step == LoginStep::start) _loginStartTime = now;
    else properties["response_time"] = now - _loginStartTime;
    properties["deviceId"] = AnalyticsServices::DeviceId();
    properties["userId"] = AnalyticsServices::UserId();
    Send("account_login", std::move(properties));
}

void VurnTGA::logServerConnect(ConnectType connectType, const std::string& url, bool encrypt, float duration,
                               long long code, const std::string& errMesg) {
    // Requests with "heartbeat" anywhere in the address are left out, whatever their result, so
    // failed ones are not reported either.
    if (url.find("heartbeat") != std::string::npos) return;
    Properties properties = CreateDefaultProperties();
    properties["connectType"] = std::string(engine::EnumToName(connectType));
    properties["url"] = url;
    properties["encrypt"] = encrypt;
    properties["duration"] = duration;
    properties["code"] = code;
    properties["errMesg"] = errMesg;
    Send("server_connect", std::move(properties));
}

// ---- menus ----

void VurnTGA::AddTourValues(Properties& properties, const std::string& pageName, ChangeTabFrom sourceType) {
    // Read once, because the same level is both reported and used to look up the hp and buff
    // values below. That keeps the numbers of one event consistent.
    const int level = TourValue(&TourData::Level);
    properties["page_name"] = pageName;
    properties["source"] = ChangeTabFromText(sourceType);
    properties["level"] = level;
    properties["batteries"] = Batteries();
    properties["coins"] = TourValue(&TourData::Gold);
    properties["shields"] = TourValue(&TourData::Shield);
    properties["revival"] = TourValue(&TourData::Revival);
    const LevelUpUnlockManager* levels = LevelUpUnlockManager::Instance;
    properties["hp"] = levels ? levels->GetCurrentMaxHpByLevel(level) : 0;
    properties["coins_buff"] = levels ? levels->GetCurrentMaxGoldBonusByLevel(level) : 0;
    properties["revival_buff"] = levels ? levels->GetCurrentMaxRevivalHpPercentByLevel(level) : 0;
    std::array<int, 3> medals{};
    // The medals stay 0, 0, 0 when there is no tour data or it gives no counts. The order in the
    // array is star, crown, trophy, and the three lines below rely on it.
    if (TourData::Instance)
        if (const auto counts = TourData::Instance->GetTotalMedalCount()) medals = *counts;
    properties["medal_star"] = medals[0];
    properties["medal_Crown"] = medals[1];
    properties["medal_trophy"] = medals[2];
    properties["unlocked_set_num"] = UnlockedCareerSetListsForPage();
}

void VurnTGA::logPageShow(const GameState* gameState, ChangeTabFrom sourceType,
                          const std::string& dailyMenuPageName) {
    std::string pageName;
    // The null test matters because a state's Get may also give null, and two nulls would compare
    // equal and name the wrong page. A state outside these four sends an empty page_name.
    if (gameState && gameState == GameStates::TourCareer.Get()) pageName = "career";
    else if (gameState && gameState == GameStates::LevelSelect.Get()) pageName = "song";
    else if (gameState && gameState == GameStates::TourShop.Get()) pageName = "shop";
    else if (gameState && gameState == GameStates::DailyMenu.Get()) pageName = dailyMenuPageName;
    Properties properties = CreateDefaultProperties();
    AddTourValues(properties, pageName, sourceType);
    Send("page_show", std::move(properties));
}

void VurnTGA::logShopClick(const std::string& itemName) {
    if (itemName == "unlimited_energy") return;
    const float now = Time::realtimeSinceStartup();
    // One time stamp serves all items, so a click on another item within the second is dropped
    // too. A dropped click does not extend the wait: after a click sent at 10.0, one at 10.8 is
    // ignored and one at 11.2 is sent.
    if (now - lastLogShopClickTime <= 1.0f) return;
    lastLogShopClickTime = now;
    Properties properties = CreateDefaultProperties();
    properties["item_name"] = itemName;
    Send("shop_click", std::move(properties));
}

void VurnTGA::logPopupShow(PopupName popup, PopupAction action, RevivalType revivalType, int itemType,
                           const PlayState* playState) {
    Properties properties = CreateDefaultProperties();
    properties["popup_name"] = std::string(engine::EnumToName(popup));
    properties["action"] = std::string(engine::EnumToName(action));
    if (revivalType != RevivalType::none) properties["revival_type"] = std::string(engine::EnumToName(revivalType));
    AddPlayPopupValues(properties, playState);
    const char* item = nullptr;
    // The caller passes a plain int, and values outside these four kinds leave item null. The
    // event then has neither item_type nor item_level, rather than empty ones.
    switch (static_cast<UnlockType>(itemType)) {
    case UnlockType::GET_ENERGY: item = "energy"; break;
    case UnlockType::GET_REVIALITEM: item = "revival"; break;
    case UnlockType::GET_SHIELD_ITEM: item = "shield"; break;
    case UnlockType::GET_GOLD: item = "coin"; break;
    default: break;
    }
    if (item) {
        properties["item_type"] = item;
        properties["item_level"] = TourValue(&TourData::Level);
    }
    Send("popup", std::move(properties));
}

void VurnTGA::logUnlockedPopup(const std::string& stage, const std::string& action) {
    Properties properties = CreateDefaultProperties();
    properties["stage"] = stage;
    properties["action"] = action;
    properties["lvl_num"] = TourValue(&TourData::Level);
    Send("unlocked_popup", std::move(properties));
    engine::Log::Info("logUnlockedPopup - " + stage + " " + action);
}

void VurnTGA::logRatingPopup(RatingPopupStage stage, RatingPopupAction action) {
    Properties properties = CreateDefaultProperties();
    properties["stage"] = std::string(engine::EnumToName(stage));
    properties["action"] = std::string(engine::EnumToName(action));
    Send("star_popup", std::move(properties));
}

void VurnTGA::logGraphicsData(bool isDefault) {
    if (isDefault) {
        // The report of the default quality is sent once per stored preference, and later calls
        // return here. Calls with isDefault false skip this block, so they are sent each time and
        // do not use up the flag.
        if (engine::PlayerPrefs::GetInt(FirstGraphicsLogKey, 0) == 1) return;
        engine::PlayerPrefs::SetInt(FirstGraphicsLogKey, 1);
    }
    int quality = -1;
    if (PlayerSettingsData* settings = PlayerSettingsData::Instance())
        quality = PlayerValueHelper::GetValue(settings->GraphicsQuality.get(), -1);
    // A negative value stands for no player choice, whether the settings or the value are absent,
    // and the hardware's default takes its place.
    if (quality < 0) quality = HardwareSettings::Settings().defaultQuality;
    static constexpr const char* names[] = {"very low", "low", "medium", "high"};
    Properties properties = CreateDefaultProperties();
    // The range is tested again because the default comes from outside this method. A value such
    // as 4 gives an empty text instead of reading past the four names.
    properties["quality"] = quality >= 0 && quality < 4 ? names[quality] : "";
    properties["userid"] = AnalyticsServices::UserId();
    Send("graphics_data", std::move(properties));
}

// ---- adverts ----

void VurnTGA::logAdDebug(const std::string& action, bool isInterstitial, const std::string& adUnitId,
                         const std::string& errMsg, int tries, float duration) {
    Properties properties = CreateDefaultProperties();
    properties["action"] = action;
    if (!errMsg.empty()) properties["err_msg"] = errMsg;
    properties["ads_unit"] = adUnitId;
    properties["ads_type"] = isInterstitial ? 1 : 0;
    properties["network"] = CurrentAdNetWork;
    properties["connected"] = ConnectedText();
    properties["ui_state"] = UiState();
    // Lower case is used just for the comparisons; the event keeps the action as the caller
    // spelled it. "LoadFail" and "loadfail" therefore take the same path.
    const std::string lower = Lower(action);
    if (lower == "request" || lower == "load" || lower == "loadfail") {
        properties["req_count"] = tries;
        properties["req_time"] = duration;
    } else {
        properties["placement"] =
            isInterstitial ? std::string("gameover") : std::string(engine::EnumToName(CurrentWatchAdPlacement));
    }
    Send("ad_debug", std::move(properties));

    // Follows one forced request to its end. With isForceRequestAd set, the next "request" event
    // stores its unit and clears the flag, so later requests are not taken for forced ones. A
    // "load" or "loadfail" for that same unit then reports "success" or "failed".
    if (isForceRequestAd && lower == "request") {
        forceRequestingAdUnit = adUnitId;
        logForceRequestAd(adUnitId, "request");
        isForceRequestAd = false;
    }
    // Results for other units are passed over and leave the stored one waiting. Clearing it after
    // the report keeps a second load of the same unit from being reported again. The empty test
    // stops an empty unit id from matching when nothing is waiting.
    if (!forceRequestingAdUnit.empty() && forceRequestingAdUnit == adUnitId && (lower == "load" || lower == "loadfail")) {
        logForceRequestAd(adUnitId, lower == "load" ? "success" : "failed");
        forceRequestingAdUnit.clear();
    }
}

void VurnTGA::logForceRequestAd(const std::string& unit, const std::string& action) {
    Properties properties = CreateDefaultProperties();
    properties["ads_unit"] = unit;
    properties["action"] = action;
    Send("force_request_ads", std::move(properties));
}

void VurnTGA::logWatchAd(const std::string& adUnitId, WatchAdAction action, bool isInterstitial,
                         WatchAdPlacement curPlacement) {
    const float now = Time::realtimeSinceStartup();
    const float elapsed = now - lastLogWatchAdTime;
    // After more than a second the earlier need_show no longer counts, so both marks are cleared
    // before the action is looked at. Elapsed was computed beforehand and keeps its value for the
    // test below.
    if (elapsed > 1.0f) {
        lastLogWatchAdTime = 0.0f;
        adNeedShowNetUploadedThisTime = false;
    }
    if (action == WatchAdAction::need_show) {
        if (elapsed <= 1.0f) return;
        lastLogWatchAdTime = now;
    } else if (action == WatchAdAction::need_show_net) {
        if (adNeedShowNetUploadedThisTime) return;
        adNeedShowNetUploadedThisTime = true;
    } else {
        lastLogWatchAdTime = 0.0f;
        adNeedShowNetUploadedThisTime = false;
    }
    Properties properties = CreateDefaultProperties();
    properties["action"] = std::string(engine::EnumToName(action));
    // Sent as an explicit JSON null, so the key is present in the event without a value.
    properties["result"] = nullptr;
    properties["network"] = CurrentAdNetWork;
    // Interstitials have a fixed placement. For video adverts the caller's placement wins, and
    // unknown falls back to the one held in CurrentWatchAdPlacement.
    if (isInterstitial) properties["placement"] = "gameover";
    else
        properties["placement"] = std::string(engine::EnumToName(
            curPlacement != WatchAdPlacement::unknown ? curPlacement : CurrentWatchAdPlacement));
    properties["ads_unit"] = adUnitId;
    Send(isInterstitial ? "interstitial" : "video_ads", std::move(properties));
}

void VurnTGA::logAdFail(bool isInterstitial, bool isSuccess, const std::string& errMsg) {
    // A reference, so the changes below reach the member. Interstitial and video adverts count
    // separately, and a success of one kind does not reset the other.
    int& counter = isInterstitial ? request_iv : request_rv;
    Properties properties = CreateDefaultProperties();
    if (isSuccess) {
        properties["network"] = CurrentAdNetWork;
        properties["req_count"] = counter;
        properties["err_msg"] = "success";
    } else {
        // Raised before it is copied, so the first failure reports 1. Two failures followed by a
        // success send 1, 2 and 2, the last with "success"; a success with no failure before it
        // sends 0.
        ++counter;
        properties["req_count"] = counter;
        properties["err_msg"] = errMsg;
    }
    Send(isInterstitial ? "interstitial_req_fail" : "video_ads_req_fail", std::move(properties));
    // The success event already holds its copy of the count, so the next run of failures starts
    // again from 1.
    if (isSuccess) counter = 0;
}

} // namespace vurn
