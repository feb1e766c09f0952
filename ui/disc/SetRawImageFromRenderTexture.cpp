// SetRawImageFromRenderTexture: the display side of the render-to-texture system.
#include "ui/disc/SetRawImageFromRenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/content/JsonTraits.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/RawImage.h"

namespace vurn {

// Shows a rendered object in a raw image by holding a handle from the render-to-texture system and
// copying its texture and rectangle. The setters only record what to show; Refresh, run on
// enabling, on each update and after a setter on an active component, turns that into a handle.
// The display is listed on its handle only while active, and the handle calls back through
// PrepareForHandle.
SetRawImageFromRenderTexture::~SetRawImageFromRenderTexture() {
    // Never left listed on a handle that outlives it.
    if (_handle) _handle->RemoveTarget(this);
}

void SetRawImageFromRenderTexture::Awake() {
    if (!rawImage.Get()) rawImage = GetComponent<engine::RawImage>();
    if (engine::RawImage* image = rawImage.Get()) image->SetEnabled(false);
}

void SetRawImageFromRenderTexture::OnEnable() {
    // Refresh alone would not list it again after OnDisable, since SetHandle returns early when
    // the handle is unchanged.
    if (_handle) _handle->AddTarget(this);
    Refresh();
}

void SetRawImageFromRenderTexture::OnDisable() {
    if (_handle) _handle->RemoveTarget(this);
    if (engine::RawImage* image = rawImage.Get()) image->SetEnabled(false);
}

engine::RectTransform* SetRawImageFromRenderTexture::rectTransform() const {
    if (!_rectTransform.Get()) _rectTransform = GetComponent<engine::RectTransform>();
    return _rectTransform.Get();
}

void SetRawImageFromRenderTexture::SetSceneObjectAssetReference(const SceneObjectAssetReference& target) {
    useAssetOverride = false;
    assetOverride = nullptr;
    objectToRender = target;
    uniqueKeyOverride = nullptr;
    RefreshIfActive();
}

void SetRawImageFromRenderTexture::SetSceneObject(engine::ObjectTemplate* target) {
    // Stays true for a null target too, so the image goes empty instead of falling back to
    // objectToRender.
    useAssetOverride = true;
    assetOverride = target;
    uniqueKeyOverride = nullptr;
    RefreshIfActive();
}

void SetRawImageFromRenderTexture::SetSceneObjectWithUniqueKey(engine::ObjectTemplate* templateObject,
                                                               std::shared_ptr<const IUniqueRenderObjectKey> uniqueKey) {
    useAssetOverride = true;
    assetOverride = templateObject;
    uniqueKeyOverride = std::move(uniqueKey);
    RefreshIfActive();
}

void SetRawImageFromRenderTexture::RefreshIfActive() {
    if (isActiveAndEnabled()) Refresh();
}

void SetRawImageFromRenderTexture::Refresh() {
    ISceneObjectsToRenderTexture* system = engine::ProcessInstance<ISceneObjectsToRenderTexture>::Get();
    // Leaves the image as it is; the next update tries again, so the system may be installed
    // later.
    if (!system) return;
    engine::ObjectTemplate* object = useAssetOverride ? assetOverride.Get() : objectToRender.asset();
    engine::GameObject* root = object ? object->Root() : nullptr;
    // Asked every frame with the same template and key, this normally yields the handle already
    // held, and SetHandle then does nothing.
    SetHandle(root ? system->GetOrAddTemplateRenderHandle(root, uniqueKeyOverride, false) : nullptr);
    if (engine::RawImage* image = rawImage.Get()) image->SetEnabled(_handle != nullptr);
    ShowHandle();
}

void SetRawImageFromRenderTexture::SetHandle(std::shared_ptr<ObjectRenderedToTextureHandle> value) {
    if (value == _handle) return;
    // Must come before the member is replaced, or the old handle would keep a pointer to this
    // display and go on calling it.
    if (_handle) _handle->RemoveTarget(this);
    _handle = std::move(value);
    const bool live = isActiveAndEnabled();
    // An inactive display keeps the handle unlisted, so it adds nothing to the render resolution;
    // OnEnable lists it later.
    if (_handle && live) _handle->AddTarget(this);
    if (engine::RawImage* image = rawImage.Get()) image->SetEnabled(_handle && live);
}

void SetRawImageFromRenderTexture::SetTriggerOnRenderObjectAnimation(std::string_view triggerName) const {
    const engine::GameObject* rendered = _handle ? _handle->ObjectBeingRendered.Get() : nullptr;
    engine::Animator* animator = rendered ? rendered->GetComponent<engine::Animator>() : nullptr;
    if (animator) animator->SetTrigger(triggerName);
}

int SetRawImageFromRenderTexture::PreferredResolution() const {
    const engine::RawImage* image = rawImage.Get();
    const engine::RectTransform* rect = rectTransform();
    // A listed display that answers 0 still leaves the handle at its minimum resolution.
    if (!image || !rect) return 0;
    const engine::Rect r = rect->rect();
    // The longer side counts: a 100 by 60 rectangle at scale 1.5 asks for 150 pixels.
    return static_cast<int>(
        std::lround(std::max(r.width, r.height) * ISceneObjectsToRenderTexture::GetResolutionScale(image)));
}

void SetRawImageFromRenderTexture::PrepareForHandle(ObjectRenderedToTextureHandle& /*handle*/) { ShowHandle(); }

void SetRawImageFromRenderTexture::ShowHandle() {
    if (!rawImage.Get()) rawImage = GetComponent<engine::RawImage>();
    engine::RawImage* image = rawImage.Get();
    if (!image) return;
    if (_handle) {
        // Read again on each call, because the handle's place in the shared texture and the
        // texture itself may have changed since the last one.
        image->SetUVRect(_handle->uvs);
        image->SetTexture(_handle->RenderTexture.Get());
        image->Rebuild(engine::CanvasUpdate::PreRender);
    }
    image->SetEnabled(_handle != nullptr);
}

void SetRawImageFromRenderTexture::DescribeFields(engine::FieldList<SetRawImageFromRenderTexture>& f) {
    f.Add("objectToRender", &SetRawImageFromRenderTexture::objectToRender);
    f.Add("rawImage", &SetRawImageFromRenderTexture::rawImage);
    f.Add("useAssetOverride", &SetRawImageFromRenderTexture::useAssetOverride);
    f.Add("assetOverride", &SetRawImageFromRenderTexture::assetOverride);
}

} // namespace vurn
