#pragma once
// Packing bundles from folders of asset files (the build's bundle tool and tests).

#include <string>
#include <vector>

#include "engine/Status.h"
#include "engine/bundles/Hash128.h"

namespace engine {

struct PackedBundle {
    std::string name;
    std::vector<std::string> dependencies;
    Hash128 hash;
};

// Packs every file below `folder` (files and folders whose names start with "."
// and the folder's own "bundle.json" excepted, and sub-folders whose names end
// in "_b", which are bundles of their own) into the bundle `bundleName` at
// `outputFile`. The same files always give the same bytes, so an unchanged
// bundle keeps its hash; the file is only rewritten when its bytes change.
// Gives the bundle's version hash; refused when a file cannot be read, two
// assets share a name and type, or the output cannot be written.
Result<Hash128> PackBundle(const std::string& folder, const std::string& bundleName, const std::string& outputFile);

// Packs each folder below `assetsRoot` whose name ends in "_b" into the bundle
// named by its path relative to the root, in lower case, at that path below
// `outputFolder`, and writes the manifest bundle `platformName` there listing
// them all. A bundle folder's "bundle.json" ({"dependencies": [bundle names]})
// names its dependencies, which must be bundles of the same build.
// Gives the bundles built.
Result<std::vector<PackedBundle>> BuildBundles(const std::string& assetsRoot, const std::string& outputFolder,
                                               const std::string& platformName);

// Writes the manifest bundle `platformName` listing `bundles` into `outputFolder`.
Status WriteManifestBundle(const std::vector<PackedBundle>& bundles, const std::string& outputFolder,
                           const std::string& platformName);

} // namespace engine
