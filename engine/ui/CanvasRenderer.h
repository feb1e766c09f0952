#pragma once
// What a graphic hands its canvas to draw: its vertices and triangles, the
// material and texture, a colour and alpha laid over them, and clipping. The
// canvas batches the renderers below it in draw order.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/ui/VertexHelper.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

class Canvas;
class Material;
class Texture;

class CanvasRenderer : public Component {
public:
    static void DescribeFields(FieldList<CanvasRenderer>& f);
    CanvasRenderer();
    ~CanvasRenderer() override;

    // Grows whenever a canvas renderer is made or destroyed, so a canvas
    // keeping a list of them knows to walk its hierarchy again.
    static std::uint64_t setStamp();

    // Multiplies the vertices' colours.
    Color GetColor() const { return m_color; }
    void SetColor(Color color);
    float GetAlpha() const { return m_color.a; }
    void SetAlpha(float alpha);
    // The product of the canvas groups' alphas from this object up to its
    // canvas (or to a group that ignores its parents).
    float GetInheritedAlpha() const;

    // A culled renderer keeps its mesh but is not drawn.
    bool cull() const { return m_cull; }
    void SetCull(bool value);

    // Copies the helper's vertices and triangles (in the renderer's local space).
    void SetMesh(const VertexHelper& mesh);
    const std::vector<UIVertex>& vertices() const { return m_vertices; }
    const std::vector<int>& indices() const { return m_indices; }
    void SetMaterial(Material* material, Texture* texture);
    Material* GetMaterial() const { return m_material.Get(); }
    Texture* GetTexture() const { return m_texture.Get(); }
    // Drops the mesh (nothing drawn).
    void Clear();

    // Clipping to a rectangle in canvas space (a rect mask's).
    void EnableRectClipping(const Rect& clipRect);
    void DisableRectClipping();
    bool hasRectClipping() const { return m_hasClip; }
    const Rect& clipRect() const { return m_clipRect; }

    // The place in its sorting canvas's draw order; -1 when not drawn.
    int absoluteDepth() const { return m_depth; }
    void SetAbsoluteDepth(int depth) { m_depth = depth; }
    // Grows with every change of what is drawn, so a canvas knows to batch again.
    std::uint64_t version() const { return m_version; }

private:
    void Touch();

    Color m_color = Color::white;
    bool m_cull = false;
    std::vector<UIVertex> m_vertices;
    std::vector<int> m_indices;
    Handle<Material> m_material;
    Handle<Texture> m_texture;
    bool m_hasClip = false;
    Rect m_clipRect;
    int m_depth = -1;
    std::uint64_t m_version = 1;
};

namespace detail {
inline const RegisterType<CanvasRenderer, Component> canvasRendererRegistration{"engine::CanvasRenderer"};
} // namespace detail

} // namespace engine
