// Tests of the game-server session against the loopback game server: login, relogin, heartbeat,
// social binding and the common request header.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>
#include <set>

#include "engine/application/Application.h"
#include "engine/testing/LogCapture.h"
#include "playerdata/TimeHelper.h"
#include "server/account/PlatformSocialManager.h"
#include "server/tests/SessionFixture.h"

namespace vurn {
namespace {

using testing::SessionTest;
using Reply = testing::LoopbackHttpsServer::Reply;

Reply PlainReply(const std::vector<std::uint8_t>& bytes) {
    Reply reply;
    reply.plain = std::string(bytes.begin(), bytes.end());
    return reply;
}

// One login's result: the time after a success, the code after a failure. Both stay empty if the
// wait runs out.
struct LoginOutcome {
    std::optional<DateTime> time;
    std::optional<int> code;
};

class SessionLoginTest : public SessionTest {
protected:
    LoginOutcome LoginOnce() {
        LoginOutcome outcome;
        gm->Login([&](DateTime time) { outcome.time = time; }, [&](int code) { outcome.code = code; });
        // Checked before any frame has run, so the flag must be set by the call itself and not
        // when the request goes out.
        EXPECT_TRUE(gm->LoggingIn);
        EXPECT_TRUE(Pump([&] { return outcome.time || outcome.code; }));
        return outcome;
    }
};

TEST_F(SessionLoginTest, ALoginWithTheServerDownLogsOut) {
    TakeServerDown();
    // Earlier values are put in place so that the empty ones afterwards show the failure clearing
    // them. A login that fails in the transport ends the session, unlike a refusal by the server,
    // which is tested below.
    gm->UserId = "earlier";
    gm->Token = "earlier";
    const LoginOutcome outcome = LoginOnce();
    EXPECT_EQ(outcome.code, -1);
    EXPECT_FALSE(outcome.time);
    EXPECT_FALSE(gm->UserId);
    EXPECT_FALSE(gm->Token);
    EXPECT_FALSE(gm->LogedIn());
    EXPECT_FALSE(gm->LoggingIn);
}

TEST_F(SessionLoginTest, ASuccessStoresTheUserAndTheHeartbeatInterval) {
    server->SetLogin("player-42", 300, "2024-05-01T08:30:05.123Z");
    // The value before any login, restored by the class reset in SetUp. Without that reset, an
    // earlier test's interval would still be here.
    EXPECT_EQ(QelmoGM::HeartBeatInterval, -1);
    const LoginOutcome outcome = LoginOnce();
    ASSERT_TRUE(outcome.time);
    EXPECT_EQ(outcome.time->ticks, TimeHelper::ParseToDateTime("2024-05-01T08:30:05.123Z").ticks);
    EXPECT_EQ(gm->UserId, "player-42");
    EXPECT_EQ(gm->Token, "token-1");
    EXPECT_FALSE(gm->LoggingIn);
    EXPECT_EQ(QelmoGM::HeartBeatInterval, 300);
    // The user id goes into the player data as well as into the session object, under its own key.
    EXPECT_EQ(PlayerServiceManager::Instance()->GetStringValue(QelmoGM::KEY_LAST_USER_ID)->Value(), "player-42");
    ASSERT_EQ(server->Requests().size(), 1u);
    EXPECT_EQ(server->Requests()[0].typeName, "LoginRequest");
    EXPECT_TRUE(server->Requests()[0].readable);
}

TEST_F(SessionLoginTest, ARefusalAfterALoginKeepsTheSession) {
    LogIn();
    // The scripted reply carries a code and no login data. It is set after LogIn, so the first
    // login succeeds and the second is the one refused.
    server->ScriptRaw("user/login", [] {
        pb::LoginResponse frozen;
        frozen.set_code(QelmoGM::CODE_LOGIN_USER_FROZEN);
        return PlainReply(protocol::Serialize(frozen));
    }());
    const LoginOutcome outcome = LoginOnce();
    EXPECT_EQ(outcome.code, 20009);
    // The server did answer, so the user and token of the earlier login stay. Only the code 20009
    // reaches the caller.
    EXPECT_EQ(gm->UserId, "user-1");
    EXPECT_EQ(gm->Token, "token-1");
    EXPECT_FALSE(gm->LoggingIn);
}

TEST_F(SessionLoginTest, RepliesThatDoNotReadAsALoginReplyGiveMinusOne) {
    pb::LoginResponse whole;
    whole.mutable_data()->set_token("a token long enough to cut");
    std::vector<std::uint8_t> truncated = protocol::Serialize(whole);
    // The token has 26 characters and ends the message, so 21 of them are left behind a length
    // that still announces 26. The parser has to refuse that and not hand back a shortened token.
    truncated.resize(truncated.size() - 5);
    Reply garbage;
    garbage.raw = std::string(300, '\x5a');
    for (const auto& [name, reply] : {std::pair{"garbage", garbage}, std::pair{"truncated", PlainReply(truncated)}}) {
        SCOPED_TRACE(name);
        server->ScriptRaw("user/login", reply);
        const LoginOutcome outcome = LoginOnce();
        EXPECT_EQ(outcome.code, -1);
        EXPECT_FALSE(gm->LoggingIn);
        EXPECT_FALSE(gm->LogedIn());
    }
}

TEST_F(SessionTest, AHeartbeatAnsweredTokenExpiredLogsInAgain) {
    LogIn();
    int started = 0;
    std::vector<int> failed;
    std::vector<long long> succeeded;
    // The events are static and the handlers capture locals, so the scoped subscriptions have to
    // end with the test.
    auto a = QelmoGM::OnReLoginStart().SubscribeScoped([&] { ++started; });
    auto b = QelmoGM::OnReLoginSuccess().SubscribeScoped([&](DateTime t) { succeeded.push_back(t.ticks); });
    auto c = QelmoGM::OnReLoginFailed().SubscribeScoped([&](int code) { failed.push_back(code); });
    server->ExpireTokens();
    std::vector<int> heartbeatFailures;
    gm->HeartBeat({}, [&](int code) { heartbeatFailures.push_back(code); });
    ASSERT_TRUE(Pump([&] { return !succeeded.empty() || !failed.empty(); }));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(succeeded.size(), 1u);
    EXPECT_TRUE(failed.empty());
    // The expired token leads to a new login, so the heartbeat's own failure callback stays
    // silent. The paths below also show that the heartbeat is not sent again afterwards.
    EXPECT_TRUE(heartbeatFailures.empty());
    EXPECT_EQ(gm->Token, "token-2");
    EXPECT_EQ(Paths(), (std::vector<std::string>{"user/login", "user/heartbeat", "user/login"}));
}

TEST_F(SessionTest, AHeartbeatWhileLoggedOutSendsAndCallsNothing) {
    bool called = false;
    // Both callbacks set the same flag, so a call to either one is noticed. This test never logs
    // in, which is why even the list of requests must be empty.
    gm->HeartBeat([&](int) { called = true; }, [&](int) { called = true; });
    Settle();
    EXPECT_FALSE(called);
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(SessionTest, TheSignInBindsOnlyWithAUserIdAndABindingNeedingReloginLogsIn) {
    LogIn();
    // Signed in without a user id, then a user id without being signed in: neither may send a
    // binding, so the login stays the only path.
    PlatformSocialManager::OnAuthStateChanged().Raise(true, std::nullopt, "name", std::nullopt, std::nullopt);
    PlatformSocialManager::OnAuthStateChanged().Raise(false, "uid", "name", std::nullopt, std::nullopt);
    Settle();
    EXPECT_EQ(Paths(), std::vector<std::string>{"user/login"});

    server->ScriptCode("user/social/bind", QelmoGM::CODE_LOGIN_NEED_RELOGIN);
    PlatformSocialManager::OnAuthStateChanged().Raise(true, "uid-7", "name", std::nullopt, std::nullopt);
    // Waits for the token as well as the count, because the third request is recorded before its
    // reply has given the session token-2.
    ASSERT_TRUE(Pump([&] { return server->Requests().size() == 3 && gm->Token == "token-2"; }));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"user/login", "user/social/bind", "user/login"}));
    auto bind = protocol::Parse<pb::BindSocialRequest>(server->Requests()[1].message);
    ASSERT_TRUE(bind);
    EXPECT_EQ(bind.value.socialid(), "uid-7");
    EXPECT_EQ(bind.value.accounttype(), 2);
}

TEST_F(SessionTest, EveryHeaderHasItsOwnActionIdAndTheClientFacts) {
    gm->Token = "t";
    std::set<std::string> ids;
    const std::regex hex32("[0-9a-f]{32}");
    // Fifty headers from one session: a repeated id would leave the set smaller than 50.
    for (int i = 0; i < 50; ++i) {
        const pb::CommonParams header = gm->MakeCommonParams();
        EXPECT_TRUE(std::regex_match(header.actionid(), hex32)) << header.actionid();
        ids.insert(header.actionid());
    }
    EXPECT_EQ(ids.size(), 50u);

    const pb::CommonParams header = gm->MakeCommonParams();
    EXPECT_EQ(header.token(), "t");
    EXPECT_TRUE(header.isonline());
    // Tracking is off on this platform, answered as the object woke.
    EXPECT_EQ(header.clientdata().advertisementid(), "TrackingDisabled");
    EXPECT_EQ(header.clientdata().deviceid(), QelmoGM::DeviceId());
    EXPECT_EQ(header.clientdata().osversion(), engine::Application::operatingSystem());
    // A search that may match only at position 0, so this tests that the text begins with Linux.
    EXPECT_EQ(header.clientdata().osversion().rfind("Linux", 0), 0u);
    EXPECT_TRUE(std::regex_match(header.clientdata().appversion(), std::regex(".+")));
    // The tamper-resistant clock's time, to the second of the UTC now.
    EXPECT_TRUE(std::regex_match(header.clienttime(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
        << header.clienttime();
    const DateTime sent = TimeHelper::ParseToDateTime(header.clienttime());
    // A tick is 100 nanoseconds, so 10,000,000 make a second and the two clocks may differ by less
    // than five seconds.
    EXPECT_LT(std::llabs(sent.ticks - DateTime::UtcNow().ticks), 10'000'000ll * 5);
}

TEST(SessionTimeZone, MinutesWestOfUtc) {
    const char* was = std::getenv("TZ");
    // Copied at once, because the setenv calls below may invalidate the pointer that getenv
    // returned.
    const std::string saved = was ? was : "";
    const struct {
        const char* zone;
        int minutes;
    } cases[] = {{"<+08>-8", -480}, {"UTC0", 0}, {"<-05>5", 300}, {"<+0530>-5:30", -330}};
    // POSIX zone texts give the offset to add to local time to reach UTC, so zones east of it are
    // negative. "<+08>-8" gives -8 * 60 = -480 and "<+0530>-5:30" gives -(5 * 60 + 30) = -330, the
    // same sign GetTimeZone uses.
    for (const auto& c : cases) {
        setenv("TZ", c.zone, 1);
        // The C library has to read the changed TZ again before the zone is asked for.
        tzset();
        EXPECT_EQ(QelmoGM::GetTimeZone(), c.minutes) << c.zone;
    }
    // An unset variable is not the same as an empty one, so it is removed again if it was not
    // there before.
    if (was) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST(SessionSystemLanguage, LocaleTextsNameTheLanguage) {
    const struct {
        const char* locale;
        const char* name;
    } cases[] = {{"en_GB.UTF-8", "English"},      {"zh_CN.UTF-8", "ChineseSimplified"},
                 {"zh_TW", "ChineseTraditional"}, {"pt_BR.UTF-8@euro", "Portuguese"},
                 {"tr_TR", "Turkish"},            {"xx_YY", "Unknown"}};
    // Chinese is the one language here whose region decides the name: zh_CN and zh_TW differ. For
    // the others the region, the encoding after the dot and the part after the @ change nothing,
    // and an unknown language gives "Unknown".
    for (const auto& c : cases) EXPECT_EQ(engine::Application::SystemLanguageFromLocale(c.locale), c.name) << c.locale;
}

} // namespace
} // namespace vurn
