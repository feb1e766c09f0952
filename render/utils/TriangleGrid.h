#pragma once
// A flat grid of separate triangles that follows the main camera in steps fixed to the world.
#include <memory>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
class Mesh;
}

namespace vurn {

// Owns a mesh of separate triangles, each vertex carrying its triangle's edge
// vectors (normal: to the next vertex, tangent: to the previous one) and a
// barycentric colour, for a shader that draws the edges. Built when the
// component starts (no editor validates it here) and again on Validate.
class TriangleGrid : public engine::MonoBehaviour {
public:
    // Row height: a base of 1 and a rise of 0.5 to the apex.
    static constexpr float kRowHeight = 1.118033989f;

    engine::Handle<engine::Material> material;  // kept for the scene; the renderer carries it
    // Owned here: never saved with the scene nor unloaded with unused assets.
    std::unique_ptr<engine::Mesh> mesh;
    int trianglesAcross = 16;
    int trianglesHigh = 32;
    float yHeight = -3.0f;

    // Builds a new mesh for the current settings and hands it to the object's mesh renderer.
    void Validate();
    // The world position for a camera at (cameraX, ·, cameraZ) and this local scale.
    static void PlaceUnderCamera(float cameraX, float cameraZ, float scaleX, float scaleZ, int trianglesAcross,
                                 int trianglesHigh, float yHeight, float out[3]);

    void Start() override { Validate(); }
    void LateUpdate() override;
    ~TriangleGrid() override;

    static void DescribeFields(engine::FieldList<TriangleGrid>& f);
};

inline const engine::RegisterType<TriangleGrid, engine::MonoBehaviour> triangleGridType{"vurn::TriangleGrid"};

} // namespace vurn
