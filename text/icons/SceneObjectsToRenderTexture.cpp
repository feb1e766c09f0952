// The shared render texture: handles, packing, the camera and the texture.
#include "text/icons/SceneObjectsToRenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/content/Json.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/text/RichText.h"
#include "engine/ui/Canvas.h"
#include "framework/game/Game.h"
#include "framework/game/StandardGameSystems.h"
#include "framework/game/VurnPrePooler.h"
#include "text/icons/CustomRichTextHelper.h"

namespace vurn {

namespace {

// Draws copies of template objects into one shared texture and tells each user which part of it
// shows their object. GetOrAddTemplateRenderHandle puts a copy in its own container below the
// settings instance and keeps a handle for it. Once per frame, before canvases render,
// UpdateBeforeCanvases switches copies on or off by whether they have targets, repacks and places
// them if something changed, takes a texture for the camera and then lets the handles update their
// targets. Init has to find settings and a camera first: without settings no handle is made, and
// without a camera the frame step does nothing.
void SetLayerRecursively(engine::GameObject* object, int layer) {
    object->SetLayer(layer);
    engine::Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i)->gameObject(), layer);
}

// How the framework reaches this layer's system: its place in the start-up
// list, and the font system's sprite asset.
class RenderToTextureLayer final : public ISceneObjectsToRenderTextureAdder {
public:
    void AddSceneObjectsToRenderTexture(Game& game) override { game.AddGameSystem<SceneObjectsToRenderTexture>(); }
    void SetSpriteAsset(engine::RichTextSpriteAsset* spriteAsset) override {
        SceneObjectsToRenderTexture::SetSpriteAsset(spriteAsset);
    }
};

} // namespace

bool RenderObjectDictionaryKey::operator==(const RenderObjectDictionaryKey& other) const {
    const bool keysEqual = (!UniqueKey && !other.UniqueKey) ||
                           (UniqueKey && other.UniqueKey && UniqueKey->Equals(*other.UniqueKey));
    return keysEqual && SceneObject == other.SceneObject && IsStatic == other.IsStatic;
}

// Equal keys must hash alike, so a unique key that overrides Equals has to override Hash to match.
// The template counts by address, not by content.
std::size_t RenderObjectDictionaryKey::Hash::operator()(const RenderObjectDictionaryKey& key) const {
    std::size_t h = key.UniqueKey ? key.UniqueKey->Hash() : 0;
    h = h * 31 + std::hash<const void*>()(key.SceneObject);
    return h * 31 + (key.IsStatic ? 1 : 0);
}

SceneObjectsToRenderTexture::SceneObjectsToRenderTexture() {
    engine::ProcessInstance<ISceneObjectsToRenderTexture>::InstallSelf(this);
}

// Shutdown comes first because the canvas subscription captures this object and must not outlive
// it.
SceneObjectsToRenderTexture::~SceneObjectsToRenderTexture() {
    Shutdown();
    CustomRichTextHelper::ForgetRenderHandles();
    engine::ProcessInstance<ISceneObjectsToRenderTexture>::Remove(this);
}

// Null when nothing is installed or when the installed implementation is of another type.
SceneObjectsToRenderTexture* SceneObjectsToRenderTexture::Instance() {
    return dynamic_cast<SceneObjectsToRenderTexture*>(engine::ProcessInstance<ISceneObjectsToRenderTexture>::Get());
}

void SceneObjectsToRenderTexture::InstallServices() {
    // Made on the first call and kept, so repeated calls install the same object.
    static const auto layer = std::make_shared<RenderToTextureLayer>();
    engine::ProcessInstance<ISceneObjectsToRenderTextureAdder>::Install(
        std::static_pointer_cast<ISceneObjectsToRenderTextureAdder>(layer));
}

engine::RenderTexture* SceneObjectsToRenderTexture::renderTexture() { return s_renderTexture.Get(); }

engine::RichTextSpriteAsset* SceneObjectsToRenderTexture::SpriteAsset() {
    // The font system's settings cannot name an asset file, so without one
    // published the built-in "Objects" resource stands in.
    if (engine::RichTextSpriteAsset* published = s_spriteAsset.Get()) return published;
    return engine::Resources::Load<engine::RichTextSpriteAsset>(kObjectsSpriteResource);
}

void SceneObjectsToRenderTexture::SetSpriteAsset(engine::RichTextSpriteAsset* spriteAsset) { s_spriteAsset = spriteAsset; }

std::shared_ptr<IGameSettingsAssetReference> SceneObjectsToRenderTexture::RequiredGameSettingsRef() {
    return std::make_shared<SceneObjectsToRenderTextureSettingsAssetReference>();
}

void SceneObjectsToRenderTexture::Init(IGameSettings* settings) {
    objectsToRender.clear();
    if (!engine::Engine::IsRunning()) return;
    // The flag keeps a repeated Init from subscribing twice, which would leave one token that
    // Shutdown could not release.
    if (!m_subscribed) {
        m_canvasToken = engine::Canvas::willRenderCanvases().Subscribe([this] { UpdateBeforeCanvases(); });
        m_subscribed = true;
    }
    auto* typed = dynamic_cast<SceneObjectsToRenderTextureSettings*>(settings);
    if (!typed) {
        engine::Log::Warning("SceneObjectsToRenderTexture: no settings, nothing is rendered to the icon texture");
        return;
    }
    // The template stays the source of the tunable values (padding, depth bits, camera distance,
    // named objects), while the instance made below supplies the camera and is the parent of the
    // containers.
    settingsTemplate = typed;
    engine::GameObject* instance = engine::Instantiate(typed->gameObject());
    if (!instance) return;
    engine::DontDestroyOnLoad(instance);
    settingsInstance = instance->GetComponent<SceneObjectsToRenderTextureSettings>();
    engine::Camera* camera = instance->GetComponentInChildren<engine::Camera>(true);
    RenderCam = camera;
    if (!camera) {
        engine::Log::Warning("SceneObjectsToRenderTexture: the settings template has no camera");
        return;
    }
    camera->nearClipPlane = 0.0f;
    camera->farClipPlane = typed->cameraDistance;
    // Off until UpdateBeforeCanvases finds something to render and has a texture ready as its
    // target.
    camera->SetEnabled(false);
}

// Can run more than once, as the destructor calls it again: the flag guards the unsubscribing, and
// the texture handle is null after its release. Clearing RenderCam also turns UpdateBeforeCanvases
// into a no-op.
void SceneObjectsToRenderTexture::Shutdown() {
    RenderCam = nullptr;
    if (m_subscribed) {
        engine::Canvas::willRenderCanvases().Unsubscribe(m_canvasToken);
        m_subscribed = false;
    }
    ReleaseRenderTexture();
}

ObjectRenderedToTextureHandle* SceneObjectsToRenderTexture::GetTemplateRenderHandle(
    const engine::GameObject* template_, const std::shared_ptr<const IUniqueRenderObjectKey>& uniqueKey,
    bool isStatic) const {
    auto it = objectsToRender.find(RenderObjectDictionaryKey{uniqueKey, template_, isStatic});
    return it == objectsToRender.end() ? nullptr : it->second.get();
}

std::shared_ptr<ObjectRenderedToTextureHandle> SceneObjectsToRenderTexture::GetOrAddTemplateRenderHandle(
    engine::GameObject* template_, std::shared_ptr<const IUniqueRenderObjectKey> uniqueKey, bool isStatic) {
    // The settings instance is needed because the new container becomes a child of its transform.
    if (!template_ || !settingsInstance) return nullptr;
    RenderObjectDictionaryKey key{uniqueKey, template_, isStatic};
    // A key equal to an earlier one is replaced by the stored one, so the map and this list share
    // the same unique key object.
    auto existing = std::find(_existingKeys.begin(), _existingKeys.end(), key);
    if (existing == _existingKeys.end()) existing = _existingKeys.insert(_existingKeys.end(), key);
    if (auto it = objectsToRender.find(*existing); it != objectsToRender.end()) return it->second;

    std::string name = template_->name();
    if (uniqueKey) name += " (" + uniqueKey->Name() + ")";
    engine::GameObject* container = engine::GameObject::Create(name, settingsInstance->transform());

    engine::GameObject* copy = nullptr;
    VurnPrePooler* pooler = nullptr;
    // A template that lives in a loaded scene is instantiated directly; others come from the
    // pooler when that system exists.
    const bool inLoadedScene = template_->scene().isLoaded() && template_->scene().rootCount() > 0;
    if (!inLoadedScene && Game::TryGetSystem(pooler) && pooler)
        copy = pooler->GetPooledInstance(template_, container->transform());
    else
        copy = engine::Instantiate(template_, container->transform());
    if (!copy) return nullptr;
    copy->transform()->SetParent(container->transform(), false);
    SetLayerRecursively(copy, engine::LayerMask::NameToLayer("RenderTexture"));
    // Stays inactive until Recalculate sees a render target on the handle.
    copy->SetActive(false);

    auto handle = std::make_shared<ObjectRenderedToTextureHandle>();
    handle->containerTransform = container->transform();
    handle->uniqueKey = uniqueKey;
    handle->template_ = template_;
    handle->ObjectBeingRendered = copy;
    handle->objectSettings = copy->GetComponent<RenderedSceneObjectSettings>();
    std::vector<ISetupRenderObject*> setups;
    copy->GetComponentsInChildren(setups, true);
    // Runs after the handle's fields are filled, so a setup component can read the container,
    // template and copy from it.
    for (ISetupRenderObject* setup : setups) setup->SetupObject(uniqueKey.get(), *handle);
    objectsToRender.emplace(*existing, handle);
    // The map owns the handle; this list only points to it and fixes the order of updates and of
    // equal-sized squares in the packing.
    m_handlesInOrder.push_back(handle.get());
    return handle;
}

engine::GameObject* SceneObjectsToRenderTexture::GetObjectForSpriteIndex(int spriteIndex) {
    engine::RichTextSpriteAsset* sprites = SpriteAsset();
    // The table is built once, on the first call that has both a sprite asset and settings; until
    // then it is empty and lookups give null. Sprites are matched to objects by name, and if a
    // name is listed twice the later entry wins.
    if (!m_spriteIndexBuilt && sprites && settingsTemplate) {
        m_spriteIndexBuilt = true;
        spriteIndexToSceneObject.assign(sprites->spriteCharacterTable.size(), nullptr);
        for (std::size_t i = 0; i < sprites->spriteCharacterTable.size(); ++i)
            for (const auto& named : settingsTemplate->namedObjects)
                if (named.name == sprites->spriteCharacterTable[i].name) spriteIndexToSceneObject[i] = named.sceneObject;
    }
    if (spriteIndex < 0 || spriteIndex >= static_cast<int>(spriteIndexToSceneObject.size())) return nullptr;
    return spriteIndexToSceneObject[static_cast<std::size_t>(spriteIndex)].Get();
}

// An index without an object passes a null template on and so gives null. The raw pointer stays
// valid after the temporary shared pointer is gone because the map holds another.
ObjectRenderedToTextureHandle* SceneObjectsToRenderTexture::GetOrAddUniqueRenderHandleForSpriteIndex(int spriteIndex) {
    return GetOrAddTemplateRenderHandle(GetObjectForSpriteIndex(spriteIndex), nullptr, false).get();
}

void SceneObjectsToRenderTexture::UpdateBeforeCanvases() {
    if (!RenderCam) return;
    const int frame = engine::Time::frameCount();
    // The canvas notice may come more than once in a frame; only the first one does the work.
    if (frame == lastFrameUpdated) return;
    lastFrameUpdated = frame;
    // The order matters: packing sets the texture size that TakeRenderTexture needs, and the
    // targets need both the new rectangles and the new texture.
    Recalculate();
    engine::Camera* camera = RenderCam.Get();
    camera->SetEnabled(activeObjectsToRender >= 1 && AllowedToRender);
    if (camera->enabled()) TakeRenderTexture();
    for (ObjectRenderedToTextureHandle* handle : m_handlesInOrder) handle->PrepareTargets();
    CustomRichTextHelper::UpdateSpriteRenderingTexts();
}

void SceneObjectsToRenderTexture::Recalculate() {
    activeObjectsToRender = 0;
    const float padding = settingsTemplate ? settingsTemplate->padding : 0.05f;
    // currentPadding starts at -1, so the first pass takes over the configured value and asks for
    // a packing.
    if (std::fabs(currentPadding - padding) > 0.001f) {
        currentPadding = padding;
        requiresRecalc = true;
    }
    for (ObjectRenderedToTextureHandle* handle : m_handlesInOrder) {
        engine::GameObject* copy = handle->ObjectBeingRendered.Get();
        // A handle nobody shows keeps its copy for later use but switches it off and gives up its
        // place. Only the change from shown to not shown, or back, forces a repacking.
        if (handle->renderTargets().empty()) {
            if (copy) copy->SetActive(false);
            if (handle->wasRendered) requiresRecalc = true;
            handle->wasRendered = false;
            continue;
        }
        if (copy) copy->SetActive(true);
        if (!handle->wasRendered) requiresRecalc = true;
        handle->wasRendered = true;
        ++activeObjectsToRender;
        const int resolution = handle->RenderResolution();
        // Targets may ask for another size at any time, so the resolution is compared every frame.
        if (resolution != handle->preferredResolution) requiresRecalc = true;
        handle->preferredResolution = resolution;
    }
    if (!m_packedOnce) requiresRecalc = true;
    if (!requiresRecalc) return;
    requiresRecalc = false;
    m_packedOnce = true;
    Pack();
    PlaceObjects();
    // Raised after the new rectangles are in place, so a text that sees the new value reads the
    // matching ones.
    ++s_packingGenerationId;
}

void SceneObjectsToRenderTexture::Pack() {
    packing.Clear();
    packedHandles.clear();
    for (ObjectRenderedToTextureHandle* handle : m_handlesInOrder) {
        // Cleared for handles that are not rendered too, so they don't keep a rectangle from an
        // earlier packing.
        handle->packedRect = engine::RectInt();
        if (handle->wasRendered) packedHandles.push_back(handle);
    }
    // Largest first, as the packing tree requires. The stable sort keeps equal sizes in creation
    // order, so the same set gives the same layout.
    std::stable_sort(packedHandles.begin(), packedHandles.end(),
                     [](const auto* a, const auto* b) { return a->preferredResolution > b->preferredResolution; });
    for (ObjectRenderedToTextureHandle* handle : packedHandles) {
        const int r = handle->preferredResolution;
        // The padding is a float: 100 x 0.05f is a hair above 5, which must stay 5.
        const int d = static_cast<int>(std::ceil(static_cast<double>(r) * currentPadding - 1e-4));
        // The border goes on both sides: at padding 0.05 a resolution of 64 gives 3.2, rounded up
        // to 4, so a square of 72 is inserted and the picture starts 4 pixels inside it.
        const Packing::Node node = packing.Insert(r + 2 * d);
        // A square that could not be placed comes back with area 0 and leaves its handle with an
        // empty rectangle.
        if (node.area() > 0) handle->packedRect = engine::RectInt(node.x() + d, node.y() + d, r, r);
    }
    const engine::Vector2Int size = packing.PackedSize();
    textureWidth = size.x;
    textureHeight = size.y;
}

void SceneObjectsToRenderTexture::PlaceObjects() {
    if (packedHandles.empty() || !RenderCam || textureWidth <= 0 || textureHeight <= 0) return;
    const int largest = packedHandles.front()->packedRect.height;
    if (largest <= 0) return;
    // World units per pixel, chosen so that the largest object has scale 1. With resolutions 128
    // and 64, u is 1/128 and the smaller container gets scale 0.5.
    const float u = 1.0f / static_cast<float>(largest);
    engine::Camera* camera = RenderCam.Get();
    const float distance = settingsTemplate ? settingsTemplate->cameraDistance : 10.0f;
    camera->orthographic = true;
    // Half the texture's height in world units. For 128 and 64 at padding 0.05 the texture is 142
    // x 214, so this is 214 / 128 / 2, about 0.836.
    camera->orthographicSize = u * static_cast<float>(textureHeight) * 0.5f;
    camera->transform()->SetLocalPosition(engine::Vector3(u * static_cast<float>(textureWidth) * 0.5f,
                                                          u * static_cast<float>(textureHeight) * 0.5f, -distance));
    // The camera stands one distance in front of the containers at z = 0, so twice the distance
    // reaches equally far behind them.
    camera->farClipPlane = 2.0f * distance;
    const float w = static_cast<float>(textureWidth);
    const float h = static_cast<float>(textureHeight);
    for (ObjectRenderedToTextureHandle* handle : packedHandles) {
        const engine::RectInt& r = handle->packedRect;
        if (engine::Transform* container = handle->containerTransform.Get()) {
            const engine::Vector2 centre = r.center();
            // Places the container at its rectangle's centre, in the same units as the camera. The
            // 64 square above sits at pixel (4, 146), so its centre (36, 178) becomes about
            // (0.281, 1.391).
            container->SetLocalPosition(engine::Vector3(u * centre.x, u * centre.y, 0.0f));
            const float scale = u * static_cast<float>(r.width);
            container->SetLocalScale(engine::Vector3(scale, scale, scale));
        }
        // The rectangle as fractions of the texture, without the padding around it.
        handle->uvs = engine::Rect(r.x / w, r.y / h, r.width / w, r.height / h);
        handle->tightUvs = handle->uvs;
        const RenderedSceneObjectSettings* tight = handle->objectSettings.Get();
        if (!tight) continue;
        const engine::Rect& p = tight->tightPacking;
        // tightPacking is a part of the object's own rectangle, in fractions; a zero size means it
        // is unset. With uvs x 0.2 and width 0.4, a tight x of 0.25 and width of 0.5 give 0.3 to
        // 0.5.
        if (std::fabs(p.width) > 0.001f || std::fabs(p.height) > 0.001f) {
            const engine::Rect& o = handle->uvs;
            handle->tightUvs = engine::Rect::MinMaxRect(o.x + o.width * p.xMin(), o.y + o.height * p.yMin(),
                                                        o.x + o.width * p.xMax(), o.y + o.height * p.yMax());
        }
        const float s = tight->tightBorderScale;
        // Shrinks the rectangle about its centre, after any tight packing: a width of 0.2 at scale
        // 0.5 becomes 0.1 with the centre unmoved. Values outside 0 to 1, and both ends, leave it
        // alone.
        if (s > 0.0f && s < 1.0f) {
            const engine::Rect t = handle->tightUvs;
            const engine::Vector2 c = t.center();
            handle->tightUvs = engine::Rect(c.x - t.width * s * 0.5f, c.y - t.height * s * 0.5f, t.width * s, t.height * s);
        }
    }
}

void SceneObjectsToRenderTexture::TakeRenderTexture() {
    // The previous texture goes back first, so at most one is held at a time and each rendered
    // frame gets one of the current packed size.
    ReleaseRenderTexture();
    if (textureWidth <= 0 || textureHeight <= 0) return;
    const int depth = settingsTemplate ? settingsTemplate->depthBits : 16;
    engine::RenderTexture* texture = engine::RenderTexture::GetTemporary(textureWidth, textureHeight, depth);
    s_renderTexture = texture;
    // Handles without targets get the texture as well, so none is left pointing at the one just
    // released.
    for (ObjectRenderedToTextureHandle* handle : m_handlesInOrder) handle->RenderTexture = texture;
    if (RenderCam) RenderCam->SetTargetTexture(texture);
}

void SceneObjectsToRenderTexture::ReleaseRenderTexture() {
    if (engine::RenderTexture* old = s_renderTexture.Get()) engine::RenderTexture::ReleaseTemporary(old);
    // Cleared so that a second call does not release the same texture again.
    s_renderTexture = nullptr;
}

} // namespace vurn
