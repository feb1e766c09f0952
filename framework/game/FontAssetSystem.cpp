// FontAssetSystem: fonts for names and sprite assets for rich text.
#include "framework/game/FontAssetSystem.h"

#include "engine/content/Resources.h"
#include "engine/ProcessInstance.h"
#include "framework/game/StandardGameSystems.h"

namespace vurn {
namespace {

// Loads the asset at "Fonts/" plus the entry's name, so an entry named "Title" reads
// "Fonts/Title", and changes that loaded asset in place.
void AssignEmptyFont(FontAssetSystemSettings::FontForName& entry) {
    entry.emptyFont = std::make_shared<FontAssetSystemSettings::FontForName>();
    engine::RichTextFontAsset* builtIn = engine::Resources::Load<engine::RichTextFontAsset>("Fonts/" + entry.name);
    if (builtIn) {
        // Clearing first leaves at most one fallback, the entry's own font, however often this
        // runs on the same asset.
        builtIn->fallbackFontAssetTable.clear();
        if (entry.font) builtIn->fallbackFontAssetTable.push_back(entry.font);
    }
    // Null when the load found nothing; the emptyFont entry itself exists either way.
    entry.emptyFont->font = builtIn;
}

} // namespace

void FontAssetSystem::Init(IGameSettings* gameSettings) {
    SettingsOnlyGameSystem::Init(gameSettings);
    if (FontAssetSystemSettings* settings = Settings.Get()) {
        for (auto& entry : settings->fonts) AssignEmptyFont(entry);
    }
    engine::RichText::spriteAssetRequest() = [this](int hashCode, const std::string& name) {
        return RequestSprite(hashCode, name);
    };
    installedRequestHandler = true;
    // Raised once the fonts and the handler are in place, then cleared so that a later Init does
    // not call the same subscribers again.
    onInitialized().Raise();
    onInitialized().Clear();
    // The render-to-texture system draws its objects into this sprite asset's characters.
    if (auto* renderToTexture = engine::ProcessInstance<ISceneObjectsToRenderTextureAdder>::Get())
        renderToTexture->SetSpriteAsset(Settings ? Settings->renderedObjectsSpriteAsset.Get() : nullptr);
}

FontAssetSystem::~FontAssetSystem() {
    // The handler holds this system; a game that ends without shutting down must not leave it behind.
    if (installedRequestHandler) engine::RichText::spriteAssetRequest() = nullptr;
}

void FontAssetSystem::Shutdown() {
    if (installedRequestHandler) engine::RichText::spriteAssetRequest() = nullptr;
    // Keeps the destructor from removing a handler that another system has installed since.
    installedRequestHandler = false;
}

// The last entry with a matching name wins, and the first entry stands in for an empty or unknown
// name: with A, B, B, asking for B gives the third and C gives A.
const FontAssetSystemSettings::FontForName* FontAssetSystem::GetFontForName(const std::string& name) const {
    const FontAssetSystemSettings* settings = Settings.Get();
    if (!settings || settings->fonts.empty()) return nullptr;
    const FontAssetSystemSettings::FontForName* found = &settings->fonts.front();
    if (name.empty()) return found;
    for (const auto& entry : settings->fonts) {
        if (entry.name == name) found = &entry;
    }
    return found;
}

engine::RichTextSpriteAsset* FontAssetSystem::RequestSprite(int, const std::string& name) const {
    const FontAssetSystemSettings* settings = Settings.Get();
    if (!settings) return nullptr;
    // Tested before the list, so a listed entry of this name is never reached.
    if (name == "Objects") return settings->renderedObjectsSpriteAsset.Get();
    for (const auto& entry : settings->spriteAssets) {
        if (entry.name == name) return entry.spriteAsset.Get();
    }
    return nullptr;
}

} // namespace vurn
