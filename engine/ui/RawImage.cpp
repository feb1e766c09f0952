// RawImage: one quad over its rectangle with the texture's uvRect.
#include "engine/ui/RawImage.h"

#include "engine/content/Json.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

// A new texture dirties the material, which carries it, as well as the vertices. SetUVRect changes
// only coordinates in the mesh and so dirties the vertices alone.
void RawImage::SetTexture(Texture* value) {
    if (m_texture.Get() == value) return;
    m_texture = value;
    SetVerticesDirty();
    SetMaterialDirty();
}

void RawImage::SetUVRect(const Rect& value) {
    if (detail::ChangeValue(m_uvRect, value)) SetVerticesDirty();
}

Texture* RawImage::mainTexture() const { return m_texture ? m_texture.Get() : Graphic::mainTexture(); }

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    Texture* t = m_texture.Get();
    if (!rt || !t) return;
    // Bringing the anchors together makes the size delta the full size; with stretched anchors it
    // would be added to the parent's span. A 256 by 128 texture with a uvRect 0.5 wide and 1 high
    // gives 128 by 128.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2(static_cast<float>(t->width()) * m_uvRect.width,
                             static_cast<float>(t->height()) * m_uvRect.height));
}

// Corners go bottom left, top left, top right, bottom right, and the indices below rely on that
// order: both triangles share the diagonal from 0 to 2 and wind the same way.
void RawImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Rect r = GetPixelAdjustedRect();
    const Rect& uv = m_uvRect;
    const Color32 c(color());
    vh.AddVert(Vector3(r.xMin(), r.yMin(), 0.0f), c, Vector2(uv.xMin(), uv.yMin()));
    vh.AddVert(Vector3(r.xMin(), r.yMax(), 0.0f), c, Vector2(uv.xMin(), uv.yMax()));
    vh.AddVert(Vector3(r.xMax(), r.yMax(), 0.0f), c, Vector2(uv.xMax(), uv.yMax()));
    vh.AddVert(Vector3(r.xMax(), r.yMin(), 0.0f), c, Vector2(uv.xMax(), uv.yMin()));
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

void RawImage::DescribeFields(FieldList<RawImage>& f) {
    f.Base<MaskableGraphic>();
    f.Add("texture", &RawImage::m_texture);
    f.Add("uvRect", &RawImage::m_uvRect);
}

} // namespace engine
