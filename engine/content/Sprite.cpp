// Sprite: making a sprite from a texture rectangle.
#include "engine/content/Sprite.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit) {
    auto sprite = std::make_unique<Sprite>();
    sprite->texture = texture;
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

} // namespace engine
