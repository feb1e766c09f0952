// Tests of the server facade over a game with the asset loading system, a primary track list, the tour
// data and the loopback game server: when it starts, the login chain, the probe, the heartbeat,
// energy uploads and the server events.
#include "server/tests/FacadeFixture.h"

namespace vurn {
namespace {

using Event = QelmoGMVurn::NetEventType;
using facade_testing::FacadeTest;

// Two conditions are closed in turn: first the track handles are missing, then the game is ready
// but the editor settings forbid the login. In neither state may the facade initialise, send or
// queue anything.
TEST_F(FacadeTest, NothingIsSentUntilTheGameAndItsDataAreReadyAndLoginIsAllowed) {
    QelmoGMVurn* facade = QelmoGMVurn::Instance();
    ASSERT_NE(facade, nullptr);
    Step(5);
    EXPECT_FALSE(facade->HasInitialised());  // handles not built yet
    // Must be in place before GameReady, since the facade may start in the first frame that finds
    // the game ready.
    engine::ProcessInstance<IEditorSettings>::Install(noLogin);
    // Confirms that the override is the one the settings accessor returns; otherwise the checks
    // below would fail for the wrong reason.
    ASSERT_FALSE(EditorSettings::Instance().AllowQelmoLogin());
    GameReady();
    Step(5);
    EXPECT_FALSE(facade->HasInitialised());
    EXPECT_TRUE(server->Requests().empty());
    EXPECT_EQ(facade->QueuedEvents(), 0u);
    // The seam answers from the facade now.
    EXPECT_EQ(engine::ProcessInstance<IQelmoGMVurn>::Get(), static_cast<IQelmoGMVurn*>(facade));
}

TEST_F(FacadeTest, TheLoginChainLoadsThePlayerRecordIntoThePlayerValues) {
    pb::UserData record;
    record.set_gold(777);
    record.set_energy(5);
    server->SetUserData(record);
    pb::ConfigResponse config;
    // 659 seconds are 10 whole minutes and 59 seconds, and the remainder is dropped, so the
    // recharge time below is 10.
    config.mutable_data()->set_autoincenergytime(659);
    config.mutable_data()->set_upgradetype(3);
    server->ScriptMessage("config", config);
    GameReady();
    QelmoGMVurn* facade = QelmoGMVurn::Instance();
    int loaded = 0;
    // GameReady sets the game's state last and runs no frame after it, so a subscription made here
    // is in place for the first frame of the ready game.
    facade->OnUserDataLoadSuccess.Subscribe([&] { ++loaded; });
    ASSERT_TRUE(Pump([&] { return loaded == 1; }));
    EXPECT_TRUE(StartupScene::userDataLoaded);
    EXPECT_EQ(Gold(), 777);
    EXPECT_EQ(TourData::Instance->NumBatteries(), 5);
    EXPECT_EQ(PlayerValueHelper::GetValue(TourData::Instance->MinutesPerRecharge.get(), 0), 10);
    // The popup seam is called exactly once in the chain, with None.
    EXPECT_EQ(menus->prompts, std::vector<QelmoConfig::UpgradeType>{QelmoConfig::UpgradeType::None});
    std::vector<std::string> chain;
    // The energy upload is left out because it may fall anywhere among the others. The remaining
    // three must come in this order: login, configuration, record.
    for (const auto& path : Paths())
        if (path != "action/energy/autoinc") chain.push_back(path);
    EXPECT_EQ(chain, (std::vector<std::string>{"user/login", "config", "user/data"}));
}

TEST_F(FacadeTest, WithTheServerDownTheFacadeProbesOnlyWhenReachableAndLogsInOnAnAnswer) {
    // Nothing is expected to listen on port 1, so the login fails on the transport. The installed
    // settings are this same object, so the change takes effect without installing them again.
    settings->httpsHost = "https://localhost:1";
    engine::NetworkReachability::SetOverride(engine::NetworkReachability::Kind::NotReachable);
    int failed = 0;
    // The event is static and the handler captures a local by reference, so the subscription must
    // end with this scope.
    auto counting = QelmoGMVurn::OnReconnectFailed().SubscribeScoped([&] { ++failed; });
    GameReady();
    QelmoGMVurn* facade = QelmoGMVurn::Instance();
    ASSERT_TRUE(Pump([&] { return failed == 1; }));
    // While the network is unreachable, further frames start no probe and repeat no login, so the
    // failure count stays at 1.
    Step(10);
    EXPECT_EQ(failed, 1);
    // Set after a failed login too: it tells that the start-up attempt is over, not that a record
    // arrived.
    EXPECT_TRUE(StartupScene::userDataLoaded);
    EXPECT_EQ(menus->prompts, std::vector<QelmoConfig::UpgradeType>{QelmoConfig::UpgradeType::None});
    EXPECT_FALSE(facade->Probing());

    // Reachable again: a probe of the loopback address answers, and the login goes out again.
    engine::NetworkReachability::SetOverride(engine::NetworkReachability::Kind::ReachableViaLocalAreaNetwork);
    Step();
    EXPECT_TRUE(facade->Probing());
    // The host still points at the dead port, so the second failure is the proof that the answered
    // probe sent a new login.
    ASSERT_TRUE(Pump([&] { return failed == 2; }));
}

TEST_F(FacadeTest, HeartbeatsFollowTheIntervalAndAResume) {
    // The login reply's 300 becomes the heartbeat interval in seconds.
    server->SetLogin("user-1", 300, "2024-05-01T08:30:05.123Z");
    GameReady();
    ASSERT_TRUE(Pump([&] { return Count("user/data") == 1; })) << ::testing::PrintToString(Paths());
    EXPECT_EQ(QelmoGM::HeartBeatInterval, 300);
    // A heartbeat now restarts the count; the next goes out in the first frame that begins with 300 s counted.
    QelmoGMVurn::Instance()->HeartBeat();
    // The transport counts a request when it is sent, so the frame that sends can be pinned down
    // without waiting for the server.
    const int sent = transport->sent;
    // With frames of 1 second, the first begins with 0 counted and the 300th with 299, so none of
    // these sends. The 301st begins with 300 and does.
    Step(300, 1.0);
    EXPECT_EQ(transport->sent, sent);
    Step(1, 1.0);
    EXPECT_EQ(transport->sent, sent + 1);
    ASSERT_TRUE(Pump([&] { return Count("user/heartbeat") == 2; }));
    engine::Engine::SetApplicationPaused(true);
    engine::Engine::SetApplicationPaused(false);
    // The pause and resume send one heartbeat during the calls themselves, with no frame between,
    // although the interval has only just restarted.
    EXPECT_EQ(transport->sent, sent + 2);
    ASSERT_TRUE(Pump([&] { return Count("user/heartbeat") == 3; }));
}

TEST_F(FacadeTest, TheLanguageCodeSentToTheServer) {
    const std::pair<SupportedLanguage, const char*> cases[] = {
        {SupportedLanguage::ChineseSimplified, "zh-CN"}, {SupportedLanguage::Turkish, ""},
        {SupportedLanguage::Polish, ""},                  {SupportedLanguage::Dutch, ""},
        {SupportedLanguage::English, "en"},               {SupportedLanguage::Unknown, ""}};
    for (const auto& [language, code] : cases) {
        // The code is worked out from the stored index at each call, so writing the value is
        // enough; no language event, login or frame is needed.
        PlayerValueHelper::SetValue(PlayerSettingsData::Instance()->CurrentLanguageIndex.get(),
                                    static_cast<int>(language));
        EXPECT_EQ(QelmoGMVurn::CheckAppLanguage(), code);
    }
}

TEST_F(FacadeTest, WithTwelveBatteriesTheStartUpUploadSendsNothingAndCountsAsDone) {
    // Set before the facade starts, because the start-up upload looks at the count at that time.
    TourData::Instance->SetBattery(12);
    GameReady();
    QelmoGMVurn* facade = QelmoGMVurn::Instance();
    // Both parts are needed: the record request shows that the chain has run, and the flag shows
    // that the upload counts as done although no request was made.
    ASSERT_TRUE(Pump([&] { return Count("user/data") == 1 && facade->OfflineBatteryHasBeenUploaded(); }));
    EXPECT_EQ(Count("action/energy/autoinc"), 0);
    EXPECT_EQ(facade->NotUploadedBatteries(), 0);
}

TEST_F(FacadeTest, ServerEvents) {
    GameReady();
    QelmoGMVurn* facade = QelmoGMVurn::Instance();
    ASSERT_TRUE(Pump([&] { return Count("user/data") == 1; }));
    // Applies what the load left in the queue, so that a late event cannot change the gold set
    // below.
    Step();

    // A coin unlock paid from 1000 gold: the reply's 700 written, -300 to the menu.
    PlayerValueHelper::SetValue(TourData::Instance->Gold.get(), 1000);
    pb::TrackUnlockResponse unlocked;
    unlocked.mutable_data()->set_gold(700);
    unlocked.mutable_data()->set_trackid(4);
    server->ScriptMessage("action/track/unlock", unlocked);
    std::optional<int> change;
    auto four = TrackListHelpers::GetTrackById(primary.get(), 4);
    ASSERT_TRUE(four);
    facade->UnlockCoinTrack(*four, [&](int c) { change = c; }, {});
    ASSERT_TRUE(Pump([&] { return change.has_value(); }));
    // The change is the reply's balance less the device's balance: 700 - 1000 = -300. The reply
    // carries the new total, not the price.
    EXPECT_EQ(*change, -300);
    EXPECT_EQ(Gold(), 700);
    server->ScriptCode("action/track/unlock", QelmoGM::CODE_RESOURCE_NOT_ENOUGH);
    bool refused = false;
    facade->UnlockCoinTrack(*four, {}, [&] { refused = true; });
    ASSERT_TRUE(Pump([&] { return refused; }));
    // The server's shortage code shows the same toast key as the device's own check for too little
    // gold.
    EXPECT_EQ(menus->toasts, std::vector<std::string>{"NotEnoughCoin"});

    // Reward lists: known keys add, others nothing; a value past the int range is clamped.
    QelmoGMVurn::ReceiveLevelRewardResponseWithLevelAndReceiveReason record;
    // The list is optional, so an event can come without one; it has to be created before rewards
    // are added.
    record.rewards.emplace();
    record.rewards->emplace_back().set_key("gold");
    record.rewards->back().set_value(50);
    record.rewards->emplace_back().set_key("mystery");
    record.rewards->back().set_value(9);
    record.level = 3;
    // Put straight into the queue, without a request. Nothing is applied until the next frame,
    // hence the step.
    facade->Enqueue(Event::ReceiveLevelRewardSuccess, record);
    Step();
    // 700 from the unlock above plus 50; the 9 under the unknown key adds nothing.
    EXPECT_EQ(Gold(), 750);
    // The reason was left at its default here, and with it level 3 becomes open to doubling.
    EXPECT_TRUE(facade->levelsThatCanReceiveDoubleReward.count(3));
    // Replaces both earlier entries with one blank reward, so the unknown key is gone.
    record.rewards->assign(1, pb::Reward{});
    record.rewards->back().set_key("gold");
    record.rewards->back().set_value(3'000'000'000ull);
    record.receiveReason = QelmoGMVurn::ReceiveReason::WatchAdDoubleReward;
    // Gold starts at 0 so that the clamped amount, already the largest int, has nothing to be
    // added to.
    PlayerValueHelper::SetValue(TourData::Instance->Gold.get(), 0);
    facade->Enqueue(Event::ReceiveLevelRewardFailed, record);
    Step();
    // The event reports a failure, yet the rewards it carries are still paid. 3,000,000,000 is cut
    // to 2,147,483,647.
    EXPECT_EQ(Gold(), 2'147'483'647);
    // The doubled reward has been taken, so level 3 leaves the set and cannot be doubled twice.
    EXPECT_FALSE(facade->levelsThatCanReceiveDoubleReward.count(3));
    // One past the largest int, the smallest value that needs the clamp.
    EXPECT_EQ(QelmoGMVurn::RewardAmount(2'147'483'648ull), 2'147'483'647);

    // A level reward stored offline gives the level table's rewards at once.
    LevelUpUnlockManager table;
    // Levels 0 to 7 get amounts of 0 to 70 in steps of 10. All three amount fields hold the same
    // number, so the test does not depend on which one the gold reward reads.
    for (int level = 0; level < 8; ++level) {
        LevelUnlockSettings settings;
        UnlockSetting gold;
        gold.unlockType = UnlockType::GET_GOLD;
        gold.energyAmount = gold.revialItemAmount = gold.shieldItemAmount = 10 * level;
        settings.settings.push_back(gold);
        table.unlockSettings.push_back(settings);
    }
    table.CalculateValuesByLevel();
    // The static pointer refers to a local object, so it is reset below once the offline reward is
    // checked; TearDown resets it as well.
    LevelUpUnlockManager::Instance = &table;
    // Taken from the table itself, so the test checks that the facade pays what the table says and
    // not how the table adds up its levels.
    const int expected = table.GetRewardedItemAmountsForLevel(7, UnlockType::GET_GOLD);
    PlayerValueHelper::SetValue(TourData::Instance->Gold.get(), 0);
    QelmoGMVurn::ReceiveLevelRewardResponseWithLevelAndReceiveReason offline;
    offline.level = 7;
    // The event has no reward list; this flag is what makes the facade turn to the table.
    offline.awardOffline = true;
    facade->Enqueue(Event::ReceiveLevelRewardFailed, offline);
    Step();
    EXPECT_EQ(Gold(), expected);
    EXPECT_TRUE(facade->levelsThatCanReceiveDoubleReward.count(7));
    LevelUpUnlockManager::Instance = nullptr;

    // Ten events of one frame all apply in the next, in order.
    for (int i = 0; i < 10; ++i) {
        QelmoGMVurn::ReceiveLevelRewardResponseWithLevelAndReceiveReason one;
        one.level = 100 + i;
        // These failures carry neither rewards nor the offline flag, and their levels still become
        // open to doubling. That gives each event a trace to check without touching the gold.
        facade->Enqueue(Event::ReceiveLevelRewardFailed, one);
    }
    EXPECT_EQ(facade->QueuedEvents(), 10u);
    Step();
    EXPECT_EQ(facade->QueuedEvents(), 0u);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(facade->levelsThatCanReceiveDoubleReward.count(100 + i));
}

TEST_F(FacadeTest, BatteriesWhoseUploadFailedOnTheTransportReachTheServerOnceByTheReplay) {
    TourData::Instance->SetBattery(5);
    TourData::Instance->Update();  // the recharge countdown runs before the facade starts
    pb::UserData record;
    // The same 5 as on the device, so loading the record does not by itself alter the battery
    // count.
    record.set_energy(5);
    server->SetUserData(record);
    // 3 batteries at the last exit against 5 now makes 2 gained in between, and these are what the
    // start-up upload has to report.
    PlayerValueHelper::SetValue(
        PlayerServiceManager::Instance()->GetValue(QelmoGMVurn::KEY_BATTERY_NUM_BEFORE_EXIT).get(), 3);
    settings->httpsHost = "https://localhost:1";
    engine::NetworkReachability::SetOverride(engine::NetworkReachability::Kind::NotReachable);
    int failed = 0;
    auto counting = QelmoGMVurn::OnReconnectFailed().SubscribeScoped([&] { ++failed; });
    GameReady();
    QelmoGMVurn* facade = QelmoGMVurn::Instance();
    // The upload counts as done although the transport failed, because the stored request now
    // carries the batteries.
    ASSERT_TRUE(Pump([&] { return failed == 1 && facade->OfflineBatteryHasBeenUploaded(); }));
    // The stored list may not exist yet, so an absent one is read as empty. A size of 1 also shows
    // that the failed login was not stored.
    ASSERT_TRUE(Pump([&] { return OfflineRequestManager::GetOfflineRequestListFromPrefs().value_or(
                                      OfflineRequestQueue{}).size() == 1; }));
    Step();
    EXPECT_EQ(facade->NotUploadedBatteries(), 0);  // the queue holds them now

    settings->httpsHost = server->Host();
    engine::NetworkReachability::SetOverride(engine::NetworkReachability::Kind::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(Pump([&] { return Count("user/data") == 1; }));
    // The two arrive once, by the replay with the stored action id; the load chain's own upload
    // carries only what the device counted since.
    const std::string storedId = [&] {
        // A replayed request differs from a live one by the cleared online flag in its header.
        for (const auto& request : server->Requests())
            if (request.typeName == "AutoIncEnergyRequest" && !request.header.isonline())
                return request.header.actionid();
        return std::string();
    }();
    ASSERT_FALSE(storedId.empty());
    int twos = 0;
    for (const auto& request : server->Applied())
        if (request.typeName == "AutoIncEnergyRequest") {
            const auto upload = protocol::Parse<pb::AutoIncEnergyRequest>(request.message).value;
            // Exactly one applied upload may carry the 2. A second would credit the same batteries
            // twice, and it must have the stored action id to count as the replay.
            if (upload.energy() == 2) {
                ++twos;
                EXPECT_EQ(request.header.actionid(), storedId);
            }
            // Also rules out an upload that merges the stored 2 with batteries counted later.
            EXPECT_LE(upload.energy(), 2);
        }
    EXPECT_EQ(twos, 1);
    // The stored list exists by now, so it is read directly; empty means that the replay removed
    // what it delivered.
    EXPECT_TRUE(OfflineRequestManager::GetOfflineRequestListFromPrefs()->empty());
}

TEST_F(FacadeTest, AProbeLeftUnansweredForTwoSecondsOfUnscaledTimeIsDroppedAndANewOneStarts) {
    settings->httpsHost = "https://localhost:1";
    // The network counts as reachable here, so probes do start but get no answer. TearDown turns
    // the override off again.
    engine::Ping::SetUnansweredOverride(true);
    int failed = 0;
    auto counting = QelmoGMVurn::OnReconnectFailed().SubscribeScoped([&] { ++failed; });
    GameReady();
    QelmoGMVurn* facade = QelmoGMVurn::Instance();
    ASSERT_TRUE(Pump([&] { return failed == 1; }));
    // The failed login's frame started the first probe.
    EXPECT_TRUE(facade->Probing());
    EXPECT_EQ(facade->ProbesStarted(), 1);
    const int sent = transport->sent;
    Time::SetTimeScale(0);  // the wait counts unscaled time
    // Four frames of 0.5 seconds make 2.0 seconds, and the probe is still open after them; the
    // fifth frame drops it. With the time scale at 0, scaled time would never get there.
    Step(4, 0.5);
    EXPECT_TRUE(facade->Probing());
    Step(1, 0.5);
    EXPECT_FALSE(facade->Probing());
    // Dropping and starting take separate frames: the count stays at 1 here and reaches 2 only
    // after the next step.
    EXPECT_EQ(facade->ProbesStarted(), 1);
    Step();
    EXPECT_TRUE(facade->Probing());
    EXPECT_EQ(facade->ProbesStarted(), 2);
    EXPECT_EQ(transport->sent, sent);  // no login without an answer
    // A dropped probe is not reported as a failed reconnect; only a failed login is.
    EXPECT_EQ(failed, 1);
}

TEST_F(FacadeTest, ARefusedFirstLoginIsSentAgainAfterEachAnsweredProbe) {
    // The script stays in force for each login until it is cleared, so the refusals repeat.
    server->ScriptCode("user/login", QelmoGM::CODE_LOGIN_USER_FROZEN);
    int failed = 0;
    auto counting = QelmoGMVurn::OnReconnectFailed().SubscribeScoped([&] { ++failed; });
    GameReady();
    QelmoGMVurn* facade = QelmoGMVurn::Instance();
    // Three failures are the first login and the two sent after answered probes.
    ASSERT_TRUE(Pump([&] { return failed == 3; })) << ::testing::PrintToString(Paths());
    // Each refusal's frame starts a probe; each answered probe sends one login.
    EXPECT_EQ(facade->ProbesStarted(), 3);
    EXPECT_EQ(Count("user/login"), 3);
    // A refused login ends the chain before the configuration is asked for.
    EXPECT_EQ(Count("config"), 0);
    EXPECT_FALSE(QelmoGM::Instance()->LogedIn());

    // No new action by the test is needed: the answer to the open probe sends the next login,
    // which now succeeds and runs the chain through to the record.
    server->ClearScript("user/login");
    ASSERT_TRUE(Pump([&] { return Count("user/data") == 1; })) << ::testing::PrintToString(Paths());
    EXPECT_TRUE(QelmoGM::Instance()->LogedIn());
    EXPECT_EQ(failed, 3);
}

TEST_F(FacadeTest, ALanguageChangeSendsTheMailListAgainAndLaterRequestsCarryTheNewCode) {
    GameReady();
    QelmoGMVurn* facade = QelmoGMVurn::Instance();
    ASSERT_TRUE(Pump([&] { return Count("user/data") == 1; }));
    EXPECT_EQ(Count("mail/list"), 0);  // no mailbox menu: no first mail list
    EXPECT_NE(Last("user/login")->header.clientdata().applanguage(), "zh-CN");

    // The stored index must change before the event is raised, because the code in the request
    // header is worked out from the index.
    PlayerValueHelper::SetValue(PlayerSettingsData::Instance()->CurrentLanguageIndex.get(),
                                static_cast<int>(SupportedLanguage::ChineseSimplified));
    TranslationSystem::OnLanguageChanged().Raise(SupportedLanguage::ChineseSimplified);
    ASSERT_TRUE(Pump([&] { return Count("mail/list") == 1; }));
    EXPECT_EQ(Last("mail/list")->header.clientdata().applanguage(), "zh-CN");
    // The heartbeat has nothing to do with the language event, so it shows that later headers pick
    // up the new code without another login.
    facade->HeartBeat();
    ASSERT_TRUE(Pump([&] { return Count("user/heartbeat") == 1; }));
    EXPECT_EQ(Last("user/heartbeat")->header.clientdata().applanguage(), "zh-CN");
}

TEST_F(FacadeTest, TheRechargeMinutesAreTheConfigurationsSecondsInWholeMinutes) {
    GameReady();
    QelmoGMVurn* facade = QelmoGMVurn::Instance();
    ASSERT_TRUE(Pump([&] { return Count("user/data") == 1; }));
    int loaded = 0;
    // Subscribed after the first chain has run, so the start-up's own configuration is not
    // counted.
    auto counting = QelmoGMVurn::OnLoadConfigSuccess().SubscribeScoped([&] { ++loaded; });
    // Whole-number division by 60: 600 and 659 both give 10, 390 gives 6 and 59 gives 0. The last
    // case shows that there is no rounding up and no minimum of one minute.
    for (const auto& [seconds, minutes] : {std::pair{600, 10}, {659, 10}, {390, 6}, {59, 0}}) {
        pb::ConfigResponse config;
        config.mutable_data()->set_autoincenergytime(seconds);
        server->ScriptMessage("config", config);
        const int before = loaded;
        // Logging in again with a session already open still requests the configuration, which is
        // how each round gets its new value.
        facade->Login();
        ASSERT_TRUE(Pump([&] { return loaded == before + 1; })) << seconds;
        EXPECT_EQ(TourValue(TourData::Instance->MinutesPerRecharge), minutes) << seconds;
    }
}

TEST_F(FacadeTest, AnEnergyUploadRefusedWithAServerCodeKeepsItsCountForTheNextUpload) {
    TourData::Instance->SetBattery(5);
    TourData::Instance->Update();
    PlayerValueHelper::SetValue(
        PlayerServiceManager::Instance()->GetValue(QelmoGMVurn::KEY_BATTERY_NUM_BEFORE_EXIT).get(), 3);
    // A code from the server, unlike a transport failure, means that the request arrived and was
    // turned down.
    server->ScriptCode("action/energy/autoinc", QelmoGM::CODE_PARAM_ERROR);
    // A session before the facade starts, so its start-up upload goes out with it and is refused.
    bool loggedIn = false;
    QelmoGM::Instance()->Login([&](DateTime) { loggedIn = true; }, {});
    ASSERT_TRUE(Pump([&] { return loggedIn; }));
    GameReady();
    QelmoGMVurn* facade = QelmoGMVurn::Instance();
    // At least two uploads must have been refused, so the check below covers repeated refusals and
    // not just the first.
    ASSERT_TRUE(Pump([&] { return Count("action/energy/autoinc") >= 2 && !facade->OfflineBatteryHasBeenUploaded(); }));
    Step();
    // 5 batteries less the 3 at the last exit. It stays at 2 after several refusals, so a retry
    // does not add the same batteries again.
    EXPECT_EQ(facade->NotUploadedBatteries(), 2);
    EXPECT_EQ(protocol::Parse<pb::AutoIncEnergyRequest>(Last("action/energy/autoinc")->message).value.energy(), 2);
    // Refused by the server, nothing waits for a replay.
    Pump([&] { return transport->client.Client().PendingCount() == 0; }, 5);
    EXPECT_TRUE(OfflineRequestManager::GetOfflineRequestListFromPrefs().value_or(OfflineRequestQueue{}).empty());

    server->ClearScript("action/energy/autoinc");
    ASSERT_TRUE(Pump([&] { return facade->OfflineBatteryHasBeenUploaded(); }));
    EXPECT_EQ(facade->NotUploadedBatteries(), 0);
    // The first accepted upload carries the same 2 that was refused before, and only then does the
    // count return to 0.
    EXPECT_EQ(protocol::Parse<pb::AutoIncEnergyRequest>(Last("action/energy/autoinc")->message).value.energy(), 2);
}

TEST_F(FacadeTest, ADailyRewardClaimedAndThenDoubledOnOneDayCountsOnce) {
    GameReady();
    QelmoGMVurn* facade = QelmoGMVurn::Instance();
    ASSERT_TRUE(Pump([&] { return Count("user/data") == 1; }));
    Step();
    TourData* tour = TourData::Instance;
    // The starting values are chosen so that each effect shows: the count can rise from 4, the
    // doubled mark can fall from 1, and -1 lies before any day in use here.
    PlayerValueHelper::SetValue(tour->DayRewardsReceived.get(), 4);
    PlayerValueHelper::SetValue(tour->RewardDoubledOnDay.get(), 1);
    PlayerValueHelper::SetValue(tour->LastRecievedRewardOnCalendarDay.get(), -1);
    PlayerValueHelper::SetValue(tour->Gold.get(), 0);
    pb::ReceiveDayRewardResponse reply;
    pb::Reward* gold = reply.mutable_data()->add_rewards();
    gold->set_key("gold");
    gold->set_value(20);

    // The event is queued by hand, so the test sets the reason and the busy flag that
    // ReceiveDailyReward would have set.
    facade->CurrentDailyRewardReason = QelmoGMVurn::DailyRewardReason::Normal;
    facade->isAttemptingDailyRewardRequest = true;
    facade->Enqueue(Event::ReceiveDailyRewardSuccess, reply);
    Step();
    const auto today = tour->CurrentDayData();
    const int day = today ? TourValue(today->CalendarDay) : 0;
    EXPECT_FALSE(facade->IsAttemptingDailyRewardRequest());
    EXPECT_EQ(TourValue(tour->DayRewardsReceived), 5);
    EXPECT_EQ(TourValue(tour->RewardDoubledOnDay), 0);
    // The stored claim day is the later of its old value, -1, and today's; without day data the
    // test takes today as 0.
    EXPECT_EQ(TourValue(tour->LastRecievedRewardOnCalendarDay), std::max(day, -1));
    EXPECT_EQ(Gold(), 20);

    facade->CurrentDailyRewardReason = QelmoGMVurn::DailyRewardReason::Ad;
    facade->Enqueue(Event::ReceiveDailyRewardSuccess, reply);
    Step();
    // The advert's claim doubles a reward already counted, so the count stays at 5. Only the
    // doubled mark goes up, and the gold is paid again, 20 to 40.
    EXPECT_EQ(TourValue(tour->DayRewardsReceived), 5);
    EXPECT_EQ(TourValue(tour->RewardDoubledOnDay), 1);
    EXPECT_EQ(Gold(), 40);

    // A claim day already later than today's stays.
    PlayerValueHelper::SetValue(tour->LastRecievedRewardOnCalendarDay.get(), day + 5);
    facade->CurrentDailyRewardReason = QelmoGMVurn::DailyRewardReason::Normal;
    // Queued without a reply: the claim is still counted, 5 to 6, but there is no reward list to
    // pay from.
    facade->Enqueue(Event::ReceiveDailyRewardSuccess);
    Step();
    EXPECT_EQ(TourValue(tour->LastRecievedRewardOnCalendarDay), day + 5);
    EXPECT_EQ(TourValue(tour->DayRewardsReceived), 6);
    EXPECT_EQ(Gold(), 40);  // no reply, no rewards
}

} // namespace
} // namespace vurn
