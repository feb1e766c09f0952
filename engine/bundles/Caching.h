#pragma once
// The download cache of bundles, keyed by address and version hash.
#include <string>
#include <string_view>

#include "engine/bundles/Hash128.h"

namespace engine {

// The download cache of bundles, in "BundleCache" of the persistent-data folder.
// A cached version is keyed by the last path component of the bundle's address
// (query and fragment removed), so the full address and the path the address
// ends in ("Linux/tour/music_b_<hash>") name the same entry, and by the version
// hash. Only downloads whose content matched their hash are stored.
class Caching {
public:
    // The cache folder exists or could be created.
    static bool ready();
    static bool IsVersionCached(std::string_view addressOrPath, const Hash128& hash);
    // Deletes every cached bundle. False when something could not be deleted.
    static bool ClearCache();

    static std::string CacheFolder();
    // Where that version is (or would be) stored; empty when the address has no
    // usable last component or the hash is invalid.
    static std::string CachedFilePath(std::string_view addressOrPath, const Hash128& hash);
};

} // namespace engine
