#pragma once
// The base of everything an interface canvas draws. A graphic fills a vertex
// helper (OnPopulateMesh), which mesh modifiers on its object then edit, and
// hands the result to its canvas renderer with the material its material
// modifiers give. Changes only mark it dirty; the rebuild runs once in the
// frame's graphic rebuild, before the canvases draw.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

class Camera;
class Canvas;
class CanvasRenderer;
class Material;
class Texture;
class VertexHelper;

class Graphic : public UIBehaviour, public ICanvasElement {
public:
    static void DescribeFields(FieldList<Graphic>& f);
    Graphic() = default;
    ~Graphic() override;

    // The material of graphics that name none: textured, tinted by the vertex colours.
    static Material* defaultGraphicMaterial();

    Color color() const { return m_color; }
    virtual void SetColor(Color value);
    // Whether pointer rays can hit it.
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool value) { m_raycastTarget = value; }
    // Grows (negative) or shrinks the hit rectangle: left, bottom, right, top.
    Vector4 raycastPadding;

    virtual Material* defaultMaterial() const { return defaultGraphicMaterial(); }
    // The material set, or the default.
    Material* material() const;
    virtual void SetMaterial(Material* value);
    // The material after the material modifiers on its object.
    virtual Material* materialForRendering() const;
    // The texture drawn; white unless a subclass says otherwise.
    virtual Texture* mainTexture() const;

    // The nearest enabled canvas on its object or above; null when none.
    Canvas* canvas() const;
    // Added with the graphic when missing.
    CanvasRenderer* canvasRenderer() const;
    // Its place in its canvas's draw order; -1 when not drawn.
    int depth() const;

    virtual void SetAllDirty();
    virtual void SetLayoutDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    bool verticesDirty() const { return m_vertsDirty; }
    bool materialDirty() const { return m_materialDirty; }

    // ICanvasElement: the graphic rebuild at PreRender.
    void Rebuild(CanvasUpdate update) override;
    Transform* transform() const override { return Component::transform(); }
    bool IsDestroyed() const override { return UIBehaviour::IsDestroyed(); }

    // Whether a screen point hits it: inside its padded rectangle, and every
    // raycast filter from its object up (to a canvas group that ignores its
    // parents, or the root canvas) agrees.
    virtual bool Raycast(Vector2 screenPoint, Camera* eventCamera) const;

    // A point or its rectangle snapped to whole screen pixels on a
    // pixel-perfect screen-space canvas; unchanged otherwise.
    Vector2 PixelAdjustPoint(Vector2 point) const;
    Rect GetPixelAdjustedRect() const;

    // Fades the canvas renderer's colour (not the graphic's own) to target.
    void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // Runs the running fades one frame on; the canvases call it each frame.
    static void UpdateFades();

    void OnCanvasHierarchyChanged() override;
    void OnDidApplyAnimationProperties() override { SetAllDirty(); }

protected:
    // Fills the helper; the base fills its rectangle with one quad in its colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    virtual void UpdateGeometry();
    virtual void UpdateMaterial();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override;

    // One helper shared by every graphic's rebuild (they run one at a time).
    static VertexHelper& sharedVertexHelper();

private:
    void CacheCanvas();
    void RegisterWithCanvas();
    void UnregisterFromCanvas();

    Color m_color = Color::white;
    bool m_raycastTarget = true;
    Handle<Material> m_material;
    mutable Handle<CanvasRenderer> m_canvasRenderer;
    Handle<Canvas> m_canvas;
    const Canvas* m_registeredCanvas = nullptr;
    bool m_vertsDirty = false;
    bool m_materialDirty = false;
};

// The graphics of each canvas, for raycasting.
class GraphicRegistry {
public:
    // Enabled graphics whose nearest canvas is this one, in the order they were registered.
    static const std::vector<Graphic*>& GetGraphicsForCanvas(const Canvas* canvas);
    static void RegisterGraphicForCanvas(const Canvas* canvas, Graphic* graphic);
    static void UnregisterGraphicForCanvas(const Canvas* canvas, Graphic* graphic);
};

namespace detail {
inline const RegisterType<Graphic, MonoBehaviour> graphicRegistration{"engine::Graphic"};
} // namespace detail

} // namespace engine
