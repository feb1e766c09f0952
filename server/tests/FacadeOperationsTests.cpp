// Tests of the facade's operations for the tour menus against the loopback game server: coin tracks,
// advert rewards, level and daily rewards, result and tutorial uploads, career unlocks and mail claims.
#include "server/tests/FacadeFixture.h"

#include "engine/scene/GameObject.h"
#include "progression/QelmoMail.h"
#include "progression/career/SetList.h"
#include "protocol/schema/reward.pb.h"
#include "ui/messages/OverlayMessage.h"

namespace vurn {
namespace {

using facade_testing::FacadeTest;

// The reward test installs this through the advert seam to see which attribution events the facade
// raises.
struct RecordingAttribution : IServerFacadeAds {
    void TrackAttributionEvent(const std::string& name) override { events.push_back(name); }
    std::vector<std::string> events;
};

class FacadeOperationsTest : public FacadeTest {
protected:
    void TearDown() override {
        // Runs for each test of this class, including those that never installed the seam, so no
        // recorder is left for the next test.
        engine::ProcessInstance<IServerFacadeAds>::Clear();
        FacadeTest::TearDown();
    }
    // Logged in, the record loaded and its frame's events applied.
    QelmoGMVurn* LoggedIn() {
        GameReady();
        QelmoGMVurn* facade = QelmoGMVurn::Instance();
        // A non-fatal check, because gtest's fatal assertions can only be used in functions that
        // return void.
        EXPECT_TRUE(Pump([&] { return Count("user/data") == 1; }));
        Step();
        return facade;
    }
    template <class T>
    T LastMessage(const std::string& path) const {
        // A missing request is reported with its path and yields a default message, so the empty
        // optional is never dereferenced and the test's later checks still run.
        const auto request = Last(path);
        EXPECT_TRUE(request) << path;
        return request ? protocol::Parse<T>(request->message).value : T{};
    }
    std::shared_ptr<MetadataHandle> Track(int id) { return TrackListHelpers::GetTrackById(primary.get(), id); }
    // Writes to the metadata behind the shared handle, so the cost stays in force until the next
    // call.
    static void SetCost(MetadataHandle& track, int cost) { track.TrackInfoMetadata()->tourLevelInfo.coinCost = cost; }
    static void Set(const std::string& key, int value) {
        // Writes by key instead of through a typed field, which is how the tests reach values such
        // as TrackData.4.BestTotalCombo that are named by an id.
        PlayerValueHelper::SetValue(PlayerServiceManager::Instance()->GetValue(key).get(), value);
    }
    static int Value(const std::string& key) {
        return PlayerValueHelper::GetValue(PlayerServiceManager::Instance()->GetValue(key).get(), -1);
    }
};

// The unlock is allowed if the track was bought already or the gold is at least the cost. The four
// cases share one logged-in facade, so each one resets cost, gold and the purchase flag before it
// acts.
TEST_F(FacadeOperationsTest, CoinTrackUnlocks) {
    QelmoGMVurn* facade = LoggedIn();
    auto four = Track(4);
    ASSERT_TRUE(four);
    pb::TrackUnlockResponse unlocked;
    unlocked.mutable_data()->set_trackid(4);
    struct Case {
        const char* name;
        int cost, gold, purchased;
        // Also the expected busy flag right after the call, since a refused unlock never becomes
        // busy.
        bool sent;
        const char* toast;  // "" for none
    };
    // The last three sit on the edges of the check: 300 gold for a cost of 300 is enough, 0 gold
    // is enough once the track is bought, and 299 is one short.
    const Case cases[] = {
        {"free with no gold", 0, 0, 0, true, ""},
        {"gold covers the cost", 300, 300, 0, true, ""},
        {"bought already", 300, 0, 1, true, ""},
        {"too little gold", 300, 299, 0, false, "NotEnoughCoin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCost(*four, c.cost);
        PlayerValueHelper::SetValue(TourData::Instance->Gold.get(), c.gold);
        PlayerValueHelper::SetValue(four->PlayerValues()->HasBeenPurchased.get(), c.purchased);
        // The reply's gold is written over the player's, so it repeats the case's own balance and
        // leaves it unchanged.
        unlocked.mutable_data()->set_gold(c.gold);
        server->ScriptMessage("action/track/unlock", unlocked);
        menus->toasts.clear();
        menus->toastSeconds.clear();
        // The server's log runs on through all the cases, so each one compares against the count
        // it started with.
        const int before = Count("action/track/unlock");
        int succeeded = 0, failed = 0;
        facade->UnlockCoinTrack(*four, [&](int) { ++succeeded; }, [&] { ++failed; });
        EXPECT_EQ(facade->IsUnlockingCoinTrack, c.sent);
        if (c.sent) {
            // A second tap while the first is in flight does nothing.
            facade->UnlockCoinTrack(*four, [&](int) { ++succeeded; }, [&] { ++failed; });
            // Both taps share the counters. The request count below, one more than before, is what
            // shows that the second tap sent nothing, and the zero failures show that it was
            // dropped silently.
            ASSERT_TRUE(Pump([&] { return succeeded == 1; }));
            EXPECT_EQ(failed, 0);
            EXPECT_EQ(Count("action/track/unlock"), before + 1);
            EXPECT_EQ(LastMessage<pb::TrackUnlockRequest>("action/track/unlock").trackid(), 4);
        } else {
            // The refusal comes from the device's own check, so the failure callback has run
            // before the call returns and no frame is needed.
            EXPECT_EQ(failed, 1);
            // Gives a request sent by mistake a few frames to show itself before the count is
            // compared.
            Step(3);
            EXPECT_EQ(Count("action/track/unlock"), before);
            EXPECT_EQ(menus->toasts, std::vector<std::string>{c.toast});
            EXPECT_EQ(menus->toastSeconds, std::vector<float>{1.0f});
        }
        EXPECT_FALSE(facade->IsUnlockingCoinTrack);
    }

    // The coins-required menu opens only when asked for.
    SetCost(*four, 300);
    PlayerValueHelper::SetValue(TourData::Instance->Gold.get(), 10);
    PlayerValueHelper::SetValue(four->PlayerValues()->HasBeenPurchased.get(), 0);
    EXPECT_FALSE(facade->CheckHasCoinsToUnlockTrack(*four, false));
    EXPECT_EQ(menus->coinsMenus, 0);
    EXPECT_FALSE(facade->CheckHasCoinsToUnlockTrack(*four, true));
    EXPECT_EQ(menus->coinsMenus, 1);
    // With 300 gold for a cost of 300 the check passes, so even a call that asks for the menu
    // leaves its count at 1.
    PlayerValueHelper::SetValue(TourData::Instance->Gold.get(), 300);
    EXPECT_TRUE(facade->CheckHasCoinsToUnlockTrack(*four, true));
    EXPECT_EQ(menus->coinsMenus, 1);

    // An undecodable answer fails as the transport's -1: the busy flag clears and the error is shown.
    testing::LoopbackHttpsServer::Reply garbage;
    garbage.raw = "not a reply";
    server->ScriptRaw("action/track/unlock", garbage);
    menus->toasts.clear();
    bool failed = false;
    // Gold and cost are both 300 from the step above, so the device's check passes and the request
    // really goes out. The success callback may be left empty.
    facade->UnlockCoinTrack(*four, {}, [&] { failed = true; });
    ASSERT_TRUE(Pump([&] { return failed; }));
    EXPECT_FALSE(facade->IsUnlockingCoinTrack);
    EXPECT_EQ(menus->toasts, std::vector<std::string>{"NetworkError"});
}

TEST_F(FacadeOperationsTest, AdvertRewards) {
    QelmoGMVurn* facade = LoggedIn();
    auto today = TourData::Instance->CurrentDayData();
    ASSERT_TRUE(today);
    // The record loaded at login may already hold a count, so the test measures the change and not
    // the total.
    const int watched = PlayerValueHelper::GetValue(today->AdWatchCountDoubleCrystalAfterGameOver.get(), 0);

    // The None type is dropped before anything is marked busy, even though both amounts are 5.
    facade->ReceiveAdReward(IQelmoGMVurn::AdRewardType::None, 5, 5);
    Step(3);
    EXPECT_EQ(Count("action/reward/ad/receive"), 0);
    EXPECT_FALSE(facade->ProcessingAdReward());

    pb::ReceiveAdRewardResponse reply;
    // The remaining count is the value handed to the refresh callback, so the 3 must turn up in
    // the vector below.
    reply.mutable_data()->set_remaining(3);
    server->ScriptMessage("action/reward/ad/receive", reply);
    std::vector<int> refreshed;
    facade->ReceiveAdReward(IQelmoGMVurn::AdRewardType::DoubleCrystalAfterGameOver, 0, 40,
                            [&](int remaining) { refreshed.push_back(remaining); });
    // Counted before it is sent, and busy until the reply.
    EXPECT_EQ(PlayerValueHelper::GetValue(today->AdWatchCountDoubleCrystalAfterGameOver.get(), 0), watched + 1);
    EXPECT_TRUE(facade->ProcessingAdReward());
    ASSERT_TRUE(Pump([&] { return !facade->ProcessingAdReward(); }));
    EXPECT_EQ(refreshed, std::vector<int>{3});
    const auto sent = LastMessage<pb::ReceiveAdRewardRequest>("action/reward/ad/receive");
    // DoubleCrystalAfterGameOver travels as 26. The amounts are passed as gold, then crystal, so 0
    // and 40 arrive as no gold and 40 crystal.
    EXPECT_EQ(sent.rewardtype(), 26);
    EXPECT_EQ(sent.crystal(), 40);
    EXPECT_EQ(sent.gold(), 0);
    // The battery count is a whole number on the device and a float in the message.
    EXPECT_EQ(sent.clientenergy(), static_cast<float>(TourData::Instance->NumBatteries()));

    // The daily limit shows its toast; a transport failure nothing; neither refreshes the goods.
    server->ScriptCode("action/reward/ad/receive", QelmoGM::CODE_REWARD_AD_REACHED_LIMIT);
    facade->ReceiveAdReward(IQelmoGMVurn::AdRewardType::Gold, 10, 0, [&](int r) { refreshed.push_back(r); });
    // The busy flag must clear after a refusal too, otherwise the next reward could not be told
    // from one still in flight.
    ASSERT_TRUE(Pump([&] { return !facade->ProcessingAdReward(); }));
    EXPECT_EQ(menus->toasts, std::vector<std::string>{"ADRewardReachedLimit"});
    testing::LoopbackHttpsServer::Reply garbage;
    garbage.raw = "not a reply";
    server->ScriptRaw("action/reward/ad/receive", garbage);
    facade->ReceiveAdReward(IQelmoGMVurn::AdRewardType::Gold, 10, 0, [&](int r) { refreshed.push_back(r); });
    ASSERT_TRUE(Pump([&] { return !facade->ProcessingAdReward(); }));
    // Still the single entry from the refusal before: the undecodable reply added no second toast.
    EXPECT_EQ(menus->toasts, std::vector<std::string>{"ADRewardReachedLimit"});
    // Only the first, successful call refreshed; the two failures left the vector as it was.
    EXPECT_EQ(refreshed, std::vector<int>{3});
}

TEST_F(FacadeOperationsTest, LevelAndDailyRewards) {
    auto attribution = std::make_shared<RecordingAttribution>();
    // Installed before the login so that the recorder is in place for the first reward.
    engine::ProcessInstance<IServerFacadeAds>::Install(attribution);
    QelmoGMVurn* facade = LoggedIn();
    // This value is expected as the client energy of 7.0 in both the level and the daily request.
    TourData::Instance->SetBattery(7);
    facade->ReceiveLevelReward(6, IQelmoGMVurn::ReceiveReason::WatchAdDoubleReward);
    ASSERT_TRUE(Pump([&] { return attribution->events.size() == 1; }));
    EXPECT_EQ(attribution->events, std::vector<std::string>{"level_up"});
    const auto level = LastMessage<pb::ReceiveLevelRewardRequest>("action/reward/level/receive");
    EXPECT_EQ(level.level(), 6);
    // WatchAdDoubleReward travels as reason 2.
    EXPECT_EQ(level.reason(), 2);
    EXPECT_EQ(level.clientenergy(), 7.0f);

    // The base claim's reply lets the level be doubled.
    facade->ReceiveLevelReward(8, IQelmoGMVurn::ReceiveReason::LevelUpBaseReward);
    ASSERT_TRUE(Pump([&] { return facade->CanReceiveDoubleRewardForLevel(8); }));
    // Level 6 was claimed as the doubled reward, not as the base one, so it never became open to
    // doubling.
    EXPECT_FALSE(facade->CanReceiveDoubleRewardForLevel(6));

    // A second claim while one is in flight is ignored.
    facade->ReceiveDailyReward(3, IQelmoGMVurn::DailyRewardReason::Normal);
    // The flag is raised inside the call, before a frame runs, which is what lets the next line's
    // claim be turned away.
    EXPECT_TRUE(facade->IsAttemptingDailyRewardRequest());
    facade->ReceiveDailyReward(9, IQelmoGMVurn::DailyRewardReason::Ad);
    // The reply is later applied according to this reason, so an ignored claim must not overwrite
    // it: a normal claim would otherwise be booked as a doubled one.
    EXPECT_EQ(facade->CurrentDailyRewardReason, IQelmoGMVurn::DailyRewardReason::Normal);
    ASSERT_TRUE(Pump([&] { return !facade->IsAttemptingDailyRewardRequest(); }));
    EXPECT_EQ(Count("action/reward/day/receive"), 1);
    const auto daily = LastMessage<pb::ReceiveDayRewardRequest>("action/reward/day/receive");
    EXPECT_EQ(daily.daysplayed(), 3);
    // Day 3 and reason 1, for Normal, belong to the first claim; had the second gone out, day 9
    // would be here.
    EXPECT_EQ(daily.reason(), 1);
    EXPECT_EQ(daily.clientenergy(), 7.0f);

    facade->UpdateDayData(IQelmoGMVurn::UpdateDayDataType::ShopVisitCount);
    ASSERT_TRUE(Pump([&] { return Count("action/user/daydata/update") == 1; }));
    EXPECT_EQ(LastMessage<pb::UpdateDayDataRequest>("action/user/daydata/update").type(), 1);
}

TEST_F(FacadeOperationsTest, ResultUploadsAndCareerUnlocks) {
    QelmoGMVurn* facade = LoggedIn();
    TourData* tour = TourData::Instance;
    // Starting from 2 tells the device's running total apart from the per-game count in the
    // message, which is 1 for a loss.
    PlayerValueHelper::SetValue(tour->LoseCount.get(), 2);
    PlayerValueHelper::SetValue(tour->FirstFreeRevivalUsed.get(), 1);
    // The upload takes the best combo from the stored value for track 4, not from an argument.
    Set("TrackData.4.BestTotalCombo", 88);
    auto four = Track(4);
    ASSERT_TRUE(four);

    // The second amount arrives as crystal here, 25, but as gold in the career upload below, 120.
    // The two methods take their amounts in different orders, so their argument lists cannot be
    // swapped. An amount of -1 passes through unchanged, as the energy and shield checks show.
    facade->UploadFinishGameTrackToServer(*four, -1, 25, -1, 0, false);
    // The loss is counted on the device at once, 2 to 3, before any reply.
    EXPECT_EQ(TourValue(tour->LoseCount), 3);
    ASSERT_TRUE(Pump([&] { return Count("action/finishgame/track") == 1; }));
    const auto track = LastMessage<pb::FinishGameTrackRequest>("action/finishgame/track");
    EXPECT_EQ(track.trackdata().trackid(), 4);
    EXPECT_EQ(track.trackdata().besttotalcombo(), 88);
    // The message carries this game's loss only, not the total of 3.
    EXPECT_EQ(track.losecount(), 1);
    EXPECT_EQ(track.gold(), 0);
    EXPECT_EQ(track.crystal(), 25);
    EXPECT_EQ(track.energy(), -1.0f);
    EXPECT_EQ(track.shield(), -1);
    EXPECT_TRUE(track.firstfreerevivalused());

    SetList set("Set two");
    set.setListId = 2;
    set.sections.resize(3);
    // Sections 0 to 2 get track ids 40, 41, 42 and difficulties 2, 1, 0. The falling difficulties
    // make a swapped or sorted list visible. The 2 in the keys is the set's id.
    for (int s = 0; s < 3; ++s) {
        Set("CareerData.2.TrackIds." + std::to_string(s), 40 + s);
        Set("CareerData.2.TrackDifficulties." + std::to_string(s), 2 - s);
    }
    facade->UploadFinishGameCareerToServer(set, -1, 120, 0, -1, false);
    // A lost career game sends a lose count of 1 but leaves the device's total at 3, unlike a lost
    // track.
    EXPECT_EQ(TourValue(tour->LoseCount), 3);
    ASSERT_TRUE(Pump([&] { return Count("action/finishgame/career") == 1; }));
    const auto career = LastMessage<pb::FinishGameCareerRequest>("action/finishgame/career");
    EXPECT_EQ(career.careerdata().setid(), 2);
    EXPECT_EQ(career.losecount(), 1);
    EXPECT_EQ(career.gold(), 120);
    EXPECT_EQ(career.crystal(), 0);
    EXPECT_EQ(career.revival(), -1);

    facade->UnlockCareerSet(set);
    ASSERT_TRUE(Pump([&] { return Count("action/career/unlock") == 1; }));
    const auto unlock = LastMessage<pb::CareerUnLockRequest>("action/career/unlock");
    EXPECT_EQ(unlock.setid(), 2);
    // The lists are read from the stored values in section order; the sections of the set itself
    // were left at their defaults.
    EXPECT_EQ(std::vector<int>(unlock.trackids().begin(), unlock.trackids().end()), (std::vector<int>{40, 41, 42}));
    EXPECT_EQ(std::vector<int>(unlock.trackdifficulties().begin(), unlock.trackdifficulties().end()),
              (std::vector<int>{2, 1, 0}));

    // A successful upload replays the queue and loads the record again, once 30 s have passed since the last.
    Step(1, QelmoGM::LoadUserInterval + 1);
    facade->UploadFinishGameTrackToServer(*four, -1, 0, 0, 0, true);
    // A win leaves the total alone and sends a lose count of 0.
    EXPECT_EQ(TourValue(tour->LoseCount), 3);
    ASSERT_TRUE(Pump([&] { return Count("user/data") == 2; })) << ::testing::PrintToString(Paths());
    EXPECT_EQ(LastMessage<pb::FinishGameTrackRequest>("action/finishgame/track").losecount(), 0);
}

TEST_F(FacadeOperationsTest, TutorialFlagsAreTrueOnlyForExactlyOne) {
    QelmoGMVurn* facade = LoggedIn();
    // Three stored values are covered: 2 for taps gives false, 1 for slides and level-up gives
    // true, and notes, which the test never sets, gives false.
    Set("TutorialData.Taps", 2);
    Set("TutorialData.Slides", 1);
    Set("TutorialData.Levelup", 1);
    facade->UploadTutorialDataToServer();
    ASSERT_TRUE(Pump([&] { return Count("action/tutorial/update") == 1; })) << ::testing::PrintToString(Paths());
    auto data = LastMessage<pb::UpdateTutorialRequest>("action/tutorial/update").tutorialdata();
    EXPECT_FALSE(data.taps());
    EXPECT_TRUE(data.slides());
    EXPECT_FALSE(data.notes());
    EXPECT_TRUE(data.levelup());
    Set("TutorialData.Taps", 1);
    // The request can be built without being sent, so the change from 2 to 1 is checked without
    // another round trip.
    EXPECT_TRUE(QelmoGMVurn::TutorialRequest().tutorialdata().taps());
}

TEST_F(FacadeOperationsTest, MailClaimsShowTheIndicatorOnlyWhenAskedAndAlwaysHideIt) {
    engine::GameObject* overlayObject = engine::GameObject::Create("Overlay");
    engine::GameObject* indicator = engine::GameObject::Create("Indicator");
    auto* overlay = overlayObject->AddComponent<OverlayMessage>();
    overlay->indicatorTransform = engine::Handle<engine::GameObject>(indicator);
    // Starts hidden, so that any later visible state must come from a claim.
    indicator->SetActive(false);
    ASSERT_EQ(OverlayMessage::Instance(), overlay);

    QelmoMail mail;
    mail.mailId = "m-1";
    mail.mailScope = 2;
    // No session: -1 at once, and the indicator that was shown is hidden.
    std::optional<int> code;
    bool shownDuring = false;
    // GameReady has not run, so there is no session and the claim fails on the device.
    QelmoGMVurn* facade = QelmoGMVurn::Instance();
    facade->ClaimMailReward(
        mail, {},
        [&](int c) {
            // The callback samples the indicator, which shows the order: the result is reported
            // first and the indicator is hidden afterwards.
            code = c;
            shownDuring = indicator->activeSelf();
        },
        true);
    // Checked without a frame, because the failure callback runs inside the call.
    EXPECT_EQ(code, -1);
    EXPECT_TRUE(shownDuring);
    EXPECT_FALSE(indicator->activeSelf());

    LoggedIn();
    // The mailbox is set again before each claim made after the login, so that each starts from
    // the same single mail.
    QelmoGM::Instance()->Mailbox = std::vector<QelmoMail>{mail};
    std::shared_ptr<QelmoMail> claimed;
    facade->ClaimMailReward(
        mail,
        [&](const std::shared_ptr<QelmoMail>& m) {
            claimed = m;
            shownDuring = indicator->activeSelf();
        },
        {}, true);
    // Visible as soon as the call returns, while the request is still on its way.
    EXPECT_TRUE(indicator->activeSelf());
    ASSERT_TRUE(Pump([&] { return claimed != nullptr; }));
    EXPECT_EQ(claimed->mailId, "m-1");
    EXPECT_TRUE(shownDuring);
    EXPECT_FALSE(indicator->activeSelf());
    const auto sent = LastMessage<pb::MailRewardRequest>("action/mail/reward/receive");
    EXPECT_EQ(sent.mailid(), "m-1");
    EXPECT_EQ(sent.mailscope(), 2);

    // Refused: the failure, then hidden.
    server->ScriptCode("action/mail/reward/receive", QelmoGM::CODE_CLAIM_MAIL_EXPIRED);
    QelmoGM::Instance()->Mailbox = std::vector<QelmoMail>{mail};
    // Without this the -1 of the first claim would end the wait below at once.
    code.reset();
    facade->ClaimMailReward(mail, {}, [&](int c) { code = c; }, true);
    ASSERT_TRUE(Pump([&] { return code.has_value(); }));
    EXPECT_EQ(*code, QelmoGM::CODE_CLAIM_MAIL_EXPIRED);
    EXPECT_FALSE(indicator->activeSelf());

    // Without the indicator it is neither shown nor hidden.
    indicator->SetActive(true);
    QelmoGM::Instance()->Mailbox = std::vector<QelmoMail>{mail};
    code.reset();
    facade->ClaimMailReward(mail, {}, [&](int c) { code = c; }, false);
    ASSERT_TRUE(Pump([&] { return code.has_value(); }));
    EXPECT_TRUE(indicator->activeSelf());
}

} // namespace
} // namespace vurn
