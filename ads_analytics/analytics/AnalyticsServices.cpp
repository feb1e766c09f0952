// AnalyticsServices: the seams the lower layers report to the analytics front through.
#include "ads_analytics/analytics/AnalyticsServices.h"

#include <memory>

#include "ads_analytics/analytics/VurnTGA.h"
#include "chart/TrackData.h"
#include "engine/ProcessInstance.h"
#include "framework/bundles/AnalyticsFront.h"
#include "play/ITrackAnalytics.h"
#include "play/PlayState.h"
#include "server/account/DeviceIDManager.h"

namespace vurn {

namespace {

// Installed at boot, before the engine runs; the front and its object are made
// on the first report, as the analytics front's Instance does.
class FrontForwarder final : public IAnalyticsFront, public ITrackAnalytics {
public:
    void SetSource(const std::string& value) override {
        // Instance() makes the front on first use, so any of these forwards may be the call that
        // creates it. If it returns null the report is dropped, and the lower layers need no check
        // of their own.
        if (VurnTGA* front = VurnTGA::Instance()) front->SetSource(value);
    }
    // The item-selection menu's way back: the exit that follows is not an end of a play.
    void SetDontNeedLogExitTypeGameEnd(bool value) override {
        if (VurnTGA* front = VurnTGA::Instance()) front->SetDontNeedLogExitTypeGameEnd(value);
    }
    void logTrackRequest(const std::string& stage, const std::string& result) override {
        if (VurnTGA* front = VurnTGA::Instance()) front->logTrackRequest(stage, result);
    }
    void logStartupState(const std::string& state) override {
        if (VurnTGA* front = VurnTGA::Instance()) front->logStartupState(state);
    }
    void logPageShow(const GameState* state, ChangeTabFrom from, const std::string& daily) override {
        if (VurnTGA* front = VurnTGA::Instance()) front->logPageShow(state, from, daily);
    }
    void logShopClick(const std::string& itemName) override {
        if (VurnTGA* front = VurnTGA::Instance()) front->logShopClick(itemName);
    }
    void logPopupShow(PopupName popup, PopupAction action, RevivalType revival, int itemType,
                      const PlayState* play) override {
        if (VurnTGA* front = VurnTGA::Instance()) front->logPopupShow(popup, action, revival, itemType, play);
    }
    void logUnlockedPopup(const std::string& stage, const std::string& action) override {
        if (VurnTGA* front = VurnTGA::Instance()) front->logUnlockedPopup(stage, action);
    }
    void logRatingPopup(RatingPopupStage stage, RatingPopupAction action) override {
        if (VurnTGA* front = VurnTGA::Instance()) front->logRatingPopup(stage, action);
    }
    void logGraphicsData(bool isDefault) override {
        if (VurnTGA* front = VurnTGA::Instance()) front->logGraphicsData(isDefault);
    }
    void logAccountLogin(LoginType type, LoginStep step) override {
        if (VurnTGA* front = VurnTGA::Instance()) front->logAccountLogin(type, step);
    }

    // ITrackAnalytics
    void Analytics(const std::string& event, const PlayState* play, const std::string& endType,
                   const std::string& scene) override {
        // Fetched before the event name is looked at, so even a name that matches nothing below
        // can create the front.
        VurnTGA* front = VurnTGA::Instance();
        if (!front) return;
        // Replay and pause are handled before the null check on play because they do not use it;
        // they go through even when no play is passed.
        if (event == "replay") {
            front->SetSource("replay");
            return;
        }
        if (event == "gamePause") {
            front->logGamePause();
            return;
        }
        // The remaining events dereference play, so without one they are dropped.
        if (!play) return;
        // Names are matched exactly, including case, and an unknown one is ignored without a
        // report. endType matters to the two end events, and scene to gameEnd alone.
        if (event == "gameStart") front->logGameStart(*play);
        else if (event == "gameEnd") front->logGameEnd(endType, *play, scene);
        else if (event == "difficultyStart") front->logDifficultyStart(*play);
        else if (event == "difficultyEnd") front->logDifficultyEnd(endType, *play);
    }
    void TutorialSection(bool started, const PlayState&, const TrackData* chart, int rewinds) override {
        VurnTGA* front = VurnTGA::Instance();
        // The front's tutorial calls take the chart by reference, so a null chart has to stop
        // here.
        if (!front || !chart) return;
        // The rewind count is used for the end of a section and ignored at its start.
        if (started) front->logTutorialStart(*chart);
        else front->logTutorialEnd(*chart, rewinds);
    }
    void PlayingFrame() override {
        // Asks ProcessInstance directly instead of calling Instance(), the call that makes the
        // front on first use. When there is no front, the frame is not counted.
        if (VurnTGA* front = engine::ProcessInstance<VurnTGA>::Get()) front->CountPlaySecond();
    }
};

} // namespace

// The base answer, used until an installed account overrides it. UserId has an inline base that
// returns an empty string.
std::string IAnalyticsAccount::DeviceId() { return DeviceIDManager::GetDeviceID(); }

void AnalyticsServices::Install() {
    // A function-local static is built once, so calling Install again registers the same object
    // rather than a second one.
    static const std::shared_ptr<FrontForwarder> forwarder = std::make_shared<FrontForwarder>();
    // One object serves both seams. Each cast yields a pointer to the matching base while sharing
    // ownership, so the forwarder lives as long as either registration or the static holds it.
    engine::ProcessInstance<IAnalyticsFront>::Install(std::static_pointer_cast<IAnalyticsFront>(forwarder));
    engine::ProcessInstance<ITrackAnalytics>::Install(std::static_pointer_cast<ITrackAnalytics>(forwarder));
}

// The account is looked up on each call rather than cached, so one installed later takes effect
// from the next call. GetOrBase falls back to the base class, so no null check is needed.
std::string AnalyticsServices::UserId() { return engine::ProcessInstance<IAnalyticsAccount>::GetOrBase().UserId(); }
std::string AnalyticsServices::DeviceId() {
    return engine::ProcessInstance<IAnalyticsAccount>::GetOrBase().DeviceId();
}

} // namespace vurn
