// FillOutToRectBounds: border rows padded out to the rectangle, corners closed.
#include "ui/layout/FillOutToRectBounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/collections/ListPool.h"
#include "engine/scene/RectTransform.h"
#include "engine/content/Json.h"
#include "engine/ui/Graphic.h"
#include "ui/layout/UIVertexPositionHelper.h"

namespace vurn {

// Grows a graphic's mesh to its pixel-adjusted rectangle by adding geometry around it, leaving the
// existing vertices and triangles in place. ModifyMesh copies the vertices to a pooled list,
// collects the outermost row on each side and sorts it along its edge. FillRowPadding then adds a
// strip per side that falls short, and FillCornerQuad closes the gap where two strips meet. Both
// work on the lists alone; the helper receives the additions at the end.
void FillOutToRectBounds::DescribeFields(engine::FieldList<FillOutToRectBounds>& f) {
    f.Add("boundsTransform", &FillOutToRectBounds::boundsTransform);
}

namespace {
constexpr float kEpsilon = 0.001f;
float At(const engine::Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }
} // namespace

bool FillOutToRectBounds::RowComparer::operator()(int a, int b) const {
    return At((*verts)[static_cast<size_t>(a)].position, axis) < At((*verts)[static_cast<size_t>(b)].position, axis);
}

engine::Vector2Int FillOutToRectBounds::FillRowPadding(const std::vector<int>& row, int axis, float target,
                                                       std::vector<engine::UIVertex>& verts, std::vector<int>& tris) {
    // A quad needs two neighbouring vertices. (0, 0) can stand for "no strip" because a real
    // strip's indices start at the vertex count, which is at least 2 past this check.
    if (row.size() < 2) return {0, 0};
    if (std::abs(At(verts[static_cast<size_t>(row[0])].position, axis) - target) < kEpsilon) return {0, 0};
    const int s = static_cast<int>(verts.size());
    for (int r : row) verts.push_back(UIVertexPositionHelper::WithPositionOnAxis(verts[static_cast<size_t>(r)], target, axis));
    // For row {0, 1, 2} with 16 vertices so far, the copies are 16, 17 and 18. The first pass adds
    // triangles (0, 1, 17) and (0, 17, 16), and the result is (16, 18).
    for (size_t i = 0; i + 1 < row.size(); ++i) {
        const int a = row[i], b = row[i + 1];
        const int na = s + static_cast<int>(i), nb = na + 1;
        tris.insert(tris.end(), {a, b, nb, a, nb, na});
    }
    return {s, s + static_cast<int>(row.size()) - 1};
}

// ex is the corner's copy moved on x and ey its copy moved on y; the new vertex takes one
// coordinate from each. With the corner at (10, 10), ex at (0, 10) and ey at (10, 0), it lands on
// (0, 0) and completes the square.
void FillOutToRectBounds::FillCornerQuad(int corner, int ex, int ey, std::vector<engine::UIVertex>& verts,
                                         std::vector<int>& tris) {
    const float x = verts[static_cast<size_t>(ex)].position.x;
    const float y = verts[static_cast<size_t>(ey)].position.y;
    const int n = static_cast<int>(verts.size());
    verts.push_back(UIVertexPositionHelper::WithPosition(verts[static_cast<size_t>(corner)], engine::Vector2(x, y)));
    tris.insert(tris.end(), {ex, corner, ey, ex, ey, n});
}

void FillOutToRectBounds::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActive()) return;
    const engine::Graphic* g = graphic();
    if (!g) return;
    engine::Rect target = g->GetPixelAdjustedRect();

    // Returned to the pools when the blocks end, on every path.
    const auto vertsBlock = ListPool<engine::UIVertex>::GetBorrowBlock();
    const auto trisBlock = ListPool<int>::GetBorrowBlock();
    const auto leftBlock = ListPool<int>::GetBorrowBlock();
    const auto bottomBlock = ListPool<int>::GetBorrowBlock();
    const auto rightBlock = ListPool<int>::GetBorrowBlock();
    const auto topBlock = ListPool<int>::GetBorrowBlock();
    std::vector<engine::UIVertex>* verts = vertsBlock.list;
    std::vector<int>* tris = trisBlock.list;
    std::vector<int>* left = leftBlock.list;
    std::vector<int>* bottom = bottomBlock.list;
    std::vector<int>* right = rightBlock.list;
    std::vector<int>* top = topBlock.list;

    const int original = vh.currentVertCount();
    const float big = std::numeric_limits<float>::max();
    // The inverted start lets the first vertex set both bounds. An empty mesh keeps it, finds no
    // rows below and gains nothing.
    engine::Vector2 bMin(big, big), bMax(-big, -big);
    for (int i = 0; i < original; ++i) {
        verts->push_back(UIVertexPositionHelper::GetVertex(vh, i));
        const engine::Vector3& p = verts->back().position;
        bMin = engine::Vector2::Min(bMin, engine::Vector2(p.x, p.y));
        bMax = engine::Vector2::Max(bMax, engine::Vector2(p.x, p.y));
    }
    // The goal is the union of mesh and rectangle, so rows only move outwards. A mesh spanning x
    // 10 to 90 in a rectangle from 0 to 80 is padded on the left to 0 and keeps its right edge at
    // 90.
    const engine::Vector2 tMin = engine::Vector2::Min(bMin, engine::Vector2(target.xMin(), target.yMin()));
    const engine::Vector2 tMax = engine::Vector2::Max(bMax, engine::Vector2(target.xMax(), target.yMax()));
    const auto about = [](engine::Vector2 a, engine::Vector2 b) {
        return std::abs(a.x - b.x) <= kEpsilon && std::abs(a.y - b.y) <= kEpsilon;
    };
    if (about(bMin, tMin) && about(bMax, tMax)) return;  // already fills the rectangle

    // A corner vertex falls into two rows, one for each side it touches.
    for (int i = 0; i < original; ++i) {
        const engine::Vector3& p = (*verts)[static_cast<size_t>(i)].position;
        if (std::abs(p.x - bMin.x) <= kEpsilon) left->push_back(i);
        if (std::abs(p.y - bMin.y) <= kEpsilon) bottom->push_back(i);
        if (std::abs(p.x - bMax.x) <= kEpsilon) right->push_back(i);
        if (std::abs(p.y - bMax.y) <= kEpsilon) top->push_back(i);
    }
    // Side rows are sorted by y and the bottom and top rows by x. Neighbours in a row are then
    // neighbours on the edge, and the front and back entries are its ends, which the corner code
    // relies on.
    std::sort(left->begin(), left->end(), RowComparer{1, verts});
    std::sort(right->begin(), right->end(), RowComparer{1, verts});
    std::sort(bottom->begin(), bottom->end(), RowComparer{0, verts});
    std::sort(top->begin(), top->end(), RowComparer{0, verts});

    // The rows hold indices of original vertices only, so strips added for one side do not alter
    // the next side's row.
    const engine::Vector2Int l = FillRowPadding(*left, 0, tMin.x, *verts, *tris);
    const engine::Vector2Int b = FillRowPadding(*bottom, 1, tMin.y, *verts, *tris);
    const engine::Vector2Int r = FillRowPadding(*right, 0, tMax.x, *verts, *tris);
    const engine::Vector2Int t = FillRowPadding(*top, 1, tMax.y, *verts, *tris);
    const engine::Vector2Int none(0, 0);
    // A corner gap opens only where both adjoining sides moved. Here the bottom-left corner pairs
    // the first copy of the left strip with the first copy of the bottom strip; the other three
    // pick the matching ends.
    if (l != none && b != none) FillCornerQuad(left->front(), l.x, b.x, *verts, *tris);
    if (l != none && t != none) FillCornerQuad(left->back(), l.y, t.x, *verts, *tris);
    if (r != none && b != none) FillCornerQuad(right->front(), r.x, b.y, *verts, *tris);
    if (r != none && t != none) FillCornerQuad(right->back(), r.y, t.y, *verts, *tris);

    // The originals are still in the helper, so only the later entries are appended. Keeping their
    // order makes each list index equal to its helper index, which the triangles depend on.
    for (size_t i = static_cast<size_t>(original); i < verts->size(); ++i) vh.AddVert((*verts)[i]);
    UIVertexPositionHelper::AddTriangles(vh, *tris);
}

} // namespace vurn
