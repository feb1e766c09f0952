// GameplayColorResources: blenders, palette templates and textures from the built-in resources.
#include "render/colors/GameplayColorResources.h"

#include <map>
#include <memory>
#include <span>
#include <string>

#include "engine/Log.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/render/Texture2D.h"
#include "render/colors/GameplayColorBlender.h"
#include "render/colors/GameplayColorPalette.h"

namespace vurn {

// Fetches blenders, palettes and textures by resource name and connects them: loading a blender
// resolves its palettes, and a palette being prepared loads its textures from here. Callers get
// plain pointers they do not own. A failed lookup gives null rather than stopping, and a blender
// with missing palettes is still returned, with null entries in their place.
GameplayColorBlender* GameplayColorResources::LoadBlender(std::string_view name) {
    GameplayColorBlender* blender = engine::Resources::Load<GameplayColorBlender>(name);
    if (!blender) return nullptr;
    // The cached blender keeps its palettes once they have been found.
    if (blender->colorPalettes.empty() && !blender->ResolvePalettes())
        engine::Log::Error("Gameplay colour blender '" + std::string(name) + "' names palettes that are missing");
    return blender;
}

GameplayColorPalette* GameplayColorResources::LoadPalette(std::string_view name) {
    if (name.empty()) return nullptr;
    const auto* tmpl = engine::Resources::Load<engine::ObjectTemplate>(name);
    engine::GameObject* root = tmpl ? tmpl->Root() : nullptr;
    GameplayColorPalette* palette = root ? root->GetComponent<GameplayColorPalette>() : nullptr;
    if (!palette) engine::Log::Error("No gameplay colour palette in resource '" + std::string(name) + "'");
    return palette;
}

engine::Texture2D* GameplayColorResources::LoadTexture(std::string_view name) {
    // Decoded once per run; a handle to a texture destroyed since reads as missing.
    static std::map<std::string, engine::Handle<engine::Texture2D>, std::less<>> made;
    // The transparent std::less<> lets a string_view be looked up without building a string.
    if (auto it = made.find(name); it != made.end() && it->second) return it->second.Get();
    const auto* bytes = engine::Resources::Load<engine::TextAsset>(name);
    if (!bytes) return nullptr;
    const std::string& text = bytes->GetText();
    auto texture = std::make_unique<engine::Texture2D>();
    texture->SetName(std::string(name));
    // The asset's text is raw image data, passed with its size because it may contain zero bytes.
    const engine::Status decoded = texture->LoadImage(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!decoded) {
        engine::Log::Error("Texture resource '" + std::string(name) + "' is not an image: " + decoded.message);
        // The unique_ptr frees the texture here, and nothing enters the map, so a later request
        // tries again.
        return nullptr;
    }
    texture->Apply();
    // Ownership moves to RuntimeAssets; the map keeps only a handle, and the assignment below also
    // replaces a stale entry for a texture destroyed since.
    engine::Texture2D* kept = engine::RuntimeAssets::Adopt(std::move(texture));
    made[std::string(name)] = kept;
    return kept;
}

} // namespace vurn
