#pragma once
// A texture drawn in its rectangle, showing the part uvRect names (a render
// texture, a packed atlas's cell).
#include "engine/math/Rect.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

class RawImage : public MaskableGraphic {
public:
    static void DescribeFields(FieldList<RawImage>& f);
    Texture* texture() const { return m_texture.Get(); }
    void SetTexture(Texture* value);
    // In the texture's 0..1 coordinates.
    const Rect& uvRect() const { return m_uvRect; }
    void SetUVRect(const Rect& value);
    // The texture; white without one.
    Texture* mainTexture() const override;
    // Sizes the rectangle to the texture's pixels in uvRect.
    void SetNativeSize();

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    Handle<Texture> m_texture;
    Rect m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

namespace detail {
inline const RegisterType<RawImage, MaskableGraphic> rawImageRegistration{"engine::RawImage"};
} // namespace detail

} // namespace engine
