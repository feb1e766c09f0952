#pragma once
// One extra material of an interface rich text (a fallback font's atlas, a
// sprite sheet): a hidden child graphic covering the text's rectangle that
// draws one sub-mesh of the text's info. The text makes, fills and retires
// them; nothing else should.
#include "engine/ui/MaskableGraphic.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

class RichTextUI;

class RichTextSubMeshUI : public MaskableGraphic {
public:
    RichTextSubMeshUI();

    // The sub-mesh `index` of `owner`'s text info; a missing one draws nothing.
    void Bind(RichTextUI* owner, int index);
    RichTextUI* owner() const { return m_owner.Get(); }
    int subMeshIndex() const { return m_index; }
    // Fills the canvas renderer now, outside the graphic rebuild.
    void Push();

    Texture* mainTexture() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    void UpdateGeometry() override;

private:
    void Fill(VertexHelper& vh) const;

    Handle<RichTextUI> m_owner;
    int m_index = -1;
};

namespace detail {
inline const RegisterType<RichTextSubMeshUI, MaskableGraphic> richTextSubMeshUIRegistration{"engine::RichTextSubMeshUI"};
} // namespace detail

} // namespace engine
