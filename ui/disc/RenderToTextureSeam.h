#pragma once
// What the menus use of the render-to-texture system, which renders template
// objects into one shared packed texture: its handles, the displays that show
// them and the set-up call on a rendered copy. The system belongs to the
// text, icons and effects layer above the menus; it installs itself here.
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/ProcessInstance.h"
#include "engine/SeamRegistry.h"
#include "engine/math/Rect.h"

namespace engine {
class GameObject;
class Graphic;
class ObjectTemplate;
class RenderTexture;
} // namespace engine

namespace vurn {

class ObjectRenderedToTextureHandle;

// A key that makes a rendered copy of a template distinct from other copies.
class IUniqueRenderObjectKey {
public:
    virtual ~IUniqueRenderObjectKey() = default;
};

// A display of a rendered object.
class RenderableFromRenderTexture {
public:
    virtual ~RenderableFromRenderTexture() = default;
    // The texture was (re)packed: show the handle's part of it.
    virtual void PrepareForHandle(ObjectRenderedToTextureHandle* handle) = 0;
    // Pixels the display would like the object rendered at.
    virtual int PreferredResolution() const = 0;
};

// Told once, on the components of a rendered copy's root, after the system made it for a key.
class ISetupRenderObject {
public:
    virtual ~ISetupRenderObject() = default;
    virtual void SetupObject(const IUniqueRenderObjectKey* key, ObjectRenderedToTextureHandle* handle) = 0;
};

// One rendered copy of a template and key, and the displays showing it.
class ObjectRenderedToTextureHandle {
public:
    static constexpr int MinimumResolution = 24;

    engine::Handle<engine::GameObject> ObjectBeingRendered;
    // Its place in the packed texture.
    engine::Rect uvs{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Handle<engine::RenderTexture> RenderTexture;

    // A display added twice is listed once.
    void AddTarget(RenderableFromRenderTexture* display);
    void RemoveTarget(RenderableFromRenderTexture* display);
    const std::vector<RenderableFromRenderTexture*>& targets() const { return m_targets; }
    // The largest preferred resolution of its displays, at least 24; 0 without displays (left unrendered).
    int RenderResolution() const;
    // Tells every display the texture was packed.
    void PrepareTargets();

private:
    std::vector<RenderableFromRenderTexture*> m_targets;
};

class ISceneObjectsToRenderTexture {
public:
    virtual ~ISceneObjectsToRenderTexture() = default;
    // The handle of a template and key, made on first request; none for a missing template.
    virtual std::shared_ptr<ObjectRenderedToTextureHandle> GetOrAddTemplateRenderHandle(
        engine::ObjectTemplate* /*templateObject*/, const IUniqueRenderObjectKey* /*key*/, bool /*isStatic*/) {
        return nullptr;
    }
    // 1 without graphic; a camera-space canvas's scale factor; else the graphic's world x scale.
    virtual float GetResolutionScale(const engine::Graphic* graphic);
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
