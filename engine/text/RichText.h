#pragma once
// The assets of rich text and the renderer's hook that asks for a sprite
// asset by name. Main thread only.
//
// A font asset names its font file: a plain file name (or a path below it) in
// the folder "fonts" of the streaming-assets folder, which the build fills
// with the system's fonts; names that climb out of the folder ("..", absolute
// paths) find nothing. Its faces (regular, and bold / italic when it names
// them) are loaded on first use. Characters it lacks are looked for in its
// fallback fonts, in order, depth first: first `fallbackFontAssetTable`, then
// the built-in resources named in `fallbackFontNames` (added to the table on
// first use, since asset files cannot hold references to each other).
//
// A sprite asset is a sheet of inline pictures: a texture, the material that
// draws it, and its characters (name, place on the sheet, metrics), looked up
// by name or index.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

class FontFace;

namespace detail {
// Lets maps keyed by std::string be searched with a std::string_view.
struct TransparentStringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class V>
using StringMap = std::unordered_map<std::string, V, TransparentStringHash, std::equal_to<>>;
} // namespace detail

class RichTextFontAsset : public Asset {
public:
    RichTextFontAsset();
    explicit RichTextFontAsset(std::string name);
    ~RichTextFontAsset() override;

    std::string fontFile;
    // The face of a collection (.ttc); 0 for a plain file.
    int faceIndex = 0;
    // Faces of the family drawn for bold and italic text; without them the
    // regular face is emboldened or slanted.
    std::string boldFontFile;
    int boldFaceIndex = 0;
    std::string italicFontFile;
    int italicFaceIndex = 0;
    // Pixels per em of the glyphs in the atlas.
    int samplingPixelSize = 48;
    // Draws the regular face in world text; the face's own material when
    // unset. Its "_MainTex" follows the regular face's atlas.
    Handle<Material> material;
    std::vector<Handle<RichTextFontAsset>> fallbackFontAssetTable;
    std::vector<std::string> fallbackFontNames;

    // The faces; null when the file is missing or unreadable (said once in the log).
    FontFace* face();
    FontFace* boldFace();
    FontFace* italicFace();
    // Faces made elsewhere (from bytes, say), in place of the files.
    void SetFaces(std::unique_ptr<FontFace> regular, std::unique_ptr<FontFace> bold = nullptr,
                  std::unique_ptr<FontFace> italic = nullptr);
    // The fallback table, with the named fallbacks added on first call.
    const std::vector<Handle<RichTextFontAsset>>& fallbacks();
    // `material`, made when missing, drawing the regular face's current atlas; null without a face.
    Material* atlasMaterial();

    // The built-in "Fonts/Default", drawn by texts that name no font.
    static RichTextFontAsset* Default();
    // The folder font files are found in.
    static std::string FontFolder();
    // Where `fileName` lies in FontFolder(); empty for a name that would leave it.
    static std::string FontPath(std::string_view fileName);

    static void DescribeFields(FieldList<RichTextFontAsset>& f) {
        f.Base<Asset>();
        f.Add("fontFile", &RichTextFontAsset::fontFile);
        f.Add("faceIndex", &RichTextFontAsset::faceIndex);
        f.Add("boldFontFile", &RichTextFontAsset::boldFontFile);
        f.Add("boldFaceIndex", &RichTextFontAsset::boldFaceIndex);
        f.Add("italicFontFile", &RichTextFontAsset::italicFontFile);
        f.Add("italicFaceIndex", &RichTextFontAsset::italicFaceIndex);
        f.Add("samplingPixelSize", &RichTextFontAsset::samplingPixelSize);
        f.Add("material", &RichTextFontAsset::material);
        f.Add("fallbackFontAssetTable", &RichTextFontAsset::fallbackFontAssetTable);
        f.Add("fallbackFontNames", &RichTextFontAsset::fallbackFontNames);
    }

private:
    struct Slot {
        std::unique_ptr<FontFace> face;
        bool tried = false;
    };
    FontFace* Loaded(Slot& slot, const std::string& file, int index);

    Slot m_regular, m_bold, m_italic;
    bool m_namesResolved = false;
};

// One picture of a sprite asset. Sizes in pixels of the sheet; the sprite is
// drawn `scale` × its pixels ÷ the asset's pixelsPerEm ems tall.
struct RichTextSpriteCharacter {
    std::string name;
    // On the sheet, from its lower left.
    Rect rect;
    // The left edge from the pen, the top edge above the baseline.
    Vector2 offset;
    float advance = 0.0f;
    float scale = 1.0f;

    static void DescribeFields(FieldList<RichTextSpriteCharacter>& f) {
        f.Add("name", &RichTextSpriteCharacter::name);
        f.Add("rect", &RichTextSpriteCharacter::rect);
        f.Add("offset", &RichTextSpriteCharacter::offset);
        f.Add("advance", &RichTextSpriteCharacter::advance);
        f.Add("scale", &RichTextSpriteCharacter::scale);
    }
};

class RichTextSpriteAsset : public Asset {
public:
    RichTextSpriteAsset();
    explicit RichTextSpriteAsset(std::string name);
    ~RichTextSpriteAsset() override;

    Handle<Texture> spriteSheet;
    // Draws the sheet in world text; made on first use when unset.
    Handle<Material> material;
    float pixelsPerEm = 32.0f;
    std::vector<RichTextSpriteCharacter> spriteCharacterTable;

    // The index of the first character of that name; -1 when none.
    int FindSprite(std::string_view name) const;
    const RichTextSpriteCharacter* sprite(int index) const;
    // `material`, made when missing with the sheet as "_MainTex".
    Material* drawMaterial();
    // The texture interface text draws: the material's "_MainTex" when it has
    // one (someone may have pointed it elsewhere), else the sheet.
    Texture* drawTexture();

    static void DescribeFields(FieldList<RichTextSpriteAsset>& f) {
        f.Base<Asset>();
        f.Add("spriteSheet", &RichTextSpriteAsset::spriteSheet);
        f.Add("material", &RichTextSpriteAsset::material);
        f.Add("pixelsPerEm", &RichTextSpriteAsset::pixelsPerEm);
        f.Add("spriteCharacterTable", &RichTextSpriteAsset::spriteCharacterTable);
    }

private:
    mutable detail::StringMap<int> m_byName;
    mutable std::size_t m_indexedCount = 0;
    std::unique_ptr<Material> m_ownMaterial;
};

class RichText {
public:
    // Asked (hash code, name) for an inline sprite asset a text names that is
    // not its own; one handler at a time.
    using SpriteAssetRequest = std::function<RichTextSpriteAsset*(int, const std::string&)>;
    static SpriteAssetRequest& spriteAssetRequest() {
        static SpriteAssetRequest handler;
        return handler;
    }
    // The sprite asset of that name through the request hook; what it gave
    // before is kept while it lives, so a text asks once. Null when unknown.
    static RichTextSpriteAsset* FindSpriteAsset(std::string_view name);
    // The hash code handed to the hook with a name.
    static int HashCode(std::string_view name);
};

namespace detail {
inline const RegisterType<RichTextFontAsset, Asset> richTextFontAssetRegistration{"engine::RichTextFontAsset"};
inline const RegisterType<RichTextSpriteAsset, Asset> richTextSpriteAssetRegistration{"engine::RichTextSpriteAsset"};
} // namespace detail

} // namespace engine
