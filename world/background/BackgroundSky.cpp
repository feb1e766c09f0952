// BackgroundSky: cube-map skies cut from their six-face strips, one per background.
#include "world/background/BackgroundSky.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "chart/WorldReferences.h"
#include "engine/Log.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Texture2D.h"

namespace vurn {

namespace {

// Cuts a strip image into a cube map for a background and remembers the outcome in one
// process-wide list. EnsureSkyboxTexture first prunes that list, then looks for the strip by name
// in the loaded bundles, converts it and records the attempt, whether or not it gave a cube.
// ReleaseUnused walks the same list and destroys cubes whose background is gone. The list has no
// lock, so calls must not overlap across threads.
struct MadeSky {
    engine::Handle<Background> background;
    engine::Handle<engine::Cubemap> cube;  // missing when the background has no usable image
};

std::vector<MadeSky>& Made() {
    static std::vector<MadeSky> made;
    return made;
}

engine::Texture2D* FindStrip(const std::string& name) {
    for (engine::AssetBundle* bundle : engine::AssetBundle::GetAllLoadedAssetBundles()) {
        if (!bundle->Contains(name)) continue;
        auto loaded = bundle->LoadAsset<engine::Texture2D>(name);
        // A bundle that names the image but fails to load it as a texture doesn't end the search;
        // the next bundle is tried.
        if (loaded.Ok() && loaded.value) return loaded.value;
    }
    return nullptr;
}

} // namespace

engine::Result<engine::Cubemap*> BackgroundSky::MakeCubemap(const engine::Texture2D& strip) {
    using R = engine::Result<engine::Cubemap*>;
    const int size = strip.height();
    // A strip 256 high must be exactly 1536 wide. Zero height is refused first, as 0 x 0 would
    // otherwise pass the width test.
    if (size <= 0 || strip.width() != size * 6)
        return R::Failure(engine::ErrorCode::BadData, "a sky strip is six square faces side by side, not " +
                                                          std::to_string(strip.width()) + " x " +
                                                          std::to_string(strip.height()));
    auto cube = std::make_unique<engine::Cubemap>(size);
    cube->SetName(strip.GetName());
    // One buffer serves all six faces; each pass overwrites every pixel of it.
    std::vector<engine::Color> face(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int f = 0; f < 6; ++f) {
        // Both keep their rows from the bottom up.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                face[static_cast<std::size_t>(y * size + x)] = strip.GetPixel(f * size + x, y);
        // Face f starts at column f * size: with size 256, face 2 reads columns 512 to 767. A
        // failure here returns early and the unique_ptr frees the half-filled cube.
        if (engine::Status set = cube->SetPixels(face, static_cast<engine::CubemapFace>(f)); !set)
            return R::Failure(std::move(set));
    }
    cube->Apply();
    // Ownership moves to RuntimeAssets, so the caller gets a plain pointer; ReleaseUnused later
    // ends the cube through RuntimeAssets::Destroy.
    return R::Success(engine::RuntimeAssets::Adopt(std::move(cube)));
}

void BackgroundSky::EnsureSkyboxTexture(Background& background) {
    if (background.skyboxTexture) return;
    // Pruning comes before the search below, so the list holds only living backgrounds when it is
    // compared by address.
    ReleaseUnused();
    std::vector<MadeSky>& made = Made();
    const bool tried = std::any_of(made.begin(), made.end(),
                                   [&](const MadeSky& sky) { return sky.background.Get() == &background; });
    if (tried) return;
    MadeSky sky{&background, {}};
    if (engine::Texture2D* strip = FindStrip(background.GetName() + " Sky")) {
        auto cube = MakeCubemap(*strip);
        if (cube.Ok()) sky.cube = cube.value;
        else engine::Log::Error("Background \"" + background.GetName() + "\" shows no sky: " + cube.status.message);
    }
    background.skyboxTexture = sky.cube;
    // Recorded even with an empty cube; that record is what stops a missing or misshapen image
    // from being searched for and logged again on the next call.
    made.push_back(std::move(sky));
}

void BackgroundSky::ReleaseUnused() {
    std::vector<MadeSky>& made = Made();
    for (auto it = made.begin(); it != made.end();) {
        if (it->background) {
            ++it;
            continue;
        }
        // The cube may already be gone while its record remains, hence the check before destroying
        // it.
        if (engine::Cubemap* cube = it->cube.Get()) engine::RuntimeAssets::Destroy(cube);
        // erase returns the following element, so the iterator isn't advanced on this path; doing
        // so would skip a record.
        it = made.erase(it);
    }
}

} // namespace vurn
