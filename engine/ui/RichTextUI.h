#pragma once
// Rich text on an interface canvas: a maskable graphic laid out in its
// rectangle (one em is fontSize canvas units) that reports its preferred size
// to layout groups. Sub-mesh 0 (the text's own font) is drawn by the text's
// canvas renderer with the graphic's material; each further material by a
// hidden child RichTextSubMeshUI. Mesh effects on the object do not see the
// text's mesh: they subscribe to onPreRenderText instead. See RichTextBase.
#include <vector>

#include "engine/text/RichTextBase.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

class Camera;
class RichTextSubMeshUI;

class RichTextUI : public MaskableGraphic, public ILayoutElement, public RichTextBase {
public:
    RichTextUI();
    ~RichTextUI() override;

    Color color() const override { return Graphic::color(); }
    void SetColor(Color value) override { Graphic::SetColor(value); }
    // Takes it as the graphic's material.
    void SetFontSharedMaterial(Material* value) override;
    // The text's own font's atlas; white without a font.
    Texture* mainTexture() const override;

    // The link under a screen point; -1 when none.
    int FindLinkAtScreenPoint(Vector2 screenPoint, const Camera* eventCamera) const;
    // The sub-mesh children in use.
    int subMeshObjectCount() const { return static_cast<int>(m_subMeshes.size()); }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    // The widest line, unwrapped.
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    // The lines' height, wrapped at the rectangle's width.
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    void OnAfterDeserialize() { MarkDirty(); }
    static void DescribeFields(FieldList<RichTextUI>& f);

protected:
    void UpdateGeometry() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    Rect LayoutRect() const override;
    float FontScale() const override { return 1.0f; }
    void UploadMesh() override;
    void OnTextChanged() override;

private:
    void PushSubMeshes();
    RichTextSubMeshUI* SubMesh(std::size_t slot);
    void ShowSubMeshes(bool show);

    bool m_uploading = false;
    std::vector<Handle<RichTextSubMeshUI>> m_subMeshes;
    bool m_subMeshesAdopted = false;
};

namespace detail {
inline const RegisterType<RichTextUI, MaskableGraphic> richTextUIRegistration{"engine::RichTextUI"};
} // namespace detail

} // namespace engine
