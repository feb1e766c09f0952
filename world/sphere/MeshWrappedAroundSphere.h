#pragma once
// A background object whose mesh is bent around the world sphere (through the
// shared cache) and shown at its distance along the track; optionally drawn as
// a wireframe and slid along the sphere in a loop.

#include <memory>

#include "chart/OrientedPoint.h"
#include "core/math/SphereSizeSettings.h"
#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/Routine.h"
#include "world/background/BackgroundBehaviour.h"

namespace engine {
class Mesh;
class MeshRenderer;
}

namespace vurn {

class MeshWrappedAroundSphere : public BackgroundBehaviour {
public:
    bool makeWireframe = false;
    bool removedSharedLines = true;
    float wrapAnimationDistance = 0.0f;
    float wrapAnimationSpeed = 1.0f;
    // The flat-world pose of the slide: the object's own x, y and rotation, taken at the first activation.
    OrientedPoint originalPoint;
    engine::Matrix4x4 originalTransform = engine::Matrix4x4::identity;
    float zOffsetFromInstance = 0.0f;
    float zPos = 0.0f;
    SphereSizeSettings sizeSettings{0.0f, 0.0f};
    engine::Handle<engine::Mesh> originalMesh;
    engine::Handle<engine::MeshRenderer> filter;  // the engine's renderer holds its mesh

    bool CanActivate() const override;
    void OnActivatingBackgroundAsset() override;
    // Runs on the background layer's object, so it ends with the layer.
    static engine::Routine GenerateMeshIfNeeded(engine::Handle<MeshWrappedAroundSphere> self, bool instant);
    // The pose of the slide at a time (step 5).
    OrientedPoint AnimatedPose(float time) const;

    static void DescribeFields(engine::FieldList<MeshWrappedAroundSphere>& f);

protected:
    void Update() override;

private:
    bool m_tookSnapshot = false;
    std::shared_ptr<engine::Mesh> m_wireframe;  // the weakly cached wireframe lives while shown
};

namespace detail {
inline const engine::RegisterType<MeshWrappedAroundSphere, BackgroundBehaviour> meshWrappedAroundSphereType{
    "vurn::MeshWrappedAroundSphere"};
} // namespace detail

} // namespace vurn
