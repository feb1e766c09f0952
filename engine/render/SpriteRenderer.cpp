// SpriteRenderer: the sprite's quad or tiles, rebuilt when a setting changes.
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Json.h"

namespace engine {

// Null without a sprite or with a scale of zero or less. Rebuild dereferences the sprite and
// divides by that scale unchecked, so it relies on this test.
Mesh* SpriteRenderer::GetMesh() const {
    const Sprite* s = sprite.Get();
    if (!s || s->pixelsPerUnit <= 0.0f) return nullptr;
    // The sprite's rect, pivot and scale are compared as well as its address, so editing the same
    // sprite in place also triggers a rebuild.
    const Key key{s, s->rect, s->pivot, s->pixelsPerUnit, color, flipX, flipY, drawMode, size};
    // Renderers are drawn through const pointers; the mesh and block are a cache of the settings.
    if (!m_hasMesh || !(key == m_built)) const_cast<SpriteRenderer*>(this)->Rebuild();
    return m_mesh.get();
}

void SpriteRenderer::Rebuild() {
    const Sprite& s = *sprite;
    if (!m_mesh) m_mesh = std::make_unique<Mesh>("Sprite " + name());
    // One tile in world units: a rect 64 pixels wide at 32 pixels per unit is 2 units wide.
    const Vector2 unit(s.rect.width / s.pixelsPerUnit, s.rect.height / s.pixelsPerUnit);
    const Texture2D* texture = s.texture.Get();
    // A missing or empty texture counts as 1 by 1, which keeps the uv divisions below finite.
    const float tw = texture && texture->width() > 0 ? static_cast<float>(texture->width()) : 1.0f;
    const float th = texture && texture->height() > 0 ? static_cast<float>(texture->height()) : 1.0f;
    const Vector2 uv0(s.rect.x / tw, s.rect.y / th), uvSize(s.rect.width / tw, s.rect.height / th);
    // Simple mode ignores `size`. A tiled size of zero or less gives no columns or rows for a tile
    // of nonzero extent, so the mesh comes out empty.
    const Vector2 area = drawMode == SpriteDrawMode::Tiled ? Vector2(std::max(size.x, 0.0f), std::max(size.y, 0.0f)) : unit;
    // Tiles start at the area's lower left; the last row and column are cut.
    const int columns = drawMode == SpriteDrawMode::Tiled && unit.x > 0 ? static_cast<int>(std::ceil(area.x / unit.x - 1e-4f)) : 1;
    // The small subtraction absorbs rounding error: a ratio of 3.00001 still gives 3 tiles, not a
    // fourth sliver, while 2.5 gives 3 with the last one cut.
    const int rows = drawMode == SpriteDrawMode::Tiled && unit.y > 0 ? static_cast<int>(std::ceil(area.y / unit.y - 1e-4f)) : 1;
    // The pivot is a fraction of the whole area: (0.5, 0.5) on a 4 by 2 area puts the lower left
    // corner at (-2, -1).
    const Vector2 origin(-s.pivot.x * area.x, -s.pivot.y * area.y);
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const float x0 = column * unit.x, y0 = row * unit.y;
            const float x1 = std::min(x0 + unit.x, area.x), y1 = std::min(y0 + unit.y, area.y);
            // The share of the tile that is left after the cut. With unit 1 and area 2.5 the third
            // tile spans 2 to 2.5, so fu is 0.5 and its uvs stop halfway instead of squeezing the
            // picture.
            const float fu = unit.x > 0 ? (x1 - x0) / unit.x : 1.0f, fv = unit.y > 0 ? (y1 - y0) / unit.y : 1.0f;
            // Tiles share no vertices, because the uvs jump from the rect's end back to its start
            // where two tiles meet.
            const int base = static_cast<int>(vertices.size());
            const float xs[2] = {origin.x + x0, origin.x + x1}, ys[2] = {origin.y + y0, origin.y + y1};
            for (int corner = 0; corner < 4; ++corner) {
                // Bit 0 picks right, bit 1 picks top: corners 0 to 3 are lower left, lower right,
                // upper left, upper right. The index lists below depend on this order.
                const int cx = corner & 1, cy = corner >> 1;
                // Flipping mirrors about the pivot, which sits at the origin.
                vertices.emplace_back(flipX ? -xs[cx] : xs[cx], flipY ? -ys[cy] : ys[cy], 0.0f);
                uvs.emplace_back(uv0.x + uvSize.x * (cx ? fu : 0.0f), uv0.y + uvSize.y * (cy ? fv : 0.0f));
            }
            // Clockwise seen from -z, flipped once when one axis is mirrored.
            if (flipX != flipY) triangles.insert(triangles.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
            else triangles.insert(triangles.end(), {base, base + 2, base + 3, base, base + 3, base + 1});
        }
    // Counted before the vertices are moved away, since the colours need one entry per vertex.
    const std::size_t n = vertices.size();
    m_mesh->SetVertices(std::move(vertices));
    m_mesh->SetUVs(0, std::move(uvs));
    m_mesh->SetColors(std::vector<Color>(n, color));
    (void)m_mesh->SetTriangles(std::move(triangles));
    m_mesh->RecalculateBounds();
    MaterialPropertyBlock block;
    // Starts from the renderer's present block, so that setting the texture is a change to it
    // rather than a fresh block with nothing else in it.
    GetPropertyBlock(block);
    block.SetTexture("_MainTex", const_cast<Texture2D*>(texture));
    SetPropertyBlock(block);
    // Must list the same settings as the key in GetMesh; one that shapes the mesh but is absent
    // from Key would leave a stale mesh on screen.
    m_built = Key{&s, s.rect, s.pivot, s.pixelsPerUnit, color, flipX, flipY, drawMode, size};
    m_hasMesh = true;
}

// Names the settings only; the mesh and its key are left out because they are derived from these.
void SpriteRenderer::DescribeFields(FieldList<SpriteRenderer>& f) {
    f.Base<Renderer>();
    f.Add("sprite", &SpriteRenderer::sprite);
    f.Add("color", &SpriteRenderer::color);
    f.Add("flipX", &SpriteRenderer::flipX);
    f.Add("flipY", &SpriteRenderer::flipY);
    f.Add("drawMode", &SpriteRenderer::drawMode);
    f.Add("size", &SpriteRenderer::size);
}

} // namespace engine
