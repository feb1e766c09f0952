// QelmoGMVurn: start, the initialisation conditions, the login chain, energy uploads, the per-frame update.
#include "server/facade/QelmoGMVurn.h"

#include <chrono>

#include "core/settings/EditorSettings.h"
#include "core/threading/ProfilerBlock.h"
#include "core/time/Time.h"
#include "engine/Log.h"
#include "engine/application/Application.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/scene/Engine.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/Game.h"
#include "framework/game/StartupScene.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/SupportedLanguage.h"
#include "playerdata/TimeCounter.h"
#include "playerdata/save/Player_Offline.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "progression/ProgressionServices.h"
#include "progression/TourData.h"
#include "server/ServerSettings.h"
#include "server/facade/FacadeSeams.h"
#include "server/mapping/UserDataToPlayerValueMappings.h"
#include "server/offline/OfflineRequestManager.h"
#include "server/session/QelmoGM.h"
#include "text/TranslationSystem.h"
#include "ui/messages/OverlayMessage.h"

namespace vurn {

namespace {

IServerFacadeAds& Ads() { return engine::ProcessInstance<IServerFacadeAds>::GetOrBase(); }
IServerFacadeMenus& Menus() { return engine::ProcessInstance<IServerFacadeMenus>::GetOrBase(); }

using LoginType = IServerFacadeAds::LoginType;
using LoginStep = IServerFacadeAds::LoginStep;

int ServerPort() {
    const ServerSettings* settings = engine::ProcessInstance<ServerSettings>::Get();
    if (!settings) return 443;
    const std::string& host = settings->httpsHost;
    const auto colon = host.rfind(':');
    if (colon == std::string::npos || colon < 6) return 443;
    return std::atoi(host.c_str() + colon + 1);
}

} // namespace

// The event lives in a function-local static, so it is built on first use and does not depend on
// the start order of other globals.
engine::Event<>& QelmoGMVurn::OnLoadConfigSuccess() {
    static engine::Event<> event;
    return event;
}

engine::Event<>& QelmoGMVurn::OnReconnectFailed() {
    static engine::Event<> event;
    return event;
}

engine::Event<>& QelmoGMVurn::OnRequestMailListSuccess() {
    static engine::Event<> event;
    // The static initialiser adds the empty listener once, however often the event is asked for.
    static const bool never = [] {
        event.Subscribe([] {});
        return true;
    }();
    static_cast<void>(never);
    return event;
}

// Called through the hook of InstallServices. When no ServerSettings are installed it returns
// before asking for an instance.
void QelmoGMVurn::CreateQelmoVurn() {
    if (!engine::ProcessInstance<ServerSettings>::Get()) return;
    if (Instance()) engine::Log::Info("QelmoGMVurn: the server facade waits for the game and its data");
}

void QelmoGMVurn::InstallServices() {
    // The static makes repeated calls register the load hook once; a second hook would run
    // CreateQelmoVurn twice.
    static const bool hooked = [] {
        engine::LoadHooks::Register(engine::RuntimeInitializeLoadType::AfterSceneLoad, &CreateQelmoVurn);
        return true;
    }();
    static_cast<void>(hooked);
}

void QelmoGMVurn::Awake() {
    SingletonScript::Awake();
    // The base Awake runs first, because this test relies on the singleton entry. An object that
    // is not the registered instance must not take over the IQelmoGMVurn entry.
    if (engine::ProcessInstance<QelmoGMVurn>::Get() == this)
        engine::ProcessInstance<IQelmoGMVurn>::InstallSelf(static_cast<IQelmoGMVurn*>(this));
}

void QelmoGMVurn::OnDestroy() {
    engine::ProcessInstance<IQelmoGMVurn>::Remove(this);
    SingletonScript::OnDestroy();
}

// Keeps two cases apart: nullopt means there is no session, an empty string means there is a
// session without a user id.
std::optional<std::string> QelmoGMVurn::ServerClientUserId() {
    // Asked without making the session, which Instance() would.
    QelmoGM* session = engine::ProcessInstance<QelmoGM>::Get();
    if (!session) return std::nullopt;
    return session->UserId.value_or(std::string());
}

void QelmoGMVurn::Start() {
    engine::DontDestroyOnLoad(this);
    gameObject()->SetHideFlags(engine::HideFlags::DontSave);
    _queue.clear();
    // The user check comes before the first chance to log in, so the offline provider is given the
    // id known so far. With no session yet it does nothing, and Update repeats it after
    // initialisation.
    CheckUserChange();
    InitialiseIfPossible();
    CheckAutoIncEnergyUpload_OnStart();
    // The shop countdowns tick on this object, which lives for the run.
    TimeCounter::InitOrRefresh(this);
    if (QelmoGM* gm = QelmoGM::Instance()) gm->AppLanguage(CheckAppLanguage());
    QelmoGM::SystemLanguage = engine::Application::systemLanguage();
    // The listener captures this, so its subscription is held in a member. The session gets the
    // new language before the mail is requested again.
    languageSubscription = TranslationSystem::OnLanguageChanged().SubscribeScoped([this](SupportedLanguage) {
        if (QelmoGM* gm = QelmoGM::Instance()) gm->AppLanguage(CheckAppLanguage());
        RequestMail();
    });
}

std::string QelmoGMVurn::CheckAppLanguage() {
    const PlayerSettingsData* settings = PlayerSettingsData::Instance();
    // Missing settings or a missing value give -1, which ends in the default case and yields an
    // empty code.
    const int index = settings ? PlayerValueHelper::GetValue(settings->CurrentLanguageIndex.get(), -1) : -1;
    switch (static_cast<SupportedLanguage>(index)) {
    case SupportedLanguage::English: return "en";
    case SupportedLanguage::French: return "fr";
    case SupportedLanguage::Italian: return "it";
    case SupportedLanguage::German: return "de";
    case SupportedLanguage::Spanish: return "es";
    case SupportedLanguage::ChineseSimplified: return "zh-CN";
    case SupportedLanguage::ChineseTraditional: return "zh-TW";
    case SupportedLanguage::Japanese: return "ja";
    case SupportedLanguage::Korean: return "ko";
    case SupportedLanguage::Indonesian: return "id";
    case SupportedLanguage::PortugueseBrazil: return "pt";
    case SupportedLanguage::Russian: return "ru";
    case SupportedLanguage::Arabic: return "ar";
    case SupportedLanguage::Thai: return "th";
    default: return "";
    }
}

void QelmoGMVurn::CheckUserChange() {
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    QelmoGM* gm = engine::ProcessInstance<QelmoGM>::Get();
    if (!manager || !gm) return;
    if (Player_Offline* offline = manager->GetPreferredServiceProvider<Player_Offline>())
        offline->CheckUserId(gm->UserId.value_or(""));
}

// Tested again from Update until it holds. The mapped player values must be loaded first, because
// the login chain writes server data into them, and the game must be past its Initialising state.
bool QelmoGMVurn::CanInitialise() {
    if (!BuildSettingsAsset::Instance()) return false;
    if (!EditorSettings::Instance().AllowQelmoLogin()) return false;
    const UserDataMappingContext ctx = UserDataMappingContext::GetDefault(nullptr);
    if (!ctx.valid || !ctx.RequiredDataIsLoaded()) return false;
    const Game* game = Game::Instance();
    return game && game->State() > Game::GameState::Initialising;
}

void QelmoGMVurn::InitialiseIfPossible() {
    if (_hasInitialised) return;
    ProfilerBlock block = ProfilerBlock::Start("QelmoGMVurn.InitialiseIfPossible");
    if (!CanInitialise()) return;
    // Set before Login so that later frames return early; otherwise they would log in again and
    // add the subscriptions below a second time.
    _hasInitialised = true;
    engine::Log::Info("QelmoGMVurn: the game and its data are ready; logging in");
    Login();
    OnUserDataLoadFailed.Subscribe([](int) { StartupScene::userDataLoaded = true; });
    reloginSubscriptions.push_back(QelmoGM::OnReLoginStart().SubscribeScoped(
        [] { Ads().LogAccountLogin(LoginType::Relogin, LoginStep::Start); }));
    reloginSubscriptions.push_back(QelmoGM::OnReLoginSuccess().SubscribeScoped([this](DateTime) {
        Ads().LogAccountLogin(LoginType::Relogin, LoginStep::Success);
        TryUploadOfflineRequestAndLoadData();
    }));
    // A failed relogin takes the same path as a successful one. AutoIncreaseEnergy then decides
    // whether the session can send the energy.
    reloginSubscriptions.push_back(QelmoGM::OnReLoginFailed().SubscribeScoped([this](int) {
        Ads().LogAccountLogin(LoginType::Relogin, LoginStep::Failed);
        TryUploadOfflineRequestAndLoadData();
    }));
    Ads().InitAds();
    if (OfflineRequestManager* offline = OfflineRequestManager::Instance()) offline->Init();
}

void QelmoGMVurn::Login() {
    QelmoGM* gm = QelmoGM::Instance();
    if (!gm) return;
    Ads().LogAccountLogin(LoginType::Normal, LoginStep::Start);
    // The reply may arrive after this object is destroyed, so the callbacks hold a handle instead
    // of this. The login step is logged in either case; the result is queued for Update rather
    // than handled inside the callback.
    const engine::Handle<QelmoGMVurn> self(this);
    gm->Login(
        [self](DateTime serverTime) {
            Ads().LogAccountLogin(LoginType::Normal, LoginStep::Success);
            if (QelmoGMVurn* facade = self.Get()) facade->Enqueue(NetEventType::LoginSuccess, serverTime);
        },
        [self](int code) {
            Ads().LogAccountLogin(LoginType::Normal, LoginStep::Failed);
            if (QelmoGMVurn* facade = self.Get()) facade->Enqueue(NetEventType::LoginFailed, code);
        });
}

// First link of the chain: offline requests are uploaded, then the energy gained locally, and then
// the user data is loaded. Without an offline manager the chain does not start.
void QelmoGMVurn::TryUploadOfflineRequestAndLoadData() {
    OfflineRequestManager* offline = OfflineRequestManager::Instance();
    if (!offline) return;
    const engine::Handle<QelmoGMVurn> self(this);
    offline->TryUploadOfflineRequest([self] {
        if (QelmoGMVurn* facade = self.Get()) facade->LoadUserDataFromServerAndWriteToLocal();
    });
}

void QelmoGMVurn::LoadUserDataFromServerAndWriteToLocal() {
    const engine::Handle<QelmoGMVurn> self(this);
    auto load = [self] {
        if (QelmoGMVurn* facade = self.Get()) facade->_loadUserData();
    };
    // The gained energy goes to the server before the load, because the load writes the server's
    // data over the local values. Passing load to both outcomes keeps a failed upload from
    // blocking it.
    AutoIncreaseEnergy(_notUploadAutoIncreasedBatteryNum, load, false, [load](int) { load(); });
}

void QelmoGMVurn::_loadUserData() {
    QelmoGM* gm = QelmoGM::Instance();
    if (!gm) return;
    const engine::Handle<QelmoGMVurn> self(this);
    gm->LoadUserData(
        [self](const pb::UserDataResponse::Data& data) {
            // A reply without user data passes null, and WriteDataToPref then leaves the local
            // values alone.
            WriteDataToPref(data.has_userdata() ? &data.userdata() : nullptr);
            QelmoGMVurn* facade = self.Get();
            if (facade) {
                // The new data can move the recharge countdown. Reading it again here keeps
                // CheckAutoIncEnergyUpload_OnUpdate from taking that jump for a recharge. It must
                // follow the write and come before the listeners run.
                facade->_timeUntilNextBatteryRechargesLast = SecondsUntilNextRecharge();
                facade->OnUserDataLoadSuccess.Raise();
            }
            StartupScene::userDataLoaded = true;
        },
        [self](int code) {
            QelmoGMVurn* facade = self.Get();
            if (facade) {
                facade->Enqueue(NetEventType::LoadUserDataFailed, code);
                facade->OnUserDataLoadFailed.Raise(code);
            }
            // Set after a failure as well, so code that waits for this flag is not held up by a
            // failed load.
            StartupScene::userDataLoaded = true;
        });
}

void QelmoGMVurn::WriteDataToPref(const pb::UserData* data) {
    if (data) UserDataToPlayerValueMappings::WriteToPlayerValues(*data);
}

pb::UserData QelmoGMVurn::GetFullUserData() {
    pb::UserData data;
    UserDataToPlayerValueMappings::WriteFromPlayerValues(data);
    return data;
}

// Whole seconds, rounded down: 59.9 seconds left give 59, and less than one second gives 0.
// Without tour data the result is 0 too.
int QelmoGMVurn::SecondsUntilNextRecharge() {
    TourData* tour = TourData::Instance;
    if (!tour) return 0;
    return static_cast<int>(tour->TimeUntilNextBatteryRecharges().count() / DateTime::TicksPerSecond);
}

void QelmoGMVurn::CheckAutoIncEnergyUpload_OnStart() {
    TourData* tour = TourData::Instance;
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    const int before =
        manager ? PlayerValueHelper::GetValue(manager->GetValue(KEY_BATTERY_NUM_BEFORE_EXIT).get(), 0) : 0;
    // The energy gained while the app was closed: 3 stored at exit and 5 now leave 2 to upload.
    // With nothing stored, the whole present count is taken as gained.
    _notUploadAutoIncreasedBatteryNum = tour ? tour->NumBatteries() - before : 0;
    _timeUntilNextBatteryRechargesLast = SecondsUntilNextRecharge();
}

void QelmoGMVurn::CheckAutoIncEnergyUpload_OnUpdate() {
    ProfilerBlock block = ProfilerBlock::Start("QelmoGMVurn.CheckAutoIncEnergyUpload_OnUpdate");
    // The remembered seconds are not updated here during an upload, so a countdown that restarts
    // meanwhile can still be noticed by the comparison below.
    if (_uploadingBattery) return;
    QelmoGM* gm = QelmoGM::Instance();
    if (!_offlineBatteryHasBeenUploaded && !_tryingUploadingOfflineBattery) {
        _tryingUploadingOfflineBattery = true;
        AutoIncreaseEnergy(_notUploadAutoIncreasedBatteryNum, {}, false, {});
        // Without a logged-in session the offline attempt is closed at once, so that later
        // recharges can start the upload chain.
        if (!gm || !gm->LogedIn()) {
            _offlineBatteryHasBeenUploaded = true;
            _tryingUploadingOfflineBattery = false;
        }
    }
    const int now = SecondsUntilNextRecharge();
    // A recharge is read from the countdown, not from the battery count: when it goes up, say from
    // 1 to 299, a new countdown has begun and one more energy waits for upload.
    if (_timeUntilNextBatteryRechargesLast < now || (now == 0 && _timeUntilNextBatteryRechargesLast > 0)) {
        _notUploadAutoIncreasedBatteryNum += 1;
        if (_offlineBatteryHasBeenUploaded) TryUploadOfflineRequestAndLoadData();
    }
    _timeUntilNextBatteryRechargesLast = now;
}

void QelmoGMVurn::AutoIncreaseEnergy(int increaseEnergy, std::function<void()> onSuccess, bool force,
                                     std::function<void(int)> onFailed) {
    TourData* tour = TourData::Instance;
    QelmoGM* gm = QelmoGM::Instance();
    const int batteries = tour ? tour->NumBatteries() : 0;
    // Nothing is sent without a session, above the rechargeable maximum, or when the session
    // cannot load user data and force is off. This still counts as success, so a caller that
    // chains its next step to onSuccess goes on. A count equal to the maximum is still sent.
    if (!gm || batteries > TourData::MaxRechargeable || !(gm->CanLoadUserData() || force)) {
        if (onSuccess) onSuccess();
        Enqueue(NetEventType::AutoIncreaseEnergySuccess);
        return;
    }
    // Holds back CheckAutoIncEnergyUpload_OnUpdate, so a frame during the request does not send
    // the same energy again.
    _uploadingBattery = true;
    pb::AutoIncEnergyRequest request;
    request.set_energy(static_cast<float>(increaseEnergy));
    request.set_clientenergy(static_cast<float>(batteries));
    const engine::Handle<QelmoGMVurn> self(this);
    gm->AutoIncreaseEnergy(
        request,
        [self, onSuccess](const pb::AutoIncEnergyResponse& reply) {
            // The caller's callback runs right in the reply, even if the facade is gone, so it
            // must guard its own captures. The facade's own handling waits in the queue.
            if (onSuccess) onSuccess();
            if (QelmoGMVurn* facade = self.Get()) facade->Enqueue(NetEventType::AutoIncreaseEnergySuccess, reply);
        },
        [self, onFailed](int code) {
            if (onFailed) onFailed(code);
            if (QelmoGMVurn* facade = self.Get()) facade->Enqueue(NetEventType::AutoIncreaseEnergyFailed, code);
        });
}

void QelmoGMVurn::RequestMail() {
    QelmoGM* gm = QelmoGM::Instance();
    if (!gm) return;
    const engine::Handle<QelmoGMVurn> self(this);
    gm->RequestMail(
        [self](int count) {
            if (QelmoGMVurn* facade = self.Get()) facade->Enqueue(NetEventType::RequestMailSuccess, count);
        },
        [self](int code) {
            if (QelmoGMVurn* facade = self.Get()) facade->Enqueue(NetEventType::RequestMailFailed, code);
        });
}

void QelmoGMVurn::HeartBeat() {
    ProfilerBlock block = ProfilerBlock::Start("QelmoGMVurn.HeartBeat");
    // Reset here rather than in Update, so a beat sent on resume also restarts the interval.
    _heartBeatTimer = 0;
    if (QelmoGM* gm = QelmoGM::Instance()) gm->HeartBeat({}, {});
}

// Works in steps over several frames: one call starts a probe, later calls watch it, and an answer
// leads to Login. A probe that fails or takes too long is dropped, and the next call starts a new
// one.
void QelmoGMVurn::CheckNetworkReconnectAndLogIn() {
    QelmoGM* gm = QelmoGM::Instance();
    // While a login is running or done, no probe is needed, and a leftover one must not trigger a
    // second login.
    if (!gm || gm->LogedIn() || gm->LoggingIn) {
        _ping.reset();
        return;
    }
    if (engine::NetworkReachability::Current() == engine::NetworkReachability::Kind::NotReachable) return;
    ProfilerBlock block = ProfilerBlock::Start("QelmoGMVurn.CheckNetworkReconnectAndLogIn");
    if (!_ping) {
        const ServerSettings* settings = engine::ProcessInstance<ServerSettings>::Get();
        const std::string& address = settings && !settings->pingAddress.empty() ? settings->pingAddress : PingAddress;
        _ping = std::make_unique<engine::Ping>(address, ServerPort());
        ++_probesStarted;
        return;
    }
    if (_ping->isDone()) {
        // A negative time means the probe got no answer, so there is no login attempt.
        if (_ping->time() >= 0) Login();
        _ping.reset();
        _pingTimer = 0;
        return;
    }
    if (_pingTimer < WaitingTime) {
        // Unscaled time keeps the wait independent of the game's time scale.
        _pingTimer += Time::unscaledDeltaTime();
    } else {
        _ping.reset();
        _pingTimer = 0;
    }
}

void QelmoGMVurn::Update() {
    InitialiseIfPossible();
    if (_hasInitialised) {
        OverlayMessage::ShowNextMessageIfPossible();
        CheckUserChange();
        while (!_queue.empty()) ProcessNetEventQueue();
        // Runs after the queue is emptied, so this check and the reconnect check see the state
        // left by this frame's network events.
        CheckAutoIncEnergyUpload_OnUpdate();
        CheckNetworkReconnectAndLogIn();
        // An interval of zero or less turns the heartbeat off. Otherwise the beat goes out on the
        // frame after the timer reaches the interval.
        if (QelmoGM::HeartBeatInterval > 0) {
            if (_heartBeatTimer >= QelmoGM::HeartBeatInterval) HeartBeat();
            else _heartBeatTimer += Time::unscaledDeltaTime();
        }
        QelmoGM* gm = QelmoGM::Instance();
        // The flag stays unset until the player is logged in and a mailbox menu exists, so a menu
        // that appears late still gets its mail.
        if (gm && gm->LogedIn() && !_mailListRequestedAtStart && Menus().HasMailboxMenu()) {
            RequestMail();
            // Set when the request is sent, not when it is answered; a failed request is not
            // repeated from here.
            _mailListRequestedAtStart = true;
        }
    }
    // Outside the block above, so tour data is updated before initialisation too.
    ProgressionServices::UpdateTourDataOnce();
}

// Saves the count that CheckAutoIncEnergyUpload_OnStart subtracts on the next start. If the tour
// or the manager is missing, the older stored count stays.
void QelmoGMVurn::StoreBatteriesBeforeExit() {
    TourData* tour = TourData::Instance;
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    if (tour && manager)
        PlayerValueHelper::SetValue(manager->GetValue(KEY_BATTERY_NUM_BEFORE_EXIT).get(), tour->NumBatteries());
}

void QelmoGMVurn::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) {
        // Mobile systems can end a paused app without a quit call, so the count is stored here as
        // well as on quit.
        StoreBatteriesBeforeExit();
    } else if (!Ads().IsWatchingAd()) {
        HeartBeat();
    }
}

void QelmoGMVurn::OnApplicationQuit() {
    SingletonScript::OnApplicationQuit();
    StoreBatteriesBeforeExit();
}

} // namespace vurn
