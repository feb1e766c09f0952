#pragma once
// Rich text in the world: a renderer whose mesh is the text laid out in its
// object's RectTransform (from the pivot point when the object has a plain
// transform), one sub-mesh per material. One em is fontSize / 10 units.
// The mesh is made again when an input changed, at the latest when the
// renderer is drawn; see RichTextBase.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/text/RichTextBase.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

class RectTransform;

class RichTextMesh : public Renderer, public RichTextBase {
public:
    RichTextMesh();
    ~RichTextMesh() override;

    Color color() const override { return m_color; }
    void SetColor(Color value) override;
    // Regenerates first when needed.
    Mesh* GetMesh() const override;
    RectTransform* rectTransform() const;

    void OnAfterDeserialize() { MarkDirty(); }
    static void DescribeFields(FieldList<RichTextMesh>& f);

protected:
    void LateUpdate() override;
    void OnRectTransformDimensionsChange() override { MarkDirty(); }
    Rect LayoutRect() const override;
    float FontScale() const override { return 0.1f; }
    Material* LayoutFontMaterial() const override { return fontSharedMaterial(); }
    void UploadMesh() override;

private:
    void Refresh();

    Color m_color = Color::white;
    std::unique_ptr<Mesh> m_mesh;
    int m_subMeshCount = 1;
    // The meshes joined, for the mesh's arrays.
    std::vector<Vector3> m_positions;
    std::vector<Vector2> m_uvs;
    std::vector<Color> m_colors;
    std::vector<int> m_triangles;
};

namespace detail {
inline const RegisterType<RichTextMesh, Behaviour> richTextMeshRegistration{"engine::RichTextMesh"};
} // namespace detail

} // namespace engine
