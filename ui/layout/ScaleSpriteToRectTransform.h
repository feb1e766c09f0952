#pragma once
// Fits a sprite renderer into its parent rect: stretched, or keeping its
// aspect and repeating along the tiled axes.
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace vurn {

class ScaleSpriteToRectTransform : public engine::MonoBehaviour {
public:
    engine::Handle<engine::RectTransform> _rectTransform;
    engine::Handle<engine::RectTransform> _parentRectTransform;
    engine::Handle<engine::SpriteRenderer> _spriteRenderer;
    engine::Handle<engine::Sprite> _spriteUsedForCalculation;
    float _spriteAspectRatio = 1.0f;
    engine::Vector2 _spriteSize{1.0f, 1.0f};
    engine::Vector2 _rectSizeUsedForCalculation{0.0f, 0.0f};
    float _rectAspectRatio = 1.0f;
    bool _isTilingX = false;
    bool _isTilingY = false;
    bool tileX = false;
    bool tileY = false;

    void FillReferences();
    // Acts only when the sprite, the parent's size or the tiling changed.
    void KeepScaleRelativeToParent();

    static void DescribeFields(engine::FieldList<ScaleSpriteToRectTransform>& f);

protected:
    void Start() override { FillReferences(); }
    void Update() override { KeepScaleRelativeToParent(); }
};

namespace detail {
inline const engine::RegisterType<ScaleSpriteToRectTransform, engine::MonoBehaviour>
    scaleSpriteToRectTransformRegistration{"vurn::ScaleSpriteToRectTransform"};
} // namespace detail

} // namespace vurn
