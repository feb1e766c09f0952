#pragma once
// Declarations of the text library's types, for headers that name them
// only through pointers, references, smart pointers or declarations.
// Each group is defined in the header named above it.

#include <cstdint>

namespace vurn {

// text/CompositeFormat.h
class CompositeFormat;

// text/EditorMode.h
enum class EditorMode : std::int32_t;

// text/LanguageSettings.h
struct LanguageInfo;
class LanguageSettings;

// text/Strings.h
class Strings;

// text/TranslationSystem.h
class TranslationSystem;

// text/TranslationSystemSettings.h
class TranslationSystemSettings;
class TranslationSystemSettingsAssetReference;

// text/TranslationUtils.h
class TranslationReferenceExtensions;
class TranslationUtils;

// text/Translations.h
class Translations;

// text/UnlockType.h
enum class UnlockType : std::int32_t;

} // namespace vurn
