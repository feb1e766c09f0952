#pragma once
// Texts for strings that may or may not be translation keys, and the
// emptiness test of a reference.

#include <string>

#include "chart/Fwd.h"

namespace vurn {

// For texts that may be keys (track titles, say): neither queues the key.
class TranslationUtils {
public:
    // The key's text in the current language when a table holds it, else the key itself.
    static std::string TranslationOrThis(const std::string& key);
    // The key's text when a table holds it, else the empty text.
    static std::string TranslationOrEmpty(const std::string& key);
};

class TranslationReferenceExtensions {
public:
    // No reference, or one without a key.
    static bool IsNullOrEmpty(const TranslationReference* reference);
};

} // namespace vurn
