// Tests of the behaviour every protocol message shares: lists in both wire
// forms, unknown fields, -0 and NaN floats, merging, malformed input, text
// setters, the diagnostic text and the parse by stored type name.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/message_differencer.h>

#include "protocol/MessageEquality.h"
#include "protocol/MessageText.h"
#include "protocol/MessageWire.h"
#include "protocol/schema/common.pb.h"
#include "protocol/schema/reward.pb.h"
#include "protocol/schema/user.pb.h"
#include "protocol/tests/WireBytes.h"

namespace vurn::protocol {
namespace {

using testing::Bytes;
using testing::Hex;

// Turns hex text into a message through Bytes and Parse. The check is an EXPECT because an ASSERT
// can't be used in a function that returns a value, so after a failed parse the test goes on with
// whatever value the result holds.
template <class T>
T ParseOk(std::string_view hex) {
    auto parsed = Parse<T>(Bytes(hex));
    EXPECT_TRUE(parsed.Ok()) << parsed.status.message;
    return std::move(parsed.value);
}

// Tag 12 is field 2 with wire type 2 (a packed run) and tag 10 is field 2 with wire type 0 (a
// single varint). The three runs must join in wire order, giving 1, 2, 3, 4.
TEST(MessageListTest, PackedAndUnpackedRunsReadAsOneListAndWriteBackAsOnePackedRun) {
    // packed [1, 2], one unpacked 3, packed [4]
    auto data = ParseOk<pb::ReceiveDayRewardResponse::Data>("12 02 01 02  10 03  12 01 04");
    ASSERT_EQ(data.signintracklist_size(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(data.signintracklist(i), i + 1);
    EXPECT_EQ(Hex(Serialize(data)), "12 04 01 02 03 04");
    // An element in the other wire form would still be written back if it had landed in the
    // unknown fields, so their emptiness is checked separately.
    EXPECT_TRUE(data.GetReflection()->GetUnknownFields(data).empty());
}

// Tag 2A is 5 * 8 + 2, so the number matches isOnline but the wire type doesn't. The flag must
// stay false, and the bytes must survive a rewrite unchanged.
TEST(MessageUnknownFieldTest, KnownNumberWithAnotherWireTypeIsKeptAsUnknown) {
    // isOnline (field 5, a flag) arriving length-delimited
    auto params = ParseOk<pb::CommonParams>("2A 01 01");
    EXPECT_FALSE(params.isonline());
    EXPECT_FALSE(params.GetReflection()->GetUnknownFields(params).empty());
    EXPECT_EQ(Hex(Serialize(params)), "2A 01 01");
}

// Tag 48 is 9 * 8 + 0, a varint field the schema doesn't have. It arrives first but leaves after
// level (tag 10), because known fields are written before the unknown ones.
TEST(MessageUnknownFieldTest, UnknownFieldIsWrittenLastCountedCopiedAndCompared) {
    // an unknown field 9 before the known level 3
    auto request = ParseOk<pb::ReceiveLevelRewardRequest>("48 07 10 03");
    EXPECT_EQ(request.level(), 3);
    EXPECT_EQ(Hex(Serialize(request)), "10 03 48 07");
    // Two bytes for level and two for the unknown field; a size that left out unknown fields would
    // be 2.
    EXPECT_EQ(CalculateSize(request), 4u);

    pb::ReceiveLevelRewardRequest copy(request);
    EXPECT_TRUE(Equals(copy, request));
    EXPECT_EQ(HashCode(copy), HashCode(request));
    pb::ReceiveLevelRewardRequest merged;
    Merge(merged, &request);
    EXPECT_EQ(Hex(Serialize(merged)), "10 03 48 07");

    // Same level but no unknown field: Equals has to tell the two apart.
    pb::ReceiveLevelRewardRequest known;
    known.set_level(3);
    EXPECT_FALSE(Equals(known, request));
}

// Proto3 leaves out a float only when it equals the default. The library takes -0 as a set value
// and writes tag 25 (field 4, four bytes) with the sign bit in the last byte, while Serialize and
// CalculateSize treat it as the default.
TEST(MessageFloatTest, NegativeZeroIsNotWrittenAndItsReadBackCopyDiffers) {
    pb::ReceiveAdRewardRequest request;
    request.set_clientenergy(-0.0f);
    // What the library alone does, which the helpers correct.
    EXPECT_EQ(request.SerializeAsString(), std::string("\x25\x00\x00\x00\x80", 5));

    EXPECT_EQ(Serialize(request).size(), 0u);
    EXPECT_EQ(CalculateSize(request), 0u);
    EXPECT_TRUE(std::signbit(request.clientenergy())) << "writing does not change the message";

    // The text is empty here, so the copy is a default message holding +0. Equals tells +0 from
    // -0, which means a message with -0 doesn't survive a round trip as equal.
    auto copy = ParseOk<pb::ReceiveAdRewardRequest>(Hex(Serialize(request)));
    EXPECT_FALSE(std::signbit(copy.clientenergy()));
    EXPECT_FALSE(Equals(copy, request));
}

// NaN is not the default, so it takes one tag byte and four value bytes. Since NaN == NaN is false
// in C++, Equals and HashCode need a rule of their own for it, and both must agree on that rule.
TEST(MessageFloatTest, NaNIsWrittenAndItsReadBackCopyIsEqualWithTheSameHash) {
    pb::ReceiveAdRewardRequest request;
    request.set_clientenergy(std::numeric_limits<float>::quiet_NaN());
    auto bytes = Serialize(request);
    EXPECT_EQ(bytes.size(), 5u);
    auto copy = ParseOk<pb::ReceiveAdRewardRequest>(Hex(bytes));
    EXPECT_TRUE(Equals(copy, request));
    EXPECT_EQ(HashCode(copy), HashCode(request));
    EXPECT_FALSE(google::protobuf::util::MessageDifferencer::Equals(copy, request)) << "the library's own view";
}

// Every field of the target is set to something other than its default first, so a merge that
// copied a default, cleared the sub-message or wrote -0 over 2.0 would show against the copy taken
// before.
TEST(MessageMergeTest, DefaultsAbsentMessagesAndNegativeZeroChangeNothing) {
    pb::ReceiveLevelRewardRequest target;
    target.set_level(5);
    target.set_clientenergy(2.0f);
    target.mutable_commonparams()->set_token("t");
    target.mutable_commonparams()->set_isonline(true);
    const pb::ReceiveLevelRewardRequest before(target);

    pb::ReceiveLevelRewardRequest defaults;
    Merge(target, &defaults);
    // The cast gives the null pointer a message type; merging from null must leave the target as
    // it was.
    Merge(target, static_cast<const pb::ReceiveLevelRewardRequest*>(nullptr));
    pb::ReceiveLevelRewardRequest negativeZero;
    negativeZero.set_clientenergy(-0.0f);
    Merge(target, &negativeZero);
    EXPECT_TRUE(Equals(target, before)) << ToString(target);

    // The library alone takes the -0.
    pb::ReceiveLevelRewardRequest stock(before);
    // Starts from the same state as the target, so the two merges differ only in who does the
    // merging: MergeFrom replaces 2.0 with -0.
    stock.MergeFrom(negativeZero);
    EXPECT_TRUE(std::signbit(stock.clientenergy()));
}

// Tags 0A, 30 and 12 are fields 1, 6 and 2, each sent twice. Token goes from "a" to "b" and
// timezone from 1 to 2, but the second clientData only adds its appVersion "y", leaving the
// deviceId "x" of the first in place.
TEST(MessageMergeTest, RepeatedValuesOnTheWireKeepTheLastAndSubMessagesMerge) {
    auto params = ParseOk<pb::CommonParams>("0A 01 61 0A 01 62  30 01 30 02  12 03 0A 01 78  12 03 12 01 79");
    EXPECT_EQ(params.token(), "b");
    EXPECT_EQ(params.timezone(), 2);
    EXPECT_EQ(params.clientdata().deviceid(), "x");
    EXPECT_EQ(params.clientdata().appversion(), "y");
}

// The other message has no rewardId, and an empty text counts as a default, so it can't overwrite
// "own". Lists are never replaced or matched by key: the other's entries go after the target's
// own.
TEST(MessageMergeTest, UserRewardAppendsTheOthersRewardsAndKeepsItsOwnIdOverAnEmptyOne) {
    pb::UserReward own;
    own.set_rewardid("own");
    auto* gold = own.add_rewards();
    gold->set_key("gold");
    gold->set_value(1);
    pb::UserReward other;
    auto* energy = other.add_rewards();
    energy->set_key("energy");
    energy->set_value(2);

    Merge(own, &other);
    EXPECT_EQ(own.rewardid(), "own");
    ASSERT_EQ(own.rewards_size(), 2);
    EXPECT_EQ(own.rewards(0).key(), "gold");
    EXPECT_EQ(own.rewards(1).key(), "energy");
    EXPECT_EQ(own.rewards(1).value(), 2u);
}

TEST(MessageParseTest, ZeroBytesAndEmptyDataParse) {
    auto empty = ParseOk<pb::ReceiveLevelRewardResponse>("");
    EXPECT_EQ(empty.code(), 0);
    EXPECT_EQ(empty.message(), "");
    EXPECT_FALSE(empty.has_data());
    EXPECT_EQ(Serialize(empty).size(), 0u);

    // A sub-message has presence even when it holds nothing. Calling mutable_data is enough to set
    // it, and it is written as tag 1A (field 3) with length 0, unlike an empty text or a zero,
    // which leave no bytes.
    pb::ReceiveLevelRewardResponse present;
    present.mutable_data();
    EXPECT_EQ(Hex(Serialize(present)), "1A 00");
    EXPECT_TRUE(ParseOk<pb::ReceiveLevelRewardResponse>("1A 00").has_data());
}

TEST(MessageParseTest, MalformedInputFailsAndDeliversNothing) {
    const struct {
        const char* name;
        const char* hex;
    } cases[] = {
        {"truncated tag value", "08"},
        {"truncated varint", "08 80"},
        {"truncated float", "1D 00 00"},
        {"length past the end", "0A 05 67 6F"},
        {"sub-message length past the end", "1A 05 0A"},
        {"field number 0", "00 01"},
        {"field number 0, length-delimited", "02 00"},
        {"wire type 7", "0F"},
        {"wire type 6", "0E 00"},
    };
    // Each case follows a valid field 1 with value 5. "08 80", for example, becomes 08 05 08 80,
    // where the last byte announces a continuation that never comes.
    for (const auto& c : cases) {
        // code 1 first, so a partial read would be visible
        auto bytes = Bytes(std::string("08 05 ") + c.hex);
        auto parsed = Parse<pb::ReceiveLevelRewardResponse>(bytes);
        EXPECT_FALSE(parsed.Ok()) << c.name;
        EXPECT_EQ(parsed.status.error, engine::ErrorCode::BadData) << c.name;
        // On failure the value must be a default message; a code of 5 here would mean that fields
        // read before the error had leaked out.
        EXPECT_TRUE(Equals(parsed.value, pb::ReceiveLevelRewardResponse())) << c.name;
    }
}

// SetText takes a pointer so that a missing text can be told from an empty one. Missing text is an
// error that leaves the field alone, and so is a field number that doesn't belong to a text field.
TEST(MessageTextTest, AbsentTextIsRefusedNamingValueAndKeepsTheOldText) {
    pb::CommonParams params;
    const std::string old = "old";
    ASSERT_TRUE(SetText(params, pb::CommonParams::kTokenFieldNumber, &old).Ok());

    auto refused = SetText(params, pb::CommonParams::kTokenFieldNumber, nullptr);
    EXPECT_EQ(refused.error, engine::ErrorCode::InvalidArgument);
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with "value".
    EXPECT_EQ(refused.message.rfind("value", 0), 0u) << refused.message;
    EXPECT_EQ(params.token(), "old");

    auto notText = SetText(params, pb::CommonParams::kTimezoneFieldNumber, &old);
    EXPECT_EQ(notText.error, engine::ErrorCode::InvalidArgument);
    EXPECT_EQ(params.timezone(), 0);
}

// Covers nested messages too: the token is masked inside commonParams, and fields at their default
// don't appear at either level.
TEST(MessageTextTest, DiagnosticTextUsesJsonNamesLeavesDefaultsOutAndHidesTheToken) {
    pb::ReceiveLevelRewardRequest request;
    EXPECT_EQ(ToString(request), "{}");
    request.set_level(3);
    request.mutable_commonparams()->set_isonline(true);
    request.mutable_commonparams()->set_token("session-secret");
    request.mutable_commonparams()->set_timezone(-480);
    EXPECT_EQ(ToString(request), R"({"commonParams":{"token":"***","isOnline":true,"timezone":-480},"level":3})");
    // Masking applies to the text alone; the message must still hold the real token afterwards.
    EXPECT_EQ(request.commonparams().token(), "session-secret");
}

// Round trip for bytes whose type is known only by name. The name is the short one, without the
// package "pb".
TEST(MessageTypeNameTest, StoredBytesParseBackByTheirTypeName) {
    pb::ReceiveLevelRewardRequest stored;
    stored.mutable_commonparams()->set_actionid("a1");
    stored.mutable_commonparams()->set_isonline(false);
    stored.set_level(2);
    stored.set_reason(1);
    // Adds field 9 with value 7, so the comparison below also proves that unknown fields survive
    // this route.
    stored.GetReflection()->MutableUnknownFields(&stored)->AddVarint(9, 7);
    const std::string name = StoredTypeName(stored);
    EXPECT_EQ(name, "ReceiveLevelRewardRequest");

    auto parsed = ParseByTypeName(name, Serialize(stored));
    ASSERT_TRUE(parsed.Ok()) << parsed.status.message;
    // The parsed value is an owning pointer to a message whose type is chosen at run time, so both
    // sides are passed as pointers.
    EXPECT_TRUE(Equals(parsed.value.get(), &stored)) << ToString(*parsed.value);

    auto unknown = ParseByTypeName("NoSuchRequest", Serialize(stored));
    EXPECT_EQ(unknown.status.error, engine::ErrorCode::NotFound);
    // Both kinds of failure, an unknown name and bad bytes, must give a null value, so callers
    // have to check the status before using it.
    EXPECT_EQ(unknown.value, nullptr);
    auto malformed = ParseByTypeName(name, Bytes("0F"));
    EXPECT_EQ(malformed.status.error, engine::ErrorCode::BadData);
    EXPECT_EQ(malformed.value, nullptr);
}

} // namespace
} // namespace vurn::protocol
