#pragma once
// The render-to-texture system's types, which render template objects into
// one shared packed texture: its handles, the displays that show them, the
// keys that tell copies apart and the set-up call on a rendered copy. The
// system belongs to the text, icons and effects layer above the menus; it
// installs itself here while it lives.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Fwd.h"
#include "engine/Object.h"
#include "engine/ProcessInstance.h"
#include "engine/SeamRegistry.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Rect.h"
#include "engine/math/RectInt.h"
#include "engine/scene/Component.h"

namespace vurn {

class ObjectRenderedToTextureHandle;

// Tells apart copies of one template; equal keys share a copy.
class IUniqueRenderObjectKey {
public:
    virtual ~IUniqueRenderObjectKey() = default;
    // Part of the rendered copy's container name.
    virtual std::string Name() const = 0;
    // By identity unless the key says otherwise.
    virtual bool Equals(const IUniqueRenderObjectKey& other) const { return this == &other; }
    virtual std::size_t Hash() const { return std::hash<const void*>()(this); }
};

// A display of a rendered object.
class RenderableFromRenderTexture {
public:
    virtual ~RenderableFromRenderTexture() = default;
    // Every frame, for each handle it is a target of: take the texture and rectangle.
    virtual void PrepareForHandle(ObjectRenderedToTextureHandle& handle) = 0;
    // Pixels the display would like the object rendered at.
    virtual int PreferredResolution() const = 0;
};

// Told once, on the components of a new copy, with the key it was made for.
class ISetupRenderObject {
public:
    virtual ~ISetupRenderObject() = default;
    virtual void SetupObject(const IUniqueRenderObjectKey* uniqueKey, ObjectRenderedToTextureHandle& handle) = 0;
};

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

namespace detail {
inline const engine::RegisterType<RenderedSceneObjectSettings, engine::MonoBehaviour> renderedSceneObjectSettingsRegistration{
    "vurn::RenderedSceneObjectSettings"};
} // namespace detail

// One rendered copy of a template and key: its container, its place in the
// packed texture and who shows it. The system fills it; it lives to the end of the run.
class ObjectRenderedToTextureHandle {
public:
    static constexpr int MinimumResolution = 24;

    engine::Handle<engine::Transform> containerTransform;
    std::shared_ptr<const IUniqueRenderObjectKey> uniqueKey;
    engine::Handle<engine::GameObject> template_;
    engine::Handle<engine::GameObject> ObjectBeingRendered;
    // Its pixels in the atlas, inside the padding; zero while not packed.
    engine::RectInt packedRect;
    engine::Handle<RenderedSceneObjectSettings> objectSettings;
    engine::Handle<engine::RenderTexture> RenderTexture;
    int preferredResolution = MinimumResolution;
    bool wasRendered = false;
    engine::Rect uvs;
    engine::Rect tightUvs;

    // Set semantics; a display must remove itself when hidden or destroyed.
    void AddTarget(RenderableFromRenderTexture* target);
    void RemoveTarget(RenderableFromRenderTexture* target);
    const std::vector<RenderableFromRenderTexture*>& renderTargets() const { return m_renderTargets; }
    // The largest preferred resolution of its displays, at least 24; 0 without displays (left unrendered).
    int RenderResolution() const;
    // Tells every display to take its part of the texture.
    void PrepareTargets();
    static bool NeedsNewHandle(const ObjectRenderedToTextureHandle* oldHandle, const engine::GameObject* template_,
                               const IUniqueRenderObjectKey* uniqueKey);

private:
    std::vector<RenderableFromRenderTexture*> m_renderTargets;
};

class ISceneObjectsToRenderTexture {
public:
    using ObjectRenderedToTextureHandle = vurn::ObjectRenderedToTextureHandle;

    virtual ~ISceneObjectsToRenderTexture() = default;
    // The handle of a template and key, made on first request; none for a missing template.
    virtual std::shared_ptr<ObjectRenderedToTextureHandle> GetOrAddTemplateRenderHandle(
        engine::GameObject* /*template_*/, std::shared_ptr<const IUniqueRenderObjectKey> /*uniqueKey*/,
        bool /*isStatic*/) {
        return nullptr;
    }
    // Pixels per interface unit of a graphic: 1 without graphic; a camera-space
    // canvas's scale factor; else the graphic's world x scale.
    static float GetResolutionScale(const engine::Graphic* graphic);
};

// The 3D song disc template of the tour's build settings.
class ITourDiscTemplate {
public:
    virtual ~ITourDiscTemplate() = default;
    virtual engine::ObjectTemplate* Disc3dIcon() { return nullptr; }
};

inline const bool kSceneObjectsToRenderTextureSeam = engine::RegisterSeam<ISceneObjectsToRenderTexture>(
    "ISceneObjectsToRenderTexture", "ui/disc/RenderToTextureSeam.h", "the render-to-texture system",
    "no object is rendered into an interface image; displays stay as they are");
inline const bool kTourDiscTemplateSeam = engine::RegisterSeam<ITourDiscTemplate>(
    "ITourDiscTemplate", "ui/disc/RenderToTextureSeam.h", "the tour build settings' 3D disc template",
    "a track's disc image renders nothing");

} // namespace vurn
