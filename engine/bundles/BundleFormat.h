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
// The asset of the manifest bundle.
inline constexpr const char* ManifestAssetName = "AssetBundleManifest";

} // namespace engine::bundleformat
