#pragma once
// What the world and interface rich-text components share (not a component
// itself): the text and its settings, the text info of the last layout and
// the mesh generation around it. Layout rules and tags: RichTextGenerator.h.
//
// Generation: OnPreGenerateMesh; the layout; per sub-mesh the vertices of
// each visible character in reading order, a sprite character's after
// OnWillWriteSpriteVertices (which may rewrite its texture coordinates);
// onPreRenderText with the finished info (its meshes may still be edited);
// OnPostGenerateMesh (which may still point a sprite asset's material at
// another texture); the meshes go to the renderer. A text regenerates when
// one of its inputs changed or a font atlas grew, never otherwise;
// ForceMeshUpdate regenerates at once. Once its buffers are warm a
// regeneration allocates nothing.
//
// Right to left: with isRightToLeftText set, characters are taken from the end
// of the text and each line is placed from the right towards the left. The
// game sets it together with a text in visual order that it reversed (see
// RightToLeftText): reading it from the end restores the order it was shaped
// in, so it wraps in that order and still reads from the right.
//
// Links are only reported (textInfo().linkInfo, FindLinkAt); the engine never
// opens them. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Fwd.h"
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Event.h"
#include "engine/text/RichTextInfo.h"
#include "engine/text/TextOptions.h"

namespace engine {

class RichTextBase {
public:
    RichTextBase();
    virtual ~RichTextBase();
    RichTextBase(const RichTextBase&) = delete;
    RichTextBase& operator=(const RichTextBase&) = delete;

    const std::string& text() const { return m_text; }
    void SetText(std::string_view value);
    // Null draws with the built-in default font.
    RichTextFontAsset* font() const { return m_font.Get(); }
    void SetFont(RichTextFontAsset* value);
    // Draws the text's own font in place of the font's material (world text;
    // interface text takes it as its graphic's material).
    Material* fontSharedMaterial() const { return m_fontSharedMaterial.Get(); }
    virtual void SetFontSharedMaterial(Material* value);
    // The sprite asset that <sprite name="..."> and <sprite=3> name.
    RichTextSpriteAsset* spriteAsset() const { return m_spriteAsset.Get(); }
    void SetSpriteAsset(RichTextSpriteAsset* value);
    float fontSize() const { return m_fontSize; }
    void SetFontSize(float value);
    virtual Color color() const = 0;
    virtual void SetColor(Color value) = 0;
    // Hundredths of an em after each character / between lines.
    float characterSpacing() const { return m_characterSpacing; }
    void SetCharacterSpacing(float value);
    float lineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float value);
    FontStyles fontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyles value);
    TextAlignmentOptions alignment() const { return m_alignment; }
    void SetAlignment(TextAlignmentOptions value);
    HorizontalAlignmentOptions horizontalAlignment() const { return HorizontalOf(m_alignment); }
    VerticalAlignmentOptions verticalAlignment() const { return VerticalOf(m_alignment); }
    void SetHorizontalAlignment(HorizontalAlignmentOptions value);
    void SetVerticalAlignment(VerticalAlignmentOptions value);
    bool enableWordWrapping() const { return m_wordWrapping; }
    void SetEnableWordWrapping(bool value);
    TextOverflowModes overflowMode() const { return m_overflow; }
    void SetOverflowMode(TextOverflowModes value);
    bool isRightToLeftText() const { return m_rightToLeft; }
    void SetIsRightToLeftText(bool value);

    // The last layout's result.
    const RichTextInfo& textInfo() const { return m_info; }
    // Regenerates now, whatever changed.
    void ForceMeshUpdate();
    // How many times the mesh was generated.
    std::uint64_t generationCount() const { return m_generations; }
    // The link at a point of the text's local space; -1 when none.
    int FindLinkAt(Vector2 localPoint) const { return m_info.FindLinkAt(localPoint); }
    // The width of the widest line and the lines' height, wrapped at `width`
    // (unwrapped when it is 0 or less), without touching the text info.
    Vector2 GetPreferredValues(float width);

    // Raised after each layout, before the meshes go to the renderer.
    Event<RichTextInfo&> onPreRenderText;

    static void DescribeFields(FieldList<RichTextBase>& f);

protected:
    virtual void OnPreGenerateMesh() {}
    virtual void OnPostGenerateMesh() {}
    // Just before a sprite character's four vertices are written.
    virtual void OnWillWriteSpriteVertices(int /*characterIndex*/, RichTextCharacterInfo& /*character*/) {}

    // The rectangle laid out in, in local space.
    virtual Rect LayoutRect() const = 0;
    // Local units per unit of font size.
    virtual float FontScale() const = 0;
    // Sub-mesh 0's material when the layout should choose it.
    virtual Material* LayoutFontMaterial() const { return nullptr; }
    // Hands the text info's meshes to the renderer.
    virtual void UploadMesh() = 0;
    // An input changed (after the text noted it).
    virtual void OnTextChanged() {}

    // Changed inputs, or an atlas that grew since the last generation.
    bool NeedsRegeneration() const;
    void GenerateMesh();
    RichTextInfo& mutableTextInfo() { return m_info; }
    // Notes a change of an input the component holds (colour, rectangle).
    void MarkDirty();

private:
    void FillSettings(RichTextSettings& s) const;
    void FillMeshes();

    std::string m_text;
    Handle<RichTextFontAsset> m_font;
    Handle<Material> m_fontSharedMaterial;
    Handle<RichTextSpriteAsset> m_spriteAsset;
    float m_fontSize = 36.0f;
    float m_characterSpacing = 0.0f;
    float m_lineSpacing = 0.0f;
    FontStyles m_fontStyle = FontStyles::Normal;
    TextAlignmentOptions m_alignment = TextAlignmentOptions::TopLeft;
    bool m_wordWrapping = true;
    TextOverflowModes m_overflow = TextOverflowModes::Overflow;
    bool m_rightToLeft = false;

    bool m_dirty = true;
    std::uint64_t m_builtAtlasGeneration = 0;
    std::uint64_t m_generations = 0;
    std::unique_ptr<RichTextGenerator> m_generator;
    RichTextInfo m_info;
    // Measuring keeps a layout of its own; the unwrapped size and the last
    // wrapped one are kept until an input changes.
    struct Measured {
        std::uint64_t changes = ~0ull;
        float width = 0.0f;
        Vector2 size;
    };
    std::unique_ptr<RichTextGenerator> m_measurer;
    std::unique_ptr<RichTextInfo> m_measured;
    std::uint64_t m_changes = 0;
    Measured m_unwrapped, m_wrapped;
};

} // namespace engine
