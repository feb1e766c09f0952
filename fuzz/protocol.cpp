// Server replies and queued requests as they arrive from outside: parsed with
// every message type of the protocol, written back, parsed again and equal.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>

#include "protocol/MessageEquality.h"
#include "protocol/MessageText.h"
#include "protocol/MessageWire.h"
#include "protocol/Reflection.h"

namespace {

// Texts that are not UTF-8 fail the parse with a log line each; the lines
// would drown the fuzzer's own output.
void Quiet(google::protobuf::LogLevel, const char*, int, const std::string&) {}

const std::vector<const google::protobuf::Message*>& Prototypes() {
    static const auto prototypes = [] {
        std::vector<const google::protobuf::Message*> all;
        for (const auto* file : vurn::protocol::SchemaFiles())
            for (int i = 0; i < file->message_type_count(); ++i)
                all.push_back(google::protobuf::MessageFactory::generated_factory()->GetPrototype(file->message_type(i)));
        return all;
    }();
    return prototypes;
}

void RoundTrip(const google::protobuf::Message& prototype, std::span<const std::uint8_t> input) {
    std::unique_ptr<google::protobuf::Message> first(prototype.New());
    if (!vurn::protocol::ParseInto(*first, input)) return;
    (void)vurn::protocol::ToString(*first);
    const auto written = vurn::protocol::Serialize(*first);
    if (written.size() != vurn::protocol::CalculateSize(*first)) __builtin_trap();

    std::unique_ptr<google::protobuf::Message> second(prototype.New());
    if (!vurn::protocol::ParseInto(*second, written)) __builtin_trap();
    // Writing drops a -0 float, so the first parse equals the second once its
    // -0 floats are +0.
    vurn::protocol::NormaliseNegativeZeros(*first);
    if (!vurn::protocol::Equals(*first, *second)) __builtin_trap();
    if (vurn::protocol::HashCode(*first) != vurn::protocol::HashCode(*second)) __builtin_trap();
    if (vurn::protocol::Serialize(*second) != written) __builtin_trap();

    vurn::protocol::Merge(*second, first.get());
    (void)vurn::protocol::Serialize(*second);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    google::protobuf::SetLogHandler(&Quiet);
    (void)Prototypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    for (const auto* prototype : Prototypes()) RoundTrip(*prototype, input);
    return 0;
}
