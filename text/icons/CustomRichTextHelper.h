#pragma once
// The shared logic of the game's rich texts: the font by name, and icons
// whose pictures come from the shared icon texture, counted by which enabled
// texts show them.
//
// Each icon character's texture coordinates are pointed at its object's
// rectangle while the mesh is written; after the mesh the text's references
// follow the icons it now shows. A repacking raises the packing generation,
// and a text whose mesh has icons made under an older one regenerates.
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Fwd.h"
#include "engine/scene/Event.h"
#include "text/Fwd.h"
#include "ui/disc/RenderToTextureSeam.h"

namespace vurn {

class CustomRichTextHelper {
public:
    struct RenderedSpriteCharacter {
        int characterIndex = 0;
        int spriteIndex = 0;
    };

    // One per sprite index, for the whole run: registered as a target of its
    // object's handle while any enabled text shows it.
    class SpriteUsage : public RenderableFromRenderTexture {
    public:
        int spriteIndex = 0;
        std::unordered_set<CustomRichTextHelper*> UsedByTexts;
        ObjectRenderedToTextureHandle* textureHandle = nullptr;

        void AddReference(CustomRichTextHelper* text);
        void Release(CustomRichTextHelper* text);
        // Texts take the coordinates themselves.
        void PrepareForHandle(ObjectRenderedToTextureHandle&) override {}
        int PreferredResolution() const override;
    };

    // `component` is the same object as `parent` and `parentText`.
    CustomRichTextHelper(ICustomRichText& parent, engine::RichTextBase& parentText, engine::Behaviour& component);
    ~CustomRichTextHelper();
    CustomRichTextHelper(const CustomRichTextHelper&) = delete;
    CustomRichTextHelper& operator=(const CustomRichTextHelper&) = delete;

    bool hasAwoken = false;
    bool hasSetFont = false;
    int lastGeneratedWithRenderTextureGenerationId = 0;
    std::unordered_set<int> renderedSprites;
    std::vector<RenderedSpriteCharacter> renderedSpriteCharacters;
    std::unordered_map<int, float> currentMeshSprites;
    std::unordered_set<int> renderedSpriteMaterialIndecies;

    // When created: applies the font, or waits for the font system.
    void Awake();
    // Applies the font system's entry for the parent's font name.
    bool ApplyFont();
    void BeforeGenerateMesh();
    void WillWriteSpriteVertices(engine::RichTextCharacterInfo& character, int characterIndex);
    void AfterGenerateMesh(const engine::RichTextInfo& info);
    // After each mesh and when the component is enabled or disabled.
    void UpdateReferences();

    bool NeedsToRebuild() const;
    void UpdateIfNeeded();
    // 0 when the last mesh has no such icon.
    int PreferredSizeForSprite(int spriteIndex) const;

    static void UpdateSpriteRenderingTexts();
    static SpriteUsage& GetSpriteUsage(int index);
    static const std::vector<CustomRichTextHelper*>& TextsWithRenderedSprites() { return s_textsWithRenderedSprites; }
    // The icon texture's system went: its handles are gone with it.
    static void ForgetRenderHandles();

private:
    ICustomRichText& parent;
    engine::RichTextBase& parentText;
    engine::Behaviour& m_component;
    engine::EventToken m_fontToken;
    bool m_waitingForFont = false;

    static inline std::unordered_set<int> _SpritesToRemove;
    static inline std::vector<std::unique_ptr<SpriteUsage>> RenderedSpriteUsage;
    static inline std::vector<CustomRichTextHelper*> s_textsWithRenderedSprites;
};

} // namespace vurn
