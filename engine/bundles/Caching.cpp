// Caching: the cache folder, cached file paths by key and version, and clearing the cache.
#include "engine/bundles/Caching.h"

#include <filesystem>

#include "engine/Log.h"
#include "engine/application/Application.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The cache key of an address: its last path component, with every byte
// outside [A-Za-z0-9._-] escaped, so no key can leave the cache folder or clash.
std::string CacheKey(std::string_view address) {
    // The query and fragment are cut before the search for the last slash, because either may hold
    // slashes of its own: "host/music.zip?from=/a" must give "music.zip", not "a".
    if (auto cut = address.find_first_of("?#"); cut != std::string_view::npos) address = address.substr(0, cut);
    while (!address.empty() && address.back() == '/') address.remove_suffix(1);
    if (auto slash = address.rfind('/'); slash != std::string_view::npos) address = address.substr(slash + 1);
    // "." and ".." are made of plain bytes, so the escaping below would let them through and the
    // joined path would name the cache folder or its parent. An empty key stands for "no usable
    // name".
    if (address.empty() || address == "." || address == "..") return {};
    static const char digits[] = "0123456789ABCDEF";
    std::string key;
    for (unsigned char c : address) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                     c == '_' || c == '-';
        if (plain) {
            key += static_cast<char>(c);
        } else {
            // The percent sign is not a plain byte either, so it is escaped like the rest and two
            // names cannot meet in one key: "a b" becomes "a%20b", while a literal "a%20b" becomes
            // "a%2520b".
            key += '%';
            key += digits[c >> 4];
            key += digits[c & 0xF];
        }
    }
    return key;
}

} // namespace

std::string Caching::CacheFolder() {
    return (fs::path(Application::persistentDataPath()) / "BundleCache").string();
}

bool Caching::ready() {
    const std::string folder = CacheFolder();
    std::error_code error;
    fs::create_directories(folder, error);
    // The result of create_directories is not used, since it is also false when the folder already
    // exists. What counts is whether a directory is there now.
    return fs::is_directory(folder, error);
}

std::string Caching::CachedFilePath(std::string_view addressOrPath, const Hash128& hash) {
    std::string key = CacheKey(addressOrPath);
    if (key.empty() || !hash.isValid()) return {};
    // Each address key is a folder and each version a file in it, named by the hash, so several
    // versions of one bundle can lie side by side.
    return (fs::path(CacheFolder()) / key / hash.ToString()).string();
}

bool Caching::IsVersionCached(std::string_view addressOrPath, const Hash128& hash) {
    std::string path = CachedFilePath(addressOrPath, hash);
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

bool Caching::ClearCache() {
    std::error_code error;
    fs::path folder = CacheFolder();
    if (!fs::exists(folder, error)) return true;
    bool cleared = true;
    for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        // Deleting has its own error code because the loop stops as soon as `error` is set; one
        // entry that cannot be deleted is logged and the others are still tried.
        std::error_code removeError;
        fs::remove_all(it->path(), removeError);
        if (removeError) {
            Log::Warning("Bundle cache: cannot delete " + it->path().string() + ": " + removeError.message());
            cleared = false;
        }
    }
    // `error` is set here when the listing itself failed or broke off, in which case entries may
    // remain that were never tried.
    return cleared && !error;
}

} // namespace engine
