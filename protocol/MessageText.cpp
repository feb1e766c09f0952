/*
 * Sets text fields by number and prints messages as compact JSON with secret texts masked.
 * Printing first searches the message tree for a filled secret field; if one is found, a copy is
 * masked and printed, so the caller's message is never altered. HasSecret and HideSecrets walk the
 * tree by the same rules and must stay in step, since a secret the search misses would skip
 * masking altogether.
 */
#include "protocol/MessageText.h"

#include <array>
#include <memory>
#include <string_view>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>

namespace vurn::protocol {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// Text fields that hold secrets, by field name in any message.
constexpr std::array<std::string_view, 3> kSecretFields{"token", "sessionToken", "secretAccessKey"};

// The name must match exactly, including case, as declared in the schema. The type test also
// admits bytes fields, which share this C++ type with strings.
bool IsSecret(const FieldDescriptor& field) {
    if (field.cpp_type() != FieldDescriptor::CPPTYPE_STRING) return false;
    for (auto name : kSecretFields)
        if (field.name() == name) return true;
    return false;
}

// Stops at the first hit. An empty singular secret does not count, but a list with at least one
// element does, even if that element is empty.
bool HasSecret(const Message& message) {
    const auto& type = *message.GetDescriptor();
    const auto& reflection = *message.GetReflection();
    for (int i = 0; i < type.field_count(); ++i) {
        const FieldDescriptor* field = type.field(i);
        if (IsSecret(*field)) {
            if (field->is_repeated() ? reflection.FieldSize(message, field) > 0
                                     : !reflection.GetString(message, field).empty())
                return true;
        } else if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            if (field->is_repeated()) {
                for (int e = 0; e < reflection.FieldSize(message, field); ++e)
                    if (HasSecret(reflection.GetRepeatedMessage(message, field, e))) return true;
            } else if (reflection.HasField(message, field) && HasSecret(reflection.GetMessage(message, field))) {
                return true;
            }
        }
    }
    return false;
}

// Overwrites the message in place, so it is meant for a copy, as in ToString.
void HideSecrets(Message& message) {
    const auto& type = *message.GetDescriptor();
    const auto& reflection = *message.GetReflection();
    for (int i = 0; i < type.field_count(); ++i) {
        const FieldDescriptor* field = type.field(i);
        if (IsSecret(*field)) {
            if (field->is_repeated()) {
                for (int e = 0; e < reflection.FieldSize(message, field); ++e)
                    reflection.SetRepeatedString(&message, field, e, "***");
            } else if (!reflection.GetString(message, field).empty()) {
                // Empty texts stay empty, so the output still shows whether a secret was set; the
                // fixed mask gives away neither content nor length.
                reflection.SetString(&message, field, "***");
            }
        } else if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            if (field->is_repeated()) {
                for (int e = 0; e < reflection.FieldSize(message, field); ++e)
                    HideSecrets(*reflection.MutableRepeatedMessage(&message, field, e));
            } else if (reflection.HasField(message, field)) {
                // Reached only for a present sub-message, because MutableMessage would create an
                // absent one and it would then appear in the output.
                HideSecrets(*reflection.MutableMessage(&message, field));
            }
        }
    }
}

} // namespace

// Both failures return before anything is written, leaving the message as it was. An unknown
// number, a list and a non-text field share the first error.
engine::Status SetText(Message& message, int fieldNumber, const std::string* value) {
    const FieldDescriptor* field = message.GetDescriptor()->FindFieldByNumber(fieldNumber);
    if (!field || field->is_repeated() || field->cpp_type() != FieldDescriptor::CPPTYPE_STRING)
        return engine::Status::Failure(engine::ErrorCode::InvalidArgument,
                                       "fieldNumber: " + message.GetDescriptor()->full_name() + " has no text field " +
                                           std::to_string(fieldNumber));
    // Null is refused, but an empty string is a valid value and goes through.
    if (!value)
        return engine::Status::Failure(engine::ErrorCode::InvalidArgument,
                                       "value: an absent text cannot be set as " + field->full_name());
    message.GetReflection()->SetString(&message, field, *value);
    return {};
}

std::string ToString(const Message& message) {
    const Message* shown = &message;
    std::unique_ptr<Message> hidden;
    // Only a message holding a secret is copied to hide it.
    if (HasSecret(message)) {
        // New() makes an empty message of the same concrete type, which the base reference alone
        // could not name. The unique_ptr owns it until after printing, as shown points into it.
        hidden.reset(message.New());
        hidden->CopyFrom(message);
        HideSecrets(*hidden);
        shown = hidden.get();
    }
    google::protobuf::util::JsonPrintOptions options;
    options.add_whitespace = false;
    // Leaves out plain fields at their default value, so a missing key in the text means default,
    // not an error.
    options.always_print_primitive_fields = false;
    // Prints lowerCamelCase keys: a field declared user_id appears as userId.
    options.preserve_proto_field_names = false;
    std::string json;
    auto status = google::protobuf::util::MessageToJsonString(*shown, &json, options);
    // A failed conversion still returns text, with the error under the key unprintable, so callers
    // get no separate failure signal.
    if (!status.ok()) return "{\"unprintable\":\"" + std::string(status.message()) + "\"}";
    return json;
}

} // namespace vurn::protocol
