// Tests of the endpoint operations against the loopback game server: reply rules, the player-record
// throttle, the pending order, the request line, the offline step and the test-server program.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/testing/LogCapture.h"
#include "server/tests/SessionFixture.h"

namespace vurn {
namespace {

using testing::SessionTest;

// Each test starts with a logged-in client, so the server's list already holds user/login at index
// 0 and the first request a test sends is at index 1.
class EndpointTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        LogIn();
    }
};

TEST_F(EndpointTest, ReplyRulesBeyondTheConvention) {
    // Counts what each callback received, so a row can also prove that a callback did not run.
    struct Outcome {
        int successes = 0, goldNotEnough = 0;
        std::vector<int> failures;
        std::vector<std::pair<int, bool>> levelFailures;
    };
    struct Case {
        const char* name;
        const char* path;
        int code;  // 0: the server is down
        std::function<void(QelmoGM&, Outcome&)> call;
        int successes, goldNotEnough;
        std::vector<int> failures;
        std::vector<std::pair<int, bool>> levelFailures;
    };
    // The callbacks keep a reference to the Outcome, which must therefore live until the request
    // has settled.
    auto unlockTrack = [](QelmoGM& gm, Outcome& o) {
        gm.UnlockCoinTrack(
            4, [&](const pb::TrackUnlockResponse&) { ++o.successes; }, [&] { ++o.goldNotEnough; },
            [&](int code) { o.failures.push_back(code); });
    };
    auto unlockSet = [](QelmoGM& gm, Outcome& o) {
        pb::CareerUnLockRequest data;
        data.set_setid(3);
        gm.UnlockCareerSet(data, [&](const pb::CareerUnLockResponse&) { ++o.successes; },
                           [&](int code) { o.failures.push_back(code); });
    };
    auto levelReward = [](QelmoGM& gm, Outcome& o) {
        pb::ReceiveLevelRewardRequest data;
        data.set_level(7);
        gm.ReceiveLevelReward(data, [&](const pb::ReceiveLevelRewardResponse&) { ++o.successes; },
                              [&](int code, bool offline) { o.levelFailures.push_back({code, offline}); });
    };
    // Some codes bypass the failure callback: 20400 on a track unlock calls the gold callback, and
    // 20016 on a set unlock calls neither callback. A level reward also reports whether the
    // failure was offline: a server code gives false, a dead connection gives -1 and true.
    const Case cases[] = {
        {"track unlock, gold short", "action/track/unlock", 20400, unlockTrack, 0, 1, {}, {}},
        {"track unlock, other code", "action/track/unlock", 20015, unlockTrack, 0, 0, {20015}, {}},
        {"set unlock, already unlocked", "action/career/unlock", 20016, unlockSet, 0, 0, {}, {}},
        {"set unlock, other code", "action/career/unlock", 20001, unlockSet, 0, 0, {20001}, {}},
        {"level reward, code", "action/reward/level/receive", 20401, levelReward, 0, 0, {}, {{20401, false}}},
        {"level reward, no network", "action/reward/level/receive", 0, levelReward, 0, 0, {}, {{-1, true}}},
    };
    const std::string host = settings->httpsHost;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host is put back for each row, so a row with the server down does not spoil a later
        // one.
        settings->httpsHost = host;
        if (c.code) server->ScriptCode(c.path, c.code);
        else TakeServerDown();
        Outcome outcome;
        const std::size_t before = server->Requests().size();
        c.call(*gm, outcome);
        Settle();
        EXPECT_EQ(outcome.successes, c.successes);
        EXPECT_EQ(outcome.goldNotEnough, c.goldNotEnough);
        EXPECT_EQ(outcome.failures, c.failures);
        EXPECT_EQ(outcome.levelFailures, c.levelFailures);
        // A scripted code means the request arrived, which adds one; with the server down the list
        // stays as it was.
        EXPECT_EQ(server->Requests().size(), before + (c.code ? 1 : 0));
    }
}

TEST_F(EndpointTest, ThePlayerRecordLoadIsSentOnceIn30Seconds) {
    int answers = 0;
    auto load = [&] {
        // Success and failure both count as an answer, so a call that is dropped silently shows up
        // as a missing one.
        gm->LoadUserData([&](const pb::UserDataResponse::Data&) { ++answers; }, [&](int) { ++answers; });
    };
    auto loads = [&] {
        int n = 0;
        for (const auto& p : Paths()) n += p == "user/data";
        return n;
    };
    load();
    Settle();
    Step(10 * 60, 1.0 / 60);  // 10 s
    // Only 10 s after the first load, this one is not sent and runs neither callback, which is why
    // answers ends at 2 after three calls.
    load();
    Settle();
    EXPECT_EQ(loads(), 1);
    EXPECT_FALSE(gm->CanLoadUserData());
    // 10 s and 21 s make 31 s, just past the 30 s limit.
    Step(21 * 60, 1.0 / 60);  // 31 s after the first
    EXPECT_TRUE(gm->CanLoadUserData());
    load();
    Settle();
    EXPECT_EQ(loads(), 2);
    EXPECT_EQ(answers, 2);
}

TEST_F(EndpointTest, TheDayDataUpdateGoesOutPastAWaitingRequest) {
    // An earlier request that is still unsent holds the pending order.
    const int holder = Http::addToPending();
    // The load queues up behind the holder, while the day-data update called after it does not
    // wait. So the server sees the login and the update first, and the load only once the holder
    // is removed.
    gm->LoadUserData({}, {});
    gm->UpdateDayData(1);
    ASSERT_TRUE(Pump([&] { return server->Requests().size() == 2; }));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"user/login", "action/user/daydata/update"}));
    Http::removeFromQueue(holder);
    ASSERT_TRUE(Pump([&] { return server->Requests().size() == 3; }));
    EXPECT_EQ(Paths().back(), "user/data");
    // Index 1 is the day-data update, as index 0 is the login.
    auto day = protocol::Parse<pb::UpdateDayDataRequest>(server->Requests()[1].message);
    ASSERT_TRUE(day);
    EXPECT_EQ(day.value.type(), 1);
}

TEST_F(EndpointTest, TheTutorialUploadIsPostedWithoutTheTrailingBlank) {
    pb::UpdateTutorialRequest data;
    data.mutable_tutorialdata()->set_taps(true);
    bool succeeded = false;
    gm->UploadTutorialData(data, [&](const pb::UpdateTutorialResponse&) { succeeded = true; }, {});
    Settle();
    EXPECT_TRUE(succeeded);
    const auto received = server->Requests();
    // The comparison is exact, so a blank at the end of the path would fail here.
    EXPECT_EQ(received.back().path, "action/tutorial/update");
    EXPECT_TRUE(received.back().readable);
}

TEST_F(EndpointTest, ARequestCarriesTheCallersFieldsAndTheSessionToken) {
    pb::FinishGameTrackRequest data;
    data.mutable_trackdata()->set_trackid(12);
    data.set_clientenergy(4.5f);
    data.set_gold(30);
    // The caller leaves the common parameters empty; the token and the online mark checked below
    // are filled in on the way out.
    gm->UploadFinishGameTrack(data, {}, {});
    Settle();
    const auto sent = protocol::Parse<pb::FinishGameTrackRequest>(server->Requests().back().message);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent.value.trackdata().trackid(), 12);
    EXPECT_EQ(sent.value.clientenergy(), 4.5f);
    EXPECT_EQ(sent.value.gold(), 30);
    EXPECT_EQ(sent.value.commonparams().token(), "token-1");
    EXPECT_TRUE(sent.value.commonparams().isonline());
    EXPECT_EQ(server->Applied().size(), 1u);  // a login is not an action
}

TEST_F(EndpointTest, AFirstAttemptThatFailsOnTheTransportIsStoredOffline) {
    TakeServerDown();
    pb::FinishGameTrackRequest data;
    data.mutable_trackdata()->set_trackid(9);
    data.set_clientenergy(7);
    std::vector<int> failures;
    gm->UploadFinishGameTrack(data, {}, [&](int code) { failures.push_back(code); });
    Settle();
    // A transport failure is reported as -1, and the request is stored as well.
    EXPECT_EQ(failures, std::vector<int>{-1});
    const OfflineRequestQueue stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].type, "FinishGameTrackRequest");
    const auto kept = ParseStored<pb::FinishGameTrackRequest>(stored[0]);
    // The stored copy is marked offline, which lets a later attempt be told from a first one. The
    // caller's fields are kept, and it has a 32-character action id although the caller set none.
    EXPECT_FALSE(kept.commonparams().isonline());
    EXPECT_EQ(kept.clientenergy(), 7);
    EXPECT_EQ(kept.trackdata().trackid(), 9);
    EXPECT_EQ(kept.commonparams().actionid().size(), 32u);

    // Sent again as the queue would (isOnline false): not stored a second time.
    gm->UploadFinishGameTrack(kept, {}, [&](int code) { failures.push_back(code); });
    Settle();
    EXPECT_EQ(failures, (std::vector<int>{-1, -1}));
    EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(EndpointTest, AnEnergyUploadGetsAFreshHeaderKeepingAStoredActionId) {
    pb::AutoIncEnergyRequest data;
    data.set_energy(2);
    // This header looks like one read back from the store. The action id and the offline mark must
    // survive, while the token and the client time are replaced.
    data.mutable_commonparams()->set_actionid("0123456789abcdef0123456789abcdef");
    data.mutable_commonparams()->set_isonline(false);
    data.mutable_commonparams()->set_token("stale");
    data.mutable_commonparams()->set_clienttime("2000-01-01T00:00:00.000Z");
    gm->AutoIncreaseEnergy(data, {}, {});
    // With no stored header, the request gets a new action id and counts as online.
    gm->AutoIncreaseEnergy(pb::AutoIncEnergyRequest{}, {}, {});
    Settle();
    const auto received = server->Requests();
    // The login and the two uploads.
    ASSERT_EQ(received.size(), 3u);
    const auto replayed = protocol::Parse<pb::AutoIncEnergyRequest>(received[1].message);
    ASSERT_TRUE(replayed);
    EXPECT_EQ(replayed.value.commonparams().actionid(), "0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(replayed.value.commonparams().isonline());
    EXPECT_EQ(replayed.value.commonparams().token(), "token-1");
    EXPECT_NE(replayed.value.commonparams().clienttime(), "2000-01-01T00:00:00.000Z");
    EXPECT_EQ(replayed.value.energy(), 2);
    const auto fresh = protocol::Parse<pb::AutoIncEnergyRequest>(received[2].message);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh.value.commonparams().actionid(), "0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(fresh.value.commonparams().isonline());
}

// The program a person or a later test starts: its settings file is all a client needs.
class TestServerProgramTest : public SessionTest {
protected:
    // The program is stopped before the base TearDown because it works in a folder inside the
    // fixture's own. The check on child matters: kill with -1 would signal every process this user
    // may signal. waitpid then reaps it, so no zombie is left.
    void TearDown() override {
        if (child > 0) {
            kill(child, SIGTERM);
            int status = 0;
            waitpid(child, &status, 0);
        }
        SessionTest::TearDown();
    }
    // Starts the program on a folder of its own; false when it does not say it is ready.
    bool Start(const std::string& programFolder) {
        std::filesystem::create_directories(programFolder);
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return false;
        child = fork();
        // execl returns only when it fails. _exit then ends the copy at once, without running the
        // test program's exit handlers or flushing its copied buffers.
        if (child == 0) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            execl(VURN_TEST_SERVER_PROGRAM, VURN_TEST_SERVER_PROGRAM, "--folder", programFolder.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // The parent must close its own write end, or fgets would wait forever when the program
        // dies without printing a line.
        close(pipeEnds[1]);
        FILE* out = fdopen(pipeEnds[0], "r");
        char line[64] = {};
        // Blocks until the program prints its first line or closes the pipe. End of file, or a
        // line that does not begin with "ready ", gives false.
        const bool ready = out && std::fgets(line, sizeof line, out) && std::string(line).rfind("ready ", 0) == 0;
        if (out) std::fclose(out);
        return ready;
    }
    pid_t child = -1;
};

TEST_F(TestServerProgramTest, ALoginWithTheSettingsItWroteSucceeds) {
    const std::string programFolder = (folder.path / "program").string();
    ASSERT_TRUE(Start(programFolder));
    auto loaded = ServerSettings::Load(programFolder + "/ServerSettings.json");
    ASSERT_TRUE(loaded) << loaded.status.message;
    // From here the client talks to the started program instead of the fixture's server.
    engine::ProcessInstance<ServerSettings>::Install(loaded.value);
    LogIn();
    EXPECT_EQ(gm->UserId, "user-1");

    // Without the client's key the first request names it and the client stays logged out.
    auto keyless = std::make_shared<ServerSettings>(*loaded.value);
    keyless->clientPrivateKey.clear();
    engine::ProcessInstance<ServerSettings>::Install(keyless);
    // The first login set these, and they would make the client look logged in whatever the second
    // one does.
    gm->UserId.reset();
    gm->Token.reset();
    engine::testing::LogCapture log;
    std::optional<int> code;
    gm->Login({}, [&](int c) { code = c; });
    ASSERT_TRUE(Pump([&] { return code.has_value(); }));
    EXPECT_EQ(code, -1);
    EXPECT_FALSE(gm->LogedIn());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "\"clientPrivateKey\" is missing"), 1);
    Settle();
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    // The process is already reaped, so TearDown must not signal a number that may since belong to
    // another process.
    child = -1;
    // The program has to handle SIGTERM and return 0; a process killed by the signal itself would
    // fail WIFEXITED.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The log is read only after the program has ended, when its output is complete.
    std::ifstream logged(programFolder + "/requests.txt");
    std::string first;
    std::getline(logged, first);
    EXPECT_EQ(first, "user/login");
}

} // namespace
} // namespace vurn
