#pragma once
// A read-only value inside a large JSON text parsed by the fast parser
// (JsonLargeText.h), read in place: no value tree is built. Field lists read
// from it as from a tree (JsonTraits.h), with the same results.
//
// The parsed text is a tape of 64-bit words, one or two per value, in text
// order: the kind in the top byte; for an array or object, the count of its
// members (saturated at 2^24 - 1) in bits 32..55 and the index just past its
// end in the low 32 bits; a number's bits in the next word; for a string (keys
// too), the offset of its 32-bit length and bytes in the string buffer.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/content/Fields.h"

namespace engine {

class JsonView {
public:
    enum class Kind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

    JsonView() = default;
    JsonView(const std::uint64_t* tape, const std::uint8_t* strings, std::size_t index)
        : tape(tape), strings(strings), index(index) {}

    Kind GetKind() const {
        switch (Tag()) {
        case '[': return Kind::Array;
        case '{': return Kind::Object;
        case '"': return Kind::String;
        case 'l':
            // Like the general parser, a non-negative integer is unsigned.
            return static_cast<std::int64_t>(tape[index + 1]) >= 0 ? Kind::Unsigned : Kind::Integer;
        case 'u': return Kind::Unsigned;
        case 'd': return Kind::Float;
        case 't':
        case 'f': return Kind::Boolean;
        default: return Kind::Null;
        }
    }
    bool IsNull() const { return Tag() == 'n'; }
    bool IsBoolean() const { return Tag() == 't' || Tag() == 'f'; }
    bool IsString() const { return Tag() == '"'; }
    bool IsArray() const { return Tag() == '['; }
    bool IsObject() const { return Tag() == '{'; }
    bool IsNumber() const { return Tag() == 'l' || Tag() == 'u' || Tag() == 'd'; }
    bool IsFloat() const { return Tag() == 'd'; }
    // An integer that is negative (non-negative ones are unsigned).
    bool IsNegativeInteger() const { return Tag() == 'l' && static_cast<std::int64_t>(tape[index + 1]) < 0; }
    bool IsUnsigned() const { return Tag() == 'u' || (Tag() == 'l' && static_cast<std::int64_t>(tape[index + 1]) >= 0); }

    bool Boolean() const { return Tag() == 't'; }
    std::int64_t Int64() const { return static_cast<std::int64_t>(tape[index + 1]); }
    std::uint64_t Uint64() const { return tape[index + 1]; }
    // The number as a double (integers converted, as the general tree does).
    double Number() const {
        const std::uint64_t bits = tape[index + 1];
        if (Tag() == 'l') return static_cast<double>(static_cast<std::int64_t>(bits));
        if (Tag() == 'u') return static_cast<double>(bits);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    std::string_view String() const { return StringAt(tape, strings, index); }

    // Members of an array or object as the text has them, a hint only: saturated for huge ones.
    std::size_t SizeHint() const { return static_cast<std::size_t>((tape[index] >> 32) & 0xFFFFFF); }

    // Elements of an array, or the values of an object's members (Key() names them).
    class Iterator {
    public:
        Iterator(const std::uint64_t* tape, const std::uint8_t* strings, std::size_t at, bool object)
            : tape(tape), strings(strings), at(at), object(object) {}
        JsonView operator*() const { return JsonView(tape, strings, object ? at + 1 : at); }
        std::string_view Key() const { return StringAt(tape, strings, at); }
        Iterator& operator++() {
            at = After(tape, object ? at + 1 : at);
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at != other.at; }

    private:
        const std::uint64_t* tape;
        const std::uint8_t* strings;
        std::size_t at;
        bool object;
    };
    // Only for an array or an object.
    Iterator begin() const { return Iterator(tape, strings, index + 1, IsObject()); }
    Iterator end() const { return Iterator(tape, strings, static_cast<std::uint32_t>(tape[index]) - 1, IsObject()); }

    // The value of the last member named `key` (the general tree keeps the last
    // of a repeated key); false when there is none or this is no object.
    bool Find(std::string_view key, JsonView& out) const {
        if (!IsObject()) return false;
        bool found = false;
        for (auto it = begin(); it != end(); ++it) {
            if (it.Key() == key) {
                out = *it;
                found = true;
            }
        }
        return found;
    }

    // Where this value sits on the tape (never 0, which is the tape's root word).
    std::uint32_t TapeIndex() const { return static_cast<std::uint32_t>(index); }
    JsonView AtTapeIndex(std::uint32_t at) const { return JsonView(tape, strings, at); }

private:
    char Tag() const { return static_cast<char>(tape[index] >> 56); }
    static std::string_view StringAt(const std::uint64_t* tape, const std::uint8_t* strings, std::size_t at) {
        const std::size_t offset = static_cast<std::size_t>(tape[at] & 0x00FFFFFFFFFFFFFFull);
        std::uint32_t length;
        std::memcpy(&length, strings + offset, sizeof length);
        return std::string_view(reinterpret_cast<const char*>(strings + offset + sizeof length), length);
    }
    // The index just past the value at `at`.
    static std::size_t After(const std::uint64_t* tape, std::size_t at) {
        switch (static_cast<char>(tape[at] >> 56)) {
        case '[':
        case '{': return static_cast<std::uint32_t>(tape[at]);
        case 'l':
        case 'u':
        case 'd': return at + 2;
        default: return at + 1;
        }
    }

    const std::uint64_t* tape = nullptr;
    const std::uint8_t* strings = nullptr;
    std::size_t index = 0;
};

// The general parser's tree of a value, for readers that only read trees.
void CopyToTree(const JsonView& value, Json& out);

namespace detail {
const char* JsonKindName(const JsonView& value);
} // namespace detail

} // namespace engine
