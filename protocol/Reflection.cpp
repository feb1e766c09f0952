#include "protocol/Reflection.h"

#include <array>

#include "protocol/schema/common.pb.h"
#include "protocol/schema/reward.pb.h"
#include "protocol/schema/user.pb.h"

namespace pb {

// Each holder names a message of its file, which links the generated file and
// builds its descriptor (and those of its imports) on first use.
const google::protobuf::FileDescriptor* CommonReflection::Descriptor() { return ClientData::descriptor()->file(); }

const google::protobuf::FileDescriptor* RewardReflection::Descriptor() { return Reward::descriptor()->file(); }

const google::protobuf::FileDescriptor* UserReflection::Descriptor() { return LoginRequest::descriptor()->file(); }

} // namespace pb

namespace vurn::protocol {

std::span<const google::protobuf::FileDescriptor* const> SchemaFiles() {
    static const std::array files{
        pb::CommonReflection::Descriptor(),
        pb::RewardReflection::Descriptor(),
        pb::UserReflection::Descriptor(),
    };
    return files;
}

} // namespace vurn::protocol
