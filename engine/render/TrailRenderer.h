#pragma once
// A ribbon behind a moving transform: a point is left wherever the transform
// has gone at least minVertexDistance from the last one, and each point lives
// `time` seconds. Width and colour run from the newest point (0) to the
// oldest (1) along widthCurve and colorGradient. The ribbon lies across the
// transform's z axis (its width is perpendicular to both the path and z) and
// is built in world space after the frame's updates.

#include <memory>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    TrailRenderer();

    float time = 5.0f;
    float minVertexDistance = 0.1f;
    AnimationCurve widthCurve;
    float widthMultiplier = 1.0f;
    Gradient colorGradient;
    bool emitting = true;

    Mesh* GetMesh() const override { return m_mesh.get(); }
    Matrix4x4 localToWorldMatrix() const override { return Matrix4x4::identity; }

    // The points left so far, oldest first; the last follows the transform.
    int positionCount() const { return static_cast<int>(m_points.size()); }
    Vector3 GetPosition(int index) const;
    void Clear();
    // Takes the transform's position at `now` and rebuilds the ribbon (LateUpdate does this each frame).
    void Step(float now);

protected:
    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        float birth = 0.0f;
    };
    void BuildMesh();

    std::vector<Point> m_points;
    std::unique_ptr<Mesh> m_mesh;
    std::vector<Vector3> m_vertices;
    std::vector<Color> m_colors;
    std::vector<Vector2> m_uvs;
    std::vector<int> m_triangles;
};

} // namespace engine
