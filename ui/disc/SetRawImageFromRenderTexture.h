#pragma once
// Shows a rendered three-dimensional object in the raw image beside it: asks
// the render-to-texture system for the object's handle and shows the
// handle's part of the packed texture.
#include <memory>
#include <string_view>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "framework/assets/SceneObjectAssetReference.h"
#include "ui/disc/RenderToTextureSeam.h"

namespace engine {
class ObjectTemplate;
class RawImage;
class RectTransform;
} // namespace engine

namespace vurn {

class SetRawImageFromRenderTexture : public engine::MonoBehaviour, public RenderableFromRenderTexture {
public:
    SceneObjectAssetReference objectToRender;
    engine::Handle<engine::RawImage> rawImage;
    bool useAssetOverride = false;
    std::shared_ptr<const IUniqueRenderObjectKey> uniqueKeyOverride;
    engine::Handle<engine::ObjectTemplate> assetOverride;

    ~SetRawImageFromRenderTexture() override;

    void SetSceneObjectAssetReference(const SceneObjectAssetReference& target);
    void SetSceneObject(engine::ObjectTemplate* target);
    void SetSceneObjectWithUniqueKey(engine::ObjectTemplate* templateObject,
                                     std::shared_ptr<const IUniqueRenderObjectKey> uniqueKey);
    // Sets a trigger on the rendered object's animator; nothing without one.
    void SetTriggerOnRenderObjectAnimation(std::string_view triggerName) const;

    ObjectRenderedToTextureHandle* handle() const { return _handle.get(); }
    void SetHandle(std::shared_ptr<ObjectRenderedToTextureHandle> value);

    int PreferredResolution() const override;
    // Shows its own handle, whatever is passed.
    void PrepareForHandle(ObjectRenderedToTextureHandle& handle) override;

    static void DescribeFields(engine::FieldList<SetRawImageFromRenderTexture>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Refresh(); }

private:
    void Refresh();
    void RefreshIfActive();
    void ShowHandle();
    engine::RectTransform* rectTransform() const;

    mutable engine::Handle<engine::RectTransform> _rectTransform;
    std::shared_ptr<ObjectRenderedToTextureHandle> _handle;
};

namespace detail {
inline const engine::RegisterType<SetRawImageFromRenderTexture, engine::MonoBehaviour>
    setRawImageFromRenderTextureRegistration{"vurn::SetRawImageFromRenderTexture"};
} // namespace detail

} // namespace vurn
