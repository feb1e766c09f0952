// TrailRenderer: leaving points behind the transform, ageing them out and building the ribbon.
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

// The default curve is flat at 1, so the ribbon has the constant width widthMultiplier until a
// curve is set.
TrailRenderer::TrailRenderer() : widthCurve({Keyframe(0.0f, 1.0f), Keyframe(1.0f, 1.0f)}), m_mesh(std::make_unique<Mesh>("Trail")) {}

Vector3 TrailRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? m_points[static_cast<std::size_t>(index)].position : Vector3::zero;
}

void TrailRenderer::Clear() {
    m_points.clear();
    // Rebuilt at once, so the mesh is already empty before the next Step.
    BuildMesh();
}

void TrailRenderer::LateUpdate() { Step(Time::time()); }

void TrailRenderer::Step(float now) {
    // Runs even when not emitting, so a stopped trail still ages away, its last point included.
    std::erase_if(m_points, [&](const Point& p) { return now - p.birth > time; });
    const Transform* t = transform();
    if (emitting && t) {
        const Vector3 here = t->position();
        // The newest point follows the transform; once it is far enough from
        // the one before it stays, and a new newest point goes on.
        while (m_points.size() < 2) m_points.push_back(Point{here, now});
        // The moving end gets a fresh birth time each step and so does not age while emitting.
        m_points.back() = Point{here, now};
        // Measured from the last fixed point, not from the previous frame, so slow movement adds
        // up: at 0.04 a step and a minimum of 0.1, the third step fixes a point.
        if (Vector3::Distance(m_points[m_points.size() - 2].position, here) >= minVertexDistance)
            m_points.push_back(Point{here, now});
    }
    BuildMesh();
}

void TrailRenderer::BuildMesh() {
    m_vertices.clear();
    m_colors.clear();
    m_uvs.clear();
    m_triangles.clear();
    const int n = positionCount();
    const Transform* t = transform();
    const Vector3 facing = t ? t->rotation() * Vector3::forward : Vector3::forward;
    // Fewer than two points give an empty ribbon, which also keeps n - 1 below from being zero.
    for (int i = 0; n >= 2 && i < n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        // 0 at the newest point, 1 at the oldest.
        const float along = 1.0f - static_cast<float>(i) / static_cast<float>(n - 1);
        // At either end the missing neighbour is the point itself, so the direction comes from the
        // one segment there.
        const Vector3 ahead = m_points[std::min(k + 1, static_cast<std::size_t>(n - 1))].position;
        const Vector3 behind = m_points[k == 0 ? 0 : k - 1].position;
        Vector3 side = Vector3::Cross(ahead - behind, facing).normalized();
        // Coinciding neighbours, or a path running along the z axis, have no usable cross product;
        // a fixed side keeps the ribbon from collapsing there.
        if (side == Vector3::zero) side = Vector3::right;
        const float half = 0.5f * widthMultiplier * widthCurve.Evaluate(along);
        m_vertices.push_back(m_points[k].position + side * half);
        m_vertices.push_back(m_points[k].position - side * half);
        const Color c = colorGradient.Evaluate(along);
        m_colors.push_back(c);
        m_colors.push_back(c);
        m_uvs.emplace_back(along, 0.0f);
        m_uvs.emplace_back(along, 1.0f);
        if (i > 0) {
            // Point k owns vertices 2k and 2k + 1. For i = 1, b is 0 and the quad is triangles 0,
            // 2, 1 and 1, 2, 3.
            const int b = 2 * (i - 1);
            m_triangles.insert(m_triangles.end(), {b, b + 2, b + 1, b + 1, b + 2, b + 3});
        }
    }
    // Handed over as lists the renderer keeps, so their room is reused by the next rebuild.
    m_mesh->AssignVertices(m_vertices);
    m_mesh->AssignColors(m_colors);
    m_mesh->AssignUVs(0, m_uvs);
    (void)m_mesh->AssignTriangles(m_triangles);
    m_mesh->RecalculateBounds();
}

} // namespace engine
