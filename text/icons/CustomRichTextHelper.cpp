// The game's rich texts: fonts by name and icons from the shared icon texture.
#include "text/icons/CustomRichTextHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/text/RichText.h"
#include "engine/text/RichTextBase.h"
#include "engine/text/RichTextInfo.h"
#include "framework/game/FontAssetSystem.h"
#include "framework/game/Game.h"
#include "text/icons/ICustomRichText.h"
#include "text/icons/SceneObjectsToRenderTexture.h"

namespace vurn {

namespace {
// Gives a rich text its named font and points its icons at the shared texture. For each mesh,
// BeforeGenerateMesh empties the per-mesh records, WillWriteSpriteVertices fills them, and
// AfterGenerateMesh turns them into references, binds the texture and notes the packing
// generation. The usage table and the list of texts with icons are static, so all helpers share
// them. Through that list a usage asks the texts how large a picture they need, and
// UpdateSpriteRenderingTexts reaches the texts whose mesh may be out of date.
constexpr int kMinimumResolution = 24;
} // namespace

void CustomRichTextHelper::SpriteUsage::AddReference(CustomRichTextHelper* text) {
    // Read before the insert, because the first text is the one that registers this usage with the
    // handle; later texts just join the set.
    const bool wasEmpty = UsedByTexts.empty();
    UsedByTexts.insert(text);
    if (!textureHandle)
        if (auto* system = SceneObjectsToRenderTexture::Instance())
            textureHandle = system->GetOrAddUniqueRenderHandleForSpriteIndex(spriteIndex);
    if (wasEmpty && textureHandle) textureHandle->AddTarget(this);
}

void CustomRichTextHelper::SpriteUsage::Release(CustomRichTextHelper* text) {
    UsedByTexts.erase(text);
    // With texts A and B showing the icon, releasing A keeps the registration and releasing B ends
    // it.
    if (UsedByTexts.empty() && textureHandle) textureHandle->RemoveTarget(this);
}

int CustomRichTextHelper::SpriteUsage::PreferredResolution() const {
    int resolution = kMinimumResolution;
    // Goes through the texts that hold icons, not just the users of this one; a text without this
    // icon answers 0 and so cannot raise the result.
    for (const CustomRichTextHelper* text : s_textsWithRenderedSprites)
        resolution = std::max(resolution, text->PreferredSizeForSprite(spriteIndex));
    return resolution;
}

CustomRichTextHelper::CustomRichTextHelper(ICustomRichText& parent_, engine::RichTextBase& parentText_,
                                           engine::Behaviour& component)
    : parent(parent_), parentText(parentText_), m_component(component) {}

CustomRichTextHelper::~CustomRichTextHelper() {
    // The waiting callback captures this helper, so it has to be unsubscribed before the helper is
    // gone.
    if (m_waitingForFont) FontAssetSystem::onInitialized().Unsubscribe(m_fontToken);
    // The usages and the shared list hold plain pointers to this helper, so both must drop it
    // here.
    for (int index : renderedSprites) GetSpriteUsage(index).Release(this);
    std::erase(s_textsWithRenderedSprites, this);
}

void CustomRichTextHelper::Awake() {
    hasAwoken = true;
    // A false result means either no font system yet or no entry for the name. Both wait for the
    // system's initialised event, and the flag keeps a second call from subscribing twice.
    if (ApplyFont() || m_waitingForFont) return;
    m_waitingForFont = true;
    m_fontToken = FontAssetSystem::onInitialized().Subscribe([this] {
        m_waitingForFont = false;
        (void)ApplyFont();
    });
}

bool CustomRichTextHelper::ApplyFont() {
    FontAssetSystem* fonts = nullptr;
    if (!Game::TryGetSystem(fonts) || !fonts) return false;
    const FontAssetSystemSettings::FontForName* entry = fonts->GetFontForName(parent.FontName());
    if (!entry) return false;
    parent.SetFontAssetProperty(entry->font.Get());
    parent.SetSharedMaterialProperty(entry->fontMaterial());
    hasSetFont = true;
    return true;
}

void CustomRichTextHelper::BeforeGenerateMesh() {
    currentMeshSprites.clear();
    renderedSpriteCharacters.clear();
    renderedSpriteMaterialIndecies.clear();
}

void CustomRichTextHelper::WillWriteSpriteVertices(engine::RichTextCharacterInfo& character, int characterIndex) {
    engine::RichTextSpriteAsset* objects = SceneObjectsToRenderTexture::SpriteAsset();
    // Sprites from other sprite assets keep the coordinates they came with and are not counted as
    // icons.
    if (!objects || character.spriteAsset != objects) return;
    const int s = character.spriteIndex;
    (void)GetSpriteUsage(s);
    const float width = std::fabs(character.bottomRight.x - character.bottomLeft.x);
    auto [it, inserted] = currentMeshSprites.emplace(s, width);
    // The widest use counts: the same icon at widths 10 and 14 is recorded as 14, so its picture
    // is sized for the larger one.
    if (!inserted) it->second = std::max(it->second, width);
    renderedSpriteCharacters.push_back({characterIndex, s});
    renderedSpriteMaterialIndecies.insert(character.materialReferenceIndex);

    engine::Rect uvs;
    if (auto* system = SceneObjectsToRenderTexture::Instance())
        if (const auto* handle = system->GetOrAddUniqueRenderHandleForSpriteIndex(s)) uvs = handle->tightUvs;
    character.uvBottomLeft = engine::Vector2(uvs.xMin(), uvs.yMin());
    character.uvTopLeft = engine::Vector2(uvs.xMin(), uvs.yMax());
    character.uvTopRight = engine::Vector2(uvs.xMax(), uvs.yMax());
    character.uvBottomRight = engine::Vector2(uvs.xMax(), uvs.yMin());
}

void CustomRichTextHelper::AfterGenerateMesh(const engine::RichTextInfo& info) {
    UpdateReferences();
    if (engine::RenderTexture* texture = SceneObjectsToRenderTexture::renderTexture()) {
        for (int index : renderedSpriteMaterialIndecies) {
            // The indices were gathered while the mesh was written, so they are checked against
            // the material count before they index the array.
            if (index < 0 || index >= info.materialCount) continue;
            const engine::RichTextMaterialReference& ref = info.materialReferences[static_cast<std::size_t>(index)];
            if (ref.spriteAsset)
                if (engine::Material* material = ref.spriteAsset->drawMaterial()) material->SetTexture("_MainTex", texture);
            if (engine::Material* material = ref.material.Get()) material->SetTexture("_MainTex", texture);
        }
    }
    // Marks this mesh as current; NeedsToRebuild stays false until the packing generation differs
    // from this value.
    lastGeneratedWithRenderTextureGenerationId = SceneObjectsToRenderTexture::PackingGenerationId();
}

void CustomRichTextHelper::UpdateReferences() {
    const bool heldAny = !renderedSprites.empty();
    // The icons held so far start as candidates for release, and those still shown are struck off.
    // Going from {1, 2} to {2, 3} adds a reference to 3, leaves 2 alone and releases 1.
    _SpritesToRemove.clear();
    _SpritesToRemove.insert(renderedSprites.begin(), renderedSprites.end());
    renderedSprites.clear();
    // A disabled text skips this and so releases everything it held. Its currentMeshSprites
    // remain, so enabling it again can take the references back without a new mesh.
    if (m_component.isActiveAndEnabled()) {
        for (const auto& [index, width] : currentMeshSprites) {
            (void)width;
            if (_SpritesToRemove.erase(index) == 0) GetSpriteUsage(index).AddReference(this);
            renderedSprites.insert(index);
        }
    }
    for (int index : _SpritesToRemove) GetSpriteUsage(index).Release(this);
    _SpritesToRemove.clear();
    const bool holdsAny = !renderedSprites.empty();
    // The shared list changes just when the text goes between no icons and some, which keeps a
    // text from being listed twice.
    if (!heldAny && holdsAny) s_textsWithRenderedSprites.push_back(this);
    else if (heldAny && !holdsAny) std::erase(s_textsWithRenderedSprites, this);
}

bool CustomRichTextHelper::NeedsToRebuild() const {
    // A text whose last mesh had no icons has no coordinates to go stale, so a repacking does not
    // regenerate it.
    return !renderedSpriteCharacters.empty() &&
           lastGeneratedWithRenderTextureGenerationId != SceneObjectsToRenderTexture::PackingGenerationId();
}

void CustomRichTextHelper::UpdateIfNeeded() {
    if (NeedsToRebuild()) parentText.ForceMeshUpdate();
}

int CustomRichTextHelper::PreferredSizeForSprite(int spriteIndex) const {
    auto it = currentMeshSprites.find(spriteIndex);
    if (it == currentMeshSprites.end()) return 0;
    // The widest use times the scale, with a quarter added. A width of 16 at scale 2 gives 40; a
    // width of 8 gives 20, which PreferredResolution lifts to its minimum of 24.
    return static_cast<int>(std::lround(parent.SpriteResolutionScale() * it->second * 1.25f));
}

void CustomRichTextHelper::UpdateSpriteRenderingTexts() {
    // By index: a regeneration may add or drop texts (a dropped one waits a frame).
    for (std::size_t i = 0; i < s_textsWithRenderedSprites.size(); ++i) s_textsWithRenderedSprites[i]->UpdateIfNeeded();
}

CustomRichTextHelper::SpriteUsage& CustomRichTextHelper::GetSpriteUsage(int index) {
    // Negative indices share slot 0. Asking for 5 in an empty table grows it to six slots and
    // fills just the last.
    const auto slot = static_cast<std::size_t>(std::max(index, 0));
    if (slot >= RenderedSpriteUsage.size()) RenderedSpriteUsage.resize(slot + 1);
    if (!RenderedSpriteUsage[slot]) {
        // Held by pointer because a handle keeps the usage's address as its target, and that
        // address must survive a later resize of the table.
        RenderedSpriteUsage[slot] = std::make_unique<SpriteUsage>();
        RenderedSpriteUsage[slot]->spriteIndex = static_cast<int>(slot);
    }
    return *RenderedSpriteUsage[slot];
}

void CustomRichTextHelper::ForgetRenderHandles() {
    // The usages and their sets of texts stay; with the pointer null, the next AddReference looks
    // the handle up again.
    for (auto& usage : RenderedSpriteUsage)
        if (usage) usage->textureHandle = nullptr;
}

} // namespace vurn
