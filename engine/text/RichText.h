#pragma once
// The assets of rich text (fonts with their fallbacks, inline sprite assets)
// and the renderer's hook that asks for a sprite asset by name.
// They stand in for the text layer's own and hold only what is looked up by
// name; nothing draws them yet. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/render/Material.h"

namespace engine {

class RichTextFontAsset : public Asset {
public:
    RichTextFontAsset() = default;
    explicit RichTextFontAsset(std::string name) : Asset(std::move(name)) {}

    Handle<Material> material;
    // Fonts searched, in order, for a character this one lacks.
    std::vector<Handle<RichTextFontAsset>> fallbackFontAssetTable;

    static void DescribeFields(FieldList<RichTextFontAsset>& f) {
        f.Base<Asset>();
        f.Add("material", &RichTextFontAsset::material);
        f.Add("fallbackFontAssetTable", &RichTextFontAsset::fallbackFontAssetTable);
    }
};

class RichTextSpriteAsset : public Asset {
public:
    RichTextSpriteAsset() = default;
    explicit RichTextSpriteAsset(std::string name) : Asset(std::move(name)) {}
    static void DescribeFields(FieldList<RichTextSpriteAsset>& f) { f.Base<Asset>(); }
};

class RichText {
public:
    // Asked (hash code, name) for an inline sprite asset the text names; one handler at a time.
    using SpriteAssetRequest = std::function<RichTextSpriteAsset*(int, const std::string&)>;
    static SpriteAssetRequest& spriteAssetRequest() {
        static SpriteAssetRequest handler;
        return handler;
    }
};

namespace detail {
inline const RegisterType<RichTextFontAsset, Asset> richTextFontAssetRegistration{"engine::RichTextFontAsset"};
inline const RegisterType<RichTextSpriteAsset, Asset> richTextSpriteAssetRegistration{"engine::RichTextSpriteAsset"};
} // namespace detail

} // namespace engine
