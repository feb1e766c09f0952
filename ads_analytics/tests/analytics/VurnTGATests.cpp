// The analytics front: the events of a play, the menus, the account and the advert steps.
#include "ads_analytics/analytics/AnalyticsServices.h"
#include "ads_analytics/tests/analytics/AnalyticsTestSupport.h"
#include "chart/metadata/MetadataHandle.h"
#include "framework/bundles/AnalyticsFront.h"
#include "framework/bundles/AssetBundleManager.h"
#include "framework/bundles/AssetReferenceMappings.h"
#include "framework/game/References.h"
#include "framework/game/UnlockType.h"
#include "framework/states/GameStates.h"
#include "play/ITrackAnalytics.h"
#include "play/PlayState.h"
#include "play/tests/PlayStateTestSupport.h"
#include "progression/career/SetList.h"


namespace vurn::testing {
namespace {

class Front : public PlayStateChartTest {
protected:
    // The order matters: the analytics state is wiped before Instance() is called, so that the
    // front starts on empty preferences. Wiping afterwards would clear the instance the tests are
    // about to use.
    void SetUp() override {
        PlayStateChartTest::SetUp();
        ForgetAnalytics();
        front = VurnTGA::Instance();
        ASSERT_NE(front, nullptr);
        // The start's own events are not what these tests look at.
        std::filesystem::remove(engine::analytics::LoggingAnalyticsSdk::LogFilePath());
    }
    // The play is released while the chart fixture it was built on still stands. The wipe comes
    // last, so that nothing logged during the teardown reaches the next test.
    void TearDown() override {
        play.reset();
        PlayStateChartTest::TearDown();
        ForgetAnalytics();
    }

    // A play of one loaded chart of three checkpoints.
    PlayState& Play(PlayType type = PlayType::Standard) {
        // The type goes into the shared setup before the play is built from the handle. Settings
        // such as userData have to be in place before this call as well.
        setup.setupParameters.playType = type;
        handle = Loaded({MakeNote(1.0f), MakeNote(2.0f)});
        // The assignment destroys the play of an earlier call, so a reference returned by that
        // call must not be used after a second one.
        play = std::make_unique<PlayState>(handle);
        play->EnsureBuffersAreSizedCorrectly();
        return *play;
    }

    // Fetched anew by SetUp and borrowed: the fixture never deletes it.
    VurnTGA* front = nullptr;
    std::shared_ptr<FakeChartHandle> handle;
    std::unique_ptr<PlayState> play;
};

TEST_F(Front, TheInstanceIsOnePersistentObjectWithTheFacadeFirst) {
    // SetUp's call of Instance() has already created the object, so it can be found by name. The
    // later call must return that same front rather than make another.
    engine::GameObject* object = engine::GameObject::Find("VurnTGA");
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetComponent<TGAnalytics>(), nullptr);
    EXPECT_EQ(VurnTGA::Instance(), front);
    EXPECT_TRUE(TGAnalytics::Instance()->Initialized());
}

TEST_F(Front, AppStartIsSentOnceAtTheEndOfTheFirstFrame) {
    // No frame has run since SetUp created the front, so the event is still pending. It goes out
    // with the first step and is not repeated in the five that follow.
    EXPECT_TRUE(Named("app_start").empty());
    Step();
    EXPECT_EQ(Named("app_start").size(), 1u);
    Step(5);
    EXPECT_EQ(Named("app_start").size(), 1u);
}

TEST_F(Front, APlayEndedBySuccessAndThenLeftSendsOneGameEnd) {
    PlayState& p = Play();
    front->logGameStart(p);
    front->logGameEnd("success", p, "result");
    // The play has already reported its end, so this exit is dropped and "success" stays the only
    // end type.
    front->logGameEnd("exit", p, "result");
    const std::vector<TrackedEvent> ends = Named("game_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].properties["end_type"], "success");
    // One call can send several events. The start brings graphics_data, as the first of the
    // installation, and difficulty_start; the end sends difficulty_end ahead of game_end.
    EXPECT_EQ(Names(ReadTracked()), (std::vector<std::string>{"game_start", "graphics_data", "difficulty_start",
                                                              "difficulty_end", "game_end"}));
    // The end also empties the source, so that it does not carry over to the next play.
    EXPECT_EQ(front->source, "");

    // The next play, left without another end, reports its exit.
    front->logGameStart(p);
    front->logGameEnd("exit", p, "result");
    const std::vector<TrackedEvent> after = Named("game_end");
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1].properties["end_type"], "exit");
}

TEST_F(Front, LeavingAPlayThatEndedByNoOtherReportSendsExit) {
    PlayState& p = Play();
    front->logGameStart(p);
    // With no earlier end reported, the exit counts as the end of the play. The last argument
    // comes back as the "scenes" property.
    front->logGameEnd("exit", p, "result");
    const std::vector<TrackedEvent> ends = Named("game_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].properties["end_type"], "exit");
    EXPECT_EQ(ends[0].properties["scenes"], "result");
}

TEST_F(Front, GameStartAndGameEndCarryTheirPropertiesInOrder) {
    PlayState& p = Play();
    front->logGameStart(p);
    front->logGameEnd("failed", p, "revival");
    const std::vector<TrackedEvent> starts = Named("game_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(OwnKeys(starts[0]),
              (std::vector<std::string>{"stage", "tab", "source", "stage_version", "difficulty", "batteries"}));
    // No source has been set in this test, and game_start then reports "main".
    EXPECT_EQ(starts[0].properties["source"], "main");
    const std::vector<TrackedEvent> ends = Named("game_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(OwnKeys(ends[0]),
              (std::vector<std::string>{"medal_easy_num", "source", "stage_version", "difficulty", "start_difficulty",
                                        "score", "progress_num", "duration", "end_type", "lvl_num", "batteries",
                                        "stage", "tab", "scenes", "goal1", "goal2", "goal3", "double_button"}));
    // A standard play has no career goals, yet it still reports three, each as the number 0.
    for (const char* goal : {"goal1", "goal2", "goal3"}) EXPECT_EQ(ends[0].properties[goal], 0) << goal;
    // The starting difficulty is sent as a string, unlike the goals, so a comparison with the
    // number 0 would fail.
    EXPECT_EQ(ends[0].properties["start_difficulty"], "0");
    // The test never calls logDifficultyEnd: this event comes out of logGameEnd.
    const std::vector<TrackedEvent> difficultyEnds = Named("difficulty_end");
    ASSERT_EQ(difficultyEnds.size(), 1u);
    EXPECT_EQ(OwnKeys(difficultyEnds[0]),
              (std::vector<std::string>{"source", "stage", "stage_version", "difficulty", "score", "progress_num",
                                        "duration", "end_type", "medal_num", "miss_num_match", "miss_num_tap",
                                        "miss_num_spin", "miss_num_worms", "miss_num_greenbeat",
                                        "miss_num_yellowbeat"}));
}

TEST_F(Front, ACareerPlaySendsNoDifficultyEvents) {
    PlayState& p = Play(PlayType::Career);
    front->logGameStart(p);
    // The two difficulty calls are made directly as well, to show that a career play is refused
    // there too and not just on the way through the game start and end.
    front->logDifficultyStart(p);
    front->logDifficultyEnd("continue", p);
    front->logGameEnd("success", p, "result");
    EXPECT_EQ(Names(ReadTracked()), (std::vector<std::string>{"game_start", "graphics_data", "game_end"}));
    EXPECT_EQ(Named("game_start")[0].properties["tab"], "career");
}

TEST_F(Front, GraphicsDataIsSentAfterTheFirstGameStartOfTheInstallationOnly) {
    PlayState& p = Play();
    front->logGameStart(p);
    // The first start has stored the key, so this one sends its game_start without a second
    // graphics_data.
    front->logGameStart(p);
    const std::vector<TrackedEvent> graphics = Named("graphics_data");
    ASSERT_EQ(graphics.size(), 1u);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(VurnTGA::FirstGraphicsLogKey), 1);
    // No setting stored: the hardware default (level 0 without a device table).
    EXPECT_EQ(graphics[0].properties["quality"], "very low");
    EXPECT_EQ(OwnKeys(graphics[0]), (std::vector<std::string>{"quality", "userid"}));
    // A change of the option is always sent.
    front->logGraphicsData(false);
    EXPECT_EQ(Named("graphics_data").size(), 2u);
}

TEST_F(Front, ASecondTutorialStartOfTheSameChartInARunIsNotSent) {
    TrackData* tutorial = Chart({MakeNote(1.0f)}, TrackData::DifficultyType::Normal, TrackType::Tutorial);
    TrackData* other = Chart({MakeNote(1.0f)});
    front->logTutorialStart(*tutorial);
    // The repeat check goes by chart. Of the three starts only this one is dropped; the different
    // chart after it is reported.
    front->logTutorialStart(*tutorial);
    front->logTutorialStart(*other);
    front->logTutorialEnd(*tutorial, 2);
    const std::vector<TrackedEvent> starts = Named("tutorial_start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].properties["stage"], tutorial->GetName());
    EXPECT_EQ(starts[1].properties["stage"], other->GetName());
    const std::vector<TrackedEvent> ends = Named("tutorial_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(OwnKeys(ends[0]), (std::vector<std::string>{"source", "stage", "rewinds", "stage_version", "batteries"}));
    EXPECT_EQ(ends[0].properties["rewinds"], 2);
}

TEST_F(Front, APlaySecondIsCountedOncePerWholeSecondOfRealTimeInWhichAFrameRan) {
    front->logGameStart(Play());
    // This call takes up the second the play starts in. Setting the total to 0 afterwards leaves
    // only the seconds crossed by the frames below.
    front->CountPlaySecond();
    front->gameTime = 0;
    // Frames of 0.3 s for 3 s cross three whole seconds; a frame 2 s later counts one more, not two.
    for (int frame = 0; frame < 10; ++frame) {
        Step(1, 0.3);
        front->CountPlaySecond();
    }
    EXPECT_EQ(front->gameTime, 3);
    Step(1, 2.0);
    front->CountPlaySecond();
    // A second call in the same frame finds no new whole second, so the total rises from 3 to 4
    // and not to 5.
    front->CountPlaySecond();
    EXPECT_EQ(front->gameTime, 4);
}

TEST_F(Front, ShopClicksWithinOneSecondSendOneAndUnlimitedEnergyNone) {
    // Five seconds pass first so that the opening click is not within one second of the clock's
    // start.
    Step(1, 5.0);
    front->logShopClick("energyAd");
    Step(1, 0.5);
    // Half a second after energyAd this click is dropped. It does not restart the wait either:
    // shieldAd comes only 0.6 s after it and is still sent, being 1.1 s after energyAd.
    front->logShopClick("coinsAd");
    front->logShopClick("unlimited_energy");
    Step(1, 0.6);
    // The wait is over by now, but this item sends nothing and leaves the wait untouched. If it
    // started a new one, shieldAd right behind it would be lost.
    front->logShopClick("unlimited_energy");
    front->logShopClick("shieldAd");
    const std::vector<TrackedEvent> clicks = Named("shop_click");
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].properties["item_name"], "energyAd");
    EXPECT_EQ(clicks[1].properties["item_name"], "shieldAd");
}

TEST_F(Front, AdvertAttemptsWithinOneSecondSendOneNeedShowAndOneNeedShowNet) {
    using A = VurnTGA::WatchAdAction;
    Step(1, 5.0);
    // One attempt reports both steps at the same moment. Both must get through, so a need_show may
    // not hold back the need_show_net that follows it.
    auto attempt = [&] {
        front->logWatchAd("", A::need_show, false, VurnTGA::WatchAdPlacement::shop_energy);
        front->logWatchAd("", A::need_show_net, false, VurnTGA::WatchAdPlacement::shop_energy);
    };
    attempt();
    // The attempts fall at 0, 0.4 and 0.9 s, so the last two are within one second of the first
    // and add no events.
    Step(1, 0.4);
    attempt();
    Step(1, 0.5);
    attempt();
    std::vector<std::string> actions;
    for (const TrackedEvent& e : Named("video_ads")) actions.push_back(e.properties["action"]);
    EXPECT_EQ(actions, (std::vector<std::string>{"need_show", "need_show_net"}));
    Step(1, 1.2);  // more than 1 s after the last need_show sent
    attempt();
    actions.clear();
    for (const TrackedEvent& e : Named("video_ads")) actions.push_back(e.properties["action"]);
    EXPECT_EQ(actions, (std::vector<std::string>{"need_show", "need_show_net", "need_show", "need_show_net"}));
    const TrackedEvent first = Named("video_ads")[0];
    EXPECT_EQ(OwnKeys(first), (std::vector<std::string>{"action", "result", "network", "placement", "ads_unit"}));
    // A need_show keeps the "result" key with a null value instead of leaving it out, so the list
    // of keys stays complete.
    EXPECT_TRUE(first.properties["result"].is_null());
    EXPECT_EQ(first.properties["placement"], "shop_energy");
}

TEST_F(Front, ThreeFailedLoadsAndASuccessCountTheRequests) {
    // The network is read from this static rather than passed to the calls. The fixture's wipe
    // empties it again.
    VurnTGA::CurrentAdNetWork = "pelta";
    front->logAdFail(false, false, "no fill");
    front->logAdFail(false, false, "no fill");
    front->logAdFail(false, false, "timeout");
    // The second flag marks a success. It reports the three failures counted so far without adding
    // itself, gives "success" as the message in place of the empty one, and sets the counter back
    // to 0.
    front->logAdFail(false, true, "");
    // The first flag selects interstitials, which have a counter and an event name of their own:
    // this failure is number 1 there, whatever the rewarded requests have reached.
    front->logAdFail(true, false, "no fill");
    const std::vector<TrackedEvent> rewarded = Named("video_ads_req_fail");
    ASSERT_EQ(rewarded.size(), 4u);
    std::vector<int> counts;
    for (const TrackedEvent& e : rewarded) counts.push_back(e.properties["req_count"]);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(rewarded[2].properties["err_msg"], "timeout");
    EXPECT_EQ(rewarded[3].properties["err_msg"], "success");
    EXPECT_EQ(rewarded[3].properties["network"], "pelta");
    EXPECT_EQ(front->request_rv, 0);
    ASSERT_EQ(Named("interstitial_req_fail").size(), 1u);
    EXPECT_EQ(Named("interstitial_req_fail")[0].properties["req_count"], 1);
}

TEST_F(Front, AForcedRequestIsReportedFromItsRequestToItsLoad) {
    // The flag marks the next request as forced. That request uses it up and leaves its ad unit in
    // forceRequestingAdUnit, to be matched against later loads.
    front->isForceRequestAd = true;
    front->logAdDebug("request", false, "unitM", "", 1, 0.0f);
    EXPECT_FALSE(front->isForceRequestAd);
    EXPECT_EQ(front->forceRequestingAdUnit, "unitM");
    // A load of another unit does not end the forced request. Only the load of unitM below is
    // reported, as "success".
    front->logAdDebug("load", false, "unitH", "", 1, 2.0f);
    front->logAdDebug("load", false, "unitM", "", 1, 2.0f);
    front->logAdDebug("show", false, "unitM", "", 0, 0.0f);
    std::vector<std::string> forced;
    for (const TrackedEvent& e : Named("force_request_ads"))
        forced.push_back(e.properties["ads_unit"].get<std::string>() + " " + e.properties["action"].get<std::string>());
    EXPECT_EQ(forced, (std::vector<std::string>{"unitM request", "unitM success"}));
    const std::vector<TrackedEvent> debug = Named("ad_debug");
    // Every call sends an ad_debug, forced or not. A request ends with its count and time, while a
    // show has the placement in their stead.
    ASSERT_EQ(debug.size(), 4u);
    EXPECT_EQ(OwnKeys(debug[0]), (std::vector<std::string>{"action", "ads_unit", "ads_type", "network", "connected",
                                                           "ui_state", "req_count", "req_time"}));
    EXPECT_EQ(OwnKeys(debug[3]), (std::vector<std::string>{"action", "ads_unit", "ads_type", "network", "connected",
                                                           "ui_state", "placement"}));
    // The placement is the current one of the front, which the fixture's wipe has set to unknown
    // and this test leaves alone.
    EXPECT_EQ(debug[3].properties["placement"], "unknown");
    EXPECT_EQ(debug[3].properties["ui_state"], "InGame?");
}

TEST_F(Front, AccountLoginCarriesTheResponseTimeFromTheLastStart) {
    using T = VurnTGA::LoginType;
    using S = VurnTGA::LoginStep;
    // Two seconds pass before the start so that the two ways of counting differ: 1.5 s from the
    // start of the login, but 3.5 s from the start of the test.
    Step(1, 2.0);
    front->logAccountLogin(T::normal, S::start);
    Step(1, 1.5);
    front->logAccountLogin(T::normal, S::success);
    const std::vector<TrackedEvent> logins = Named("account_login");
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(OwnKeys(logins[0]), (std::vector<std::string>{"platform", "loginType", "result", "deviceId", "userId"}));
    // Only the success has a response_time, placed between the result and the device; the start
    // leaves the key out.
    EXPECT_EQ(OwnKeys(logins[1]), (std::vector<std::string>{"platform", "loginType", "result", "response_time",
                                                            "deviceId", "userId"}));
    EXPECT_NEAR(logins[1].properties["response_time"].get<double>(), 1.5, 0.01);
    EXPECT_EQ(logins[1].properties["result"], "success");
    EXPECT_EQ(logins[1].properties["platform"], "googleplay");
}

TEST_F(Front, StartupStatesCountFromWaitForGameSystems) {
    Step(1, 3.0);
    // This state sets the zero point, so it reports 0.0 although 3 s have already gone by, and the
    // next state reports the 0.5 s since then.
    front->logStartupState("WaitForGameSystems");
    Step(1, 0.5);
    front->logStartupState("WaitForTrackList");
    const std::vector<TrackedEvent> states = Named("startup_state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].properties["time"], 0.0);
    EXPECT_NEAR(states[1].properties["time"].get<double>(), 0.5, 0.01);
}

TEST_F(Front, PopupsNameTheirItemAndRevivalOnlyWhenThereIsOne) {
    using P = VurnTGA::PopupName;
    // Without a play and with the revival type none, those keys are left out altogether rather
    // than sent empty. GET_GOLD is reported as "coin".
    front->logPopupShow(P::upgrade_extra_reward, VurnTGA::PopupAction::show, VurnTGA::RevivalType::none,
                        static_cast<int>(UnlockType::GET_GOLD), nullptr);
    // An item of -1 means that there is none, so both item keys disappear. The play adds stage,
    // difficulty and progress; the fixture owns it, so the pointer stays valid after the call.
    front->logPopupShow(P::revival_popup, VurnTGA::PopupAction::click_button, VurnTGA::RevivalType::ad, -1, &Play());
    const std::vector<TrackedEvent> popups = Named("popup");
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(OwnKeys(popups[0]), (std::vector<std::string>{"popup_name", "action", "item_type", "item_level"}));
    EXPECT_EQ(popups[0].properties["item_type"], "coin");
    EXPECT_EQ(OwnKeys(popups[1]),
              (std::vector<std::string>{"popup_name", "action", "revival_type", "stage", "difficulty", "progress"}));
    EXPECT_EQ(popups[1].properties["revival_type"], "ad");
}

TEST_F(Front, TheItemSelectionWayBackKeepsTheFollowingExitFromBeingAnEnd) {
    // This puts both seams used below in place: ITrackAnalytics for the play's events and
    // IAnalyticsFront for the menus.
    AnalyticsServices::Install();
    PlayState& p = Play();
    ITrackAnalytics* track = engine::ProcessInstance<ITrackAnalytics>::Get();
    ASSERT_NE(track, nullptr);
    track->Analytics("gameStart", &p, "", "");
    // As the item-selection menu reports its way back, through the lower layers' seam.
    IAnalyticsFront::Instance()->SetDontNeedLogExitTypeGameEnd(true);
    track->Analytics("gameEnd", &p, "exit", "result");
    EXPECT_TRUE(Named("game_end").empty());
    // Only that one exit: the next play's exit is its end.
    track->Analytics("gameStart", &p, "", "");
    track->Analytics("gameEnd", &p, "exit", "result");
    EXPECT_EQ(Named("game_end").size(), 1u);
    // The wipe in TearDown does not cover these two instances. Left installed, they would still be
    // there for the tests that follow.
    engine::ProcessInstance<IAnalyticsFront>::Clear();
    engine::ProcessInstance<ITrackAnalytics>::Clear();
}

// The career references over two set lists of a small bundle: the first
// unlocked, the second locked by more medals than any install has. Each test
// sets the goals itself.
class CareerFront : public Front {
protected:
    // Each step needs the one before it: the bundle is added before it is built, the manager is
    // created over the built bundles, and the references are installed before the set lists are
    // asked for.
    void SetUp() override {
        Front::SetUp();
        AddBundle("career_b",
                  {{"Set List 41.json", R"({"type":"vurn::SetList","name":"Set List 41","data":{"setListId":41}})"},
                   {"Set List 42.json", R"({"type":"vurn::SetList","name":"Set List 42","data":{"setListId":42,)"
                                        R"("unlockRequirements":[{"type":0,"amount":1000}]}})"}});
        fwtest::BundleTest::Build();  // the bundles; the chart test's Build is the chart's
        bundles.emplace();
        AssetReferenceMappings::InitialiseFrom(nullptr);
        careerReferences = engine::CreateAsset<References>();
        careerReferences->setLists = {AssetReference<>("career_b", "Set List 41"),
                                      AssetReference<>("career_b", "Set List 42")};
        // The process instance gets a bare pointer while the fixture keeps the ownership, so
        // TearDown has to clear the instance before it frees the object.
        engine::ProcessInstance<References>::Install(careerReferences.get());
        const std::vector<SetList*>* lists = nullptr;
        // The set lists load over several frames. Until then the result may be null or hold fewer
        // than two lists, so both are checked before any element is read.
        ASSERT_TRUE(FramesUntil([&] {
            lists = CareerSetLists::AllSetLists();
            return lists && lists->size() == 2;
        })) << "the career bundle's set lists did not load";
        // The lists come in the order of the references above: 41 first, then 42.
        first = (*lists)[0];
        second = (*lists)[1];
    }
    void TearDown() override {
        engine::ProcessInstance<References>::Clear();
        careerReferences.reset();
        bundles.reset();
        Front::TearDown();
    }

    // Builds a goal that holds a single requirement; the reward stays at its default.
    static SetList::RequirementAndReward Goal(SetListRequirementType type, int value) {
        SetList::RequirementAndReward goal;
        goal.requirement.requirements = {{type, value}};
        return goal;
    }

    // A career play of the set list with the given id.
    PlayState& CareerPlay(int setListId) {
        // The play finds its set list through this id, so it is set before Play builds the
        // PlayState. The data stays in the setup until it is replaced or reset.
        setup.userData = std::make_shared<PlayableTrackSetupUserData>(setListId);
        return Play(PlayType::Career);
    }

    std::optional<AssetBundleManager> bundles;
    std::unique_ptr<References> careerReferences;
    // Borrowed pointers to the loaded set lists. Tests change the lists in place, and the front
    // sees the change at its next call.
    SetList* first = nullptr;
    SetList* second = nullptr;
};

TEST_F(CareerFront, ACareerGameEndHoldsOneGoalPerRequirementOfItsSetList) {
    using T = SetListRequirementType;
    // For a completed play this gives 1, 0, 1, 1: both Complete goals are met, a score of 1000000
    // is out of reach, and a score of 0 is met by any play.
    first->requirementsAndRewards = {Goal(T::Complete, 0), Goal(T::Score, 1000000), Goal(T::Complete, 0),
                                     Goal(T::Score, 0)};
    PlayState& p = CareerPlay(41);
    p.completed = true;
    front->logGameStart(p);
    front->logGameEnd("success", p, "result");
    EXPECT_EQ(Names(ReadTracked()), (std::vector<std::string>{"game_start", "graphics_data", "game_end"}));
    const std::vector<TrackedEvent> ends = Named("game_end");
    ASSERT_EQ(ends.size(), 1u);
    const std::vector<std::string> keys = OwnKeys(ends[0]);
    // The last five keys are the four goals and double_button, which shows that the goals grow
    // with the requirements and that double_button still closes the event.
    const std::vector<std::string> tail(keys.end() - 5, keys.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"goal1", "goal2", "goal3", "goal4", "double_button"}));
    std::vector<int> goals;
    for (const char* goal : {"goal1", "goal2", "goal3", "goal4"}) goals.push_back(ends[0].properties[goal]);
    EXPECT_EQ(goals, (std::vector<int>{1, 0, 1, 1}));
    // A career play is named after its set list, not after the chart.
    EXPECT_EQ(ends[0].properties["stage"], "setList_41");
    EXPECT_EQ(ends[0].properties["tab"], "career");

    // One requirement: one goal, and no third goal of 0.
    first->requirementsAndRewards = {Goal(T::Score, 1000000)};
    front->logGameStart(p);
    front->logGameEnd("failed", p, "result");
    const TrackedEvent last = Named("game_end").back();
    EXPECT_EQ(last.properties["goal1"], 0);
    EXPECT_FALSE(last.properties.contains("goal2"));
}

TEST_F(CareerFront, ACareerPlayOfNoKnownSetListAndAStandardPlayReportThreeUnmetGoals) {
    // A completed play would meet this goal of list 41, so the zeros below show that the list was
    // not consulted.
    first->requirementsAndRewards = {Goal(SetListRequirementType::Complete, 0)};
    for (const bool career : {true, false}) {
        // The first pass leaves the id 99 in the setup; without the reset the standard play would
        // carry it along.
        if (!career) setup.userData.reset();
        PlayState& p = career ? CareerPlay(99) : Play(PlayType::Standard);
        p.completed = true;
        EXPECT_EQ(VurnTGA::GetGoalAndDouble(p).rewardReceiveResult, (std::vector<int>{0, 0, 0})) << career;
    }
}

TEST_F(CareerFront, PageShowCountsTheUnlockedSetLists) {
    // The second list asks for 1000 medals, which a fresh install does not have, so one list
    // counts as unlocked.
    front->logPageShow(GameStates::TourCareer.Get(), IAnalyticsFront::ChangeTabFrom::Tab, "");
    // With no requirements left the second list is open at once. The next event says 2, so the
    // number is worked out for each page shown and not kept from the first.
    second->unlockRequirements.clear();
    front->logPageShow(GameStates::TourCareer.Get(), IAnalyticsFront::ChangeTabFrom::Tab, "");
    const std::vector<TrackedEvent> pages = Named("page_show");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].properties["unlocked_set_num"], 1);
    EXPECT_EQ(pages[1].properties["unlocked_set_num"], 2);
    EXPECT_EQ(OwnKeys(pages[0]).back(), "unlocked_set_num");
}

} // namespace
} // namespace vurn::testing
