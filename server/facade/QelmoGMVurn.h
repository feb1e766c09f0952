/*
 * Requests go out through QelmoGM, and most replies come back as a NetEvent on one queue, so game
 * state changes at a known point in the frame instead of inside a network callback.
 * ProcessNetEventQueue takes one event per call and ApplyEvent carries it out, which may start the
 * next request: a login leads to the configuration, and that to the offline replay and the data
 * load. Advert rewards and mail claims are the exception and finish directly in their callbacks.
 * Flags such as IsUnlockingCoinTrack span the time between request and result, so each path that
 * ends a request has to clear its flag.
 */
#pragma once
// The game side of the game-server client: when to log in, the chain after a
// login (configuration, offline replay, regenerated energy, the player
// record into the player values), the heartbeat, the network probe and
// login again, the first mail list, and the queue of server events that the
// per-frame update applies to the tour data and the player values.
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "core/singletons/SingletonScript.h"
#include "engine/EnumNames.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/net/Ping.h"
#include "engine/scene/Event.h"
#include "playerdata/DateTime.h"
#include "progression/QelmoGMVurn.h"
#include "protocol/schema/game.pb.h"
#include "protocol/schema/reward.pb.h"
#include "protocol/schema/user.pb.h"

namespace vurn {

// Callbacks handed to QelmoGM capture an engine::Handle to this object instead of a bare this, and
// test Get() before they touch it, because a reply may arrive after the facade is gone.
class QelmoGMVurn : public SingletonScript<QelmoGMVurn>, public IQelmoGMVurn {
public:
    // The value decides both the case in ApplyEvent and which alternative of NetEventData is read
    // there. A value without a case is taken off the queue and has no effect. A new value also
    // needs a row in the name table at the end of this header.
    enum class NetEventType {
        LoginSuccess,
        LoginFailed,
        LoadConfigSuccess,
        LoadConfigFailed,
        UploadUserDataFailed,
        LoadUserDataFailed,
        UpgradeSuccess,
        UpgradeFailed,
        GoldNotEnough,
        AutoIncreaseEnergySuccess,
        AutoIncreaseEnergyFailed,
        UploadFinishGameSuccess,
        UploadFinishGameFailed,
        ReceiveLevelRewardSuccess,
        ReceiveLevelRewardFailed,
        UnlockCareerSetSuccess,
        UnlockCareerSetFailed,
        UnlockCoinTrackSuccess,
        UnlockCoinNotEnoughGold,
        UnlockCoinTrackFailed,
        ReceiveDailyRewardSuccess,
        ReceiveDailyRewardFailed,
        RequestMailSuccess,
        RequestMailFailed,
        ClaimMailRewardSuccess,
        ClaimMailRewardFailed,
    };
    // Success and failure share this record. A good reply fills response and rewards; a failure
    // leaves both empty and uses awardOffline to say whether the level table pays out instead.
    struct ReceiveLevelRewardResponseWithLevelAndReceiveReason {
        std::optional<pb::ReceiveLevelRewardResponse> response;
        std::optional<std::vector<pb::Reward>> rewards;
        // Filled in on both outcomes, since the table lookup and the set of doublable levels need
        // the level even when no reply came.
        int level = 0;
        bool success = false;
        bool awardOffline = false;
        ReceiveReason receiveReason = ReceiveReason::LevelUpBaseReward;
    };
    // Travels from the tap on a track to the applied event, so the game's own callbacks run from
    // the queue and not from the network reply.
    struct GameUnlockCoinTrackResponse {
        std::optional<pb::TrackUnlockResponse> trackUnlockResponse;
        std::function<void(int)> onSuccess;
        std::function<void()> onFail;
        int code = 0;
        // The balance when the unlock was requested. onSuccess receives the new balance minus this
        // one: 500 before and 200 after gives -300.
        int coinsBefore = 0;
    };
    using NetEventData = std::variant<std::monostate, int, DateTime, pb::AutoIncEnergyResponse, pb::FinishGameTrackResponse,
                                      pb::FinishGameCareerResponse, ReceiveLevelRewardResponseWithLevelAndReceiveReason,
                                      GameUnlockCoinTrackResponse, pb::ReceiveDayRewardResponse,
                                      pb::CareerUnLockResponse>;
    // The payload is read with std::get_if or holds_alternative, so a payload of the wrong type is
    // skipped without an exception. An event that needs none carries std::monostate, the default
    // of Enqueue.
    struct NetEvent {
        NetEventType type;
        NetEventData data;
    };

    static constexpr const char* ClassProfilePrefix = "QelmoGMVurn.";
    static constexpr const char* KEY_BATTERY_NUM_BEFORE_EXIT = "batteryNumBeforeExit";
    static constexpr float WaitingTime = 2.0f;
    static constexpr int ToastSeconds = 1;
    // A public host that answers echoes, unless the server settings name one
    // ("pingAddress"; the test server's name the loopback address).
    static inline std::string PingAddress = "1.1.1.1";

    static engine::Event<>& OnLoadConfigSuccess();
    // Raised after a failed login and also after a failed configuration load, so a listener cannot
    // tell from it which of the two steps stopped.
    static engine::Event<>& OnReconnectFailed();
    static engine::Event<>& OnRequestMailListSuccess();
    engine::Event<> OnUserDataLoadSuccess;
    engine::Event<int> OnUserDataLoadFailed;

    // Made once the first scene has loaded (the boot registers the hook).
    static void CreateQelmoVurn();
    // Registers that hook once; the facade is made only when the game has server settings.
    static void InstallServices();

    bool CanInitialise();
    void InitialiseIfPossible();
    bool HasInitialised() const { return _hasInitialised; }
    void Login();
    // Only stores the event; nothing is applied until ProcessNetEventQueue reaches it, after
    // everything queued earlier.
    void Enqueue(NetEventType type, NetEventData data = {});
    void ProcessNetEventQueue();
    std::size_t QueuedEvents() const { return _queue.size(); }
    void TryUploadOfflineRequestAndLoadData() override;
    void LoadUserDataFromServerAndWriteToLocal();
    void AutoIncreaseEnergy(int increaseEnergy, std::function<void()> onSuccess, bool force,
                            std::function<void(int)> onFailed);
    static void WriteDataToPref(const pb::UserData* data);
    static pb::UserData GetFullUserData();
    static std::string CheckAppLanguage();
    void CheckUserChange();
    void RequestMail();
    void HeartBeat();
    void CheckNetworkReconnectAndLogIn();
    void CheckAutoIncEnergyUpload_OnStart();
    void CheckAutoIncEnergyUpload_OnUpdate();
    // The server's key of a reward as the game's unlock type.
    static int GetUnlockTypeForKey(const std::string& rewardKey);
    // The low 32 bits would turn 2^31 and more negative: the amount is clamped instead.
    static int RewardAmount(std::uint64_t value);

    // IQelmoGMVurn.
    bool ProcessingAdReward() override { return processingAdReward; }
    // Returns before the outcome is known. The reward is granted later, when the queued result is
    // applied.
    void ReceiveLevelReward(int level, ReceiveReason reason) override;
    // True between the base reward of a level being applied and a reward for the same level with
    // another reason being applied.
    bool CanReceiveDoubleRewardForLevel(int levelIndex) override {
        return levelsThatCanReceiveDoubleReward.count(levelIndex) > 0;
    }
    void ReceiveDailyReward(int daysPlayed, DailyRewardReason reason) override;
    bool IsAttemptingDailyRewardRequest() override { return isAttemptingDailyRewardRequest; }
    void UpdateDayData(UpdateDayDataType dataType) override;
    bool CheckHasCoinsToUnlockTrack(MetadataHandle& track, bool triggerCoinsRequiredMenu) override;
    // Neither callback runs when the call is ignored, which happens while another unlock is in
    // progress or when the track is not loaded.
    void UnlockCoinTrack(MetadataHandle& track, std::function<void(int)> gameOnSuccess,
                         std::function<void()> gameOnFail) override;
    void UnlockCareerSet(SetList& setList) override;
    using IQelmoGMVurn::ReceiveAdReward;
    void ReceiveAdReward(AdRewardType type, int gold, int crystal, GoodsRemaining shopGoods) override;
    void ClaimMailReward(const QelmoMail& mail, MailClaimed onSuccess, MailClaimFailed onFailed,
                         bool showIndicator) override;
    void UploadFinishGameTrackToServer(MetadataHandle& track, int changedEnergy, int rewardCrystal, int changedShield,
                                       int changedRevival, bool isSucceed) override;
    void UploadFinishGameCareerToServer(SetList& setList, int changedEnergy, int rewardBaseGold, int changedShield,
                                        int changedRevival, bool isSucceed) override;
    void UploadTutorialDataToServer() override;
    // The request bodies, from the player values and the tour data as they are now.
    static pb::FinishGameTrackRequest FinishGameTrackRequestFor(const pb::TrackData& trackData, int changedEnergy,
                                                                int rewardCrystal, int changedShield,
                                                                int changedRevival, bool isSucceed);
    static pb::FinishGameCareerRequest FinishGameCareerRequestFor(const pb::CareerData& careerData, int changedEnergy,
                                                                  int rewardBaseGold, int changedShield,
                                                                  int changedRevival, bool isSucceed);
    static pb::UpdateTutorialRequest TutorialRequest();
    static pb::CareerUnLockRequest CareerUnlockRequestFor(SetList& setList);
    void OpenNetworkDiagnoseMenu() override;
    void TryOpenRatingGuidePopup() override {}

    // The pop-ups, each a copy of its template under the canvas (the scene's root without one),
    // shown; null without a template. The consent template is the resource "GDPR Popup" unless set.
    static constexpr const char* GDPRPopupResource = "GDPR Popup";
    engine::GameObject* OpenGDPRPopup();
    // The rating prompt is started by its own template's component once it exists.
    engine::GameObject* OpenRatingGuidePopup();
    engine::Handle<engine::Transform> canvas;
    engine::Handle<engine::ObjectTemplate> _GDPRPopup;
    engine::Handle<engine::ObjectTemplate> NetworkDiagnoseMenu;
    engine::Handle<engine::ObjectTemplate> RatingGuideTemplate;
    // The live session's user id (empty before its first login); none without a session.
    std::optional<std::string> ServerClientUserId() override;

    // Changed only by ApplyLevelReward in the event code: a base reward inserts the level, any
    // other reason erases it. Being a set, it holds a level once even if its base reward is
    // applied twice.
    std::set<int> levelsThatCanReceiveDoubleReward;
    // Set just before the unlock request is sent and cleared by each of its three callbacks, then
    // again when the event is applied.
    bool IsUnlockingCoinTrack = false;
    // Covers the time from sending an advert reward request to its reply, good or bad. It is
    // cleared in the callback itself, without passing through the queue.
    bool processingAdReward = false;
    // Stays true until the queued result is applied, not merely until the reply arrives. That
    // keeps a second claim from replacing CurrentDailyRewardReason while the first result still
    // depends on it.
    bool isAttemptingDailyRewardRequest = false;
    // The reason of the claim in progress. The daily reward events do not carry it, so
    // ApplyDailyReward reads it from here.
    DailyRewardReason CurrentDailyRewardReason = DailyRewardReason::Normal;
    int NotUploadedBatteries() const { return _notUploadAutoIncreasedBatteryNum; }
    bool OfflineBatteryHasBeenUploaded() const { return _offlineBatteryHasBeenUploaded; }
    bool Probing() const { return _ping != nullptr; }
    int ProbesStarted() const { return _probesStarted; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void ApplyEvent(const NetEvent& event);
    void ApplyRewards(const std::vector<pb::Reward>& rewards);
    void ApplyLevelReward(const ReceiveLevelRewardResponseWithLevelAndReceiveReason& record);
    void ApplyDailyReward(const NetEvent& event);
    void SendUnlockCoinTrack(int trackId, GameUnlockCoinTrackResponse record);
    engine::GameObject* ShowPopup(engine::ObjectTemplate* popupTemplate);
    void _loadUserData();
    void StoreBatteriesBeforeExit();
    static int SecondsUntilNextRecharge();

    // First in, first out. Events enqueued while another is being applied go to the back and wait
    // for a later call.
    std::deque<NetEvent> _queue;
    bool _hasInitialised = false;
    float _heartBeatTimer = 0;
    int _timeUntilNextBatteryRechargesLast = 0;
    // Goes back to zero when an upload succeeds, and also when it fails with a code for which the
    // offline queue keeps the request. After any other failure the count stays.
    int _notUploadAutoIncreasedBatteryNum = 0;
    bool _mailListRequestedAtStart = false;
    // Set once the upload marked by _tryingUploadingOfflineBattery has succeeded or is held for
    // replay; the event code never sets it back.
    bool _offlineBatteryHasBeenUploaded = false;
    bool _tryingUploadingOfflineBattery = false;
    // Cleared by both energy events whatever the result, so that one failed upload does not block
    // the next.
    bool _uploadingBattery = false;
    // Held only while a probe exists: Probing() is simply the test for null.
    std::unique_ptr<engine::Ping> _ping;
    float _pingTimer = 0;
    int _probesStarted = 0;
    engine::EventSubscription languageSubscription;
    std::vector<engine::EventSubscription> reloginSubscriptions;
};

} // namespace vurn

// Stands outside vurn because a template can only be specialised from a namespace that encloses
// its own, and vurn does not enclose engine.
template <>
struct engine::EnumNames<vurn::QelmoGMVurn::NetEventType> {
    using T = vurn::QelmoGMVurn::NetEventType;
    // Kept by hand in step with NetEventType: one row for each enumerator, in the same order, with
    // the name spelled as in the code.
    static constexpr EnumEntry<T> table[] = {
        {T::LoginSuccess, "LoginSuccess"},
        {T::LoginFailed, "LoginFailed"},
        {T::LoadConfigSuccess, "LoadConfigSuccess"},
        {T::LoadConfigFailed, "LoadConfigFailed"},
        {T::UploadUserDataFailed, "UploadUserDataFailed"},
        {T::LoadUserDataFailed, "LoadUserDataFailed"},
        {T::UpgradeSuccess, "UpgradeSuccess"},
        {T::UpgradeFailed, "UpgradeFailed"},
        {T::GoldNotEnough, "GoldNotEnough"},
        {T::AutoIncreaseEnergySuccess, "AutoIncreaseEnergySuccess"},
        {T::AutoIncreaseEnergyFailed, "AutoIncreaseEnergyFailed"},
        {T::UploadFinishGameSuccess, "UploadFinishGameSuccess"},
        {T::UploadFinishGameFailed, "UploadFinishGameFailed"},
        {T::ReceiveLevelRewardSuccess, "ReceiveLevelRewardSuccess"},
        {T::ReceiveLevelRewardFailed, "ReceiveLevelRewardFailed"},
        {T::UnlockCareerSetSuccess, "UnlockCareerSetSuccess"},
        {T::UnlockCareerSetFailed, "UnlockCareerSetFailed"},
        {T::UnlockCoinTrackSuccess, "UnlockCoinTrackSuccess"},
        {T::UnlockCoinNotEnoughGold, "UnlockCoinNotEnoughGold"},
        {T::UnlockCoinTrackFailed, "UnlockCoinTrackFailed"},
        {T::ReceiveDailyRewardSuccess, "ReceiveDailyRewardSuccess"},
        {T::ReceiveDailyRewardFailed, "ReceiveDailyRewardFailed"},
        {T::RequestMailSuccess, "RequestMailSuccess"},
        {T::RequestMailFailed, "RequestMailFailed"},
        {T::ClaimMailRewardSuccess, "ClaimMailRewardSuccess"},
        {T::ClaimMailRewardFailed, "ClaimMailRewardFailed"},
    };
};
