#pragma once
// A translated text addressed by key and resolved lazily, with caches of its
// texts formatted with numbers or names.

#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chart/TranslationProvider.h"
#include "engine/content/Fields.h"
#include "playerdata/SupportedLanguage.h"

namespace vurn {

// A translated text addressed by key; an empty key means no text. Only the
// key is stored ({"key": ...}). The reference keeps where its key was found
// for as long as the translation tables stay at the same generation, and two
// small most-recently-used caches of formatted texts, so that a text asked
// for every frame costs a comparison and, when formatted, usually no
// formatting. It reaches the translations through ITranslationProvider; with
// none installed every text is empty. Main thread only.
//
// Texts are returned by reference: a translation stays valid until the
// tables change, a formatted text until this reference formats again.
class TranslationReference {
public:
    // One cached text and the arguments it was formatted with (count 1 or 2;
    // an unused second argument is 0 or empty).
    template <class T>
    struct FormattedString {
        struct Parameters {
            int count = 0;
            T first{};
            T second{};
            friend bool operator==(const Parameters&, const Parameters&) = default;
        };
        Parameters parameters;
        std::string formattedString;
    };

    static constexpr int DefaultFormattedCacheCount = 10;

    // A reference without a key: its text is always empty.
    static TranslationReference Empty;

    std::string key;

    // Without a key; a stored reference is read into one.
    TranslationReference() = default;
    // Not explicit, so that records holding a reference are made as {"key"}
    // like the stored form; a reference read or made so creates no key.
    TranslationReference(std::string key, bool allowCreation = false);
    // A copy names the same key with the same settings and resolves afresh.
    TranslationReference(const TranslationReference& other);
    TranslationReference& operator=(const TranslationReference& other);
    TranslationReference(TranslationReference&&) noexcept = default;
    TranslationReference& operator=(TranslationReference&&) noexcept = default;

    const std::string& Key() const { return key; }
    bool HasText() const { return !key.empty(); }
    bool AllowCreation() const { return allowCreation; }

    // Where the key is, resolved again once the tables' generation moved.
    ::vurn::TranslationLookup TranslationLookup();
    // The text in the current language.
    const std::string& Translation();
    // The text in a language, with the same English fallback.
    const std::string& GetTranslationForLanguage(SupportedLanguage language);

    int FormattedCacheCount() const { return formattedCacheCount; }
    // 0 or less drops the caches and formats every time; a smaller capacity
    // keeps the least recently used entries of each cache.
    void FormattedCacheCount(int count);

    const std::string& Formatted(int value);
    const std::string& Formatted(int first, int second);
    const std::string& Formatted(std::string_view value);
    const std::string& Formatted(std::string_view first, std::string_view second);
    // Any arguments: one or two exact 32-bit integers, or one or two texts,
    // go through the caches; none gives the translation; anything else is
    // formatted every time.
    const std::string& Formatted(std::span<const FormatArgument> arguments);
    template <class... A>
        requires(std::constructible_from<FormatArgument, const A&> && ...)
    const std::string& Formatted(const A&... arguments) {
        if constexpr (sizeof...(A) == 0) {
            return Translation();
        } else {
            const FormatArgument list[] = {FormatArgument(arguments)...};
            return Formatted(std::span<const FormatArgument>(list));
        }
    }

    // The caches, least recently used first; null while not made or once dropped.
    const std::vector<FormattedString<int>>* FormattedIntCache() const {
        return formattedIntCache ? &*formattedIntCache : nullptr;
    }
    const std::vector<FormattedString<std::string>>* FormattedStringCache() const {
        return formattedStringCache ? &*formattedStringCache : nullptr;
    }

    // A read reference resolves its key afresh.
    void OnAfterDeserialize() { generationId = 0; }

    friend bool operator==(const TranslationReference& a, const TranslationReference& b) { return a.key == b.key; }

    static void DescribeFields(engine::FieldList<TranslationReference>& f) { f.Add("key", &TranslationReference::key); }

private:
    template <class T, class V>
    const std::string& FormattedThroughCache(std::optional<std::vector<FormattedString<T>>>& cache, int count,
                                             V first, V second, std::span<const FormatArgument> arguments);
    const std::string& FormattedUncached(std::span<const FormatArgument> arguments);
    void ClearFormattedCaches();

    int generationId = 0;
    ::vurn::TranslationLookup translationLookup = ::vurn::TranslationLookup::Invalid;
    bool allowCreation = false;
    int formattedCacheCount = DefaultFormattedCacheCount;
    std::optional<std::vector<FormattedString<int>>> formattedIntCache;
    std::optional<std::vector<FormattedString<std::string>>> formattedStringCache;
    std::string formatCacheIsForTranslation;
    SupportedLanguage formattedCacheLanguage = SupportedLanguage::Unknown;
    // The text of the latest format that no cache holds.
    std::string uncachedText;
};

inline TranslationReference TranslationReference::Empty;

} // namespace vurn
