#pragma once
// The shared icon texture: template objects kept under one hidden
// orthographic camera, packed side by side into one render texture, each user
// given the texture and its object's rectangle in it.
//
// The framework's start-up list still carries its settings-only stand-in of
// the same name, so this layer's system lives in vurn::icons until that one
// goes; it reads the sprite asset the font system publishes on the stand-in.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Fwd.h"
#include "engine/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/RectInt.h"
#include "engine/scene/Event.h"
#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/GameSystem.h"
#include "text/icons/RenderTextureInterfaces.h"
#include "text/icons/RenderTexturePacking.h"

namespace vurn::icons {

// On a rendered template: how much of its square the picture really covers.
class RenderedSceneObjectSettings : public engine::MonoBehaviour {
public:
    float tightBorderScale = 0.0f;
    engine::Rect tightPacking{0.0f, 0.0f, 1.0f, 1.0f};

    static void DescribeFields(engine::FieldList<RenderedSceneObjectSettings>& f) {
        f.Add("tightBorderScale", &RenderedSceneObjectSettings::tightBorderScale);
        f.Add("tightPacking", &RenderedSceneObjectSettings::tightPacking);
    }
};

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
inline const engine::RegisterType<RenderedSceneObjectSettings, engine::MonoBehaviour> renderedSceneObjectSettingsRegistration{
    "vurn::icons::RenderedSceneObjectSettings"};
inline const engine::RegisterType<SceneObjectsToRenderTextureSettings, GameSettingsFromTemplate>
    sceneObjectsToRenderTextureSettingsRegistration{"vurn::icons::SceneObjectsToRenderTextureSettings"};
} // namespace detail

// One rendered object: its container and copy, its place in the atlas and
// who shows it. Lives to the end of the run.
class ObjectRenderedToTextureHandle {
public:
    engine::Handle<engine::Transform> containerTransform;
    std::shared_ptr<IUniqueRenderObjectKey> uniqueKey;
    engine::Handle<engine::GameObject> template_;
    engine::RectInt packedRect;
    engine::Handle<RenderedSceneObjectSettings> objectSettings;
    engine::Handle<engine::RenderTexture> renderTexture;
    int preferredResolution = 24;
    bool wasRendered = false;
    std::vector<RenderableFromRenderTexture*> renderTargets;
    engine::Rect uvs;
    engine::Rect tightUvs;

    engine::GameObject* ObjectBeingRendered() const { return m_objectBeingRendered.Get(); }
    engine::RenderTexture* RenderTexture() const { return renderTexture.Get(); }
    // Set semantics; a target must remove itself when hidden or destroyed.
    void AddTarget(RenderableFromRenderTexture* target);
    void RemoveTarget(RenderableFromRenderTexture* target);
    static bool NeedsNewHandle(const ObjectRenderedToTextureHandle* oldHandle, const engine::GameObject* template_,
                               const IUniqueRenderObjectKey* uniqueKey);

private:
    friend class SceneObjectsToRenderTexture;
    engine::Handle<engine::GameObject> m_objectBeingRendered;
};

// The key of a handle: equal unique keys (both none counts), the same
// template, the same flag.
struct RenderObjectDictionaryKey {
    std::shared_ptr<IUniqueRenderObjectKey> UniqueKey;
    const engine::GameObject* SceneObject = nullptr;
    bool IsStatic = false;

    bool operator==(const RenderObjectDictionaryKey& other) const;
    struct Hash {
        std::size_t operator()(const RenderObjectDictionaryKey& key) const;
    };
};

class SceneObjectsToRenderTexture : public GameSystem {
public:
    using Packing = RenderTexturePacking;

    SceneObjectsToRenderTexture();
    ~SceneObjectsToRenderTexture() override;

    static SceneObjectsToRenderTexture* Instance();

    bool AllowedToRender = true;
    engine::Handle<engine::Camera> RenderCam;
    // Raised at every repacking; texts that drew icons under an older value redraw.
    static int PackingGenerationId() { return s_packingGenerationId; }
    // The current shared texture; null until something is rendered.
    static engine::RenderTexture* renderTexture();
    // The sprite asset whose characters are rendered objects: the font
    // system's, else the built-in resource of that name.
    static engine::RichTextSpriteAsset* SpriteAsset();
    static constexpr const char* kObjectsSpriteResource = "Sprites/Objects";

    int textureWidth = 0;
    int textureHeight = 0;
    int activeObjectsToRender = 0;
    std::vector<ObjectRenderedToTextureHandle*> packedHandles;
    Packing packing;

    // Made when missing; null for a missing template or without settings.
    ObjectRenderedToTextureHandle* GetOrAddTemplateRenderHandle(engine::GameObject* template_,
                                                                std::shared_ptr<IUniqueRenderObjectKey> uniqueKey,
                                                                bool isStatic);
    ObjectRenderedToTextureHandle* GetTemplateRenderHandle(const engine::GameObject* template_,
                                                           const std::shared_ptr<IUniqueRenderObjectKey>& uniqueKey,
                                                           bool isStatic) const;
    engine::GameObject* GetObjectForSpriteIndex(int spriteIndex);
    ObjectRenderedToTextureHandle* GetOrAddUniqueRenderHandleForSpriteIndex(int spriteIndex);
    // Pixels per interface unit of a graphic.
    static float GetResolutionScale(const engine::Graphic* graphic);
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

    std::vector<RenderObjectDictionaryKey> _existingKeys;
    std::unordered_map<RenderObjectDictionaryKey, std::unique_ptr<ObjectRenderedToTextureHandle>,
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

} // namespace vurn::icons
