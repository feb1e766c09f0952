// Tests of the remote configuration, the mailbox and the mail read state against the loopback game server.
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "server/tests/SessionFixture.h"

namespace vurn {
namespace {

using testing::SessionTest;

// Runs the client's configuration and mail calls against the loopback server: each test scripts a
// reply, makes the call, pumps until a callback has fired and then checks what the client holds.
// The fixture logs in first, because without a session these calls fail at once. A reply code from
// the server leaves the data held so far, while a transport failure clears it, and several tests
// check both. The read state of mails is checked through the text kept in the player service.
pb::MailResponse::Data::Mail Mail(const std::string& id, const std::string& effectiveAt = "2024-05-01T00:00:00Z") {
    pb::MailResponse::Data::Mail mail;
    mail.set_mailid(id);
    mail.set_mailtitle("title " + id);
    mail.set_effectiveat(effectiveAt);
    return mail;
}

// With no mails the loop never reaches mutable_data(), so the reply carries no `data` at all
// rather than an empty list.
pb::MailResponse MailList(const std::vector<pb::MailResponse::Data::Mail>& mails) {
    pb::MailResponse reply;
    for (const auto& mail : mails) *reply.mutable_data()->add_mails() = mail;
    return reply;
}

class ConfigMailTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        LogIn();
    }
    // The mail list as the server holds it now; the count onSuccess gave, or the failure code.
    std::pair<std::optional<int>, std::optional<int>> ListMail() {
        std::optional<int> count, code;
        gm->RequestMail([&](int n) { count = n; }, [&](int c) { code = c; });
        // The callbacks write to locals by reference, so the helper waits for one of them before
        // it returns. On success only the first value is set, on failure only the second.
        EXPECT_TRUE(Pump([&] { return count || code; }));
        return {count, code};
    }
    std::optional<int> Claim(const std::string& id) {
        std::optional<int> code;
        // Success is noted as 0, so a single optional tells a granted claim from a failure code,
        // and stays empty while no answer has come.
        gm->ClaimMailReward(id, 1, [&](const QelmoMail&) { code = 0; }, [&](int c) { code = c; });
        EXPECT_TRUE(Pump([&] { return code.has_value(); }));
        return code;
    }
    std::vector<std::string> MailIds() const {
        std::vector<std::string> ids;
        // No mailbox and an empty one both give an empty list here; a test that cares about the
        // difference looks at gm->Mailbox itself.
        if (gm->Mailbox)
            for (const auto& mail : *gm->Mailbox) ids.push_back(mail.mailId);
        return ids;
    }
    std::string StoredReadState() const {
        return PlayerServiceManager::Instance()->GetStringValue(QelmoGM::KEY_MAIL_READ_STATE)->Value();
    }
};

TEST_F(ConfigMailTest, AConfigurationReplyFillsEveryFieldAndReadsAsEightLines) {
    pb::ConfigResponse reply;
    auto& data = *reply.mutable_data();
    // The two flags not set in this reply, allowGiftCode and disableAdPopupWhenAdNotReady, must
    // come out as False in the text below. The server time loses its milliseconds there, and
    // upgrade type 2 reads as Soft.
    data.set_debuglog(true);
    data.set_servertime("2024-05-01T08:30:05.123Z");
    data.set_upgradeuri("https://example.invalid/update");
    data.set_upgradetype(2);
    auto* track = data.add_unlocktracks();
    track->set_trackid(4);
    track->set_gold(300);
    data.set_autoincenergytime(390);
    data.set_enableadsrequestwhenplayinggame(true);
    server->ScriptMessage("config", reply);
    std::optional<QelmoConfig> got;
    gm->LoadConfig([&](const QelmoConfig& config) { got = config; }, {});
    ASSERT_TRUE(Pump([&] { return got.has_value(); }));
    ASSERT_TRUE(gm->HasConfig());
    EXPECT_EQ(gm->Config->unLockTracks.size(), 1u);
    EXPECT_EQ(gm->Config->unLockTracks[0].gold, 300);
    EXPECT_EQ(got->ToString(),
              "debugLog:True\nallowGiftCode:False\nserverTime:2024-05-01 08:30:05Z\n"
              "upgradeUri:https://example.invalid/update\nupgradeType:Soft\nautoIncEnergyTime:390\n"
              "disableAdPopupWhenAdNotReady:False\nenableAdsRequestWhenPlayingGame:True\n");

    // A reply code leaves it; a transport failure clears it.
    std::vector<int> failures;
    server->ScriptCode("config", QelmoGM::CODE_FAIL);
    gm->LoadConfig({}, [&](int code) { failures.push_back(code); });
    // Each call is awaited before the next is made, so the codes arrive in a known order: 1 for
    // the scripted reply code, then -1 for the server that is down.
    ASSERT_TRUE(Pump([&] { return failures.size() == 1; }));
    EXPECT_TRUE(gm->HasConfig());
    TakeServerDown();
    gm->LoadConfig({}, [&](int code) { failures.push_back(code); });
    ASSERT_TRUE(Pump([&] { return failures.size() == 2; }));
    EXPECT_FALSE(gm->HasConfig());
    EXPECT_EQ(failures, (std::vector<int>{1, -1}));
}

TEST_F(ConfigMailTest, TheMailboxAndItsClaims) {
    // No mails: no mailbox, 0 to onSuccess.
    server->ScriptMessage("mail/list", MailList({}));
    EXPECT_EQ(ListMail().first, 0);
    EXPECT_FALSE(gm->Mailbox);
    EXPECT_FALSE(gm->HasMail());

    // This mail has a reward but no effective date, and its neighbours the reverse, so one list
    // covers both fields present and absent.
    auto withReward = Mail("b", "");
    auto* reward = withReward.add_rewards();
    reward->set_key("gold");
    reward->set_value(50);
    server->ScriptMessage("mail/list", MailList({Mail("a"), withReward, Mail("c")}));
    EXPECT_EQ(ListMail().first, 3);
    ASSERT_TRUE(gm->HasMail());
    EXPECT_EQ((*gm->Mailbox)[1].activeAt.ticks, 0);  // empty effectiveAt: the minimum date
    ASSERT_TRUE((*gm->Mailbox)[1].rewards);
    EXPECT_EQ((*gm->Mailbox)[1].rewards->at(0).item, "gold");
    // A mail without rewards leaves the optional unset instead of holding an empty list.
    EXPECT_FALSE((*gm->Mailbox)[0].rewards);

    struct Case {
        const char* name;
        const char* mail;
        int replyCode;
        int expected;
        std::vector<std::string> left;
    };
    // The cases share one mailbox and depend on their order. It starts as a, b, c; claiming a
    // leaves b and c, and b goes as well although the server says it was already received. The
    // last two get 20303 even though the scripted answer is 0, since a is gone and "C" does not
    // match "c".
    const Case cases[] = {
        {"claimed", "a", 0, 0, {"b", "c"}},
        {"already received", "b", 20304, 20304, {"c"}},
        {"no longer listed", "a", 0, 20303, {"c"}},
        {"case differs", "C", 0, 20303, {"c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->ScriptCode("action/mail/reward/receive", c.replyCode);
        EXPECT_EQ(Claim(c.mail), c.expected);
        EXPECT_EQ(MailIds(), c.left);
    }

    // A reply code keeps the mailbox; a transport failure clears it.
    server->ScriptCode("mail/list", QelmoGM::CODE_FAIL);
    EXPECT_EQ(ListMail().second, 1);
    EXPECT_EQ(MailIds(), std::vector<std::string>{"c"});
    TakeServerDown();
    EXPECT_EQ(ListMail().second, -1);
    EXPECT_FALSE(gm->Mailbox);
}

TEST_F(ConfigMailTest, WithoutASessionEachReportsMinusOneAndSendsNothing) {
    // Dropping the token and user id by hand leaves the client without a session while the server
    // is still up, so the failures below do not come from the connection.
    gm->Token.reset();
    gm->UserId.reset();
    std::vector<int> codes;
    gm->LoadConfig({}, [&](int code) { codes.push_back(code); });
    gm->RequestMail({}, [&](int code) { codes.push_back(code); });
    gm->ClaimMailReward("a", 1, {}, [&](int code) { codes.push_back(code); });
    // Nothing is pumped before this check: the three callbacks must have run inside the calls
    // themselves.
    EXPECT_EQ(codes, (std::vector<int>{-1, -1, -1}));
    Settle();
    // The only request on record is the login made by SetUp.
    EXPECT_EQ(Paths(), std::vector<std::string>{"user/login"});
}

TEST_F(ConfigMailTest, TheReadStateIsStoredPrunedToTheMailboxOnPauseAndFocusLoss) {
    // The list names b twice, yet the stored state must hold it once. The state set for c belongs
    // to no listed mail and is dropped on saving.
    server->ScriptMessage("mail/list", MailList({Mail("a"), Mail("b"), Mail("b")}));
    ListMail();
    gm->SetMailReadState("a", true);
    gm->SetMailReadState("c", true);
    gm->SetMailReadState("b", false);
    EXPECT_TRUE(gm->GetMailReadState("a"));
    // A mail marked unread and one never marked both read as false, but only the first gets an
    // entry in the stored text.
    EXPECT_FALSE(gm->GetMailReadState("b"));
    EXPECT_FALSE(gm->GetMailReadState("unknown"));
    engine::Engine::SetApplicationPaused(true);
    EXPECT_EQ(StoredReadState(), R"({"a":true,"b":false})");

    TakeServerDown();
    // The failed listing clears the mailbox, so on the next save no entry has a mail to belong to
    // and the stored text becomes an empty object.
    ListMail();  // no mailbox now
    engine::Engine::SetApplicationFocused(false);
    EXPECT_EQ(StoredReadState(), "{}");
}

TEST_F(ConfigMailTest, AStoredReadStateThatDoesNotDecodeStartsEmpty) {
    // Value with an argument stores the text, so the broken JSON is in place before the state is
    // loaded by hand.
    PlayerServiceManager::Instance()->GetStringValue(QelmoGM::KEY_MAIL_READ_STATE)->Value("{not json");
    gm->LoadMailReadState();
    EXPECT_FALSE(gm->GetMailReadState("a"));
    // The mail has to be listed before the save, or its read state would be pruned away and the
    // stored text would be empty.
    server->ScriptMessage("mail/list", MailList({Mail("a")}));
    ListMail();
    gm->SetMailReadState("a", true);
    gm->SaveMailReadState();
    EXPECT_EQ(StoredReadState(), R"({"a":true})");
    // Loads the text just saved, to show that what the client writes it can also decode.
    gm->LoadMailReadState();
    EXPECT_TRUE(gm->GetMailReadState("a"));
}

} // namespace
} // namespace vurn
