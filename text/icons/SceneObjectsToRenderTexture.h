#pragma once
// The shared render texture: template objects kept under one hidden
// orthographic camera, packed side by side into one render texture, each user
// given the texture and its object's rectangle in it. Its handles, displays
// and keys are the menus' types (ui/disc), which reach it through
// ISceneObjectsToRenderTexture; the framework's start-up list adds it last.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Fwd.h"
#include "engine/Object.h"
#include "engine/scene/Event.h"
#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/GameSystem.h"
#include "text/icons/RenderTexturePacking.h"
#include "ui/disc/RenderToTextureSeam.h"

namespace vurn {

// On the settings template, which also holds the render camera.
class SceneObjectsToRenderTextureSettings : public GameSettingsFromTemplate {
public:
    struct NamedObject {
        std::string name;
        engine::Handle<engine::GameObject> sceneObject;
        static void DescribeFields(engine::FieldList<NamedObject>& f) {
            f.Add("name", &NamedObject::name);
            f.Add("sceneObject", &NamedObject::sceneObject);
        }
    };

    float padding = 0.05f;
    int depthBits = 16;
    float cameraDistance = 10.0f;
    std::vector<NamedObject> namedObjects;

    static void DescribeFields(engine::FieldList<SceneObjectsToRenderTextureSettings>& f) {
        f.Base<GameSettingsFromTemplate>();
        f.Add("padding", &SceneObjectsToRenderTextureSettings::padding);
        f.Add("depthBits", &SceneObjectsToRenderTextureSettings::depthBits);
        f.Add("cameraDistance", &SceneObjectsToRenderTextureSettings::cameraDistance);
        f.Add("namedObjects", &SceneObjectsToRenderTextureSettings::namedObjects);
    }
};

class SceneObjectsToRenderTextureSettingsAssetReference
    : public GameSettingsFromTemplateAssetReference<SceneObjectsToRenderTextureSettings> {
public:
    SceneObjectsToRenderTextureSettingsAssetReference()
        : GameSettingsFromTemplateAssetReference<SceneObjectsToRenderTextureSettings>(
              "Scene Objects To Render Texture Settings") {}
};

namespace detail {
inline const engine::RegisterType<SceneObjectsToRenderTextureSettings, GameSettingsFromTemplate>
    sceneObjectsToRenderTextureSettingsRegistration{"vurn::SceneObjectsToRenderTextureSettings"};
inline const engine::RegisterType<SceneObjectsToRenderTextureSettingsAssetReference, AssetReference<>>
    sceneObjectsToRenderTextureSettingsAssetReferenceRegistration{"vurn::SceneObjectsToRenderTextureSettingsAssetReference"};
} // namespace detail

// The key of a handle: equal unique keys (both none counts), the same
// template, the same flag.
struct RenderObjectDictionaryKey {
    std::shared_ptr<const IUniqueRenderObjectKey> UniqueKey;
    const engine::GameObject* SceneObject = nullptr;
    bool IsStatic = false;

    bool operator==(const RenderObjectDictionaryKey& other) const;
    struct Hash {
        std::size_t operator()(const RenderObjectDictionaryKey& key) const;
    };
};

class SceneObjectsToRenderTexture : public GameSystem, public ISceneObjectsToRenderTexture {
public:
    using Packing = RenderTexturePacking;

    // Installed as ISceneObjectsToRenderTexture while it lives.
    SceneObjectsToRenderTexture();
    ~SceneObjectsToRenderTexture() override;

    static SceneObjectsToRenderTexture* Instance();
    // Lets the framework's start-up list add this system and the font system
    // hand it the rendered-objects sprite asset (app boot).
    static void InstallServices();

    bool AllowedToRender = true;
    engine::Handle<engine::Camera> RenderCam;
    // Raised at every repacking; texts that drew icons under an older value redraw.
    static int PackingGenerationId() { return s_packingGenerationId; }
    // The current shared texture; null until something is rendered.
    static engine::RenderTexture* renderTexture();
    // The sprite asset whose characters are rendered objects: the one the
    // font system published, else the built-in resource of that name.
    static engine::RichTextSpriteAsset* SpriteAsset();
    static void SetSpriteAsset(engine::RichTextSpriteAsset* spriteAsset);
    static constexpr const char* kObjectsSpriteResource = "Sprites/Objects";

    int textureWidth = 0;
    int textureHeight = 0;
    int activeObjectsToRender = 0;
    std::vector<ObjectRenderedToTextureHandle*> packedHandles;
    Packing packing;

    // Made when missing; null for a missing template or without settings.
    std::shared_ptr<ObjectRenderedToTextureHandle> GetOrAddTemplateRenderHandle(
        engine::GameObject* template_, std::shared_ptr<const IUniqueRenderObjectKey> uniqueKey, bool isStatic) override;
    ObjectRenderedToTextureHandle* GetTemplateRenderHandle(const engine::GameObject* template_,
                                                           const std::shared_ptr<const IUniqueRenderObjectKey>& uniqueKey,
                                                           bool isStatic) const;
    engine::GameObject* GetObjectForSpriteIndex(int spriteIndex);
    ObjectRenderedToTextureHandle* GetOrAddUniqueRenderHandleForSpriteIndex(int spriteIndex);
    int handleCount() const { return static_cast<int>(objectsToRender.size()); }

    std::shared_ptr<IGameSettingsAssetReference> RequiredGameSettingsRef() override;
    void Init(IGameSettings* settings) override;
    void UpdateInitialised() override {}
    void Shutdown() override;

    // The once-per-rendered-frame step; the canvas notice calls it.
    void UpdateBeforeCanvases();

private:
    void Recalculate();
    void Pack();
    void PlaceObjects();
    void TakeRenderTexture();
    void ReleaseRenderTexture();

    static inline int s_packingGenerationId = 1;
    static inline engine::Handle<engine::RenderTexture> s_renderTexture;
    static inline engine::Handle<engine::RichTextSpriteAsset> s_spriteAsset;

    std::vector<RenderObjectDictionaryKey> _existingKeys;
    std::unordered_map<RenderObjectDictionaryKey, std::shared_ptr<ObjectRenderedToTextureHandle>,
                       RenderObjectDictionaryKey::Hash>
        objectsToRender;
    // Handles in the order they were made, so updates run in a fixed order.
    std::vector<ObjectRenderedToTextureHandle*> m_handlesInOrder;
    engine::Handle<SceneObjectsToRenderTextureSettings> settingsInstance;
    engine::Handle<SceneObjectsToRenderTextureSettings> settingsTemplate;
    bool requiresRecalc = false;
    bool m_packedOnce = false;
    float currentPadding = -1.0f;
    std::vector<engine::Handle<engine::GameObject>> spriteIndexToSceneObject;
    bool m_spriteIndexBuilt = false;
    int lastFrameUpdated = -1;
    engine::EventToken m_canvasToken;
    bool m_subscribed = false;
};

} // namespace vurn
