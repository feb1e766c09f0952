#pragma once
// Text fields and the diagnostic text of protocol messages.
#include <string>

#include "engine/Status.h"
#include "protocol/Fwd.h"

namespace vurn::protocol {

// Sets the singular text field `fieldNumber` of the message (the generated
// k...FieldNumber constants). An absent text (nullptr) is refused with
// InvalidArgument naming "value", and the field keeps its text: callers pass
// "" where a text they hold may be absent.
engine::Status SetText(google::protobuf::Message& message, int fieldNumber, const std::string* value);

// The message as one line of JSON for the log: JSON names as keys, fields at
// their defaults left out, unknown fields not shown. Session tokens and
// storage credentials are shown as "***" so that no secret reaches a log.
std::string ToString(const google::protobuf::Message& message);

} // namespace vurn::protocol
