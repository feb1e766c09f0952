// RichTextInfo: emptying it for the next layout, and finding links.
#include "engine/text/RichTextInfo.h"

#include <algorithm>

namespace engine {

// Empties the layout result for refilling and finds the link under a point by testing its
// characters' boxes. The vectors and the id string are cleared rather than replaced, and the
// meshes are emptied one by one instead of being dropped, so their own arrays stay warm too.
void RichTextInfo::Clear() {
    characterCount = visibleCharacterCount = spriteCount = wordCount = lineCount = linkCount = materialCount = 0;
    characterInfo.clear();
    lineInfo.clear();
    linkInfo.clear();
    materialReferences.clear();
    for (RichTextMeshInfo& mesh : meshInfo) mesh.Clear();
    preferredSize = Vector2();
    textBounds = Rect();
    linkIds.clear();
}

int RichTextInfo::FindLinkAt(Vector2 localPoint) const {
    for (std::size_t l = 0; l < linkInfo.size(); ++l) {
        const RichTextLinkInfo& link = linkInfo[l];
        const int end = std::min(link.firstCharacterIndex + link.characterCount, static_cast<int>(characterInfo.size()));
        for (int k = link.firstCharacterIndex; k < end; ++k) {
            const RichTextCharacterInfo& ch = characterInfo[static_cast<std::size_t>(k)];
            // Characters without a quad are skipped, so the gap at a space inside a link finds
            // nothing unless a neighbour's box reaches over it.
            if (!ch.isVisible) continue;
            // The box covers both the advance and the quad's bottom edge, so a glyph overhanging
            // its advance can still be hit there.
            const float left = std::min(ch.origin, ch.bottomLeft.x), right = std::max(ch.origin + ch.xAdvance, ch.bottomRight.x);
            if (localPoint.x >= left && localPoint.x <= right && localPoint.y >= ch.descender && localPoint.y <= ch.ascender)
                return static_cast<int>(l);
        }
    }
    return -1;
}

} // namespace engine
