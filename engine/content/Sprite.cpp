// Sprite: making a sprite from a texture rectangle, and the sprite as data.
#include "engine/content/Sprite.h"

#include <string>

#include "engine/content/JsonTraits.h"

namespace engine {

// Builds sprites from given values and defines how a sprite is described, checked and completed as
// data. Create stores its arguments unchecked and leaves the border at its default; the range
// checks and the filling of an empty rect are in the two deserialize methods.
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

namespace engine {

void Sprite::DescribeFields(FieldList<Sprite>& f) {
    f.Base<Asset>();
    f.Add("texture", &Sprite::texture);
    f.Add("rect", &Sprite::rect);
    f.Add("pivot", &Sprite::pivot);
    f.Add("pixelsPerUnit", &Sprite::pixelsPerUnit);
    f.Add("border", &Sprite::border);
}

Status Sprite::CheckAfterDeserialize() const {
    auto bad = [](const std::string& message) { return Status::Failure(ErrorCode::OutOfRange, message); };
    // The comparisons are written negated so that NaN, which fails every comparison, is refused
    // too.
    if (!(pixelsPerUnit > 0.0f)) return bad("pixelsPerUnit must be above 0");
    if (!(rect.width >= 0.0f && rect.height >= 0.0f)) return bad("the rect has a negative size");
    // Without a texture there is nothing to compare with, and an empty rect is filled in by
    // OnAfterDeserialize. For a texture 64 wide, x 48 with width 32 reaches 80 and is refused.
    if (const Texture2D* t = texture.Get(); t && (rect.width > 0.0f || rect.height > 0.0f)) {
        if (rect.x < 0.0f || rect.y < 0.0f || rect.x + rect.width > static_cast<float>(t->width()) ||
            rect.y + rect.height > static_cast<float>(t->height()))
            return bad("the rect does not lie in the texture of " + std::to_string(t->width()) + " x " +
                       std::to_string(t->height()));
    }
    if (!(border.x >= 0.0f && border.y >= 0.0f && border.z >= 0.0f && border.w >= 0.0f))
        return bad("a border is negative");
    const bool sized = rect.width > 0.0f || rect.height > 0.0f;
    // x and z share the width, y and w the height: borders of 20 and 16 need 36 and do not fit a
    // width of 32.
    if (sized && (border.x + border.z > rect.width || border.y + border.w > rect.height))
        return bad("the border does not fit in the rect");
    return {};
}

void Sprite::OnAfterDeserialize() {
    // A rect of zero size stands for the whole texture; without a texture it stays empty.
    if (const Texture2D* t = texture.Get(); t && rect.width == 0.0f && rect.height == 0.0f)
        rect = Rect(0.0f, 0.0f, static_cast<float>(t->width()), static_cast<float>(t->height()));
}

} // namespace engine
