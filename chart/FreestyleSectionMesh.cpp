// FreestyleSectionMesh: rows between the section's segments, fill steps, the fade towards the end.
#include "chart/FreestyleSectionMesh.h"

#include <algorithm>
#include <vector>

#include "chart/FreestyleSection.h"
#include "engine/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"

namespace vurn {

namespace {

using Segment = FreestyleSection::Segment;

// Collects the mesh as parallel arrays, one uv and one colour per vertex. Between steps the last
// two vertices are the latest row, min before max, and both Row and FillStep connect to them by
// index.
struct Builder {
    float h = 0.0f;
    float t0 = 0.0f;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    std::vector<engine::Color> colors;
    std::vector<int> triangles;

    int Count() const { return static_cast<int>(vertices.size()); }
    void Vertex(float column, float time, float u, float alpha) {
        // Time is measured from t0, so the mesh starts at y = 0 wherever the section lies on the
        // track.
        vertices.emplace_back(column * h, time - t0, 0.0f);
        uvs.emplace_back(u, 0.0f);
        colors.emplace_back(1.0f, 1.0f, 1.0f, alpha);
    }
    void Row(float min, float max, float time, float alpha) {
        Vertex(min, time, 0.0f, alpha);
        Vertex(max, time, 1.0f, alpha);
        const int v = Count();
        // The first row has nothing before it to connect to.
        if (v < 4) return;
        // Two triangles join the previous row to this one: with v = 4 they are 1, 0, 2 and 1, 2,
        // 3.
        triangles.insert(triangles.end(), {v - 3, v - 4, v - 2, v - 3, v - 2, v - 1});
    }
    // Covers the whole rectangle spanned by p and q, using the row already present at p. Two extra
    // corners come first, then q's row, which must be last so that the next step can join it.
    // Moving from columns 0 to 2 to columns 4 to 6, the corners are column 0 at q's time and
    // column 6 at p's time.
    void FillStep(const Segment& p, const Segment& q) {
        const int m = Count();
        const int r = q.center >= p.center ? 1 : 0;
        const int l = 1 - r;
        const float tp = p.time, tq = q.time;
        Vertex(r == 1 ? p.Min() : p.Max(), tq, static_cast<float>(l), 1.0f);
        Vertex(r == 1 ? q.Max() : q.Min(), tp, static_cast<float>(r), 1.0f);
        Vertex(q.Min(), tq, 0.0f, 1.0f);
        Vertex(q.Max(), tq, 1.0f, 1.0f);
        triangles.insert(triangles.end(), {m - 2 + r, m - 2 + l, m, m, m + 1, m - 2 + r, m, m + 1, m + 2 + l,
                                           m + 2 + l, m + 2 + r, m + 1});
    }
};

bool SameExtent(const Segment& a, const Segment& b) { return a.Min() == b.Min() && a.Max() == b.Max(); }

} // namespace

std::unique_ptr<engine::Mesh> FreestyleSectionMesh::Build(const FreestyleSection& section,
                                                          const FreestyleSectionMeshInputs& inputs) {
    auto mesh = std::make_unique<engine::Mesh>("FreestyleSection");
    const std::vector<Segment>& segments = section.segments;
    // Too few segments to span an area give an empty mesh, not null, and it is not uploaded.
    if (segments.size() < 2) return mesh;
    const float range = inputs.faceAngleMax - inputs.faceAngleMin;
    Builder b;
    // Scale from columns to x: a range of 64 and an offset angle of 0.5 give -2, so column 3 lands
    // at x = -6. A zero range would divide by zero and gives zero width instead.
    b.h = range != 0.0f ? -(256.0f / range) * inputs.columnOffsetAngle : 0.0f;
    b.t0 = section.Time();
    const float end = section.EndTime();
    const float fadeStart = end - inputs.fadeOffTime;
    const bool fades = section.endType == FreestyleSection::EndType::FadeOff;
    // Opaque until fadeStart, then linear to 0 at the end: with end 10 and fadeOffTime 2, time 9
    // gives 0.5.
    const auto alphaAt = [&](float t) {
        if (!fades || t <= fadeStart) return 1.0f;
        if (end <= fadeStart) return 0.0f;
        return std::clamp((end - t) / (end - fadeStart), 0.0f, 1.0f);
    };
    for (std::size_t i = 1; i < segments.size(); ++i) {
        const Segment& p = segments[i - 1];
        const Segment& q = segments[i];
        const bool same = SameExtent(p, q);
        if (!same && p.curveType == FreestyleSection::CurveType::Fill) {
            // A fill opening the section has no row before it: its start row is added first.
            if (b.Count() == 0) b.Row(p.Min(), p.Max(), p.time, alphaAt(p.time));
            b.FillStep(p, q);
            continue;
        }
        // An unchanging shape needs one quad; a changing one is sampled in 16 steps to follow its
        // curve.
        int n = same ? 1 : 16;
        // Alpha is set per vertex, so a long quad would spread the fade over its whole length. For
        // a segment from 0 to 10 with fadeStart 8, 16 steps keep the rows up to 7.5 opaque.
        if (fades && q.time >= fadeStart) n = 16;
        const bool afterFill = p.curveType == FreestyleSection::CurveType::Fill;
        // Only the opening segment adds its own start row; later ones reuse the last row of the
        // step before.
        for (int k = b.Count() == 0 ? 0 : 1; k <= n; ++k) {
            const float t = p.time + (q.time - p.time) * static_cast<float>(k) / static_cast<float>(n);
            const Segment extent = afterFill ? q : section.GetMinMaxColumnForTime(t, false);
            b.Row(extent.Min(), extent.Max(), t, alphaAt(t));
        }
    }
    mesh->SetVertices(std::move(b.vertices));
    mesh->SetUVs(0, std::move(b.uvs));
    mesh->SetColors(std::move(b.colors));
    // A rejected triangle list is logged and the mesh is still returned, so the caller gets no
    // error.
    if (engine::Status s = mesh->SetTriangles(std::move(b.triangles)); !s)
        engine::Log::Error("FreestyleSectionMesh: " + s.message);
    mesh->RecalculateBounds();
    // Skipping the upload without a graphics backend lets the mesh be built there too.
    if (engine::Graphics::backend())
        if (engine::Status s = mesh->UploadMeshData(true); !s) engine::Log::Error("FreestyleSectionMesh: " + s.message);
    return mesh;
}

} // namespace vurn
