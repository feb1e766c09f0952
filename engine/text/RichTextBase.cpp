// RichTextBase: settings that mark the text changed, and the mesh generation.
#include "engine/text/RichTextBase.h"

#include "engine/content/Json.h"
#include "engine/text/RichText.h"
#include "engine/text/FontFace.h"
#include "engine/text/RichTextGenerator.h"

namespace engine {
namespace {

// Holds a text's settings and turns them into meshes. A setter that really changes a value calls
// MarkDirty, and NeedsRegeneration then reports true until GenerateMesh has run. GenerateMesh
// copies the settings, has the generator lay them out into m_info, writes one quad per visible
// character, lets listeners and hooks act, and uploads. GetPreferredValues measures the same
// settings with a generator and result of its own, so it leaves the built mesh alone.
template <class T>
bool Change(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

} // namespace

RichTextBase::RichTextBase() : m_generator(std::make_unique<RichTextGenerator>()) {}
RichTextBase::~RichTextBase() = default;

void RichTextBase::MarkDirty() {
    m_dirty = true;
    // Unlike m_dirty, this is not reset by a build; GetPreferredValues compares it to tell whether
    // a cached size is still current.
    ++m_changes;
    OnTextChanged();
}

void RichTextBase::SetText(std::string_view value) {
    if (m_text == value) return;
    m_text.assign(value);
    MarkDirty();
}

void RichTextBase::SetFont(RichTextFontAsset* value) {
    if (m_font.Get() == value) return;
    m_font = value;
    MarkDirty();
}

void RichTextBase::SetFontSharedMaterial(Material* value) {
    if (m_fontSharedMaterial.Get() == value) return;
    m_fontSharedMaterial = value;
    MarkDirty();
}

void RichTextBase::SetSpriteAsset(RichTextSpriteAsset* value) {
    if (m_spriteAsset.Get() == value) return;
    m_spriteAsset = value;
    MarkDirty();
}

void RichTextBase::SetFontSize(float value) {
    if (Change(m_fontSize, value)) MarkDirty();
}
void RichTextBase::SetCharacterSpacing(float value) {
    if (Change(m_characterSpacing, value)) MarkDirty();
}
void RichTextBase::SetLineSpacing(float value) {
    if (Change(m_lineSpacing, value)) MarkDirty();
}
void RichTextBase::SetFontStyle(FontStyles value) {
    if (Change(m_fontStyle, value)) MarkDirty();
}
void RichTextBase::SetAlignment(TextAlignmentOptions value) {
    if (Change(m_alignment, value)) MarkDirty();
}
void RichTextBase::SetHorizontalAlignment(HorizontalAlignmentOptions value) {
    // Passing through SetAlignment keeps the other axis and skips MarkDirty when the combined
    // value is unchanged.
    SetAlignment(Combine(value, verticalAlignment()));
}
void RichTextBase::SetVerticalAlignment(VerticalAlignmentOptions value) {
    SetAlignment(Combine(horizontalAlignment(), value));
}
void RichTextBase::SetEnableWordWrapping(bool value) {
    if (Change(m_wordWrapping, value)) MarkDirty();
}
void RichTextBase::SetOverflowMode(TextOverflowModes value) {
    if (Change(m_overflow, value)) MarkDirty();
}
void RichTextBase::SetIsRightToLeftText(bool value) {
    if (Change(m_rightToLeft, value)) MarkDirty();
}

bool RichTextBase::NeedsRegeneration() const {
    // The atlas count is shared by all faces, so growth in a face this text does not use also asks
    // for a rebuild.
    return m_dirty || m_builtAtlasGeneration != FontFace::atlasGeneration();
}

void RichTextBase::FillSettings(RichTextSettings& s) const {
    s.text = m_text;
    s.font = m_font ? m_font.Get() : RichTextFontAsset::Default();
    s.fontMaterial = LayoutFontMaterial();
    s.spriteAsset = m_spriteAsset.Get();
    s.fontSize = m_fontSize;
    s.fontScale = FontScale();
    s.color = color();
    s.characterSpacing = m_characterSpacing;
    s.lineSpacing = m_lineSpacing;
    s.fontStyle = m_fontStyle;
    s.alignment = m_alignment;
    s.wordWrapping = m_wordWrapping;
    s.overflow = m_overflow;
    s.rightToLeft = m_rightToLeft;
    s.rect = LayoutRect();
}

// Builds at once, without asking NeedsRegeneration.
void RichTextBase::ForceMeshUpdate() { GenerateMesh(); }

void RichTextBase::GenerateMesh() {
    OnPreGenerateMesh();
    RichTextSettings settings;
    FillSettings(settings);
    m_generator->Generate(settings, m_info);
    FillMeshes();
    // Cleared before the listeners run, so a setter called from one marks the text dirty again and
    // that mark survives this build.
    m_dirty = false;
    // Read after Generate, so an atlas that grew during layout does not by itself trigger another
    // build.
    m_builtAtlasGeneration = FontFace::atlasGeneration();
    ++m_generations;
    onPreRenderText.Raise(m_info);
    OnPostGenerateMesh();
    // The hook may have pointed a sprite material at another texture.
    for (int i = 0; i < m_info.materialCount; ++i) {
        RichTextMaterialReference& ref = m_info.materialReferences[static_cast<std::size_t>(i)];
        // Only sprite entries are refreshed; font entries keep the texture they have.
        if (ref.spriteAsset) ref.texture = ref.spriteAsset->drawTexture();
    }
    // Last, so that listeners and the hook have finished with m_info.
    UploadMesh();
}

void RichTextBase::FillMeshes() {
    // meshInfo grows here but never shrinks, so materialCount says how many entries are in use.
    // Quads are appended, so the arrays must hold nothing from an earlier build on entry.
    RichTextInfo& info = m_info;
    while (info.meshInfo.size() < static_cast<std::size_t>(info.materialCount)) info.meshInfo.emplace_back();
    for (int i = 0; i < info.characterCount; ++i) {
        RichTextCharacterInfo& ch = info.characterInfo[static_cast<std::size_t>(i)];
        if (!ch.isVisible) continue;
        // Called before the corners, coordinates and colour are read, so a change it makes to ch
        // reaches the mesh.
        if (ch.elementType == RichTextElementType::Sprite) OnWillWriteSpriteVertices(i, ch);
        RichTextMeshInfo& mesh = info.meshInfo[static_cast<std::size_t>(ch.materialReferenceIndex)];
        const int base = static_cast<int>(mesh.vertices.size());
        mesh.vertices.insert(mesh.vertices.end(), {ch.bottomLeft, ch.topLeft, ch.topRight, ch.bottomRight});
        mesh.uvs0.insert(mesh.uvs0.end(), {ch.uvBottomLeft, ch.uvTopLeft, ch.uvTopRight, ch.uvBottomRight});
        mesh.colors32.insert(mesh.colors32.end(), {ch.color, ch.color, ch.color, ch.color});
        // Two clockwise triangles share the diagonal. For the third quad of a mesh base is 8,
        // giving 8, 9, 10 and 10, 11, 8.
        mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
}

Vector2 RichTextBase::GetPreferredValues(float width) {
    // Wrapped and unwrapped sizes have a slot each, so asking for both in turn does not push
    // either out. Each slot remembers one width only.
    Measured& slot = width > 0.0f ? m_wrapped : m_unwrapped;
    if (slot.changes == m_changes && slot.width == width) return slot.size;
    if (!m_measurer) {
        m_measurer = std::make_unique<RichTextGenerator>();
        m_measured = std::make_unique<RichTextInfo>();
    }
    RichTextSettings settings;
    FillSettings(settings);
    // The rect has no height, and Overflow mode goes with it so that the text is not cut to fit. A
    // width of 200 wraps at 200 if wrapping is on; 0 or less measures unwrapped.
    settings.rect = Rect(0.0f, 0.0f, width > 0.0f ? width : 0.0f, 0.0f);
    settings.wordWrapping = m_wordWrapping && width > 0.0f;
    settings.overflow = TextOverflowModes::Overflow;
    m_measurer->Generate(settings, *m_measured);
    slot = Measured{m_changes, width, m_measured->preferredSize};
    return slot.size;
}

// These entries point at the members, not the setters, so a write through them does not call
// MarkDirty. The strings are separate from the member names: "overflowMode" stands for m_overflow.
void RichTextBase::DescribeFields(FieldList<RichTextBase>& f) {
    f.Add("text", &RichTextBase::m_text);
    f.Add("font", &RichTextBase::m_font);
    f.Add("fontSharedMaterial", &RichTextBase::m_fontSharedMaterial);
    f.Add("spriteAsset", &RichTextBase::m_spriteAsset);
    f.Add("fontSize", &RichTextBase::m_fontSize);
    f.Add("characterSpacing", &RichTextBase::m_characterSpacing);
    f.Add("lineSpacing", &RichTextBase::m_lineSpacing);
    f.Add("fontStyle", &RichTextBase::m_fontStyle);
    f.Add("alignment", &RichTextBase::m_alignment);
    f.Add("enableWordWrapping", &RichTextBase::m_wordWrapping);
    f.Add("overflowMode", &RichTextBase::m_overflow);
    f.Add("isRightToLeftText", &RichTextBase::m_rightToLeft);
}

} // namespace engine
