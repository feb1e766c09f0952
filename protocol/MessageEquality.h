#pragma once
// Equality and hashing of protocol messages, by reflection over every field and
// the unknown fields. The library's own comparison treats 0 and -0 as equal and
// NaN as unequal to itself, and it has no hash; these compare floats by the
// bits of the value widened to double instead, so a NaN equals a NaN of the
// same bits and 0 differs from -0.
#include <cstddef>

#include "protocol/Fwd.h"

namespace vurn::protocol {

// True for the same object, or two messages of one type whose fields (in
// field-number order) and unknown fields are all equal; false when either is
// absent or the types differ.
bool Equals(const google::protobuf::Message* a, const google::protobuf::Message* b);
inline bool Equals(const google::protobuf::Message& a, const google::protobuf::Message& b) { return Equals(&a, &b); }

// Equal messages hash equally. Fields at their defaults and absent
// sub-messages add nothing; lists always add their elements in order.
std::size_t HashCode(const google::protobuf::Message& message);

} // namespace vurn::protocol
