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

// text/components/CombinedTextInputDropdown.h
class CombinedTextInputDropdown;

// text/components/ConvertTextToTranslation.h
class ConvertTextToTranslation;

// text/components/LockedMessage.h
struct LockedMessage;

// text/components/MenuTextServices.h
class MenuTextServices;

// text/components/TranslatedRichTextUI.h
class TranslatedRichTextUI;
class TranslatedRichTextUIExtensions;

// text/components/TranslatedTextCharacter.h
class TranslatedTextCharacter;

// text/components/TranslatedUIText.h
class TranslatedRichTextDropdown;
class TranslatedUIText;
class TranslatedUITextWithInt;

// text/icons/CustomRichText.h
class CustomRichText;

// text/icons/CustomRichTextExtensions.h
class CustomRichTextExtensions;

// text/icons/CustomRichTextHelper.h
class CustomRichTextHelper;

// text/icons/CustomRichTextUI.h
class CustomRichTextUI;

// text/icons/GlyphReactiveButton.h
class GlyphReactiveButton;

// text/icons/ICustomRichText.h
class ICustomRichText;

// text/icons/RenderTexturePacking.h
class RenderTexturePacking;

// text/icons/SceneObjectsToRenderTexture.h
class SceneObjectsToRenderTexture;
class SceneObjectsToRenderTextureSettings;
class SceneObjectsToRenderTextureSettingsAssetReference;
struct RenderObjectDictionaryKey;

} // namespace vurn

namespace vurn {

// text/components/CoverCanvas.h
class CoverCanvas;

} // namespace vurn
