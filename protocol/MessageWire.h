#pragma once
// Writing, sizing, merging and parsing protocol messages. The library writes a
// float holding -0 (its bits are not zero) and takes it in a merge; here a -0
// counts as 0 everywhere, as the server expects, without the message itself
// being changed. Parse failures come back as values, never as exceptions.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Status.h"
#include "protocol/Fwd.h"

namespace vurn::protocol {

// The exact number of bytes that Serialize writes.
std::size_t CalculateSize(const google::protobuf::Message& message);

// The wire form, written into one buffer of exactly CalculateSize bytes:
// fields in number order, then the unknown fields as they arrived.
std::vector<std::uint8_t> Serialize(const google::protobuf::Message& message);

// Whether a float field, here or in a present sub-message, holds -0.
bool HasNegativeZero(const google::protobuf::Message& message);

// Turns every -0 float, here and in sub-messages, into +0: the value the
// message has once it has been written and read back.
void NormaliseNegativeZeros(google::protobuf::Message& message);

// Merges `from` into `into` (of the same type, checked by the caller):
// non-default singular values replace, sub-messages merge, lists and unknown
// fields append. A -0 float is not taken.
void MergeSameType(google::protobuf::Message& into, const google::protobuf::Message& from);

template <class T>
void Merge(T& into, const T* from) {
    if (from) MergeSameType(into, *from);
}

// Parses bytes into a fresh message of the given prototype's type. Malformed
// input (truncated, a length past the end, field number 0, an invalid wire
// type) gives BadData and no message.
engine::Status ParseInto(google::protobuf::Message& message, std::span<const std::uint8_t> bytes);

template <class T>
engine::Result<T> Parse(std::span<const std::uint8_t> bytes) {
    T message;
    if (auto status = ParseInto(message, bytes); !status) return engine::Result<T>::Failure(std::move(status));
    return engine::Result<T>::Success(std::move(message));
}

// Parses stored bytes as the message type named as the offline queue stores it
// ("FinishGameTrackRequest", without the package), looked up among the
// generated types. An unknown name gives NotFound and no message.
engine::Result<std::unique_ptr<google::protobuf::Message>> ParseByTypeName(std::string_view typeName,
                                                                           std::span<const std::uint8_t> bytes);

// The name under which ParseByTypeName finds the message's type again.
std::string StoredTypeName(const google::protobuf::Message& message);

} // namespace vurn::protocol
