#pragma once
// What a rich text's layout produced: one entry per character (tags are not
// characters; a sprite is one) in reading order, the lines, the links, and
// one mesh per material (font atlas or sprite sheet). Positions are in the
// text's local space, x right and y up. Everything is refilled in place at
// each generation, so a warm text allocates nothing. The lists hold exactly
// their counts, except meshInfo, which keeps unused meshes (with their
// storage) past materialCount.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/text/TextOptions.h"

namespace engine {

class FontFace;
class Material;
class RichTextSpriteAsset;
class Texture;

struct RichTextCharacterInfo {
    char32_t character = 0;
    // The byte in the text where the character (a sprite's tag) begins.
    int sourceIndex = 0;
    RichTextElementType elementType = RichTextElementType::Character;
    // Sprites only.
    RichTextSpriteAsset* spriteAsset = nullptr;
    int spriteIndex = -1;
    // The quad, corner by corner.
    Vector3 bottomLeft, topLeft, topRight, bottomRight;
    Vector2 uvBottomLeft, uvTopLeft, uvTopRight, uvBottomRight;
    Color32 color;
    // Has a quad: not a space, not cut off by overflow.
    bool isVisible = false;
    int lineNumber = 0;
    int materialReferenceIndex = 0;
    // The pen before the character (x), its advance, its line's baseline,
    // ascender and descender (y) and its em, in local units.
    float origin = 0.0f;
    float xAdvance = 0.0f;
    float baseLine = 0.0f;
    float ascender = 0.0f;
    float descender = 0.0f;
    float pointSize = 0.0f;
    bool bold = false;
    bool italic = false;
    // The link it belongs to; -1 for none.
    int linkIndex = -1;
};

struct RichTextLineInfo {
    int firstCharacterIndex = 0;
    int lastCharacterIndex = -1;
    int characterCount = 0;
    int visibleCharacterCount = 0;
    // Advance width without trailing spaces, in local units.
    float width = 0.0f;
    // Placed: y of the line's ascender, baseline and descender.
    float ascender = 0.0f;
    float baseline = 0.0f;
    float descender = 0.0f;
    // Ended by a line break (or the text's end) rather than by wrapping.
    bool endsParagraph = true;
};

struct RichTextLinkInfo {
    std::string_view linkId;
    int firstCharacterIndex = 0;
    int characterCount = 0;
};

// One sub-mesh: four vertices per visible character (bottom left, top left,
// top right, bottom right), two triangles each.
struct RichTextMeshInfo {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs0;
    std::vector<Color32> colors32;
    std::vector<int> triangles;
    void Clear() {
        vertices.clear();
        uvs0.clear();
        colors32.clear();
        triangles.clear();
    }
};

// What draws one sub-mesh: a face's atlas, or a sprite asset's sheet.
struct RichTextMaterialReference {
    FontFace* face = nullptr;
    RichTextSpriteAsset* spriteAsset = nullptr;
    // For world text.
    Handle<Material> material;
    // For interface text, drawn with the interface material.
    Handle<Texture> texture;
};

struct RichTextInfo {
    int characterCount = 0;
    int visibleCharacterCount = 0;
    int spriteCount = 0;
    int wordCount = 0;
    int lineCount = 0;
    int linkCount = 0;
    int materialCount = 0;
    std::vector<RichTextCharacterInfo> characterInfo;
    std::vector<RichTextLineInfo> lineInfo;
    std::vector<RichTextLinkInfo> linkInfo;
    // Sub-mesh i is drawn by materialReferences[i]; 0 is the text's own font.
    std::vector<RichTextMaterialReference> materialReferences;
    std::vector<RichTextMeshInfo> meshInfo;
    // The widest line and the lines' height, in local units.
    Vector2 preferredSize;
    // The visible quads' extent (empty when none).
    Rect textBounds;
    // The link ids' text, which linkInfo's ids view.
    std::string linkIds;

    // Counts to 0; storage kept.
    void Clear();
    // The link whose characters' boxes (advance by ascender to descender)
    // hold the point; -1 when none.
    int FindLinkAt(Vector2 localPoint) const;
};

} // namespace engine
