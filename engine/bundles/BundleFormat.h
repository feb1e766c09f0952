#pragma once
// What the bundle packer and the bundle reader agree on.

namespace engine::bundleformat {

// The archive entry holding the bundle's index:
//   {"format": 1, "name": "<bundle name>",
//    "assets": [{"name", "type", "file", "raw"}...]}
// Source files whose names start with "." are never packed, so it cannot clash.
inline constexpr const char* IndexEntry = ".vurnbundle";
inline constexpr int FormatVersion = 1;
// The type files that are not asset files load as.
inline constexpr const char* RawAssetType = "engine::TextAsset";
// The type PNG and JPEG files load as (raw in the archive, decoded on load;
// a sprite of the whole image is also handed out under the same name).
inline constexpr const char* ImageAssetType = "engine::Texture2D";
// The asset of the manifest bundle.
inline constexpr const char* ManifestAssetName = "AssetBundleManifest";

} // namespace engine::bundleformat
