#pragma once
// The descriptor holder of each schema file: its Descriptor() is the file
// descriptor of the generated pool, built once on first use with the files it
// imports built first. The message descriptors are its entries in file order.
#include <span>

#include "protocol/Fwd.h"

namespace pb {

class CommonReflection {
public:
    static const google::protobuf::FileDescriptor* Descriptor();
};

class RewardReflection {
public:
    static const google::protobuf::FileDescriptor* Descriptor();
};

class UserReflection {
public:
    static const google::protobuf::FileDescriptor* Descriptor();
};

class GameReflection {
public:
    static const google::protobuf::FileDescriptor* Descriptor();
};

class ConfigReflection {
public:
    static const google::protobuf::FileDescriptor* Descriptor();
};

class MailReflection {
public:
    static const google::protobuf::FileDescriptor* Descriptor();
};

class ApiReflection {
public:
    static const google::protobuf::FileDescriptor* Descriptor();
};

} // namespace pb

namespace vurn::protocol {

// Every schema file, imports before the files that import them. Calling it
// also keeps every generated file linked in, so that lookups by type name in
// the generated pool find each message.
std::span<const google::protobuf::FileDescriptor* const> SchemaFiles();

} // namespace vurn::protocol
