// Regex: compiling patterns, matching, finding groups and replacing.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "engine/platform/Regex.h"

#include <pcre2.h>

namespace engine {

struct Regex::Code {
    pcre2_code* compiled = nullptr;
    ~Code() { pcre2_code_free(compiled); }
};

namespace {

struct MatchData {
    explicit MatchData(const pcre2_code* code) : data(pcre2_match_data_create_from_pattern(code, nullptr)) {}
    ~MatchData() { pcre2_match_data_free(data); }
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;
    pcre2_match_data* data;
};

std::string ErrorText(int code) {
    PCRE2_UCHAR buffer[256];
    int length = pcre2_get_error_message(code, buffer, sizeof buffer);
    if (length < 0) return "regular expression error " + std::to_string(code);
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

PCRE2_SPTR Bytes(std::string_view text) {
    // PCRE2 reads nothing through a null pointer when the length is 0, but it
    // rejects the null pointer itself.
    static const char empty = 0;
    return reinterpret_cast<PCRE2_SPTR>(text.data() ? text.data() : &empty);
}

std::size_t NextCodePoint(std::string_view text, std::size_t offset) {
    ++offset;
    while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) ++offset;
    return offset;
}

} // namespace

Regex::Regex(std::string_view pattern) {
    pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
    if (context) pcre2_set_newline(context, PCRE2_NEWLINE_LF);
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* compiled = pcre2_compile(Bytes(pattern), pattern.size(), PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF,
                                         &errorCode, &errorOffset, context);
    pcre2_compile_context_free(context);
    if (!compiled) {
        error = ErrorText(errorCode) + " at offset " + std::to_string(errorOffset);
        return;
    }
    code = std::make_shared<Code>();
    code->compiled = compiled;

    auto table = std::make_shared<std::vector<std::pair<std::string, int>>>();
    uint32_t count = 0;
    uint32_t entrySize = 0;
    PCRE2_SPTR entries = nullptr;
    pcre2_pattern_info(compiled, PCRE2_INFO_NAMECOUNT, &count);
    pcre2_pattern_info(compiled, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(compiled, PCRE2_INFO_NAMETABLE, &entries);
    for (uint32_t i = 0; i < count; ++i) {
        PCRE2_SPTR entry = entries + i * entrySize;
        int number = (entry[0] << 8) | entry[1];
        table->emplace_back(reinterpret_cast<const char*>(entry + 2), number);
    }
    names = std::move(table);
}

int Regex::GroupNumber(std::string_view name) const {
    if (!names) return -1;
    for (const auto& [groupName, number] : *names)
        if (groupName == name) return number;
    return -1;
}

bool Regex::IsMatch(std::string_view subject) const {
    if (!code) return false;
    MatchData match(code->compiled);
    if (!match.data) return false;
    return pcre2_match(code->compiled, Bytes(subject), subject.size(), 0, 0, match.data, nullptr) >= 0;
}

std::vector<RegexMatch> Regex::Matches(std::string_view subject) const {
    std::vector<RegexMatch> found;
    if (!code) return found;
    MatchData match(code->compiled);
    if (!match.data) return found;
    std::size_t offset = 0;
    while (offset <= subject.size()) {
        int rc = pcre2_match(code->compiled, Bytes(subject), subject.size(), offset, 0, match.data, nullptr);
        if (rc < 0) break;
        const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(match.data);
        const uint32_t pairs = pcre2_get_ovector_count(match.data);
        RegexMatch result;
        result.subject = subject;
        result.names = names;
        result.groups.resize(pairs);
        for (uint32_t i = 0; i < pairs && i < static_cast<uint32_t>(rc); ++i) {
            if (vector[2 * i] == PCRE2_UNSET) continue;
            result.groups[i] = {true, vector[2 * i], vector[2 * i + 1] - vector[2 * i]};
        }
        const std::size_t start = vector[0];
        const std::size_t end = vector[1];
        found.push_back(std::move(result));
        // An empty match must not be found again at the same place.
        offset = end > start ? end : NextCodePoint(subject, end);
    }
    return found;
}

Result<std::string> Regex::Replace(std::string_view subject, std::string_view replacement) const {
    if (!code) return Result<std::string>::Failure(ErrorCode::InvalidArgument, "Invalid pattern: " + error);
    const uint32_t options = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
    std::string output(subject.size() + replacement.size() + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        PCRE2_SIZE length = output.size();
        int rc = pcre2_substitute(code->compiled, Bytes(subject), subject.size(), 0, options, nullptr, nullptr,
                                  Bytes(replacement), replacement.size(),
                                  reinterpret_cast<PCRE2_UCHAR*>(output.data()), &length);
        if (rc >= 0) {
            output.resize(length);
            return Result<std::string>::Success(std::move(output));
        }
        if (rc != PCRE2_ERROR_NOMEMORY)
            return Result<std::string>::Failure(ErrorCode::InvalidArgument, "Cannot replace: " + ErrorText(rc));
        output.assign(length, '\0');
    }
    return Result<std::string>::Failure(ErrorCode::Failed, "Cannot replace: the output kept growing");
}

std::optional<std::string_view> RegexMatch::Group(int number) const {
    if (number < 0 || static_cast<std::size_t>(number) >= groups.size()) return std::nullopt;
    const Span& span = groups[static_cast<std::size_t>(number)];
    if (!span.matched) return std::nullopt;
    return subject.substr(span.offset, span.length);
}

std::optional<std::string_view> RegexMatch::Group(std::string_view name) const {
    if (!names) return std::nullopt;
    // Several groups may share a name; the one that took part counts.
    for (const auto& [groupName, number] : *names)
        if (groupName == name)
            if (auto text = Group(number)) return text;
    return std::nullopt;
}

} // namespace engine
