// Tests of the common, reward and user schemas: exact wire bytes, the file
// descriptors the player-record mapping walks, and replies read as the
// client reads them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "protocol/MessageEquality.h"
#include "protocol/MessageWire.h"
#include "protocol/Reflection.h"
#include "protocol/schema/common.pb.h"
#include "protocol/schema/reward.pb.h"
#include "protocol/schema/user.pb.h"
#include "protocol/tests/SchemaChecks.h"
#include "protocol/tests/WireBytes.h"

namespace vurn::protocol {
namespace {

using testing::Bytes;
using testing::Hex;
using testing::WireCase;

pb::Reward GoldReward(std::uint64_t value) {
    pb::Reward reward;
    reward.set_key("gold");
    reward.set_value(value);
    return reward;
}

TEST(CommonRewardUserWireTest, MessagesWriteTheseBytesAndReadBackEqual) {
    const WireCase cases[] = {
        {"gold reward", [] { return testing::Make(GoldReward(100)); }, "0A 04 67 6F 6C 64 10 64"},
        {"default reward", [] { return testing::Make(pb::Reward()); }, ""},
        {"reward value 2^32",
         [] {
             pb::Reward reward;
             reward.set_value(std::uint64_t{1} << 32);
             return testing::Make(reward);
         },
         "10 80 80 80 80 10"},
        {"level reward reply",
         [] {
             pb::ReceiveLevelRewardResponse reply;
             *reply.mutable_data()->add_rewards() = GoldReward(100);
             return testing::Make(reply);
         },
         "1A 0A 0A 08 0A 04 67 6F 6C 64 10 64"},
        {"advert reward request without header",
         [] {
             pb::ReceiveAdRewardRequest request;
             request.set_rewardtype(24);
             request.set_gold(50);
             request.set_clientenergy(3.0f);
             request.set_crystal(0);
             return testing::Make(request);
         },
         "10 18 18 32 25 00 00 40 40"},
        {"daily reward sign-in list",
         [] {
             pb::ReceiveDayRewardResponse::Data data;
             data.add_signintracklist(3);
             data.add_signintracklist(7);
             return testing::Make(data);
         },
         "12 02 03 07"},
        {"header timezone -480",
         [] {
             pb::CommonParams params;
             params.set_timezone(-480);
             return testing::Make(params);
         },
         "30 A0 FC FF FF FF FF FF FF FF 01"},
        {"bind request without optional identifiers",
         [] {
             pb::BindSocialRequest request;
             request.set_socialid("s");
             request.set_accounttype(2);
             return testing::Make(request);
         },
         "12 01 73 18 02"},
    };
    testing::ExpectWireCases(cases);
}

TEST(CommonRewardUserWireTest, UnpackedSignInListReadsAsTheSameList) {
    auto data = Parse<pb::ReceiveDayRewardResponse::Data>(Bytes("10 03 10 07"));
    ASSERT_TRUE(data.Ok());
    ASSERT_EQ(data.value.signintracklist_size(), 2);
    EXPECT_EQ(data.value.signintracklist(0), 3);
    EXPECT_EQ(data.value.signintracklist(1), 7);
    EXPECT_EQ(Parse<pb::CommonParams>(Bytes("30 A0 FC FF FF FF FF FF FF FF 01")).value.timezone(), -480);
}

TEST(CommonRewardUserDescriptorTest, FilesListTheirMessagesAndImportsInOrder) {
    testing::ExpectFile(pb::CommonReflection::Descriptor(), "common.proto", {},
                        {"ClientData", "ErrorResponse", "CommonParams", "Request"});
    testing::ExpectFile(pb::RewardReflection::Descriptor(), "reward.proto", {"common.proto"},
                        {"Reward", "UserReward", "ReceiveRewardRequest", "ReceiveRewardResponse",
                         "ReceiveLevelRewardRequest", "ReceiveLevelRewardResponse", "ReceiveAdRewardRequest",
                         "ReceiveAdRewardResponse", "AdRewardRemainingRequest", "AdRewardRemainingResponse",
                         "ReceiveDayRewardRequest", "ReceiveDayRewardResponse"});
    testing::ExpectFile(pb::UserReflection::Descriptor(), "user.proto", {"common.proto", "reward.proto"},
                        {"LoginRequest", "LoginResponse", "BindSocialRequest", "BindSocialResponse",
                         "UnbindSocialRequest", "UnbindSocialResponse", "HeartbeatRequest", "HeartbeatResponse",
                         "ClearUserRequest", "ClearUserResponse", "UserDataRequest", "TutorialData", "TrackData",
                         "CareerData", "DayData", "UserData", "UserDataResponse", "UpgradeLevelRequest",
                         "UpgradeLevelResponse", "UpdateTutorialRequest", "UpdateTutorialResponse"});
    EXPECT_EQ(pb::LoginResponse::Data::descriptor()->nested_type(0)->full_name(), "pb.LoginResponse.Data.Account");
    EXPECT_EQ(pb::UserDataResponse::descriptor()->index(), 16);
}

TEST(CommonRewardUserDescriptorTest, PlayerRecordsKeepTheirFieldNamesAndNumbers) {
    const auto* userData = pb::UserData::descriptor();
    const auto* misspelt = userData->FindFieldByName("lastRecievedRewardOnCalendarDay");
    ASSERT_NE(misspelt, nullptr);
    EXPECT_EQ(misspelt->number(), 23);
    EXPECT_EQ(misspelt->json_name(), "lastRecievedRewardOnCalendarDay");
    EXPECT_EQ(pb::TutorialData::descriptor()->field_count(), 8);
    EXPECT_EQ(pb::TrackData::descriptor()->field_count(), 5);
    EXPECT_EQ(pb::CareerData::descriptor()->field_count(), 5);
    EXPECT_EQ(pb::DayData::descriptor()->field_count(), 20);
    EXPECT_EQ(userData->field_count(), 25);
    EXPECT_EQ(pb::DayData::descriptor()->FindFieldByNumber(11)->type(), google::protobuf::FieldDescriptor::TYPE_INT64);
    EXPECT_EQ(userData->FindFieldByNumber(3)->type(), google::protobuf::FieldDescriptor::TYPE_FLOAT);
    EXPECT_TRUE(pb::CareerData::descriptor()->FindFieldByName("rewardHasReceived")->is_packed());
}

TEST(CommonRewardUserReplyTest, ClearUserReplyReadsAsAHeartbeatReply) {
    pb::ClearUserResponse clear;
    clear.set_code(20003);
    clear.set_message("expired");
    clear.mutable_data();
    auto heartbeat = Parse<pb::HeartbeatResponse>(Serialize(clear));
    ASSERT_TRUE(heartbeat.Ok());
    EXPECT_EQ(heartbeat.value.code(), 20003);
    EXPECT_EQ(heartbeat.value.message(), "expired");
    ASSERT_TRUE(heartbeat.value.has_data());
    EXPECT_EQ(heartbeat.value.data().servertime(), "");
}

TEST(CommonRewardUserReplyTest, LoginAccountKeepsPublisherIdAndUnknownFields) {
    // data { account { userId "u", qelmoId "q", unknown field 3 = 5 } }
    const auto bytes = Bytes("1A 0A 0A 08 0A 01 75 12 01 71 18 05");
    auto login = Parse<pb::LoginResponse>(bytes);
    ASSERT_TRUE(login.Ok());
    EXPECT_EQ(login.value.data().account().userid(), "u");
    EXPECT_EQ(login.value.data().account().qelmoid(), "q");
    EXPECT_EQ(Hex(Serialize(login.value)), Hex(bytes));
}

TEST(CommonRewardUserReplyTest, UserDataReplyWithoutPayloadHasNoData) {
    // code 0, message "ok", no field 3
    auto reply = Parse<pb::UserDataResponse>(Bytes("12 02 6F 6B"));
    ASSERT_TRUE(reply.Ok());
    EXPECT_EQ(reply.value.code(), 0);
    EXPECT_FALSE(reply.value.has_data());
}

} // namespace
} // namespace vurn::protocol
