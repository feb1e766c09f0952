// Tests of the game, config, mail and api schemas: exact wire bytes, reserved
// numbers, the diagnostic names of the career record, the descriptors and the
// endpoint types, and queued requests parsed back by their stored names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include "protocol/MessageEquality.h"
#include "protocol/MessageText.h"
#include "protocol/MessageWire.h"
#include "protocol/Reflection.h"
#include "protocol/schema/api.pb.h"
#include "protocol/schema/config.pb.h"
#include "protocol/schema/game.pb.h"
#include "protocol/schema/mail.pb.h"
#include "protocol/tests/SchemaChecks.h"
#include "protocol/tests/WireBytes.h"

namespace vurn::protocol {
namespace {

using testing::Bytes;
using testing::Hex;
using testing::Make;
using testing::WireCase;

TEST(GameWireTest, FinishGameAndUnlockRequestsWriteTheseBytes) {
    const WireCase cases[] = {
        {"used shields and revivals",
         [] {
             pb::FinishGameTrackRequest request;
             request.set_shield(-2);
             request.set_revival(-1);
             return Make(request);
         },
         "30 FE FF FF FF FF FF FF FF FF 01  38 FF FF FF FF FF FF FF FF FF 01"},
        {"energy spent by a play",
         [] {
             pb::FinishGameCareerRequest request;
             request.set_energy(-1.0f);
             return Make(request);
         },
         "1D 00 00 80 BF"},
        {"successful track play",
         [] {
             pb::FinishGameTrackRequest request;
             request.mutable_trackdata()->set_trackid(5);
             request.set_energy(-1.0f);
             request.set_clientenergy(4.0f);
             request.set_gold(0);
             request.set_losecount(0);
             request.set_crystal(3);
             request.set_firstfreerevivalused(false);
             return Make(request);
         },
         "12 02 28 05  1D 00 00 80 BF  25 00 00 80 40  48 03"},
        {"career picks",
         [] {
             pb::CareerUnLockRequest request;
             request.add_trackids(3);
             request.add_trackids(5);
             return Make(request);
         },
         "1A 02 03 05"},
    };
    testing::ExpectWireCases(cases);

    auto track = Parse<pb::FinishGameTrackRequest>(Bytes(cases[0].hex));
    EXPECT_EQ(track.value.shield(), -2);
    EXPECT_EQ(track.value.revival(), -1);
    auto unpacked = Parse<pb::CareerUnLockRequest>(Bytes("18 03 18 05"));
    ASSERT_TRUE(unpacked.Ok());
    ASSERT_EQ(unpacked.value.trackids_size(), 2);
    EXPECT_EQ(unpacked.value.trackids(0), 3);
    EXPECT_EQ(unpacked.value.trackids(1), 5);
}

TEST(GameTextTest, CareerRecordFieldsKeepTheirOwnJsonNames) {
    pb::FinishGameCareerRequest request;
    request.mutable_careerdata()->set_setid(4);
    EXPECT_EQ(ToString(request), R"({"CareerData":{"setId":4}})");
    pb::FinishGameCareerResponse::Data data;
    data.mutable_careerdata()->set_setid(4);
    EXPECT_EQ(ToString(data), R"({"careerData":{"setId":4}})");
}

TEST(ConfigWireTest, ConfigurationRepliesWriteTheseBytes) {
    const WireCase cases[] = {
        {"soft update and recharge time",
         [] {
             pb::ConfigResponse reply;
             reply.mutable_data()->set_upgradetype(2);
             reply.mutable_data()->set_autoincenergytime(300);
             return Make(reply);
         },
         "1a 05 38 02 48 ac 02"},
        {"all-default payload", [] { return Make(pb::ConfigResponse::Data()); }, ""},
        {"empty payload present",
         [] {
             pb::ConfigResponse reply;
             reply.mutable_data();
             return Make(reply);
         },
         "1a 00"},
        {"payload absent", [] { return Make(pb::ConfigResponse()); }, ""},
        {"track price",
         [] {
             pb::ConfigResponse::Data data;
             auto* price = data.add_unlocktracks();
             price->set_trackid(7);
             price->set_gold(500);
             return Make(data);
         },
         "42 05 08 07 10 f4 03"},
        {"all-default track price",
         [] {
             pb::ConfigResponse::Data data;
             data.add_unlocktracks();
             return Make(data);
         },
         "42 00"},
    };
    testing::ExpectWireCases(cases);
    EXPECT_EQ(Parse<pb::ConfigResponse::Data>(Bytes("42 00")).value.unlocktracks_size(), 1);
}

TEST(ConfigMergeTest, SecondPayloadAppendsPricesAndOverwritesOnlyItsSetValues) {
    pb::ConfigResponse::Data first;
    first.set_debuglog(true);
    first.set_upgradetype(2);
    first.set_servertime("2026-01-01");
    first.add_unlocktracks()->set_trackid(1);
    pb::ConfigResponse::Data second;
    second.set_autoincenergytime(300);
    second.set_allowgiftcode(true);
    second.add_unlocktracks()->set_trackid(2);

    Merge(first, &second);
    EXPECT_TRUE(first.debuglog());
    EXPECT_EQ(first.upgradetype(), 2);
    EXPECT_EQ(first.servertime(), "2026-01-01");
    EXPECT_EQ(first.autoincenergytime(), 300);
    EXPECT_TRUE(first.allowgiftcode());
    ASSERT_EQ(first.unlocktracks_size(), 2);
    EXPECT_EQ(first.unlocktracks(0).trackid(), 1);
    EXPECT_EQ(first.unlocktracks(1).trackid(), 2);
}

TEST(ConfigReservedTest, ReservedNumbersArriveAsUnknownFieldsAndAreWrittenBack) {
    // field 2 as a varint, field 5 length-delimited, then upgradeType 2
    auto data = Parse<pb::ConfigResponse::Data>(Bytes("10 01  2A 02 68 69  38 02"));
    ASSERT_TRUE(data.Ok()) << data.status.message;
    EXPECT_EQ(data.value.upgradetype(), 2);
    EXPECT_EQ(data.value.GetReflection()->GetUnknownFields(data.value).field_count(), 2);
    EXPECT_EQ(Hex(Serialize(data.value)), "38 02 10 01 2A 02 68 69");
    const auto* type = pb::ConfigResponse::Data::descriptor();
    EXPECT_EQ(type->FindFieldByNumber(2), nullptr);
    EXPECT_EQ(type->FindFieldByNumber(5), nullptr);
    EXPECT_TRUE(type->IsReservedNumber(2));
    EXPECT_TRUE(type->IsReservedNumber(5));
}

TEST(ConfigTextTest, StorageCredentialsAreHiddenInTheDiagnosticText) {
    pb::ClientLogSTSResponse::Data data;
    data.set_accesskeyid("AK");
    data.set_secretaccesskey("secret");
    data.set_sessiontoken("token");
    data.set_region("r");
    EXPECT_EQ(ToString(data), R"({"accessKeyId":"AK","secretAccessKey":"***","sessionToken":"***","region":"r"})");
}

TEST(MailWireTest, MailClaimsAndListsWriteTheseBytes) {
    const WireCase cases[] = {
        {"claim without header",
         [] {
             pb::MailRewardRequest request;
             request.set_mailid("m1");
             request.set_mailscope(1);
             request.set_clientenergy(0.0f);
             return Make(request);
         },
         "12 02 6d 31 18 01"},
        {"mail without rewards",
         [] {
             pb::MailResponse::Data::Mail mail;
             mail.set_mailid("m");
             return Make(mail);
         },
         "0a 01 6d"},
        {"mail with one empty reward",
         [] {
             pb::MailResponse::Data::Mail mail;
             mail.set_mailid("m");
             mail.add_rewards();
             return Make(mail);
         },
         "0a 01 6d 5a 00"},
    };
    testing::ExpectWireCases(cases);
    EXPECT_EQ(Parse<pb::MailResponse::Data::Mail>(Bytes("5a 00")).value.rewards_size(), 1);

    auto list = Parse<pb::MailResponse>(Bytes("1a 00"));
    ASSERT_TRUE(list.Ok());
    EXPECT_EQ(list.value.code(), 0);
    ASSERT_TRUE(list.value.has_data());
    EXPECT_EQ(list.value.data().mails_size(), 0);
}

TEST(ApiWireTest, ApiListingWritesTheseBytes) {
    const WireCase cases[] = {
        {"request", [] { return Make(pb::AllApiRequest()); }, ""},
        {"two apis",
         [] {
             pb::AllApiResponse::Data data;
             data.add_apis("a");
             data.add_apis("b");
             return Make(data);
         },
         "0a 01 61 0a 01 62"},
        {"an empty api text",
         [] {
             pb::AllApiResponse::Data data;
             data.add_apis("");
             return Make(data);
         },
         "0a 00"},
        {"reply without payload", [] { return Make(pb::AllApiResponse()); }, ""},
    };
    testing::ExpectWireCases(cases);

    // Anything well formed is kept by the field-less request and written back.
    const auto bytes = Bytes("08 01  12 01 61  1D 00 00 80 3F  0A 00");
    auto request = Parse<pb::AllApiRequest>(bytes);
    ASSERT_TRUE(request.Ok());
    EXPECT_EQ(Hex(Serialize(request.value)), Hex(bytes));
}

TEST(GameConfigMailApiDescriptorTest, FilesListTheirMessagesAndImportsInOrder) {
    testing::ExpectFile(pb::GameReflection::Descriptor(), "game.proto", {"common.proto", "user.proto"},
                        {"CareerUnLockRequest", "CareerUnLockResponse", "TrackUnlockRequest", "TrackUnlockResponse",
                         "UpdateDayDataRequest", "UpdateDayDataResponse", "FinishGameTrackRequest",
                         "FinishGameTrackResponse", "FinishGameCareerRequest", "FinishGameCareerResponse",
                         "AutoIncEnergyRequest", "AutoIncEnergyResponse"});
    testing::ExpectFile(pb::ConfigReflection::Descriptor(), "config.proto", {"common.proto"},
                        {"ConfigRequest", "UnLockTrackConfig", "ConfigResponse", "ClientLogSTSRequest",
                         "ClientLogSTSResponse"});
    testing::ExpectFile(pb::MailReflection::Descriptor(), "mail.proto", {"common.proto", "reward.proto"},
                        {"MailRequest", "MailResponse", "MailRewardRequest", "MailRewardResponse"});
    testing::ExpectFile(pb::ApiReflection::Descriptor(), "api.proto", {}, {"AllApiRequest", "AllApiResponse"});

    EXPECT_EQ(pb::MailResponse::Data::descriptor()->nested_type(0)->full_name(), "pb.MailResponse.Data.Mail");
    EXPECT_EQ(pb::AllApiRequest::descriptor()->field_count(), 0);
    const auto* unlock = pb::CareerUnLockRequest::descriptor();
    EXPECT_TRUE(unlock->FindFieldByName("trackIds")->is_packed());
    EXPECT_TRUE(unlock->FindFieldByName("trackDifficulties")->is_packed());
    EXPECT_EQ(pb::FinishGameCareerRequest::descriptor()->FindFieldByNumber(2)->json_name(), "CareerData");
    EXPECT_EQ(pb::FinishGameCareerResponse::Data::descriptor()->FindFieldByNumber(1)->json_name(), "careerData");
}

TEST(GameConfigMailApiDescriptorTest, EveryEndpointsRequestAndReplyTypeIsGenerated) {
    const struct {
        const char* path;
        const char* request;
        const char* reply;
    } endpoints[] = {
        {"user/login", "LoginRequest", "LoginResponse"},
        {"user/heartbeat", "HeartbeatRequest", "HeartbeatResponse"},
        {"user/social/bind", "BindSocialRequest", "BindSocialResponse"},
        {"user/clear", "ClearUserRequest", "HeartbeatResponse"},
        {"user/data", "UserDataRequest", "UserDataResponse"},
        {"action/user/level/upgrade", "UpgradeLevelRequest", "UpgradeLevelResponse"},
        {"action/tutorial/update ", "UpdateTutorialRequest", "UpdateTutorialResponse"},
        {"action/career/unlock", "CareerUnLockRequest", "CareerUnLockResponse"},
        {"action/track/unlock", "TrackUnlockRequest", "TrackUnlockResponse"},
        {"action/user/daydata/update", "UpdateDayDataRequest", "UpdateDayDataResponse"},
        {"action/finishgame/track", "FinishGameTrackRequest", "FinishGameTrackResponse"},
        {"action/finishgame/career", "FinishGameCareerRequest", "FinishGameCareerResponse"},
        {"action/energy/autoinc", "AutoIncEnergyRequest", "AutoIncEnergyResponse"},
        {"action/reward/receive", "ReceiveRewardRequest", "ReceiveRewardResponse"},
        {"action/reward/level/receive", "ReceiveLevelRewardRequest", "ReceiveLevelRewardResponse"},
        {"action/reward/ad/receive", "ReceiveAdRewardRequest", "ReceiveAdRewardResponse"},
        {"reward/ad/remaining", "AdRewardRemainingRequest", "AdRewardRemainingResponse"},
        {"action/reward/day/receive", "ReceiveDayRewardRequest", "ReceiveDayRewardResponse"},
        {"config", "ConfigRequest", "ConfigResponse"},
        {"mail/list", "MailRequest", "MailResponse"},
        {"action/mail/reward/receive", "MailRewardRequest", "MailRewardResponse"},
    };
    EXPECT_EQ(std::size(endpoints), 21u);
    (void)SchemaFiles();
    const auto* pool = google::protobuf::DescriptorPool::generated_pool();
    for (const auto& e : endpoints) {
        const auto* request = pool->FindMessageTypeByName(std::string("pb.") + e.request);
        const auto* reply = pool->FindMessageTypeByName(std::string("pb.") + e.reply);
        ASSERT_NE(request, nullptr) << e.path;
        ASSERT_NE(reply, nullptr) << e.path;
        EXPECT_EQ(request->FindFieldByNumber(1)->name(), "commonParams") << e.path;
        EXPECT_EQ(reply->FindFieldByNumber(3)->name(), "data") << e.path;
    }
}

TEST(GameQueueTest, QueuedRequestsParseBackByTheirStoredNames) {
    pb::FinishGameTrackRequest track;
    track.mutable_commonparams()->set_actionid("a1");
    track.mutable_commonparams()->set_isonline(false);
    track.mutable_trackdata()->set_trackid(7);
    track.mutable_trackdata()->add_medals(1);
    track.mutable_trackdata()->add_medals(2);
    track.set_energy(-1.0f);
    track.GetReflection()->MutableUnknownFields(&track)->AddVarint(20, 9);
    pb::FinishGameCareerRequest career;
    career.mutable_commonparams()->set_clienttime("2026-12-29T12:00:00.000Z");
    career.mutable_careerdata()->set_setid(3);
    career.mutable_careerdata()->add_rewardhasreceived(true);
    pb::AutoIncEnergyRequest energy;
    energy.mutable_commonparams()->set_token("t");
    energy.set_energy(2.0f);
    energy.set_clientenergy(5.0f);

    const struct {
        const char* name;
        const google::protobuf::Message& stored;
    } queue[] = {
        {"FinishGameTrackRequest", track},
        {"FinishGameCareerRequest", career},
        {"AutoIncEnergyRequest", energy},
    };
    for (const auto& entry : queue) {
        EXPECT_EQ(StoredTypeName(entry.stored), entry.name);
        auto parsed = ParseByTypeName(entry.name, Serialize(entry.stored));
        ASSERT_TRUE(parsed.Ok()) << entry.name << ": " << parsed.status.message;
        EXPECT_TRUE(Equals(parsed.value.get(), &entry.stored)) << entry.name;
    }
}

TEST(GameReplyTest, SuccessRepliesWithoutPayloadHaveNoData) {
    // code 0, message "ok", no field 3
    const auto bytes = Bytes("12 02 6F 6B");
    auto unlock = Parse<pb::TrackUnlockResponse>(bytes);
    auto energy = Parse<pb::AutoIncEnergyResponse>(bytes);
    ASSERT_TRUE(unlock.Ok() && energy.Ok());
    EXPECT_EQ(unlock.value.code(), 0);
    EXPECT_FALSE(unlock.value.has_data());
    EXPECT_FALSE(energy.value.has_data());
}

} // namespace
} // namespace vurn::protocol
