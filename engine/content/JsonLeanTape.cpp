// LeanJsonTape: a JsonView tape written from the general parser's SAX events.
#include "engine/content/JsonLeanTape.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/content/Fields.h"

namespace engine::detail {
namespace {

// The fast parser's limits, so that both refuse the same texts.
constexpr std::size_t MaxDepth = 1024;
constexpr std::uint64_t MaxIndex = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t MaxCount = 0xFFFFFF;
// Keys past this many distinct ones are stored each time, so a text of
// unique keys does not also fill the table.
constexpr std::size_t MaxInternedKeys = 4096;

std::uint64_t Word(char tag, std::uint64_t payload = 0) {
    return (static_cast<std::uint64_t>(static_cast<std::uint8_t>(tag)) << 56) | payload;
}

// The most tape words the text can take, so the tape is allocated once: every
// value takes at most two words and each key one, and every value but a
// container's first follows a comma. False for a NUL byte anywhere, which the
// general parser would take for the text's end.
bool BoundTapeWords(std::string_view text, std::size_t& words) {
    std::size_t commas = 0, opens = 0, colons = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (c == '\0') return false;
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case ',': ++commas; break;
        case ':': ++colons; break;
        case '[':
        case '{': ++opens; break;
        default: break;
        }
    }
    // Two more for the root words around the text's value.
    words = 2 * (commas + opens + 1) + colons + 2;
    return true;
}

// The tape in the fast parser's layout (JsonView.h): a container's first word
// is completed when it closes; its closing word points back at it.
class TapeWriter {
public:
    TapeWriter(std::vector<std::uint64_t>& tape, std::vector<std::uint8_t>& strings) : tape(tape), strings(strings) {
        recentKeys.fill(NoKey);
    }

    bool null() { return Scalar(Word('n')); }
    bool boolean(bool value) { return Scalar(Word(value ? 't' : 'f')); }
    bool number_integer(Json::number_integer_t value) { return Number('l', static_cast<std::uint64_t>(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Number('u', value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return Number('d', bits);
    }
    bool string(Json::string_t& value) {
        Counted();
        return Text(value);
    }
    bool binary(Json::binary_t&) { return false; }
    bool start_object(std::size_t) { return Open('{'); }
    bool key(Json::string_t& key) {
        // The records of a list name their members in the same order: the key
        // last seen at this place in a record is tried before the table.
        std::uint64_t& recent = recentKeys[open.back().members % recentKeys.size()];
        if (recent != NoKey && Stored(recent) == key) {
            tape.push_back(Word('"', recent));
            return true;
        }
        if (const auto found = keys.find(key); found != keys.end()) {
            recent = found->second;
            tape.push_back(Word('"', recent));
            return true;
        }
        const std::uint64_t offset = strings.size();
        if (!Text(key)) return false;
        if (keys.size() < MaxInternedKeys) {
            keys.emplace(key, offset);
            recent = offset;
        }
        return true;
    }
    bool end_object() { return Close('}'); }
    bool start_array(std::size_t) { return Open('['); }
    bool end_array() { return Close(']'); }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        return false;
    }

private:
    struct Container {
        std::size_t start;
        std::uint64_t members;
    };

    // Every value counts as a member of the container it is in; an object's
    // keys need no count of their own, each being followed by one value.
    void Counted() {
        if (!open.empty()) ++open.back().members;
    }
    bool Scalar(std::uint64_t word) {
        Counted();
        tape.push_back(word);
        return true;
    }
    bool Number(char tag, std::uint64_t bits) {
        Counted();
        tape.push_back(Word(tag));
        tape.push_back(bits);
        return true;
    }
    // A string's bytes go to the string buffer as the fast parser lays them
    // out: a 32-bit length, the bytes, a NUL.
    bool Text(const std::string& text) {
        if (text.size() > MaxIndex) return false;
        tape.push_back(Word('"', strings.size()));
        const auto length = static_cast<std::uint32_t>(text.size());
        const std::size_t at = strings.size();
        strings.resize(at + sizeof length + text.size() + 1);
        std::memcpy(strings.data() + at, &length, sizeof length);
        std::memcpy(strings.data() + at + sizeof length, text.data(), text.size());
        strings.back() = 0;
        return true;
    }
    std::string_view Stored(std::uint64_t offset) const {
        std::uint32_t length;
        std::memcpy(&length, strings.data() + offset, sizeof length);
        return std::string_view(reinterpret_cast<const char*>(strings.data() + offset + sizeof length), length);
    }
    bool Open(char tag) {
        Counted();
        if (open.size() >= MaxDepth) return false;
        open.push_back({tape.size(), 0});
        tape.push_back(Word(tag));
        return true;
    }
    bool Close(char tag) {
        const Container container = open.back();
        open.pop_back();
        const std::uint64_t after = tape.size() + 1;
        if (after > MaxIndex) return false;
        tape[container.start] |= (std::min(container.members, MaxCount) << 32) | after;
        tape.push_back(Word(tag, container.start));
        return true;
    }

    std::vector<std::uint64_t>& tape;
    std::vector<std::uint8_t>& strings;
    std::vector<Container> open;
    std::unordered_map<std::string, std::uint64_t> keys;
    static constexpr std::uint64_t NoKey = std::numeric_limits<std::uint64_t>::max();
    std::array<std::uint64_t, 16> recentKeys;
};

} // namespace

bool LeanJsonTape::Build(std::string_view text) {
    tape.clear();
    strings.clear();
    std::size_t words = 0;
    if (text.size() > MaxIndex || !BoundTapeWords(text, words)) return false;
    tape.reserve(words);
    tape.push_back(Word('r'));
    TapeWriter writer(tape, strings);
    if (!Json::sax_parse(text.begin(), text.end(), &writer)) {
        std::vector<std::uint64_t>().swap(tape);
        std::vector<std::uint8_t>().swap(strings);
        return false;
    }
    // The root words point at each other's place, as the fast parser's do.
    tape[0] |= tape.size();
    tape.push_back(Word('r'));
    return true;
}

JsonView LeanJsonTape::Root() const { return JsonView(tape.data(), strings.data(), 1); }

} // namespace engine::detail
