// RichTextSpriteAsset: sprites by name, and the material that draws the sheet.
#include "engine/render/Shader.h"
#include "engine/text/RichText.h"

namespace engine {

// Looks sprites up by name through an index built on demand, and supplies the material and texture
// that draw the sheet. FindSprite gives a position in spriteCharacterTable, or -1, and sprite()
// turns that into a pointer, or null when out of range. drawTexture goes through drawMaterial, so
// asking for the texture can also create the material.
RichTextSpriteAsset::RichTextSpriteAsset() = default;
RichTextSpriteAsset::RichTextSpriteAsset(std::string name) : Asset(std::move(name)) {}
RichTextSpriteAsset::~RichTextSpriteAsset() = default;

int RichTextSpriteAsset::FindSprite(std::string_view name) const {
    auto it = m_byName.find(name);
    const bool current = m_indexedCount == spriteCharacterTable.size() &&
                         (it == m_byName.end() || (static_cast<std::size_t>(it->second) < spriteCharacterTable.size() &&
                                                   spriteCharacterTable[static_cast<std::size_t>(it->second)].name == name));
    if (!current) {
        // The table was edited since it was indexed.
        m_byName.clear();
        // Filled from the back so that the lowest index wins among duplicates: for a name at 1 and
        // 4, 4 is stored first and 1 overwrites it.
        for (std::size_t i = spriteCharacterTable.size(); i-- > 0;)
            m_byName[spriteCharacterTable[i].name] = static_cast<int>(i);
        m_indexedCount = spriteCharacterTable.size();
        // Clearing the map invalidated the earlier iterator, so the lookup is repeated.
        it = m_byName.find(name);
    }
    return it == m_byName.end() ? -1 : it->second;
}

const RichTextSpriteCharacter* RichTextSpriteAsset::sprite(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < spriteCharacterTable.size()
               ? &spriteCharacterTable[static_cast<std::size_t>(index)]
               : nullptr;
}

Material* RichTextSpriteAsset::drawMaterial() {
    if (!material) {
        m_ownMaterial = std::make_unique<Material>(Shader::Find("UnlitTexture"));
        m_ownMaterial->SetName(GetName() + " Material");
        m_ownMaterial->SetColor("_Color", Color::white);
        m_ownMaterial->SetTexture("_MainTex", spriteSheet.Get());
        m_ownMaterial->renderQueue = 3000;
        // m_ownMaterial keeps the ownership; material only refers to it, and later calls return it
        // unchanged.
        material = m_ownMaterial.get();
    }
    return material.Get();
}

Texture* RichTextSpriteAsset::drawTexture() {
    if (Material* m = drawMaterial())
        if (Texture* t = m->GetTexture("_MainTex")) return t;
    return spriteSheet.Get();
}

} // namespace engine
