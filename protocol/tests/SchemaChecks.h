#pragma once
// Checks shared by the schema tests: tables of exact wire bytes and the shape
// of a schema file's descriptor.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <google/protobuf/message.h>

namespace vurn::protocol::testing {

// A message and the bytes it writes (hex text); it must read back equal.
struct WireCase {
    const char* name;
    std::function<std::unique_ptr<google::protobuf::Message>()> make;
    const char* hex;
};

template <class T>
std::unique_ptr<google::protobuf::Message> Make(const T& message) {
    return std::make_unique<T>(message);
}

void ExpectWireCases(std::span<const WireCase> cases);

// The file's name, imports and top-level messages in order; each reply (a
// name ending in Response, ErrorResponse aside) is {code 1, message 2, data 3}
// with data of its nested type 0 named Data; every JSON name equals its field
// name, nested types included.
void ExpectFile(const google::protobuf::FileDescriptor* file, const std::string& name,
                const std::vector<std::string>& imports, const std::vector<std::string>& messages);

} // namespace vurn::protocol::testing
