#pragma once
// The system and settings of the objects rendered into the shared icon texture.
#include <memory>

#include "engine/text/RichText.h"

#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/SettingsOnlyGameSystem.h"

namespace vurn {

// The template of the objects rendered into the shared icon texture.
class SceneObjectsToRenderTextureSettings : public GameSettingsFromTemplate {
public:
    static void DescribeFields(engine::FieldList<SceneObjectsToRenderTextureSettings>& f) { f.Base<GameSettingsFromTemplate>(); }
};

class SceneObjectsToRenderTextureSettingsAssetReference : public GameSettingsFromTemplateAssetReference<SceneObjectsToRenderTextureSettings> {
public:
    SceneObjectsToRenderTextureSettingsAssetReference() : GameSettingsFromTemplateAssetReference<SceneObjectsToRenderTextureSettings>("Game Objects To Render Texture Settings") {}
};

namespace detail {
inline const engine::RegisterType<SceneObjectsToRenderTextureSettings, GameSettingsFromTemplate> sceneObjectsToRenderTextureSettingsRegistration{"vurn::SceneObjectsToRenderTextureSettings"};
inline const engine::RegisterType<SceneObjectsToRenderTextureSettingsAssetReference, AssetReference<>> sceneObjectsToRenderTextureSettingsAssetReferenceRegistration{"vurn::SceneObjectsToRenderTextureSettingsAssetReference"};
} // namespace detail

// Loads its settings; its own work arrives with the layer that owns it.
class SceneObjectsToRenderTexture
    : public SettingsOnlyGameSystem<SceneObjectsToRenderTextureSettings, SceneObjectsToRenderTextureSettingsAssetReference> {
public:
    engine::Handle<SceneObjectsToRenderTextureSettings>& settingsTemplate = loadedSettings;

    // The sprite asset the rendered objects are drawn into; the font system sets it.
    static inline engine::Handle<engine::RichTextSpriteAsset> SpriteAsset;
};

} // namespace vurn
