#include "protocol/Reflection.h"

#include <array>

#include "protocol/schema/api.pb.h"
#include "protocol/schema/common.pb.h"
#include "protocol/schema/config.pb.h"
#include "protocol/schema/game.pb.h"
#include "protocol/schema/mail.pb.h"
#include "protocol/schema/reward.pb.h"
#include "protocol/schema/user.pb.h"

namespace pb {

// Each holder names a message of its file, which links the generated file and
// builds its descriptor (and those of its imports) on first use.
const google::protobuf::FileDescriptor* CommonReflection::Descriptor() { return ClientData::descriptor()->file(); }

const google::protobuf::FileDescriptor* RewardReflection::Descriptor() { return Reward::descriptor()->file(); }

const google::protobuf::FileDescriptor* UserReflection::Descriptor() { return LoginRequest::descriptor()->file(); }

const google::protobuf::FileDescriptor* GameReflection::Descriptor() {
    return CareerUnLockRequest::descriptor()->file();
}

const google::protobuf::FileDescriptor* ConfigReflection::Descriptor() { return ConfigRequest::descriptor()->file(); }

const google::protobuf::FileDescriptor* MailReflection::Descriptor() { return MailRequest::descriptor()->file(); }

const google::protobuf::FileDescriptor* ApiReflection::Descriptor() { return AllApiRequest::descriptor()->file(); }

} // namespace pb

namespace vurn::protocol {

std::span<const google::protobuf::FileDescriptor* const> SchemaFiles() {
    static const std::array files{
        pb::CommonReflection::Descriptor(),
        pb::RewardReflection::Descriptor(),
        pb::UserReflection::Descriptor(),
        pb::GameReflection::Descriptor(),
        pb::ConfigReflection::Descriptor(),
        pb::MailReflection::Descriptor(),
        pb::ApiReflection::Descriptor(),
    };
    return files;
}

} // namespace vurn::protocol
