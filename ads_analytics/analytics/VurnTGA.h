#pragma once
// The game's analytics front: one event per moment that matters (a play, a
// menu, a login step, an advert), sent through TGAnalytics.

#include <string>
#include <vector>

#include "ads_analytics/analytics/TGAnalytics.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "framework/bundles/AnalyticsFront.h"

namespace vurn {

class PlayState;
class TrackData;
enum class TutorialMechanic : std::int32_t;

// A behaviour on the persistent object "VurnTGA", made on first use of
// Instance with its TGAnalytics. The enumerations are the analytics front
// seam's (IAnalyticsFront), which the lower layers report through. Main
// thread only.
class VurnTGA final : public engine::MonoBehaviour, public IAnalyticsFront {
public:
    using Properties = TGAnalytics::Properties;

    enum class WatchAdAction : std::int32_t {
        need_show = 0, need_show_net = 1, need_show_success = 2, impression = 3, click = 4, success = 5, close = 6,
        play_failed = 7,
    };

    struct GoalAndDisplayDouble {
        std::vector<int> rewardReceiveResult;
        bool displayDouble = false;
    };

    static constexpr const char* FirstGraphicsLogKey = "FirstGraphicsLog";

    static void DescribeFields(engine::FieldList<VurnTGA>&) {}

    // The front, made with its object on first use; null without a running engine.
    static VurnTGA* Instance();
    // The ad network of the last SDK report.
    static inline std::string CurrentAdNetWork;

    // ---- play ----
    void logGameStart(const PlayState& play);
    void logDifficultyStart(const PlayState& play);
    void logDifficultyEnd(const std::string& endType, const PlayState& play);
    void logGameEnd(const std::string& endType, const PlayState& play, const std::string& scene);
    void logGamePause() {}
    void logTutorialStart(const TrackData& chart);
    void logTutorialEnd(const TrackData& chart, int rewinds);
    // Each frame while a track plays: a second is counted once per whole
    // second of real time in which a frame ran.
    void CountPlaySecond();

    // ---- menus, account and start-up (IAnalyticsFront) ----
    void SetSource(const std::string& value) override { source = value; }
    void SetDontNeedLogExitTypeGameEnd(bool value) override { dontNeedLogExitTypeGameEnd = value; }
    void logTrackRequest(const std::string& stage, const std::string& result) override;
    void logStartupState(const std::string& state) override;
    void logPageShow(const GameState* gameState, ChangeTabFrom sourceType,
                     const std::string& dailyMenuPageName) override;
    void logShopClick(const std::string& itemName) override;
    void logPopupShow(PopupName popup, PopupAction action, RevivalType revivalType, int itemType,
                      const PlayState* playState) override;
    void logUnlockedPopup(const std::string& stage, const std::string& action) override;
    void logRatingPopup(RatingPopupStage stage, RatingPopupAction action) override;
    void logGraphicsData(bool isDefault) override;
    void logAccountLogin(LoginType type, LoginStep step) override;
    void logServerConnect(ConnectType connectType, const std::string& url, bool encrypt, float duration,
                          long long code, const std::string& errMesg);

    // ---- adverts ----
    void logAdDebug(const std::string& action, bool isInterstitial, const std::string& adUnitId,
                    const std::string& errMsg, int tries, float duration);
    void logForceRequestAd(const std::string& unit, const std::string& action);
    void logWatchAd(const std::string& adUnitId, WatchAdAction action, bool isInterstitial,
                    WatchAdPlacement curPlacement);
    void logAdFail(bool isInterstitial, bool isSuccess, const std::string& errMsg);

    // ---- helpers ----
    static Properties CreateDefaultProperties();
    static std::string GetStageName(const PlayState* play);
    static std::string getStageVersion(const PlayState* play);
    std::string CheckTrackTabType(const PlayState& play);
    static bool IsCareerMode(const PlayState& play);
    static int getNumTimesFailedOnMechanic(const PlayState& play, TutorialMechanic mechanic, int checkpoint);
    static GoalAndDisplayDouble GetGoalAndDouble(const PlayState& play);
    // Percent (floored) of the conductor's audio time through a checkpoint.
    static int ProgressThroughCheckpoint(const PlayState& play, int checkpoint);
    float getVolume() const { return 1.0f; }

    std::string source;
    int gameTime = 0;
    int lastCheckpoint = 0;
    int gameTimeDifficultyStart = 0;
    int startedCheckpointIndex = -1;
    float appStartUnscaledTime = 0.0f;
    float _loginStartTime = 0.0f;
    float _startUpStateTime = 0.0f;
    std::vector<std::string> loggedTutorial;
    bool dontNeedLogExitTypeGameEnd = false;
    float lastLogShopClickTime = -1000.0f;
    std::string lastTrackTabType;
    bool isForceRequestAd = false;
    std::string forceRequestingAdUnit;
    float lastLogWatchAdTime = 0.0f;
    bool adNeedShowNetUploadedThisTime = false;
    int request_rv = 0;
    int request_iv = 0;
    // The SDK reported the reward of the rewarded advert open now.
    bool receivedRewardSuccess = false;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pauseStatus) override;

private:
    // The handlers of the ad request helper's two callback sets.
    void SubscribeAdvertHandlers();
    void UnsubscribeAdvertHandlers();
    std::vector<std::pair<void*, std::uint64_t>> m_adHandlerTokens;
    const void* m_adHandlerState = nullptr;  // the helper state they were added to

    void Send(const std::string& eventName, Properties properties);
    void AddTourValues(Properties& properties, const std::string& pageName, ChangeTabFrom sourceType);
    // "stage", "difficulty" and "progress" of a play that has a chart.
    static void AddPlayPopupValues(Properties& properties, const PlayState* playState);
};

inline const engine::RegisterType<VurnTGA, engine::MonoBehaviour> vurnTgaType{"vurn::VurnTGA"};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::VurnTGA::WatchAdAction> {
    using E = vurn::VurnTGA::WatchAdAction;
    static constexpr EnumEntry<E> table[] = {
        {E::need_show, "need_show"}, {E::need_show_net, "need_show_net"},
        {E::need_show_success, "need_show_success"}, {E::impression, "impression"}, {E::click, "click"},
        {E::success, "success"}, {E::close, "close"}, {E::play_failed, "play_failed"},
    };
};
