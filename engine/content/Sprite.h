#pragma once
// A sprite names a rectangle of a texture.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/Status.h"
#include "engine/content/Asset.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite : public Asset {
public:
    Handle<Texture2D> texture;
    Rect rect;
    Vector2 pivot;
    float pixelsPerUnit = 100.0f;
    // Edges kept at their size when the sprite is drawn sliced or tiled, in
    // texture pixels: left, bottom, right, top.
    Vector4 border;

    // A sprite over `rect` of the texture; pivot in fractions of the rectangle.
    static std::unique_ptr<Sprite> Create(Texture2D* texture, const Rect& rect, const Vector2& pivot,
                                          float pixelsPerUnit);

    static void DescribeFields(FieldList<Sprite>& f) { f.Base<Asset>(); }
};

inline const RegisterType<Sprite, Asset> spriteType{"engine::Sprite"};

} // namespace engine
