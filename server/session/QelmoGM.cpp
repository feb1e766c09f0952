// QelmoGM: the session, the common request header and the request pipeline.
#include "server/session/QelmoGM.h"

#include <ctime>

#include "core/time/Time.h"
#include "engine/Log.h"
#include "engine/application/Application.h"
#include "engine/crypto/Crypto.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/TimeHelper.h"
#include "server/account/DeviceIDManager.h"
#include "server/account/PlatformSocialManager.h"
#include "server/net/Http.h"
#include "server/session/QelmoGMSend.h"

namespace vurn {

namespace {

// Subscribes a handler that does nothing and drops its token, so nobody can unsubscribe it singly;
// Clear still removes it.
template <class... Args>
engine::Event<Args...>& NeverEmpty(engine::Event<Args...>& event) {
    event.Subscribe([](Args...) {});
    return event;
}

} // namespace

engine::Event<>& QelmoGM::OnReLoginStart() {
    static engine::Event<> event;
    // The second static exists for its initializer, which runs once, on the first call. Calling
    // NeverEmpty in the return statement instead would add one more idle handler per call.
    static engine::Event<>& once = NeverEmpty(event);
    return once;
}

engine::Event<DateTime>& QelmoGM::OnReLoginSuccess() {
    static engine::Event<DateTime> event;
    static engine::Event<DateTime>& once = NeverEmpty(event);
    return once;
}

engine::Event<int>& QelmoGM::OnReLoginFailed() {
    static engine::Event<int> event;
    static engine::Event<int>& once = NeverEmpty(event);
    return once;
}

// Clear also removes the idle handler, and the static initializers in the accessors do not run
// again, so NeverEmpty has to follow each Clear to restore it.
void QelmoGM::ResetClassStateForTests() {
    HeartBeatInterval = -1;
    SystemLanguage.reset();
    OnReLoginStart().Clear();
    NeverEmpty(OnReLoginStart());
    OnReLoginSuccess().Clear();
    NeverEmpty(OnReLoginSuccess());
    OnReLoginFailed().Clear();
    NeverEmpty(OnReLoginFailed());
}

QelmoGM::QelmoGM() = default;

std::string QelmoGM::DeviceId() { return DeviceIDManager::GetDeviceID(); }

void QelmoGM::Awake() {
    SingletonScript::Awake();
    engine::DontDestroyOnLoad(this);
    // The identifier may arrive after this object is destroyed, so the callback holds a handle and
    // drops the answer when the handle yields null.
    engine::Application::RequestAdvertisingIdentifierAsync(
        [handle = engine::Handle<QelmoGM>(this)](const std::string& adId, bool tracking, const std::string* error) {
            if (QelmoGM* self = handle.Get()) self->OnGetAdvertisementId(adId, tracking, error);
        });
    LoadMailReadState();
}

void QelmoGM::OnEnable() {
    // The handler captures the bare this pointer; the token is kept so that OnDisable can remove
    // exactly this handler.
    authSubscription = PlatformSocialManager::OnAuthStateChanged().Subscribe(
        [this](bool authed, std::optional<std::string> uid, std::optional<std::string> name,
               std::optional<std::string> gcGameId, std::optional<std::string> gcTeamId) {
            _onAuthStateChanged(authed, uid, name, gcGameId, gcTeamId);
        });
}

void QelmoGM::OnDisable() { PlatformSocialManager::OnAuthStateChanged().Unsubscribe(authSubscription); }

// Counts down while loading is barred and then allows it again. Unscaled time keeps the wait
// running when the game's time scale is zero. Whoever clears _canLoadUserData must also set the
// timer, because a timer at zero or below lifts the bar on the next frame.
void QelmoGM::Update() {
    if (_canLoadUserData) return;
    _loadUserDataIntervalTimer -= Time::unscaledDeltaTime();
    if (_loadUserDataIntervalTimer <= 0) _canLoadUserData = true;
}

void QelmoGM::OnGetAdvertisementId(const std::string& adId, bool trackingEnabled, const std::string* errorMsg) {
    // A null errorMsg means no error. An error and refused tracking both store the TRACK_DISABLED
    // marker in place of an identifier.
    _advertismentId = (errorMsg || !trackingEnabled) ? std::string(TRACK_DISABLED) : adId;
}

std::string QelmoGM::NewActionId() {
    std::uint8_t bytes[16] = {};
    if (!engine::crypto::RandomBytes(bytes)) engine::Log::Error("QelmoGM: no random bytes for an action id");
    // A version 4 GUID, as any other would be made.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
    // Sets the top two bits to 10, the GUID variant: 0xff becomes 0xbf, so the 17th digit of the
    // text is 8, 9, a or b.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (std::uint8_t b : bytes) {
        // The high half of the byte goes first, so 0x4f is written as "4f"; sixteen bytes fill the
        // 32 reserved characters.
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

int QelmoGM::GetTimeZone() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is seconds east of UTC, with daylight saving included for the current moment. The
    // sign is turned: UTC+8 is 28800 seconds and gives -480, UTC-5 gives 300.
    return -static_cast<int>(local.tm_gmtoff / 60);
}

pb::ClientData QelmoGM::CurrentClientInfo() const {
    pb::ClientData data;
    data.set_deviceid(DeviceId());
    data.set_appversion(engine::Application::version());
    data.set_osversion(engine::Application::operatingSystem());
    data.set_devicemodel(engine::Application::deviceModel());
    data.set_appbundle(engine::Application::identifier());
    // Here and below, a value not set yet goes out as an empty string.
    data.set_applanguage(_appLanguage.value_or(""));
    data.set_systemlanguage(SystemLanguage.value_or(""));
    data.set_advertisementid(_advertismentId.value_or(""));
    data.set_tgadistinctid(_tgaId.value_or(""));
    return data;
}

pb::CommonParams QelmoGM::MakeCommonParams() {
    pb::CommonParams header;
    // Before the first login there is no token and the field is empty, which lets Login use this
    // same header.
    header.set_token(Token.value_or(""));
    *header.mutable_clientdata() = CurrentClientInfo();
    // Each call makes a new id, so a request sent again must carry its earlier header, not a fresh
    // one, to be recognised as the same action.
    header.set_actionid(NewActionId());
    header.set_clienttime(TimeHelper::GetCurrentUTCTimeString());
    header.set_isonline(true);
    header.set_timezone(GetTimeZone());
    return header;
}

// Returns a copy, so the caller's request is left unchanged. A null pointer or a request without a
// header gets a fresh one.
pb::CommonParams QelmoGM::CallersHeader(const pb::CommonParams* header, bool hasHeader) {
    return hasHeader && header ? *header : MakeCommonParams();
}

void QelmoGM::LogFailure(const char* path, const std::string& error) {
    engine::Log::Warning(std::string("QelmoGM: the request \"") + path + "\" failed: " + error);
}

void QelmoGM::_doHttpRequest(const std::string& path, Bytes requestData, std::function<void(const Bytes&)> response,
                             std::function<void(const std::string&)> onError, bool ignorePending) {
    Http::Post(this, std::move(requestData), std::move(response), std::move(onError), path, true, ignorePending);
}

// LoggingIn stays true from here until one of the two reply handlers runs. A refusal code leaves
// the earlier UserId and Token in place; a failed request or unreadable reply clears both, so
// LogedIn turns false.
void QelmoGM::Login(std::function<void(DateTime)> onLogedin, CodeCallback onIllegalResponse) {
    LoggingIn = true;
    pb::LoginRequest request;
    *request.mutable_commonparams() = MakeCommonParams();
    const engine::Handle<QelmoGM> self(this);
    Send<pb::LoginResponse>(
        PATH_LOGIN, request, false,
        [self, onLogedin, onIllegalResponse](const pb::LoginResponse& reply) {
            QelmoGM* gm = self.Get();
            // With the object gone, a reply is dropped and neither callback runs; the error
            // handler further down still reports -1 in that case.
            if (!gm) return;
            gm->LoggingIn = false;
            if (reply.code() != CODE_SUCCESS) {
                if (onIllegalResponse) onIllegalResponse(reply.code());
                return;
            }
            gm->UserId = reply.data().account().userid();
            if (PlayerServiceManager* manager = PlayerServiceManager::Instance())
                if (auto value = manager->GetStringValue(KEY_LAST_USER_ID)) value->Value(*gm->UserId);
            gm->Token = reply.data().token();
            HeartBeatInterval = static_cast<float>(reply.data().heartbeatinterval());
            // Runs after UserId, Token and the heartbeat interval are set, so the callback may
            // already send requests that need the session.
            if (onLogedin) onLogedin(TimeHelper::ParseToDateTime(reply.data().servertime()));
            // Connecting comes after Token is set because BindSocailAccount copies the token into
            // its header.
            if (PlatformSocialManager* social = PlatformSocialManager::Instance()) social->Connect();
        },
        [self, onIllegalResponse](const std::string&) {
            if (QelmoGM* gm = self.Get()) {
                gm->LoggingIn = false;
                gm->UserId.reset();
                gm->Token.reset();
            }
            if (onIllegalResponse) onIllegalResponse(CODE_NETWORK_ERROR);
        });
}

void QelmoGM::ReLogin() {
    // Raised before the request is made, so listeners hear of the start ahead of the success or
    // failure event.
    OnReLoginStart().Raise();
    Login([](DateTime time) { OnReLoginSuccess().Raise(time); }, [](int code) { OnReLoginFailed().Raise(code); });
}

// Acts on 20003 and 20004; any other code, success included, does nothing here.
void QelmoGM::CheckIfNeedReLogin(int code) {
    if (code == CODE_TOKEN_INVALID || code == CODE_TOKEN_EXPIRE) ReLogin();
}

// Without a session it returns at once and calls neither callback. A token code also calls
// neither: it starts a relogin, whose outcome reaches listeners through the OnReLogin events.
void QelmoGM::HeartBeat(CodeCallback onSuccess, CodeCallback onFail) {
    if (!LogedIn()) return;
    pb::HeartbeatRequest request;
    *request.mutable_commonparams() = MakeCommonParams();
    const engine::Handle<QelmoGM> self(this);
    Send<pb::HeartbeatResponse>(
        HEART_BEAT, request, true,
        [self, onSuccess, onFail](const pb::HeartbeatResponse& reply) {
            if (reply.code() == CODE_SUCCESS) {
                if (onSuccess) onSuccess(CODE_SUCCESS);
            } else if (reply.code() == CODE_TOKEN_INVALID || reply.code() == CODE_TOKEN_EXPIRE) {
                if (QelmoGM* gm = self.Get()) gm->ReLogin();
            } else if (onFail) {
                onFail(reply.code());
            }
        },
        [onFail](const std::string&) {
            // A heartbeat lost in transport reports -1 and leaves the session as it is; no relogin
            // starts.
            if (onFail) onFail(CODE_NETWORK_ERROR);
        });
}

void QelmoGM::BindSocailAccount(int type, const std::string& uid, const std::string& /*displayName*/,
                                const std::optional<std::string>& gcGameId,
                                const std::optional<std::string>& gcTeamId) {
    pb::BindSocialRequest request;
    *request.mutable_commonparams() = MakeCommonParams();
    request.set_socialid(uid);
    request.set_accounttype(type);
    // The two ids are set when given; otherwise their fields stay unset in the message.
    if (gcGameId) request.set_gcgameid(*gcGameId);
    if (gcTeamId) request.set_gcteamid(*gcTeamId);
    const engine::Handle<QelmoGM> self(this);
    Send<pb::BindSocialResponse>(
        PATH_BIND_SOCIAL, request, false,
        [self](const pb::BindSocialResponse& reply) {
            // This code starts a relogin; other reply codes are ignored, since a bind has no
            // caller waiting for its result.
            if (reply.code() == CODE_LOGIN_NEED_RELOGIN)
                if (QelmoGM* gm = self.Get()) gm->ReLogin();
        },
        {});
}

void QelmoGM::_onAuthStateChanged(bool authed, const std::optional<std::string>& uid,
                                  const std::optional<std::string>& name, const std::optional<std::string>&,
                                  const std::optional<std::string>&) {
    // A sign-out, or a sign-in without a uid, sends nothing.
    if (authed && uid) BindSocailAccount(2, *uid, name.value_or(""), std::nullopt, std::nullopt);
}

} // namespace vurn
