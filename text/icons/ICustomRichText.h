#pragma once
// What the game's world and interface rich-text components share: a font by
// name and inline icons drawn from the shared icon texture.
#include <string>

#include "engine/Fwd.h"
#include "text/Fwd.h"

namespace vurn {

class ICustomRichText {
public:
    virtual ~ICustomRichText() = default;
    virtual const std::string& FontName() const = 0;
    virtual void SetFontName(const std::string& value) = 0;
    // Pixels of the shared texture per unit of the text's local space.
    virtual float SpriteResolutionScale() const = 0;
    virtual void SetSharedMaterialProperty(engine::Material* material) = 0;
    virtual void SetFontAssetProperty(engine::RichTextFontAsset* font) = 0;
    virtual CustomRichTextHelper& Helper() = 0;
};

} // namespace vurn
