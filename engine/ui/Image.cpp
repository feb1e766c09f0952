// Image: the simple, sliced, tiled and filled meshes of a sprite.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Json.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VertexHelper.h"

namespace engine {
namespace {

// More tiles than this grow the tiles instead, so a tiny tile cannot make a huge mesh.
constexpr int kMaxTiles = 16000;

// xMin, yMin, xMax, yMax.
struct Box {
    // The defaults span the whole unit square, which as texture coordinates means the whole
    // texture.
    float x0 = 0.0f, y0 = 0.0f, x1 = 1.0f, y1 = 1.0f;
};

// Turns the sprite's pixel rectangle into texture coordinates: x 64 and width 32 in a texture 256
// wide give 0.25 to 0.375. Without a sprite or a texture of real size it returns the whole range,
// which also avoids dividing by zero.
Box OuterUV(const Sprite* s) {
    const Texture2D* t = s ? s->texture.Get() : nullptr;
    if (!t || t->width() <= 0 || t->height() <= 0) return Box{};
    const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    return Box{s->rect.xMin() / w, s->rect.yMin() / h, s->rect.xMax() / w, s->rect.yMax() / h};
}

// As OuterUV but inset by the border, whose x, y, z and w are the left, bottom, right and top
// widths in sprite pixels. A left border of 8 on that same sprite moves 0.25 to 72 / 256 =
// 0.28125.
Box InnerUV(const Sprite* s) {
    const Texture2D* t = s ? s->texture.Get() : nullptr;
    if (!t || t->width() <= 0 || t->height() <= 0) return Box{};
    const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    const Vector4 b = s->border;
    return Box{(s->rect.xMin() + b.x) / w, (s->rect.yMin() + b.y) / h, (s->rect.xMax() - b.z) / w,
               (s->rect.yMax() - b.w) / h};
}

// Corners go bottom left, top left, top right, bottom right. Indices start from the current vertex
// count, so quads can be appended one after another to the same helper.
void AddQuad(VertexHelper& vh, Color32 c, Box pos, Box uv) {
    const int i = vh.currentVertCount();
    vh.AddVert(Vector3(pos.x0, pos.y0, 0.0f), c, Vector2(uv.x0, uv.y0));
    vh.AddVert(Vector3(pos.x0, pos.y1, 0.0f), c, Vector2(uv.x0, uv.y1));
    vh.AddVert(Vector3(pos.x1, pos.y1, 0.0f), c, Vector2(uv.x1, uv.y1));
    vh.AddVert(Vector3(pos.x1, pos.y0, 0.0f), c, Vector2(uv.x1, uv.y0));
    vh.AddTriangle(i, i + 1, i + 2);
    vh.AddTriangle(i + 2, i + 3, i);
}

// Borders in canvas units, shrunk together when they would overlap in a small rectangle.
Vector4 FitBorders(Vector4 b, const Rect& r) {
    // Both sides of an axis shrink by one factor and so keep their proportion: 30 and 10 in a
    // width of 20 become 15 and 5. They then just meet and leave the middle empty.
    const float across = b.x + b.z, up = b.y + b.w;
    if (across > r.width && across > 0.0f) {
        const float k = r.width / across;
        b.x *= k;
        b.z *= k;
    }
    if (up > r.height && up > 0.0f) {
        const float k = r.height / up;
        b.y *= k;
        b.w *= k;
    }
    return b;
}

// Fills pos with whole tiles of tile size from its bottom left, the last ones cut short (uv too).
void Tile(VertexHelper& vh, Color32 c, Box pos, Box uv, float tileW, float tileH) {
    // A tile size of zero or less would keep the loops below from ever advancing. Empty cells
    // leave here too, so GenerateTiled can pass every cell without checking it.
    if (pos.x1 <= pos.x0 || pos.y1 <= pos.y0 || tileW <= 0.0f || tileH <= 0.0f) return;
    for (float y = pos.y0; y < pos.y1; y += tileH) {
        const float y1 = std::min(y + tileH, pos.y1);
        // The texture is cut in the same proportion as the tile: over a length of 25 with tiles of
        // 10, the third is 5 long and shows half the range, so nothing is squeezed.
        const float v1 = uv.y0 + (uv.y1 - uv.y0) * (y1 - y) / tileH;
        for (float x = pos.x0; x < pos.x1; x += tileW) {
            const float x1 = std::min(x + tileW, pos.x1);
            const float u1 = uv.x0 + (uv.x1 - uv.x0) * (x1 - x) / tileW;
            AddQuad(vh, c, Box{x, y, x1, y1}, Box{uv.x0, uv.y0, u1, v1});
        }
    }
}

// Where a ray from c (inside or on the unit square) at `degrees` leaves the square.
Vector2 RayToSquareEdge(Vector2 c, double degrees) {
    const double a = degrees * 3.14159265358979323846 / 180.0;
    const double dx = std::cos(a), dy = std::sin(a);
    // The nearest side crossed gives the smallest t. Starts at a huge value that any side
    // replaces; from the middle at 45 degrees both sides give about 0.707, which lands on the
    // corner (1, 1).
    double t = 1e9;
    constexpr double eps = 1e-7;
    // Directions almost parallel to a side skip it, since dividing by a near-zero component would
    // be meaningless. A ray at 90 degrees from (0, 0) has a tiny dx, and only the top side counts.
    if (dx > eps) t = std::min(t, (1.0 - c.x) / dx);
    if (dx < -eps) t = std::min(t, (0.0 - c.x) / dx);
    if (dy > eps) t = std::min(t, (1.0 - c.y) / dy);
    if (dy < -eps) t = std::min(t, (0.0 - c.y) / dy);
    // Removes rounding that could put the point just outside the square.
    const auto clamp01 = [](double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); };
    return Vector2(clamp01(c.x + dx * t), clamp01(c.y + dy * t));
}

// A sweep in the unit square: its centre, first direction (degrees, anticlockwise from +x) and full angle.
struct Sweep {
    Vector2 centre;
    // For a 90 or 180 degree sweep this is the middle of the sweep; for a full turn it is where
    // the sweep begins. GenerateRadial tells them apart by the full angle.
    double inward = 0.0;
    double full = 360.0;
};

Sweep SweepOf(Image::FillMethod method, int origin) {
    // An origin outside 0 to 3 would index past the tables below.
    origin = std::clamp(origin, 0, 3);
    switch (method) {
    case Image::FillMethod::Radial90: {
        // Bottom left, top left, top right, bottom right, each with the direction to the opposite
        // corner: from (0, 0) that is 45 degrees.
        static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const double inward[4] = {45.0, 315.0, 225.0, 135.0};
        return Sweep{corners[origin], inward[origin], 90.0};
    }
    case Image::FillMethod::Radial180: {
        // Middles of the bottom, left, top and right sides, each with the direction straight into
        // the square.
        static const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const double inward[4] = {90.0, 0.0, 270.0, 180.0};
        return Sweep{edges[origin], inward[origin], 180.0};
    }
    default: {
        // Down, right, up and left from the centre.
        static const double start[4] = {270.0, 0.0, 90.0, 180.0};
        // A full turn starts at its origin's direction rather than half a turn before it.
        return Sweep{Vector2(0.5f, 0.5f), start[origin], 360.0};
    }
    }
}

} // namespace

void Image::SetSprite(Sprite* value) {
    if (m_sprite.Get() == value) return;
    m_sprite = value;
    // The sprite also chooses the texture (see mainTexture), so marking the vertices alone would
    // not be enough.
    SetAllDirty();
}

void Image::SetOverrideSprite(Sprite* value) {
    if (m_overrideSprite.Get() == value) return;
    m_overrideSprite = value;
    SetAllDirty();
}

void Image::SetType(Type value) {
    if (detail::ChangeValue(m_type, value)) SetVerticesDirty();
}

void Image::SetPreserveAspect(bool value) {
    if (detail::ChangeValue(m_preserveAspect, value)) SetVerticesDirty();
}

void Image::SetFillCenter(bool value) {
    if (detail::ChangeValue(m_fillCenter, value)) SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod value) {
    if (value == m_fillMethod) return;
    m_fillMethod = value;
    // An origin number means a different side or corner for each method, so the old one cannot
    // carry over. Set the method first and the origin after it, or the origin is lost.
    m_fillOrigin = 0;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int value) {
    if (detail::ChangeValue(m_fillOrigin, value)) SetVerticesDirty();
}

void Image::SetFillClockwise(bool value) {
    if (detail::ChangeValue(m_fillClockwise, value)) SetVerticesDirty();
}

void Image::SetFillAmount(float value) {
    // Clamped before the comparison, so setting 1.5 on an image already at 1 marks nothing dirty.
    value = std::clamp(value, 0.0f, 1.0f);
    if (detail::ChangeValue(m_fillAmount, value)) SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float value) {
    // The sliced and tiled meshes divide by this, so it is kept above zero.
    value = std::max(value, 0.01f);
    if (detail::ChangeValue(m_pixelsPerUnitMultiplier, value)) SetVerticesDirty();
}

// Sprite pixels per canvas unit: a sprite at 200 on a canvas with reference 100 gives 2, so 64
// pixels cover 32 units. Either side falls back to 100 when missing or not positive, which keeps
// the result above zero for the divisions that use it.
float Image::pixelsPerUnit() const {
    const Sprite* s = activeSprite();
    const float spritePpu = s && s->pixelsPerUnit > 0.0f ? s->pixelsPerUnit : 100.0f;
    const Canvas* c = canvas();
    const float reference = c && c->referencePixelsPerUnit() > 0.0f ? c->referencePixelsPerUnit() : 100.0f;
    return spritePpu / reference;
}

bool Image::hasBorder() const {
    const Sprite* s = activeSprite();
    return s && (s->border.x > 0.0f || s->border.y > 0.0f || s->border.z > 0.0f || s->border.w > 0.0f);
}

Texture* Image::mainTexture() const {
    const Sprite* s = activeSprite();
    if (s && s->texture) return s->texture.Get();
    return Graphic::mainTexture();
}

void Image::SetNativeSize() {
    const Sprite* s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    const float ppu = pixelsPerUnit();
    // The anchors are brought together first, so that the size delta set next is the whole size
    // and not an addition to a stretched span.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2(s->rect.width / ppu, s->rect.height / ppu));
    SetAllDirty();
}

// Shrinks one side of the rectangle to the sprite's proportions and shares the freed room out by
// the pivot. A 2:1 sprite in 100 by 100 gets height 50, and with pivot y 0.5 moves up by 25. The
// checks for zero sizes protect the ratios below.
Rect Image::DrawingRect(bool shouldPreserveAspect) const {
    Rect r = GetPixelAdjustedRect();
    const Sprite* s = activeSprite();
    if (!shouldPreserveAspect || !s || s->rect.width <= 0.0f || s->rect.height <= 0.0f || r.width <= 0.0f ||
        r.height <= 0.0f)
        return r;
    const Vector2 pivot = rectTransform()->pivot();
    const float spriteRatio = s->rect.width / s->rect.height;
    if (spriteRatio > r.width / r.height) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    if (!activeSprite()) {
        // Its colour over the whole rectangle, as any graphic.
        GenerateSimple(vh);
        return;
    }
    switch (m_type) {
    case Type::Simple: GenerateSimple(vh); break;
    // A sprite without borders has nothing to slice, so it is drawn as one quad. Preserve aspect
    // still has no effect then, as GenerateSimple checks the type.
    case Type::Sliced: hasBorder() ? GenerateSliced(vh) : GenerateSimple(vh); break;
    case Type::Tiled: GenerateTiled(vh); break;
    case Type::Filled: GenerateFilled(vh); break;
    }
}

void Image::GenerateSimple(VertexHelper& vh) const {
    const Rect r = DrawingRect(m_preserveAspect && (m_type == Type::Simple || m_type == Type::Filled));
    AddQuad(vh, Color32(color()), Box{r.xMin(), r.yMin(), r.xMax(), r.yMax()}, OuterUV(activeSprite()));
}

// Cuts the rectangle and the texture at matching lines into a 3 by 3 grid: corners keep their
// size, edges stretch along one axis and the middle along both. Needs an active sprite, which
// OnPopulateMesh has checked.
void Image::GenerateSliced(VertexHelper& vh) const {
    const Sprite* s = activeSprite();
    const Rect r = GetPixelAdjustedRect();
    const float ppu = pixelsPerUnit() * m_pixelsPerUnitMultiplier;
    // Borders are in sprite pixels; dividing by ppu gives canvas units. A border of 16 at ppu 2 is
    // drawn 8 wide.
    const Vector4 b = FitBorders(s->border / ppu, r);
    const Box outer = OuterUV(s), inner = InnerUV(s);
    const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    const float us[4] = {outer.x0, inner.x0, inner.x1, outer.x1};
    const float vs[4] = {outer.y0, inner.y0, inner.y1, outer.y1};
    const Color32 c(color());
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !m_fillCenter) continue;
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;  // a border of no size
            AddQuad(vh, c, Box{xs[i], ys[j], xs[i + 1], ys[j + 1]}, Box{us[i], vs[j], us[i + 1], vs[j + 1]});
        }
}

void Image::GenerateTiled(VertexHelper& vh) const {
    const Sprite* s = activeSprite();
    const Rect r = GetPixelAdjustedRect();
    const float ppu = pixelsPerUnit() * m_pixelsPerUnitMultiplier;
    const Vector4 b = FitBorders(s->border / ppu, r);
    // One tile is the part of the sprite inside its borders, in canvas units.
    float tileW = (s->rect.width - s->border.x - s->border.z) / ppu;
    float tileH = (s->rect.height - s->border.y - s->border.w) / ppu;
    const float middleW = r.width - b.x - b.z, middleH = r.height - b.y - b.w;
    // Borders that use up the whole sprite leave no tile, so a single one spans the middle. The
    // tiny lower limit keeps the divisions below valid when the middle is empty as well.
    if (tileW <= 0.0f) tileW = std::max(middleW, 1e-6f);
    if (tileH <= 0.0f) tileH = std::max(middleH, 1e-6f);
    const double tiles = std::ceil(middleW / tileW) * std::ceil(middleH / tileH);
    if (tiles > kMaxTiles) {
        // Both sides grow by the square root, so the count falls by the full ratio: 64000 tiles
        // grow by 2 each way, leaving about 16000.
        const float grow = static_cast<float>(std::sqrt(tiles / kMaxTiles));
        tileW *= grow;
        tileH *= grow;
    }
    const Box outer = OuterUV(s), inner = hasBorder() ? InnerUV(s) : outer;
    const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    const float us[4] = {outer.x0, inner.x0, inner.x1, outer.x1};
    const float vs[4] = {outer.y0, inner.y0, inner.y1, outer.y1};
    const Color32 c(color());
    // Corners once, edges repeated along their length, the middle both ways.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !m_fillCenter) continue;
            // A border cell uses its own thickness as the tile size on that axis, so it repeats
            // only along its length. Without borders only the middle cell has any size, and it
            // repeats the whole sprite.
            const float w = i == 1 ? tileW : xs[i + 1] - xs[i];
            const float h = j == 1 ? tileH : ys[j + 1] - ys[j];
            Tile(vh, c, Box{xs[i], ys[j], xs[i + 1], ys[j + 1]}, Box{us[i], vs[j], us[i + 1], vs[j + 1]}, w, h);
        }
}

void Image::GenerateFilled(VertexHelper& vh) const {
    // Nothing filled leaves the mesh empty rather than adding quads of no width.
    if (m_fillAmount <= 0.0f) return;
    const Rect r = DrawingRect(m_preserveAspect);
    const Box uv = OuterUV(activeSprite());
    const Color32 c(color());
    const float a = m_fillAmount;
    switch (m_fillMethod) {
    case FillMethod::Horizontal: {
        // Any origin other than Right fills from the left.
        const bool fromLeft = m_fillOrigin != static_cast<int>(OriginHorizontal::Right);
        // Rectangle and texture are cut by the same fraction, so the picture is uncovered, not
        // squeezed: at 0.25 a width of 200 draws 50 units with a quarter of the texture range.
        const float w = r.width * a, du = (uv.x1 - uv.x0) * a;
        AddQuad(vh, c,
                fromLeft ? Box{r.xMin(), r.yMin(), r.xMin() + w, r.yMax()} : Box{r.xMax() - w, r.yMin(), r.xMax(), r.yMax()},
                fromLeft ? Box{uv.x0, uv.y0, uv.x0 + du, uv.y1} : Box{uv.x1 - du, uv.y0, uv.x1, uv.y1});
        return;
    }
    case FillMethod::Vertical: {
        const bool fromBottom = m_fillOrigin != static_cast<int>(OriginVertical::Top);
        const float h = r.height * a, dv = (uv.y1 - uv.y0) * a;
        AddQuad(vh, c,
                fromBottom ? Box{r.xMin(), r.yMin(), r.xMax(), r.yMin() + h} : Box{r.xMin(), r.yMax() - h, r.xMax(), r.yMax()},
                fromBottom ? Box{uv.x0, uv.y0, uv.x1, uv.y0 + dv} : Box{uv.x0, uv.y1 - dv, uv.x1, uv.y1});
        return;
    }
    default: GenerateRadial(vh, r); return;
    }
}

// A fan from the sweep's centre through where its first and last rays leave
// the rectangle and every corner between them. Angles are taken in the
// rectangle's own unit square, so a quarter of a full turn is a quarter of it
// whatever its shape.
void Image::GenerateRadial(VertexHelper& vh, const Rect& r) const {
    const Sweep sweep = SweepOf(m_fillMethod, m_fillOrigin);
    const double dir = m_fillClockwise ? -1.0 : 1.0;
    // Steps back half the sweep from its middle, against the fill direction. For Radial90 at the
    // bottom left, clockwise, that is 45 + 45 = 90 degrees, so the fill runs from straight up down
    // to 0 degrees.
    const double start = sweep.full >= 360.0 ? sweep.inward : sweep.inward - dir * sweep.full * 0.5;
    const double swept = sweep.full * m_fillAmount;
    // Corners strictly inside the swept angle, in sweep order (at most four).
    static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    std::pair<double, Vector2> inside[4];
    int count = 0;
    for (const Vector2& k : corners) {
        const double dx = k.x - sweep.centre.x, dy = k.y - sweep.centre.y;
        // The corner that is the sweep's own centre has no direction.
        if (std::abs(dx) < 1e-6 && std::abs(dy) < 1e-6) continue;
        // Angle from the start, measured the way the fill runs and wrapped into 0 to 360. In the
        // Radial90 example corner (1, 1) lies at 45 degrees, giving (45 - 90) * -1 = 45.
        double s = std::fmod((std::atan2(dy, dx) * 180.0 / 3.14159265358979323846 - start) * dir, 360.0);
        if (s < 0.0) s += 360.0;
        // The margin leaves out corners that the first or last ray already reaches, which would
        // only add triangles without area.
        if (s > 1e-4 && s < swept - 1e-4) inside[count++] = {s, k};
    }
    // The corners were found in table order; the fan needs them in sweep order or its triangles
    // would overlap.
    std::sort(inside, inside + count, [](const auto& a, const auto& b) { return a.first < b.first; });

    const Box uv = OuterUV(activeSprite());
    const Color32 c(color());
    // Maps a point of the unit square to the rectangle and to the texture alike, so the picture
    // stays in place as the fill grows.
    const auto add = [&](Vector2 n) {
        vh.AddVert(Vector3(r.xMin() + n.x * r.width, r.yMin() + n.y * r.height, 0.0f), c,
                   Vector2(uv.x0 + n.x * (uv.x1 - uv.x0), uv.y0 + n.y * (uv.y1 - uv.y0)));
    };
    const int first = vh.currentVertCount();
    add(sweep.centre);
    add(RayToSquareEdge(sweep.centre, start));
    for (int i = 0; i < count; ++i) add(inside[i].second);
    add(RayToSquareEdge(sweep.centre, start + dir * swept));
    // Joins each neighbouring pair of rim points to the centre, giving one triangle more than
    // there are corners inside. The full Radial90 example has one corner and two triangles; a full
    // 360 turn from a side's middle has four and five.
    for (int i = first + 1; i + 1 < vh.currentVertCount(); ++i) vh.AddTriangle(first, i, i + 1);
}

void Image::DescribeFields(FieldList<Image>& f) {
    f.Base<MaskableGraphic>();
    f.Add("sprite", &Image::m_sprite);
    f.Add("overrideSprite", &Image::m_overrideSprite);
    f.Add("type", &Image::m_type);
    f.Add("preserveAspect", &Image::m_preserveAspect);
    f.Add("fillCenter", &Image::m_fillCenter);
    f.Add("fillMethod", &Image::m_fillMethod);
    f.Add("fillOrigin", &Image::m_fillOrigin);
    f.Add("fillClockwise", &Image::m_fillClockwise);
    f.Add("fillAmount", &Image::m_fillAmount);
    f.Add("pixelsPerUnitMultiplier", &Image::m_pixelsPerUnitMultiplier);
}

} // namespace engine
