#pragma once
// Assets made at run time that belong to no bundle and no caller (shared
// meshes, material copies): kept here until destroyed, so anybody holding a
// handle can destroy one and every other handle reads it as missing.
// Main thread only.

#include <memory>

#include "engine/content/Asset.h"

namespace engine {

class RuntimeAssets {
public:
    template <class T>
        requires std::is_base_of_v<Asset, T>
    static T* Adopt(std::unique_ptr<T> asset) {
        T* raw = asset.get();
        AdoptAsset(std::unique_ptr<Asset>(std::move(asset)));
        return raw;
    }
    // Ends an adopted asset; anything else is left alone (false).
    static bool Destroy(const Asset* asset);
    static int count();

private:
    static void AdoptAsset(std::unique_ptr<Asset> asset);
};

} // namespace engine
