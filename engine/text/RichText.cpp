// RichText: sprite assets asked for by name, remembered once found.
#include "engine/text/RichText.h"

namespace engine {

// Looks up sprite assets by name through the installed request hook, handing it a 32-bit hash with
// the name, and reuses each answer while its handle still resolves.
int RichText::HashCode(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<int>(h);
}

RichTextSpriteAsset* RichText::FindSpriteAsset(std::string_view name) {
    static detail::StringMap<Handle<RichTextSpriteAsset>> found;
    if (auto it = found.find(name); it != found.end()) {
        if (RichTextSpriteAsset* asset = it->second.Get()) return asset;
        // The asset is gone, so the hook is asked again.
        found.erase(it);
    }
    const SpriteAssetRequest& request = spriteAssetRequest();
    if (!request) return nullptr;
    const std::string key(name);
    RichTextSpriteAsset* asset = request(HashCode(name), key);
    // Misses are not stored, so an unknown name can be found later.
    if (asset) found.emplace(key, Handle<RichTextSpriteAsset>(asset));
    return asset;
}

} // namespace engine
