// ScaleSpriteToRectTransform: the scale that makes a sprite cover its parent rect.
#include "ui/layout/ScaleSpriteToRectTransform.h"

#include <cmath>

#include "engine/content/JsonTraits.h"
#include "engine/content/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/RectTransform.h"

namespace vurn {

// Resolves the three handles once, from Start; KeepScaleRelativeToParent reads them on each Update
// and copes with a null in any of them.
void ScaleSpriteToRectTransform::FillReferences() {
    // Null when there is no parent or the parent is a plain transform; the parent's size is then
    // read from a default Rect.
    _parentRectTransform = dynamic_cast<engine::RectTransform*>(transform()->parent());
    _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    _rectTransform = GetComponent<engine::RectTransform>();
}

// Compares the sprite, the parent's size and the tiling flags with the values stored at the last
// calculation, and touches the transform only when one of them differs.
void ScaleSpriteToRectTransform::KeepScaleRelativeToParent() {
    engine::SpriteRenderer* renderer = _spriteRenderer.Get();
    engine::Sprite* sprite = renderer ? renderer->sprite.Get() : nullptr;
    bool changed = false;
    if (sprite != _spriteUsedForCalculation.Get()) {
        _spriteUsedForCalculation = sprite;
        // Sprite size in units, not pixels: 200 x 100 pixels at 100 pixels per unit gives (2, 1)
        // and an aspect of 2. No sprite counts as a unit square.
        const engine::Vector2 size =
            sprite ? engine::Vector2(sprite->rect.width / sprite->pixelsPerUnit, sprite->rect.height / sprite->pixelsPerUnit)
                   : engine::Vector2(1.0f, 1.0f);
        _spriteSize = size;
        _spriteAspectRatio = size.x / size.y;
        changed = true;
    }
    const engine::RectTransform* parent = _parentRectTransform.Get();
    const engine::Rect parentRect = parent ? parent->rect() : engine::Rect();
    const float w = parentRect.width, h = parentRect.height;
    const float dx = w - _rectSizeUsedForCalculation.x, dy = h - _rectSizeUsedForCalculation.y;
    // The threshold is a squared distance, so it stands for a move of 0.00001. The negated test
    // also lets a NaN size through as a change; once NaN is stored, the next valid size differs
    // from it and triggers a recalculation.
    if (!(dx * dx + dy * dy < 1e-10f)) {
        _rectSizeUsedForCalculation = engine::Vector2(w, h);
        _rectAspectRatio = w / h;
        changed = true;
    }
    if (tileX != _isTilingX) {
        _isTilingX = tileX;
        changed = true;
    }
    if (tileY != _isTilingY) {
        _isTilingY = tileY;
        changed = true;
    }
    if (!changed) return;
    // Until the parent has a real size the transform keeps its last layout.
    if (std::isnan(_rectSizeUsedForCalculation.x) || std::isnan(_rectSizeUsedForCalculation.y)) return;

    // Tiling one axis makes both scales equal. A 2 x 1 sprite in a 4 x 8 parent with tileY has ry
    // = 2 / 0.5 = 4, so sx = 4 / 2 = 2 and sy = 8 / 1 / 4 = 2, and the drawn size is (2, 4): one
    // sprite wide and four high.
    const float ry = tileY ? _spriteAspectRatio / _rectAspectRatio : 1.0f;
    const float rx = tileX ? _rectAspectRatio / _spriteAspectRatio : 1.0f;
    float sx = w / _spriteSize.x / rx;
    float sy = h / _spriteSize.y / ry;
    engine::Vector2 drawn;
    // A zero on either axis collapses both, and a NaN from 0 / 0 fails the test too.
    if (sx > 0.0f && sy > 0.0f) {
        // The size before scaling, so that drawn times scale equals the parent's size.
        drawn = engine::Vector2(w / sx, h / sy);
    } else {
        // Never a division by zero or a negative size.
        sx = sy = 0.0001f;
        drawn = engine::Vector2(0.0001f, 0.0001f);
    }
    engine::RectTransform* own = _rectTransform.Get();
    if (!own) return;
    own->SetLocalScale(engine::Vector3(sx, sy, 1.0f));
    own->SetAnchoredPosition3D(engine::Vector3(0.0f, 0.0f, own->anchoredPosition3D().z));
    // With both anchors on the parent's centre, the size delta set below is the whole size and not
    // an addition to the parent's.
    own->SetAnchorMin(engine::Vector2(0.5f, 0.5f));
    own->SetAnchorMax(engine::Vector2(0.5f, 0.5f));
    if (renderer) renderer->size = drawn;
    own->SetSizeDelta(drawn);
}

void ScaleSpriteToRectTransform::DescribeFields(engine::FieldList<ScaleSpriteToRectTransform>& f) {
    f.Add("_rectTransform", &ScaleSpriteToRectTransform::_rectTransform);
    f.Add("_parentRectTransform", &ScaleSpriteToRectTransform::_parentRectTransform);
    f.Add("_spriteRenderer", &ScaleSpriteToRectTransform::_spriteRenderer);
    f.Add("_spriteUsedForCalculation", &ScaleSpriteToRectTransform::_spriteUsedForCalculation);
    f.Add("_spriteAspectRatio", &ScaleSpriteToRectTransform::_spriteAspectRatio);
    f.Add("_spriteSize", &ScaleSpriteToRectTransform::_spriteSize);
    f.Add("_rectSizeUsedForCalculation", &ScaleSpriteToRectTransform::_rectSizeUsedForCalculation);
    f.Add("_rectAspectRatio", &ScaleSpriteToRectTransform::_rectAspectRatio);
    f.Add("_isTilingX", &ScaleSpriteToRectTransform::_isTilingX);
    f.Add("_isTilingY", &ScaleSpriteToRectTransform::_isTilingY);
    f.Add("tileX", &ScaleSpriteToRectTransform::tileX);
    f.Add("tileY", &ScaleSpriteToRectTransform::tileY);
}

} // namespace vurn
