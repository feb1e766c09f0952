#pragma once
// The game-server client: the session (login, relogin, heartbeat, social
// binding), the common request header, and every endpoint operation. Each
// request is encrypted by the transport; each reply reaches the caller's
// success delegate (code 0) or failure delegate (its code, or -1 when the
// request did not complete or its reply does not read as the endpoint's).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/singletons/SingletonScript.h"
#include "engine/scene/Event.h"
#include "playerdata/DateTime.h"
#include "server/session/QelmoConfig.h"
#include "server/session/QelmoMail.h"
#include "protocol/schema/common.pb.h"
#include "protocol/schema/config.pb.h"
#include "protocol/schema/mail.pb.h"
#include "protocol/schema/game.pb.h"
#include "protocol/schema/reward.pb.h"
#include "protocol/schema/user.pb.h"

namespace vurn {

// Main thread only: operations are called from the frame, replies arrive on it.
class QelmoGM : public SingletonScript<QelmoGM> {
public:
    using Bytes = std::vector<std::uint8_t>;
    using CodeCallback = std::function<void(int)>;
    using Action = std::function<void()>;
    template <class T>
    using Callback = std::function<void(const T&)>;
    using LevelRewardFailed = std::function<void(int code, bool awardOffline)>;

    static constexpr int CODE_NETWORK_ERROR = -1;
    static constexpr int CODE_SUCCESS = 0;
    static constexpr int CODE_FAIL = 1;
    static constexpr int CODE_PARAM_ERROR = 20001;
    static constexpr int CODE_USER_NOT_FOUND = 20002;
    static constexpr int CODE_TOKEN_INVALID = 20003;
    static constexpr int CODE_TOKEN_EXPIRE = 20004;
    static constexpr int CODE_LOGIN_ANOTHER_DEVICE = 20005;
    static constexpr int CODE_LOGIN_CONTENT_TYPE_INVALID = 20006;
    static constexpr int CODE_LOGIN_PROTOCOL_INVALID = 20007;
    static constexpr int CODE_LOGIN_BEING_ATTACKED = 20008;
    static constexpr int CODE_LOGIN_USER_FROZEN = 20009;
    static constexpr int CODE_LOGIN_NEED_RELOGIN = 20010;
    static constexpr int CODE_OLD_USER_DATA = 20011;
    static constexpr int CODE_TRACK_ID_EXIST = 20015;
    static constexpr int CODE_SET_ID_EXIST = 20016;
    static constexpr int CODE_CLAIM_MAIL_WRONG_USER = 20301;
    static constexpr int CODE_CLAIM_MAIL_NOT_ACTIVE = 20302;
    static constexpr int CODE_CLAIM_MAIL_EXPIRED = 20303;
    static constexpr int CODE_CLAIM_MAIL_RECEIVED = 20304;
    static constexpr int CODE_RESOURCE_NOT_ENOUGH = 20400;
    static constexpr int CODE_REWARD_ALREADY_RECEIVED = 20401;
    static constexpr int CODE_REWARD_AD_REACHED_LIMIT = 20402;

    static constexpr const char* PATH_LOGIN = "user/login";
    static constexpr const char* HEART_BEAT = "user/heartbeat";
    static constexpr const char* PATH_BIND_SOCIAL = "user/social/bind";
    static constexpr const char* PATH_CONFIG = "config";
    static constexpr const char* PATH_LOAD_MAIL = "mail/list";
    static constexpr const char* PATH_CLAIM_MAIL = "action/mail/reward/receive";
    static constexpr const char* PATH_DATA = "user/data";
    static constexpr const char* PATH_LEVEL_UP = "action/user/level/upgrade";
    static constexpr const char* PATH_CAREER_UNLOCK = "action/career/unlock";
    // The trailing blank is the constant's; the transport drops it from the address.
    static constexpr const char* PATH_TUTORIAL_DATA = "action/tutorial/update ";
    static constexpr const char* PATH_FINISH_GAME_TRACK = "action/finishgame/track";
    static constexpr const char* PATH_FINISH_GAME_CAREER = "action/finishgame/career";
    static constexpr const char* PATH_REWARD_RECEIVE = "action/reward/receive";
    static constexpr const char* PATH_LEVEL_REWARD_RECEIVE = "action/reward/level/receive";
    static constexpr const char* PATH_REWARD_AD_RECEIVE = "action/reward/ad/receive";
    static constexpr const char* PATH_AUTO_INC_ENERGY = "action/energy/autoinc";
    static constexpr const char* PATH_REWARD_AD_REMAINING = "reward/ad/remaining";
    static constexpr const char* PATH_UNLOCK_COIN_TRACK = "action/track/unlock";
    static constexpr const char* PATH_DAY_DATA_UPDATE = "action/user/daydata/update";
    static constexpr const char* PATH_DAY_REWARD_RECEIVE = "action/reward/day/receive";
    static constexpr const char* PATH_CLEAR_USER_DATA = "user/clear";

    static constexpr float LoadUserInterval = 30.0f;
    static constexpr const char* TRACK_DISABLED = "TrackingDisabled";
    static constexpr const char* KEY_LAST_USER_ID = "LastUserId";
    static constexpr const char* KEY_MAIL_READ_STATE = "MailReadState";

    QelmoGM();

    // Session.
    std::optional<std::string> Token;
    std::optional<std::string> UserId;
    bool LoggingIn = false;
    bool LogedIn() const { return UserId && Token; }
    bool CanLoadUserData() const { return _canLoadUserData; }
    static std::string DeviceId();

    // Seconds between heartbeats from the last login; -1 before one.
    static inline float HeartBeatInterval = -1;
    static inline std::optional<std::string> SystemLanguage;
    // Never empty: each starts with a handler that does nothing.
    static engine::Event<>& OnReLoginStart();
    static engine::Event<DateTime>& OnReLoginSuccess();
    static engine::Event<int>& OnReLoginFailed();

    void Login(std::function<void(DateTime)> onLogedin, CodeCallback onIllegalResponse);
    void ReLogin();
    void CheckIfNeedReLogin(int code);
    void HeartBeat(CodeCallback onSuccess, CodeCallback onFail);
    void BindSocailAccount(int type, const std::string& uid, const std::string& displayName,
                           const std::optional<std::string>& gcGameId, const std::optional<std::string>& gcTeamId);
    void _onAuthStateChanged(bool authed, const std::optional<std::string>& uid, const std::optional<std::string>& name,
                             const std::optional<std::string>& gcGameId, const std::optional<std::string>& gcTeamId);

    // The request header and the client data, built afresh for each request.
    pb::CommonParams MakeCommonParams();
    pb::ClientData CurrentClientInfo() const;
    // Minus the local zone's offset from UTC now, in whole minutes.
    static int GetTimeZone();
    // A new GUID as 32 lower-case hexadecimal digits.
    static std::string NewActionId();

    const std::optional<std::string>& AppLanguage() const { return _appLanguage; }
    void AppLanguage(std::optional<std::string> value) { _appLanguage = std::move(value); }
    const std::optional<std::string>& AdvertismentId() const { return _advertismentId; }
    void AdvertismentId(std::optional<std::string> value) { _advertismentId = std::move(value); }
    const std::optional<std::string>& TGADistinctId() const { return _tgaId; }
    void TGADistinctId(std::optional<std::string> value) { _tgaId = std::move(value); }
    void OnGetAdvertisementId(const std::string& adId, bool trackingEnabled, const std::string* errorMsg);

    // The remote configuration and the mailbox of the last replies.
    std::optional<QelmoConfig> Config;
    std::optional<std::vector<QelmoMail>> Mailbox;
    bool HasConfig() const { return Config.has_value(); }
    bool HasMail() const { return Mailbox && !Mailbox->empty(); }
    // Without a session each answers -1 at once and changes nothing.
    void LoadConfig(Callback<QelmoConfig> onSuccess, CodeCallback onFail);
    void RequestMail(CodeCallback onSuccess, CodeCallback onFail);
    void ClaimMailReward(const std::string& mailid, int scope, Callback<QelmoMail> onSuccess, CodeCallback onFail);
    // The read flags, kept in memory and stored, pruned to the mailbox, on focus loss and pause.
    bool GetMailReadState(const std::string& mailId) const;
    void SetMailReadState(const std::string& mailId, bool isRead);
    void SaveMailReadState();
    void LoadMailReadState();

    // Endpoints. `data` is the caller's request; its header is used where the
    // operation takes the caller's (the offline replay passes the stored one).
    void LoadUserData(Callback<pb::UserDataResponse::Data> onSuccess, CodeCallback onFailed);
    void UploadFinishGameTrack(const pb::FinishGameTrackRequest& data, Callback<pb::FinishGameTrackResponse> onSuccess,
                               CodeCallback onFailed);
    void UploadFinishGameCareer(const pb::FinishGameCareerRequest& data,
                                Callback<pb::FinishGameCareerResponse> onSuccess, CodeCallback onFailed);
    void UploadTutorialData(const pb::UpdateTutorialRequest& data, Callback<pb::UpdateTutorialResponse> onSuccess,
                            CodeCallback onFailed);
    void UpgradeLevel(const pb::UpgradeLevelRequest& data, Callback<pb::UpgradeLevelResponse> onSuccess,
                      Action onGoldNotEnough, CodeCallback onFailed);
    void UnlockCareerSet(const pb::CareerUnLockRequest& data, Callback<pb::CareerUnLockResponse> onSuccess,
                         CodeCallback onFailed);
    void ReceiveLevelUpReward(const pb::ReceiveRewardRequest& data, Callback<pb::ReceiveRewardResponse> onSuccess,
                              CodeCallback onFailed);
    void ReceiveLevelReward(const pb::ReceiveLevelRewardRequest& data,
                            Callback<pb::ReceiveLevelRewardResponse> onSuccess, LevelRewardFailed onFailed);
    void ReceiveAdReward(const pb::ReceiveAdRewardRequest& data, Callback<pb::ReceiveAdRewardResponse> onSuccess,
                         CodeCallback onFailed);
    void LoadAdRewardRemaining(Callback<pb::AdRewardRemainingResponse::Data> onSuccess, CodeCallback onFailed);
    void AutoIncreaseEnergy(const pb::AutoIncEnergyRequest& data, Callback<pb::AutoIncEnergyResponse> onSuccess,
                            CodeCallback onFailed);
    void ClearUserData();
    void UnlockCoinTrack(int trackId, Callback<pb::TrackUnlockResponse> onSuccess, Action onGoldNotEnough,
                         CodeCallback onFailed);
    void UpdateDayData(int dataType);
    void ReceiveDailyReward(int daysPlayed, int reason, float clientEnergy,
                            Callback<pb::ReceiveDayRewardResponse> onSuccess, CodeCallback onFailed);

    // The single exit of every request, always encrypted.
    void _doHttpRequest(const std::string& path, Bytes requestData, std::function<void(const Bytes&)> response,
                        std::function<void(const std::string&)> onError, bool ignorePending);

    // Back to the state of a program start (the class-wide values).
    static void ResetClassStateForTests();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool pauseStatus) override;

private:
    // The reply bytes parsed as Reply to onReply; bytes that do not parse go to
    // onError like a failed request, so no caller waits for an answer that never comes.
    template <class Reply>
    void Send(const char* path, const google::protobuf::Message& request, bool ignorePending,
              std::function<void(const Reply&)> onReply, std::function<void(const std::string&)> onError);
    // The common convention: code 0 to onSuccess, another code or -1 to onFailed.
    template <class Reply>
    void SendPlain(const char* path, const google::protobuf::Message& request, bool ignorePending,
                   Callback<Reply> onSuccess, CodeCallback onFailed);
    // One of the seven progress kinds: a first attempt that fails on the
    // transport is stored with isOnline false; onFailed learns whether it was.
    template <class Request, class Reply>
    void SendQueued(const char* path, Request request, Callback<Reply> onSuccess, LevelRewardFailed onFailed);
    // The header the caller's request holds, else a fresh one.
    pb::CommonParams CallersHeader(const pb::CommonParams* header, bool hasHeader);
    static void LogFailure(const char* path, const std::string& error);

    bool _canLoadUserData = true;
    float _loadUserDataIntervalTimer = 0;
    std::optional<std::string> _appLanguage;
    std::optional<std::string> _advertismentId;
    std::optional<std::string> _tgaId;
    engine::EventToken authSubscription;
    std::optional<std::map<std::string, bool>> _mailReadState;
};

} // namespace vurn
