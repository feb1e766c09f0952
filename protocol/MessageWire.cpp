#include "protocol/MessageWire.h"

#include <climits>
#include <cmath>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "protocol/Reflection.h"

namespace vurn::protocol {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

constexpr std::string_view kPackagePrefix = "pb.";

bool IsNegativeZero(float value) { return value == 0.0f && std::signbit(value); }
bool IsNegativeZero(double value) { return value == 0.0 && std::signbit(value); }

// Visits the singular floating-point fields holding -0, here and in every
// present sub-message (list elements included); stops when `visit` says so.
template <class Visit>
bool ForEachNegativeZero(const Message& message, Visit&& visit) {
    const auto& type = *message.GetDescriptor();
    const auto& reflection = *message.GetReflection();
    for (int i = 0; i < type.field_count(); ++i) {
        const FieldDescriptor* field = type.field(i);
        switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_FLOAT:
            if (!field->is_repeated() && IsNegativeZero(reflection.GetFloat(message, field)) &&
                !visit(message, field))
                return false;
            break;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            if (!field->is_repeated() && IsNegativeZero(reflection.GetDouble(message, field)) &&
                !visit(message, field))
                return false;
            break;
        case FieldDescriptor::CPPTYPE_MESSAGE:
            if (field->is_repeated()) {
                for (int e = 0; e < reflection.FieldSize(message, field); ++e)
                    if (!ForEachNegativeZero(reflection.GetRepeatedMessage(message, field, e), visit)) return false;
            } else if (reflection.HasField(message, field) &&
                       !ForEachNegativeZero(reflection.GetMessage(message, field), visit)) {
                return false;
            }
            break;
        default:
            break;
        }
    }
    return true;
}

// The message as it is written: itself, or a copy without its -0 floats.
class Written {
public:
    explicit Written(const Message& message) : message_(&message) {
        if (HasNegativeZero(message)) {
            copy_.reset(message.New());
            copy_->CopyFrom(message);
            NormaliseNegativeZeros(*copy_);
            message_ = copy_.get();
        }
    }
    const Message& operator*() const { return *message_; }
    const Message* operator->() const { return message_; }

private:
    const Message* message_;
    std::unique_ptr<Message> copy_;
};

} // namespace

bool HasNegativeZero(const Message& message) {
    return !ForEachNegativeZero(message, [](const Message&, const FieldDescriptor*) { return false; });
}

void NormaliseNegativeZeros(Message& message) {
    const auto& type = *message.GetDescriptor();
    const auto& reflection = *message.GetReflection();
    for (int i = 0; i < type.field_count(); ++i) {
        const FieldDescriptor* field = type.field(i);
        switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_FLOAT:
            if (!field->is_repeated() && IsNegativeZero(reflection.GetFloat(message, field)))
                reflection.SetFloat(&message, field, 0.0f);
            break;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            if (!field->is_repeated() && IsNegativeZero(reflection.GetDouble(message, field)))
                reflection.SetDouble(&message, field, 0.0);
            break;
        case FieldDescriptor::CPPTYPE_MESSAGE:
            if (field->is_repeated()) {
                for (int e = 0; e < reflection.FieldSize(message, field); ++e)
                    NormaliseNegativeZeros(*reflection.MutableRepeatedMessage(&message, field, e));
            } else if (reflection.HasField(message, field)) {
                NormaliseNegativeZeros(*reflection.MutableMessage(&message, field));
            }
            break;
        default:
            break;
        }
    }
}

std::size_t CalculateSize(const Message& message) { return Written(message)->ByteSizeLong(); }

std::vector<std::uint8_t> Serialize(const Message& message) {
    Written written(message);
    std::vector<std::uint8_t> bytes(written->ByteSizeLong());
    // The sizes cached by ByteSizeLong just above are the ones written.
    written->SerializeWithCachedSizesToArray(bytes.data());
    return bytes;
}

void MergeSameType(Message& into, const Message& from) {
    Written written(from);
    into.MergeFrom(*written);
}

engine::Status ParseInto(Message& message, std::span<const std::uint8_t> bytes) {
    const std::string& type = message.GetDescriptor()->full_name();
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return engine::Status::Failure(engine::ErrorCode::OutOfRange, "too many bytes for a " + type);
    if (!message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        message.Clear();
        return engine::Status::Failure(engine::ErrorCode::BadData, "the bytes are not a valid " + type);
    }
    return {};
}

engine::Result<std::unique_ptr<Message>> ParseByTypeName(std::string_view typeName,
                                                         std::span<const std::uint8_t> bytes) {
    using Parsed = engine::Result<std::unique_ptr<Message>>;
    (void)SchemaFiles();  // every schema file is linked and built
    const auto* type = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(
        std::string(kPackagePrefix) + std::string(typeName));
    const Message* prototype =
        type ? google::protobuf::MessageFactory::generated_factory()->GetPrototype(type) : nullptr;
    if (!prototype)
        return Parsed::Failure(engine::ErrorCode::NotFound, "no protocol message is named '" + std::string(typeName) + "'");
    std::unique_ptr<Message> message(prototype->New());
    if (auto status = ParseInto(*message, bytes); !status) return Parsed::Failure(std::move(status));
    return Parsed::Success(std::move(message));
}

std::string StoredTypeName(const Message& message) {
    const std::string& full = message.GetDescriptor()->full_name();
    return full.starts_with(kPackagePrefix) ? full.substr(kPackagePrefix.size()) : full;
}

} // namespace vurn::protocol
