#pragma once
// A sprite names a rectangle of a texture.
//
// As an asset file's data (a sprite and its image may share a resource name):
//   {"texture": {"resource": "Images/arrow"}, "rect": {"x":0,"y":0,"width":64,"height":32},
//    "pivot": {"x":0.5,"y":0.5}, "pixelsPerUnit": 100, "border": {"x":4,"y":4,"z":4,"w":4}}
// The rectangle, in texture pixels from the bottom left, must lie in the
// texture (no rectangle, or an empty one, is the whole texture); the border
// (left, bottom, right, top) must fit in it.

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

    static void DescribeFields(FieldList<Sprite>& f);
    Status CheckAfterDeserialize() const;
    void OnAfterDeserialize();
};

inline const RegisterType<Sprite, Asset> spriteType{"engine::Sprite"};

} // namespace engine
