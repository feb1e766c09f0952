/*
 * Compares messages and schema descriptors with expected tables and reports differences as gtest
 * failures. The wire check takes each message through writing, sizing, reading back, comparing and
 * hashing, so one table row exercises all the message helpers together. The file check walks a
 * descriptor's top-level types and hands each to the JSON name check, and the replies also to the
 * shape check. A failed ASSERT leaves only the function it stands in, so a caller carries on after
 * a helper has stopped early.
 */
#include "protocol/tests/SchemaChecks.h"

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include "protocol/MessageEquality.h"
#include "protocol/MessageText.h"
#include "protocol/MessageWire.h"
#include "protocol/tests/WireBytes.h"

namespace vurn::protocol::testing {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;

// By default protobuf derives the JSON name by dropping underscores and capitalising the next
// letter, so a field such as day_reward would give dayReward and fail. The recursion covers nested
// types at any depth.
void ExpectJsonNamesAreFieldNames(const Descriptor& type) {
    for (int i = 0; i < type.field_count(); ++i)
        EXPECT_EQ(type.field(i)->json_name(), type.field(i)->name()) << type.field(i)->full_name();
    for (int i = 0; i < type.nested_type_count(); ++i) ExpectJsonNamesAreFieldNames(*type.nested_type(i));
}

// The counts and the three lookups are asserted before anything is dereferenced, since
// FindFieldByNumber returns null for a number that isn't there.
void ExpectReplyShape(const Descriptor& reply) {
    SCOPED_TRACE(reply.full_name());
    ASSERT_EQ(reply.field_count(), 3);
    ASSERT_GE(reply.nested_type_count(), 1);
    const Descriptor* data = reply.nested_type(0);
    EXPECT_EQ(data->name(), "Data");
    const FieldDescriptor* code = reply.FindFieldByNumber(1);
    const FieldDescriptor* message = reply.FindFieldByNumber(2);
    const FieldDescriptor* payload = reply.FindFieldByNumber(3);
    ASSERT_TRUE(code && message && payload);
    EXPECT_EQ(code->name(), "code");
    EXPECT_EQ(code->type(), FieldDescriptor::TYPE_INT32);
    EXPECT_EQ(message->name(), "message");
    EXPECT_EQ(message->type(), FieldDescriptor::TYPE_STRING);
    EXPECT_EQ(payload->name(), "data");
    // Compares descriptor pointers, so a type named Data from elsewhere doesn't pass. For a field
    // that isn't a message, message_type is null and the check fails.
    EXPECT_EQ(payload->message_type(), data);
}

} // namespace

void ExpectWireCases(std::span<const WireCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto message = c.make();
        const auto bytes = Serialize(*message);
        // The expected text goes through Bytes and back, so its spacing and letter case don't
        // matter.
        EXPECT_EQ(Hex(bytes), Hex(Bytes(c.hex)));
        EXPECT_EQ(CalculateSize(*message), bytes.size());
        // New makes an empty message of the same concrete type, which the loop knows only through
        // the base class.
        std::unique_ptr<google::protobuf::Message> back(message->New());
        // A read that fails ends the whole table, not just this case.
        ASSERT_TRUE(ParseInto(*back, bytes).Ok());
        EXPECT_TRUE(Equals(*back, *message)) << ToString(*back);
        EXPECT_EQ(HashCode(*back), HashCode(*message));
    }
}

void ExpectFile(const google::protobuf::FileDescriptor* file, const std::string& name,
                const std::vector<std::string>& imports, const std::vector<std::string>& messages) {
    ASSERT_NE(file, nullptr);
    SCOPED_TRACE(name);
    EXPECT_EQ(file->name(), name);
    EXPECT_EQ(file->package(), "pb");
    EXPECT_EQ(file->syntax(), google::protobuf::FileDescriptor::SYNTAX_PROTO3);
    EXPECT_EQ(file->options().go_package(), "qelmo/pb");
    EXPECT_EQ(file->options().csharp_namespace(), "qelmo.pb");
    EXPECT_EQ(file->enum_type_count(), 0);
    EXPECT_EQ(file->service_count(), 0);
    std::vector<std::string> actualImports;
    for (int i = 0; i < file->dependency_count(); ++i) actualImports.push_back(file->dependency(i)->name());
    EXPECT_EQ(actualImports, imports);
    std::vector<std::string> actual;
    for (int i = 0; i < file->message_type_count(); ++i) actual.push_back(file->message_type(i)->name());
    EXPECT_EQ(actual, messages);
    for (int i = 0; i < file->message_type_count(); ++i) {
        const Descriptor& type = *file->message_type(i);
        ExpectJsonNamesAreFieldNames(type);
        const std::string& n = type.name();
        if (n.ends_with("Response") && n != "ErrorResponse") ExpectReplyShape(type);
    }
}

} // namespace vurn::protocol::testing
