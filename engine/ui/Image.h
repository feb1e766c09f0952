#pragma once
// An image: a sprite drawn in its rectangle, whole (simple), with its
// borders kept at their size (sliced), repeated (tiled), or partly shown
// (filled: from one side, or swept round a corner, an edge's middle or the
// centre). Without a sprite it draws its colour over its rectangle.
#include "engine/content/Sprite.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

class Image : public MaskableGraphic {
public:
    static void DescribeFields(FieldList<Image>& f);
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // fillOrigin values for each fill method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Sprite* sprite() const { return m_sprite.Get(); }
    void SetSprite(Sprite* value);
    // Drawn in place of the sprite while set.
    Sprite* overrideSprite() const { return activeSprite(); }
    void SetOverrideSprite(Sprite* value);
    // The override sprite, else the sprite.
    Sprite* activeSprite() const { return m_overrideSprite ? m_overrideSprite.Get() : m_sprite.Get(); }

    Type type() const { return m_type; }
    void SetType(Type value);
    // Simple and filled images keep the sprite's width over height inside the rectangle.
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool value);
    // Sliced and tiled images draw their middle part.
    bool fillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool value);
    FillMethod fillMethod() const { return m_fillMethod; }
    // Resets fillOrigin to 0 when the method changes.
    void SetFillMethod(FillMethod value);
    // One of the Origin* enums of the fill method, as an int.
    int fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int value);
    bool fillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool value);
    // The shown part, clamped to 0..1.
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float value);
    // Scales the sprite's pixels per unit for sliced and tiled images (bigger: thinner borders, smaller tiles).
    float pixelsPerUnitMultiplier() const { return m_pixelsPerUnitMultiplier; }
    // Kept above a small positive minimum.
    void SetPixelsPerUnitMultiplier(float value);

    // The sprite's pixels per unit over its canvas's reference pixels per unit.
    float pixelsPerUnit() const;
    bool hasBorder() const;
    // The sprite's texture; white without a sprite.
    Texture* mainTexture() const override;
    // Sizes the rectangle to the sprite's pixels over pixelsPerUnit().
    void SetNativeSize();

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    Rect DrawingRect(bool shouldPreserveAspect) const;
    void GenerateSimple(VertexHelper& vh) const;
    void GenerateSliced(VertexHelper& vh) const;
    void GenerateTiled(VertexHelper& vh) const;
    void GenerateFilled(VertexHelper& vh) const;
    void GenerateRadial(VertexHelper& vh, const Rect& r) const;

    Handle<Sprite> m_sprite;
    Handle<Sprite> m_overrideSprite;
    Type m_type = Type::Simple;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    float m_fillAmount = 1.0f;
    float m_pixelsPerUnitMultiplier = 1.0f;
};

namespace detail {
inline const RegisterType<Image, MaskableGraphic> imageRegistration{"engine::Image"};
} // namespace detail

} // namespace engine
