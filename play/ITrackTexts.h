#pragma once
// What the conductor asks of the translated texts.

#include <string>

#include "engine/SeamRegistry.h"

namespace vurn {

// The translations, installed by the text layer through
// engine::ProcessInstance; the base writes the key and the number.
class ITrackTexts {
public:
    virtual ~ITrackTexts() = default;

    // A translated text formatted with one number.
    virtual std::string FormatText(const std::string& key, int value) { return key + " " + std::to_string(value); }
};

inline const bool kTrackTextsSeam = engine::RegisterSeam<ITrackTexts>(
    "ITrackTexts", "play/ITrackTexts.h", "the translated texts", "texts are their key followed by the number");

} // namespace vurn
