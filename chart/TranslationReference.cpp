// TranslationReference: resolving the key lazily and the caches of formatted texts.
#include "chart/TranslationReference.h"

#include <algorithm>

#include "engine/ProcessInstance.h"

namespace vurn {

namespace {

ITranslationProvider* Provider() { return engine::ProcessInstance<ITranslationProvider>::Get(); }

const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

// The count is compared as well because an unused second argument is stored as 0: without it, the
// text for (5) would be returned for (5, 0).
bool Matches(const TranslationReference::FormattedString<int>::Parameters& p, int count, int first, int second) {
    return p.count == count && p.first == first && p.second == second;
}

// Comparing views with the stored strings lets a cache hit be found without building a string for
// either argument.
bool Matches(const TranslationReference::FormattedString<std::string>::Parameters& p, int count,
             std::string_view first, std::string_view second) {
    return p.count == count && p.first == first && p.second == second;
}

void Format(std::string_view translation, std::span<const FormatArgument> arguments, std::string& out) {
    if (ITranslationProvider* provider = Provider()) provider->Format(translation, arguments, out);
    else out.assign(translation);
}

} // namespace

TranslationReference::TranslationReference(std::string key, bool allowCreation)
    : key(std::move(key)), allowCreation(allowCreation) {}

// The lookup, generation and cached texts are left at their defaults, so generationId 0 makes the
// copy resolve its key on first use.
TranslationReference::TranslationReference(const TranslationReference& other)
    : key(other.key), allowCreation(other.allowCreation), formattedCacheCount(other.formattedCacheCount) {}

TranslationReference& TranslationReference::operator=(const TranslationReference& other) {
    // The temporary carries only the copied settings, and moving it in replaces this reference's
    // lookup and caches too. The self check keeps a self-assignment from throwing those away.
    if (this != &other) *this = TranslationReference(other);
    return *this;
}

TranslationLookup TranslationReference::TranslationLookup() {
    if (key.empty()) {
        translationLookup = TranslationLookup::Invalid;
        return translationLookup;
    }
    ITranslationProvider* provider = Provider();
    if (!provider) {
        // Asked again once translations are there.
        generationId = 0;
        translationLookup = TranslationLookup::Invalid;
        return translationLookup;
    }
    const int current = provider->GenerationId();
    // Generation 0 stands for "not resolved yet", which is what a new, copied or freshly read
    // reference holds. Otherwise the stored lookup is reused until the provider reports another
    // generation. The formatted texts go with the old lookup, since they were built from the text
    // it led to.
    if (generationId == 0 || generationId != current) {
        generationId = current;
        translationLookup = provider->GetTranslationLookup(key, allowCreation);
        ClearFormattedCaches();
    }
    return translationLookup;
}

const std::string& TranslationReference::Translation() {
    return GetTranslationForLanguage(SupportedLanguage::Unknown);
}

const std::string& TranslationReference::GetTranslationForLanguage(SupportedLanguage language) {
    // The lookup is refreshed before it is used, because indices from an earlier generation may
    // point at another text. An empty key, an unknown key and an absent provider all end in the
    // shared empty string, so callers can hold the returned reference in each case.
    const ::vurn::TranslationLookup lookup = TranslationLookup();
    ITranslationProvider* provider = Provider();
    if (!lookup.IsValid() || !provider) return EmptyText();
    return provider->GetTranslation(lookup, language);
}

void TranslationReference::FormattedCacheCount(int count) {
    formattedCacheCount = count;
    // Dropping the vectors themselves, not just their entries, matters: FormattedThroughCache
    // takes a missing cache as the sign to format into uncachedText.
    if (count <= 0) {
        formattedIntCache.reset();
        formattedStringCache.reset();
        return;
    }
    const auto size = static_cast<std::size_t>(count);
    if (formattedIntCache && formattedIntCache->size() > size) formattedIntCache->resize(size);
    if (formattedStringCache && formattedStringCache->size() > size) formattedStringCache->resize(size);
}

void TranslationReference::ClearFormattedCaches() {
    if (formattedIntCache) formattedIntCache->clear();
    if (formattedStringCache) formattedStringCache->clear();
}

// Both caches share this path: T is the stored argument type and V the type it is looked up by,
// int for both or std::string with std::string_view. The arguments arrive twice, as first and
// second for the comparison and as a span for the formatter, and the two must agree.
template <class T, class V>
const std::string& TranslationReference::FormattedThroughCache(std::optional<std::vector<FormattedString<T>>>& cache,
                                                               int count, V first, V second,
                                                               std::span<const FormatArgument> arguments) {
    const std::string& translation = Translation();
    if (formattedCacheCount > 0) {
        ITranslationProvider* provider = Provider();
        const SupportedLanguage language = provider ? provider->CurrentLanguage() : SupportedLanguage::Unknown;
        // Cached texts hold for one translation in one language. The text alone can't tell a
        // language switch, since an untranslated key gives the same English text in both
        // languages, so the language is compared too. Both caches are cleared together because
        // they share these two markers.
        if (formattedCacheLanguage != language || formatCacheIsForTranslation != translation) {
            ClearFormattedCaches();
            formatCacheIsForTranslation = translation;
            formattedCacheLanguage = language;
        }
        if (!cache) cache.emplace();
        // The end of the list is the most recently used entry.
        for (auto it = cache->begin(); it != cache->end(); ++it)
            if (Matches(it->parameters, count, first, second)) {
                // A hit moves to the end while the others keep their order: with A, B, C, a hit on
                // A leaves B, C, A. The loop returns at once, since the iterator no longer marks
                // the entry that was found.
                std::rotate(it, it + 1, cache->end());
                return cache->back().formattedString;
            }
    }
    if (!cache) {
        Format(translation, arguments, uncachedText);
        return uncachedText;
    }
    FormattedString<T>& added = cache->emplace_back();
    // For texts, T(first) makes an owned string, so the entry doesn't depend on the caller's
    // characters after the call.
    added.parameters = {count, T(first), T(second)};
    Format(translation, arguments, added.formattedString);
    const auto capacity = static_cast<std::size_t>(std::max(formattedCacheCount, 1));
    // With a capacity of 10, the eleventh entry pushes out the first, which is the least recently
    // used. Erasing shifts the remaining entries, so the result is taken from back() and not
    // through the reference made before.
    if (cache->size() > capacity) cache->erase(cache->begin(), cache->end() - static_cast<std::ptrdiff_t>(capacity));
    return cache->back().formattedString;
}

const std::string& TranslationReference::Formatted(int value) {
    const FormatArgument arguments[] = {value};
    return FormattedThroughCache(formattedIntCache, 1, value, 0, arguments);
}

const std::string& TranslationReference::Formatted(int first, int second) {
    const FormatArgument arguments[] = {first, second};
    return FormattedThroughCache(formattedIntCache, 2, first, second, arguments);
}

const std::string& TranslationReference::Formatted(std::string_view value) {
    const FormatArgument arguments[] = {value};
    return FormattedThroughCache(formattedStringCache, 1, value, std::string_view(), arguments);
}

const std::string& TranslationReference::Formatted(std::string_view first, std::string_view second) {
    const FormatArgument arguments[] = {first, second};
    return FormattedThroughCache(formattedStringCache, 2, first, second, arguments);
}

// Picks a cached overload by the exact kinds of the arguments. A 64-bit integer, a flag, a real
// number or a mix such as a number with a text matches no case and is formatted on each call. The
// narrowing in `integer` loses nothing because it runs only after the kind was found to be Int32.
const std::string& TranslationReference::Formatted(std::span<const FormatArgument> arguments) {
    using Kind = FormatArgument::Kind;
    auto is = [&](std::size_t i, Kind kind) { return arguments[i].GetKind() == kind; };
    auto integer = [&](std::size_t i) { return static_cast<int>(arguments[i].SignedValue()); };
    switch (arguments.size()) {
        case 0: return Translation();
        case 1:
            if (is(0, Kind::Int32)) return Formatted(integer(0));
            if (is(0, Kind::String)) return Formatted(arguments[0].Text());
            break;
        case 2:
            if (is(0, Kind::Int32) && is(1, Kind::Int32)) return Formatted(integer(0), integer(1));
            if (is(0, Kind::String) && is(1, Kind::String)) return Formatted(arguments[0].Text(), arguments[1].Text());
            break;
        default: break;
    }
    return FormattedUncached(arguments);
}

// Each call overwrites uncachedText, so a caller that needs two such texts at once must copy the
// first.
const std::string& TranslationReference::FormattedUncached(std::span<const FormatArgument> arguments) {
    Format(Translation(), arguments, uncachedText);
    return uncachedText;
}

} // namespace vurn
