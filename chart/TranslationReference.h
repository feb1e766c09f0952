#pragma once
// A translated text addressed by key; an empty key means no text.

#include <string>

#include "engine/content/Fields.h"

namespace vurn {

// A translated text addressed by key; an empty key means no text. Stands in
// for the text subsystem's own reference until it exists: only the stored key.
struct TranslationReference {
    std::string key;

    bool HasText() const { return !key.empty(); }
    friend bool operator==(const TranslationReference&, const TranslationReference&) = default;

    static void DescribeFields(engine::FieldList<TranslationReference>& f) { f.Add("key", &TranslationReference::key); }
};

}  // namespace vurn
