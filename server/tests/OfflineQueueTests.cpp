// Tests of the offline request queue against the loopback game server: the stored form, the replay
// and its kept entries, progress stored before its first send, and requests stored during a replay.
#include <gtest/gtest.h>

#include "engine/crypto/Crypto.h"
#include "server/tests/SessionFixture.h"

namespace vurn {
namespace {

using testing::SessionTest;

// Decode has two kinds of answer. An empty queue comes back as a value equal to
// OfflineRequestQueue{}, while a text it can't read gives a result that tests false. The second
// entry carries no bytes, so a zero-length body has to survive the round trip as well.
TEST(OfflineRequestStoredForm, UnreadableTextsAreNoQueueAndEntriesComeBackAsStored) {
    const OfflineRequestQueue queue{{"FinishGameTrackRequest", {1, 2, 3}}, {"UpdateTutorialRequest", {}}};
    EXPECT_EQ(OfflineRequestStoredForm::Decode(OfflineRequestStoredForm::Encode(queue)), queue);
    EXPECT_EQ(OfflineRequestStoredForm::Decode(OfflineRequestStoredForm::Encode({})), OfflineRequestQueue{});
    std::string whole = OfflineRequestStoredForm::Encode(queue);
    auto bytes = engine::crypto::Base64Decode(whole).value;
    bytes.pop_back();
    // Encoding the shortened bytes again gives valid Base64, so this text has to be refused by the
    // queue's own length checks and not by the Base64 step.
    const std::string cut = engine::crypto::Base64Encode(bytes);
    bytes[0] = 200;  // announces more entries than it holds
    const std::string overcounted = engine::crypto::Base64Encode(bytes);
    // The last text is a complete one with four characters appended: trailing data makes a text
    // unreadable just as missing data does.
    for (const std::string& text : {std::string(), std::string("not base64!"), cut, overcounted, whole + "AAAA"})
        EXPECT_FALSE(OfflineRequestStoredForm::Decode(text)) << text;
}

// Starts each test logged in, so the server has already recorded one user/login request and the
// session holds token-1. StoreOffline fills the queue without sending anything, Replay drives an
// upload to its end, and the tests then compare what is still stored with what the server saw.
class OfflineQueueTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // Fetched after the base set-up, which calls ResetForTests, so no pointer is held across
        // that reset.
        manager = OfflineRequestManager::Instance();
        LogIn();
    }
    // Stores a request as a first attempt that failed would have left it.
    template <class T>
    OfflineRequest StoreOffline(T request) {
        *request.mutable_commonparams() = gm->MakeCommonParams();
        // The offline mark and the foreign token make a stored header differ from a fresh one.
        // That lets the tests see whether a replay rewrites the header it sends and whether it
        // leaves the stored bytes alone. The request is a by-value copy, so the caller's message
        // keeps its own header.
        request.mutable_commonparams()->set_isonline(false);
        request.mutable_commonparams()->set_token("token-of-an-earlier-run");
        return OfflineRequestManager::AddRequestToOfflineList(request);
    }
    static pb::FinishGameTrackRequest Track(int id) {
        pb::FinishGameTrackRequest request;
        request.mutable_trackdata()->set_trackid(id);
        return request;
    }
    // Runs a replay to its end; the number of times its delegate ran.
    int Replay() {
        // A count and not a flag, so a delegate that runs twice gives 2. It is read after Settle,
        // which leaves time for a late second call to show.
        int finished = 0;
        manager->TryUploadOfflineRequest([&] { ++finished; });
        EXPECT_TRUE(Pump([&] { return !manager->IsUploading(); }));
        Settle();
        return finished;
    }
    std::vector<std::string> PathsAfterLogin() const {
        auto paths = Paths();
        // Drops the user/login request made in SetUp. At least one request must have been
        // recorded, since erasing from an empty vector is undefined.
        paths.erase(paths.begin());
        return paths;
    }
    OfflineRequestManager* manager = nullptr;
};

TEST_F(OfflineQueueTest, AReplayDropsWhatTheServerRefusedAndRaisesItsEventOnce) {
    StoreOffline(Track(1));
    pb::ReceiveLevelRewardRequest level;
    level.set_level(2);
    StoreOffline(level);
    pb::UpdateTutorialRequest tutorial;
    tutorial.mutable_tutorialdata()->set_taps(true);
    StoreOffline(tutorial);
    // The middle one of three entries is refused. The third path below then shows that the replay
    // goes on after a refusal, and the empty queue shows that the refused entry is not kept.
    server->ScriptCode("action/reward/level/receive", QelmoGM::CODE_REWARD_ALREADY_RECEIVED);
    int raised = 0;
    auto counting = OfflineRequestManager::OnUploadSuccess().SubscribeScoped([&] { ++raised; });

    EXPECT_EQ(Replay(), 1);
    // One event for the whole replay, not one for each of its three requests.
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(PathsAfterLogin(), (std::vector<std::string>{"action/finishgame/track", "action/reward/level/receive",
                                                           "action/tutorial/update"}));
    // The replay carries the current session's token, not the stored one.
    for (const auto& request : server->Requests()) EXPECT_NE(request.header.token(), "token-of-an-earlier-run");
    // The login is not counted as applied: the next test logs in too and finds this list empty.
    // The three are therefore the replayed requests, the refused one included.
    EXPECT_EQ(server->Applied().size(), 3u);
}

TEST_F(OfflineQueueTest, RequestsThatFailForALostNetworkOrSessionAreKeptAsStored) {
    // Elements of a braced list are evaluated left to right, so the tracks are stored in the order
    // 1, 2, 3, and the comparisons below depend on that order.
    const OfflineRequestQueue stored{StoreOffline(Track(1)), StoreOffline(Track(2)), StoreOffline(Track(3))};
    for (const char* cause : {"network", "session"}) {
        SCOPED_TRACE(cause);
        const std::string host = settings->httpsHost;
        // Two ways to fail: with the host changed the request never reaches the server, while with
        // a foreign token it does and is refused there. Both rounds use the same queue, which
        // works because the first round must leave it untouched.
        if (std::string(cause) == "network") TakeServerDown();
        else gm->Token = "not a token the server issued";
        // The delegate reports the end of a replay and not its success, so it runs once even when
        // all three requests failed.
        EXPECT_EQ(Replay(), 1);
        EXPECT_EQ(Stored(), stored);
        EXPECT_EQ(manager->KeptRequests(), stored);
        for (const OfflineRequest& entry : Stored()) {
            const auto kept = ParseStored<pb::FinishGameTrackRequest>(entry);
            // The replay sends a header of its own making, yet what it keeps must still be marked
            // offline and carry its 32-character action id.
            EXPECT_FALSE(kept.commonparams().isonline());
            EXPECT_EQ(kept.commonparams().actionid().size(), 32u);
        }
        settings->httpsHost = host;
        // The token that the login in SetUp was given. Both settings are put back after each
        // round, whichever of them was changed.
        gm->Token = "token-1";
    }
    EXPECT_TRUE(server->Applied().empty());
}

TEST_F(OfflineQueueTest, ReplaysWithNothingToSendOrNoSession) {
    // Nothing stored: finished at once, an empty queue stored.
    EXPECT_EQ(Replay(), 1);
    // Compares the optional itself. Stored() would turn a missing queue into an empty one, so it
    // could not show that the replay wrote an empty queue.
    EXPECT_EQ(OfflineRequestManager::GetOfflineRequestListFromPrefs(), OfflineRequestQueue{});

    // An unknown kind is dropped unsent; the next goes out.
    OfflineRequestQueue queue{{"SomethingElseRequest", {1, 2}}};
    // Saving writes the whole list and the next StoreOffline appends to it, so the unknown kind
    // stands first and the known one has to get past it.
    OfflineRequestManager::SaveOfflineRequestListToPrefs(queue);
    StoreOffline(Track(5));
    EXPECT_EQ(Replay(), 1);
    EXPECT_EQ(PathsAfterLogin(), std::vector<std::string>{"action/finishgame/track"});
    EXPECT_TRUE(Stored().empty());

    // Logged out: no replay, the delegate never called.
    StoreOffline(Track(6));
    gm->Token.reset();
    bool called = false;
    manager->TryUploadOfflineRequest([&] { called = true; });
    // Checked before any frame has run: without a token the call must not even begin an upload.
    // The stored entry stays for a later replay.
    EXPECT_FALSE(manager->IsUploading());
    Settle();
    EXPECT_FALSE(called);
    EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(OfflineQueueTest, AnUndecodableStoredValueIsNoQueueAndAnAppendReplacesIt) {
    // Percent signs are outside the Base64 alphabet, so decoding fails and the getter answers with
    // no queue instead of an empty one.
    PlayerServiceManager::Instance()->GetStringValue(OfflineRequestManager::KEY_OFFLINE_REQUEST_LIST)->Value("%%%");
    EXPECT_FALSE(OfflineRequestManager::GetOfflineRequestListFromPrefs());
    const OfflineRequest entry = StoreOffline(Track(8));
    EXPECT_EQ(Stored(), OfflineRequestQueue{entry});
}

TEST_F(OfflineQueueTest, ProgressIsStoredBeforeItsFirstSendAndRemovedWhenAnswered) {
    std::vector<int> failures;
    pb::FinishGameTrackRequest data = Track(11);
    gm->UploadFinishGameTrack(data, {}, [&](int code) { failures.push_back(code); });
    // Stored while in flight, as a replay would send it.
    ASSERT_EQ(Stored().size(), 1u);
    const auto kept = ParseStored<pb::FinishGameTrackRequest>(Stored()[0]);
    EXPECT_FALSE(kept.commonparams().isonline());
    // A replay now leaves the first attempt alone.
    EXPECT_EQ(Replay(), 1);
    // The first attempt's answer takes the entry out. The single path below shows that the replay
    // did not send the request a second time, and the equal action ids show that the stored copy
    // and the sent request are the same one.
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(PathsAfterLogin(), std::vector<std::string>{"action/finishgame/track"});
    EXPECT_EQ(server->Requests().back().header.actionid(), kept.commonparams().actionid());

    // A lost session keeps it for the next replay; another refusal drops it.
    gm->Token = "not a token the server issued";
    gm->UploadFinishGameTrack(Track(12), {}, [&](int code) { failures.push_back(code); });
    Settle();
    EXPECT_EQ(Stored().size(), 1u);
    gm->Token = "token-1";
    server->ScriptCode("action/finishgame/track", QelmoGM::CODE_PARAM_ERROR);
    gm->UploadFinishGameTrack(Track(13), {}, [&](int code) { failures.push_back(code); });
    Settle();
    // The size is 1 both times for different reasons: track 12 stays after its session failure,
    // while track 13 was added and then removed by its refusal. The codes follow that order, 20003
    // for track 12 and 20001 for track 13; the answered track 11 added none.
    EXPECT_EQ(Stored().size(), 1u);
    EXPECT_EQ(failures, (std::vector<int>{20003, 20001}));
}

TEST_F(OfflineQueueTest, ATrackFinishedWhileAReplayRunsStaysStored) {
    StoreOffline(Track(1));
    // An empty delegate is accepted. No frame runs between this call and the next line, so the
    // upload must count as running from the call itself.
    manager->TryUploadOfflineRequest({});
    ASSERT_TRUE(manager->IsUploading());
    // The replayed request is out; the game's next one fails on the transport.
    TakeServerDown();
    std::vector<std::pair<int, bool>> failures;
    pb::ReceiveLevelRewardRequest level;
    level.set_level(4);
    gm->ReceiveLevelReward(level, {}, [&](int code, bool offline) { failures.push_back({code, offline}); });
    ASSERT_TRUE(Pump([&] { return !manager->IsUploading() && !failures.empty(); }));
    EXPECT_EQ(failures, (std::vector<std::pair<int, bool>>{{-1, true}}));
    // The end of a replay may take out only what the replay sent. Writing back the list it started
    // from would lose the level reward that was stored in the meantime.
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Stored()[0].type, "ReceiveLevelRewardRequest");
}

TEST_F(OfflineQueueTest, AReplayedEnergyUploadThatFailsAgainIsStoredOnceWithItsFirstActionId) {
    pb::AutoIncEnergyRequest energy;
    energy.set_energy(2);
    const OfflineRequest entry = StoreOffline(energy);
    TakeServerDown();
    EXPECT_EQ(Replay(), 1);
    // The whole entry is compared, bytes included, so a second append or a new action id in the
    // stored header would both fail here.
    EXPECT_EQ(Stored(), OfflineRequestQueue{entry});
}

TEST_F(OfflineQueueTest, AReplayGoesOnPastAnUndecodableReplyAndARequestThatNeverAnswers) {
    const OfflineRequest unreadable = StoreOffline(Track(1));
    pb::ReceiveAdRewardRequest advert;
    advert.set_gold(5);
    const OfflineRequest late = StoreOffline(advert);
    StoreOffline(pb::UpdateTutorialRequest{});
    testing::LoopbackHttpsServer::Reply garbage;
    garbage.raw = std::string(200, '\x33');
    server->ScriptRaw("action/finishgame/track", garbage);
    testing::LoopbackHttpsServer::Reply slow;
    slow.plain = "";
    slow.delayMilliseconds = 1500;
    server->ScriptRaw("action/reward/ad/receive", slow);
    // The server waits 1.5 s and the client gives up after 0.5 s, so this request ends by timeout.
    // The limit is lowered after the login in SetUp, which ran with the normal one.
    transport->timeoutSeconds = 0.5f;
    EXPECT_EQ(Replay(), 1);
    // Neither failure tells whether the server took the request, so both entries stay, in their
    // old order, while the tutorial update behind them is sent and removed.
    EXPECT_EQ(Stored(), (OfflineRequestQueue{unreadable, late}));
    EXPECT_EQ(PathsAfterLogin().back(), "action/tutorial/update");
}

} // namespace
} // namespace vurn
