#pragma once
// What a translation reference asks of the translation layer, which sits
// above every library that stores references: where a key is, its text, the
// language, the generation the tables are at, and the formatting of texts.

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/SeamRegistry.h"
#include "playerdata/SupportedLanguage.h"

namespace vurn {

// Where a key was found: a table of the translation settings and the key's
// position in that table.
struct TranslationLookup {
    int translationIndex = -1;
    int stringIndex = -1;

    static const TranslationLookup Invalid;

    bool IsValid() const { return translationIndex >= 0 && stringIndex >= 0; }
    friend bool operator==(const TranslationLookup&, const TranslationLookup&) = default;
};

inline constexpr TranslationLookup TranslationLookup::Invalid{-1, -1};

// One argument of a composite format text: a number, a flag or a text. A text
// is viewed, not copied, so it must outlive the call it is passed to.
class FormatArgument {
public:
    enum class Kind : std::uint8_t { Int32, Int64, UInt64, Float, Double, Bool, String };

    // Characters are not numbers here, so they are refused rather than printed as codes.
    template <std::integral I>
        requires(!std::same_as<I, char> && !std::same_as<I, signed char> && !std::same_as<I, unsigned char> &&
                 !std::same_as<I, wchar_t> && !std::same_as<I, char8_t> && !std::same_as<I, char16_t> &&
                 !std::same_as<I, char32_t>)
    FormatArgument(I value) {
        if constexpr (std::same_as<I, bool>) {
            kind = Kind::Bool;
            signedValue = value ? 1 : 0;
        } else if constexpr (std::same_as<I, std::int32_t>) {
            kind = Kind::Int32;
            signedValue = value;
        } else if constexpr (std::is_signed_v<I>) {
            kind = Kind::Int64;
            signedValue = value;
        } else {
            kind = Kind::UInt64;
            unsignedValue = value;
        }
    }
    FormatArgument(float value) : kind(Kind::Float), realValue(value) {}
    FormatArgument(double value) : kind(Kind::Double), realValue(value) {}
    FormatArgument(std::string_view value) : kind(Kind::String), text(value) {}
    FormatArgument(const std::string& value) : kind(Kind::String), text(value) {}
    // A null text formats as the empty text.
    FormatArgument(const char* value)
        : kind(Kind::String), text(value ? std::string_view(value) : std::string_view()) {}

    Kind GetKind() const { return kind; }
    // Int32, Int64 and Bool (1 or 0).
    std::int64_t SignedValue() const { return signedValue; }
    std::uint64_t UnsignedValue() const { return unsignedValue; }
    // Float and Double.
    double RealValue() const { return realValue; }
    std::string_view Text() const { return text; }

private:
    Kind kind = Kind::Int32;
    std::int64_t signedValue = 0;
    std::uint64_t unsignedValue = 0;
    double realValue = 0.0;
    std::string_view text;
};

// The running game's translations, installed by the text layer through
// engine::ProcessInstance. Main thread only.
class ITranslationProvider {
public:
    virtual ~ITranslationProvider() = default;

    // Raised whenever a table's keys or languages change: a lookup is valid
    // only under the value it was made with.
    virtual int GenerationId() const = 0;
    virtual SupportedLanguage CurrentLanguage() const = 0;
    // Where the key is; Invalid for a key no table holds, which is then
    // queued to be made a placeholder when creation is allowed.
    virtual TranslationLookup GetTranslationLookup(const std::string& key, bool allowCreation) = 0;
    // The text of a lookup in a language (Unknown: the current one), English
    // where it is untranslated. Valid until the tables change.
    virtual const std::string& GetTranslation(TranslationLookup lookup, SupportedLanguage language) = 0;
    // `format` with its placeholders replaced by the arguments, into `out`; a
    // format that does not fit its arguments is given unformatted.
    virtual void Format(std::string_view format, std::span<const FormatArgument> arguments, std::string& out) = 0;
};

inline const bool kTranslationProviderSeam = engine::RegisterSeam<ITranslationProvider>(
    "ITranslationProvider", "chart/TranslationProvider.h", "the text layer's translation system and formatter",
    "every translated text is empty");

} // namespace vurn
