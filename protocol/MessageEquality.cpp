/*
 * Compares and hashes messages of any type by walking their descriptors, so no code per message
 * class is needed. Both walks wrap one field value at a time in a Value, which hides whether it is
 * singular or a list element, and pass it to a switch on the field's C++ type; sub-messages
 * recurse through the public functions. The two walks must change together: whatever Equals treats
 * as the same, HashCode must hash the same, or hashed containers would lose equal messages.
 */
#include "protocol/MessageEquality.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

namespace vurn::protocol {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// The descriptor lists fields in declaration order, hence the sort. The vector is rebuilt on each
// call, while the pointers in it belong to the descriptor.
std::vector<const FieldDescriptor*> FieldsByNumber(const google::protobuf::Descriptor& type) {
    std::vector<const FieldDescriptor*> fields;
    fields.reserve(static_cast<std::size_t>(type.field_count()));
    for (int i = 0; i < type.field_count(); ++i) fields.push_back(type.field(i));
    std::sort(fields.begin(), fields.end(),
              [](const FieldDescriptor* a, const FieldDescriptor* b) { return a->number() < b->number(); });
    return fields;
}

// As integers, 0.0 is 0 and -0.0 has just the top bit set, so == on the results separates two
// values that == on doubles would join.
std::uint64_t FloatBits(double value) { return std::bit_cast<std::uint64_t>(value); }

// One value of a field: the element `index` of a list, or the singular value
// when index is negative.
struct Value {
    // Holds references only, so a Value must not outlive the message it reads; here they are
    // temporaries within one call.
    const Message& message;
    const Reflection& reflection;
    const FieldDescriptor& field;
    int index;

    // The caller passes the singular getter and its list counterpart, and the sign of index picks
    // one. Both must return the same T, or deduction fails to compile.
    template <class T>
    T Get(T (Reflection::*single)(const Message&, const FieldDescriptor*) const,
          T (Reflection::*repeated)(const Message&, const FieldDescriptor*, int) const) const {
        return index < 0 ? (reflection.*single)(message, &field) : (reflection.*repeated)(message, &field, index);
    }
    std::string Text() const {
        return index < 0 ? reflection.GetString(message, &field) : reflection.GetRepeatedString(message, &field, index);
    }
    const Message& Sub() const {
        return index < 0 ? reflection.GetMessage(message, &field) : reflection.GetRepeatedMessage(message, &field, index);
    }
};

// Expects both values to come from the same field, which Equals ensures by comparing descriptors
// first; that is why switching on a's type is enough.
bool ValuesEqual(const Value& a, const Value& b) {
    switch (a.field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
        return a.Get(&Reflection::GetInt32, &Reflection::GetRepeatedInt32) ==
               b.Get(&Reflection::GetInt32, &Reflection::GetRepeatedInt32);
    case FieldDescriptor::CPPTYPE_INT64:
        return a.Get(&Reflection::GetInt64, &Reflection::GetRepeatedInt64) ==
               b.Get(&Reflection::GetInt64, &Reflection::GetRepeatedInt64);
    case FieldDescriptor::CPPTYPE_UINT32:
        return a.Get(&Reflection::GetUInt32, &Reflection::GetRepeatedUInt32) ==
               b.Get(&Reflection::GetUInt32, &Reflection::GetRepeatedUInt32);
    case FieldDescriptor::CPPTYPE_UINT64:
        return a.Get(&Reflection::GetUInt64, &Reflection::GetRepeatedUInt64) ==
               b.Get(&Reflection::GetUInt64, &Reflection::GetRepeatedUInt64);
    case FieldDescriptor::CPPTYPE_FLOAT:
        return FloatBits(a.Get(&Reflection::GetFloat, &Reflection::GetRepeatedFloat)) ==
               FloatBits(b.Get(&Reflection::GetFloat, &Reflection::GetRepeatedFloat));
    case FieldDescriptor::CPPTYPE_DOUBLE:
        return FloatBits(a.Get(&Reflection::GetDouble, &Reflection::GetRepeatedDouble)) ==
               FloatBits(b.Get(&Reflection::GetDouble, &Reflection::GetRepeatedDouble));
    case FieldDescriptor::CPPTYPE_BOOL:
        return a.Get(&Reflection::GetBool, &Reflection::GetRepeatedBool) ==
               b.Get(&Reflection::GetBool, &Reflection::GetRepeatedBool);
    case FieldDescriptor::CPPTYPE_ENUM:
        // Compares the raw enum numbers, so a number the schema has no name for is still compared
        // exactly.
        return a.Get(&Reflection::GetEnumValue, &Reflection::GetRepeatedEnumValue) ==
               b.Get(&Reflection::GetEnumValue, &Reflection::GetRepeatedEnumValue);
    case FieldDescriptor::CPPTYPE_STRING:
        return a.Text() == b.Text();
    case FieldDescriptor::CPPTYPE_MESSAGE:
        // Goes back through the public Equals, so nested messages get the same presence, list and
        // unknown-field rules at any depth.
        return Equals(a.Sub(), b.Sub());
    }
    return false;
}

// Unknown fields are written in the order they are stored, so the same fields held in a different
// order give different bytes and count as different.
std::string UnknownBytes(const Message& message) {
    std::string bytes;
    (void)message.GetReflection()->GetUnknownFields(message).SerializeToString(&bytes);
    return bytes;
}

// Scrambles 64 bits, with overflow wrapping modulo 2^64. Each step can be reversed, so two
// different inputs never give the same output, and the initial addition keeps 0 from mapping to 0.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Folds in one byte at a time, xor then multiply, so the order of bytes matters. Reading them as
// unsigned char avoids sign extension of bytes above 0x7f. Empty input gives the starting
// constant.
std::uint64_t HashBytes(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

// The hash of one value, and whether a singular field of that value adds to
// the message hash at all (defaults add nothing).
std::uint64_t ValueHash(const Value& v, bool& isDefault) {
    // The cases mirror those of ValuesEqual. isDefault matters for singular fields; the list loop
    // in HashCode ignores it, so a zero element still counts there.
    switch (v.field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: {
        auto x = v.Get(&Reflection::GetInt32, &Reflection::GetRepeatedInt32);
        isDefault = x == 0;
        // Widened through int64 so that the sign is kept: -1 becomes 64 one bits rather than
        // 0x00000000ffffffff.
        return Mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(x)));
    }
    case FieldDescriptor::CPPTYPE_INT64: {
        auto x = v.Get(&Reflection::GetInt64, &Reflection::GetRepeatedInt64);
        isDefault = x == 0;
        return Mix(static_cast<std::uint64_t>(x));
    }
    case FieldDescriptor::CPPTYPE_UINT32: {
        auto x = v.Get(&Reflection::GetUInt32, &Reflection::GetRepeatedUInt32);
        isDefault = x == 0;
        return Mix(x);
    }
    case FieldDescriptor::CPPTYPE_UINT64: {
        auto x = v.Get(&Reflection::GetUInt64, &Reflection::GetRepeatedUInt64);
        isDefault = x == 0;
        return Mix(x);
    }
    case FieldDescriptor::CPPTYPE_FLOAT: {
        double x = v.Get(&Reflection::GetFloat, &Reflection::GetRepeatedFloat);
        isDefault = x == 0.0;  // -0 too: it is never written
        return Mix(FloatBits(x));
    }
    case FieldDescriptor::CPPTYPE_DOUBLE: {
        double x = v.Get(&Reflection::GetDouble, &Reflection::GetRepeatedDouble);
        // True for -0.0 as well, so singular 0.0 and -0.0 hash alike although Equals tells them
        // apart; unequal messages may share a hash. A NaN fails this test and is hashed by its
        // bits.
        isDefault = x == 0.0;
        return Mix(FloatBits(x));
    }
    case FieldDescriptor::CPPTYPE_BOOL: {
        bool x = v.Get(&Reflection::GetBool, &Reflection::GetRepeatedBool);
        isDefault = !x;
        return Mix(x ? 1 : 0);
    }
    case FieldDescriptor::CPPTYPE_ENUM: {
        auto x = v.Get(&Reflection::GetEnumValue, &Reflection::GetRepeatedEnumValue);
        isDefault = x == 0;
        return Mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(x)));
    }
    case FieldDescriptor::CPPTYPE_STRING: {
        auto text = v.Text();
        isDefault = text.empty();
        return HashBytes(text);
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
        isDefault = false;  // presence is checked by the caller
        return HashCode(v.Sub());
    }
    isDefault = true;
    return 0;
}

} // namespace

bool Equals(const Message* a, const Message* b) {
    // Also makes two null pointers equal; a single null is rejected on the next line.
    if (a == b) return true;
    // With one shared descriptor, the field list taken from a is valid for both reflections below.
    if (!a || !b || a->GetDescriptor() != b->GetDescriptor()) return false;
    const Reflection& ra = *a->GetReflection();
    const Reflection& rb = *b->GetReflection();
    for (const FieldDescriptor* field : FieldsByNumber(*a->GetDescriptor())) {
        if (field->is_repeated()) {
            int size = ra.FieldSize(*a, field);
            // Sizes must match before the loop, which indexes both lists with the same i.
            if (size != rb.FieldSize(*b, field)) return false;
            for (int i = 0; i < size; ++i)
                if (!ValuesEqual({*a, ra, *field, i}, {*b, rb, *field, i})) return false;
            continue;
        }
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            // Reading an absent sub-message yields its default instance, so without this test an
            // absent one would equal a present but empty one. Scalars get no such test: unset
            // equals explicitly set to the default.
            bool hasA = ra.HasField(*a, field);
            if (hasA != rb.HasField(*b, field)) return false;
            if (!hasA) continue;
        }
        if (!ValuesEqual({*a, ra, *field, -1}, {*b, rb, *field, -1})) return false;
    }
    return UnknownBytes(*a) == UnknownBytes(*b);
}

std::size_t HashCode(const Message& message) {
    const Reflection& reflection = *message.GetReflection();
    std::uint64_t hash = 1;
    for (const FieldDescriptor* field : FieldsByNumber(*message.GetDescriptor())) {
        // Puts the field number in the upper half, so field 3 gives 0x300000000. Without it, two
        // fields holding the same value would cancel out under the xor below.
        const auto salt = static_cast<std::uint64_t>(field->number()) << 32;
        bool isDefault = false;
        if (field->is_repeated()) {
            // Each step mixes the running value with the next element, so [1, 2] and [2, 1] hash
            // differently. An empty list still contributes Mix(salt).
            std::uint64_t list = Mix(salt);
            int size = reflection.FieldSize(message, field);
            for (int i = 0; i < size; ++i) list = Mix(list ^ ValueHash({message, reflection, *field, i}, isDefault));
            hash ^= list;
            continue;
        }
        // Absent sub-messages are skipped, while a present empty one hashes to 1 and is added, in
        // line with the presence test in Equals.
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && !reflection.HasField(message, field)) continue;
        std::uint64_t value = ValueHash({message, reflection, *field, -1}, isDefault);
        if (!isDefault) hash ^= Mix(salt ^ value);
    }
    const auto& unknown = reflection.GetUnknownFields(message);
    // The empty test comes first because hashing empty bytes would still yield a nonzero constant.
    if (!unknown.empty()) hash ^= Mix(HashBytes(UnknownBytes(message)));
    return static_cast<std::size_t>(hash);
}

} // namespace vurn::protocol
