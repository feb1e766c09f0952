#pragma once
// Hooks on a graphic's rebuild: mesh modifiers edit its vertices after it
// fills them, material modifiers give the material it draws with, raycast
// filters decide whether a screen point hits. Each is a component on the
// graphic's object (raycast filters also on its ancestors).
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class Graphic;
class Material;
class VertexHelper;
struct Vector2;

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

class IMaterialModifier {
public:
    virtual ~IMaterialModifier() = default;
    // The material to draw with in place of baseMaterial (which may be returned as it is).
    virtual Material* GetModifiedMaterial(Material* baseMaterial) = 0;
};

class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) = 0;
};

// A mesh effect: enabling, disabling or changing it dirties its graphic's vertices.
class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
public:
    // The graphic on the same object; null without one.
    Graphic* graphic() const;
    void OnDidApplyAnimationProperties() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void SetGraphicDirty() const;
};

} // namespace engine
