// Resources: loading built-in resources by name from the resources folder, with a cache.
#include "engine/content/Resources.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/application/Application.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/ImageResources.h"
#include "engine/platform/FileSystem.h"

namespace engine {
namespace {

using Loaded = Result<Asset*>;
using Made = Result<std::unique_ptr<Asset>>;

// Finds resources by name and type, first in a cache shared by all threads and then on disk, and
// keeps what it loads until UnloadAll. Load and LoadAll both go through TryLoad, which holds the
// mutex for the cache lookup and the insertion but not while reading files. A per-thread list of
// loads in progress stops a resource that refers back to itself. The cache owns the assets;
// callers get plain pointers that end with UnloadAll.
struct Cache {
    std::mutex mutex;
    // Keyed by name and the full name of the type asked for, which may be a base of the asset's
    // own type.
    std::map<std::pair<std::string, std::string>, std::unique_ptr<Asset>> loaded;
};

Cache& TheCache() {
    // Allocated once and not deleted, so static destructors running at exit can still use the
    // cache and its assets.
    static Cache* cache = new Cache();
    return *cache;
}

// The names and types this thread is loading now, outermost first: a resource
// that reaches itself through its references would otherwise never finish.
// (A sprite and its image may share a name: they are different resources.)
thread_local std::vector<std::pair<std::string, const TypeInfo*>> loadingNow;

// A resource name is a relative path of plain names.
bool IsSafeName(std::string_view name) {
    // Backslashes are refused on every platform, so "/" is the one separator. A zero character
    // would end the path early in system calls.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    std::filesystem::path path{std::string(name)};
    if (path.is_absolute() || path.has_root_name()) return false;
    // Compares whole path parts: "texts/../banned" is refused, while "texts/a..b" passes.
    for (const auto& part : path)
        if (part == ".." || part == ".") return false;
    return true;
}

// A read that fails part way is a failure, not a shorter text.
bool ReadFile(const std::filesystem::path& path, std::string& out) {
    auto read = FileSystem::ReadAllText(path.string());
    if (!read) return false;
    out = std::move(read.value);
    return true;
}

// A cached resource of that name that is a `type`, whatever type it was loaded as.
Asset* FindCached(Cache& cache, const std::string& name, const TypeInfo& type) {
    // The empty type name sorts before any other, so lower_bound lands on the first entry of this
    // name and the loop visits all of them.
    for (auto it = cache.loaded.lower_bound({name, std::string()}); it != cache.loaded.end() && it->first.first == name;
         ++it) {
        const TypeInfo* loadedType = TypeRegistry::OfObject(*it->second);
        if (loadedType && loadedType->IsA(type)) return it->second.get();
    }
    return nullptr;
}

Made LoadFromDisk(std::string_view name, const TypeInfo& type) {
    const std::filesystem::path root(Resources::RootFolder());
    const std::string base(name);
    std::string text;
    const TypeInfo* textType = TypeRegistry::Of<TextAsset>();
    // True when TextAsset is the wanted type or derives from it, so a request for plain Asset
    // tries the text files first. The first extension that reads wins: "a.txt" hides "a.json".
    if (textType && textType->IsA(type)) {
        for (const char* extension : {".txt", ".json", ".bytes", ".csv"}) {
            if (!ReadFile(root / (base + extension), text)) continue;
            auto asset = std::make_unique<TextAsset>(std::filesystem::path(base).filename().string(), std::move(text));
            return Made::Success(std::move(asset));
        }
    }
    if (detail::IsImageResourceType(type)) {
        Made image = detail::LoadImageResource(root, base);
        // Only a missing image falls through to the ".asset" file; an image that exists but fails
        // to load is reported.
        if (image || image.status.error != ErrorCode::NotFound) return image;
    }
    if (!ReadFile(root / (base + ".asset"), text))
        return Made::Failure(ErrorCode::NotFound, "no resource '" + base + "'");
    auto asset = ReadAssetJson(text, type);
    if (!asset) return Made::Failure(asset.status.error, "resource '" + base + "': " + asset.status.message);
    return asset;
}

} // namespace

std::string Resources::RootFolder() {
    return (std::filesystem::path(Application::streamingAssetsPath()) / "resources").string();
}

Result<Asset*> Resources::TryLoad(std::string_view name, const TypeInfo& type) {
    if (!IsSafeName(name)) return Loaded::Failure(ErrorCode::InvalidArgument, "resource name refused: " + std::string(name));
    std::string key(name);
    auto& cache = TheCache();
    {
        std::lock_guard lock(cache.mutex);
        if (Asset* cached = FindCached(cache, key, type)) return Loaded::Success(cached);
    }
    // If A refers to B and B refers to A as the same type, the nested request for A finds its
    // entry here and fails instead of recursing without end.
    if (std::find(loadingNow.begin(), loadingNow.end(), std::make_pair(key, &type)) != loadingNow.end())
        return Loaded::Failure(ErrorCode::BadData, "resource '" + key + "' refers to itself");
    // Loaded without the lock, so that its own references to resources load too.
    loadingNow.emplace_back(key, &type);
    Made made = LoadFromDisk(name, type);
    loadingNow.pop_back();
    if (!made) return Loaded::Failure(std::move(made.status));
    // Set before the asset enters the cache, so no other thread can find it there without its
    // name.
    made.value->SetResourceName(key);
    // Declared after the loaded asset, so the lock is released first and a copy that lost the race
    // is destroyed outside it.
    std::lock_guard lock(cache.mutex);
    // Another thread may have loaded it meanwhile: theirs is kept, so everybody shares one.
    if (Asset* cached = FindCached(cache, key, type)) return Loaded::Success(cached);
    // Taken before the move below empties the owner.
    Asset* result = made.value.get();
    cache.loaded.emplace(std::make_pair(std::move(key), type.FullName()), std::move(made.value));
    return Loaded::Success(result);
}

Asset* Resources::Load(std::string_view name, const TypeInfo& type) {
    Result<Asset*> loaded = TryLoad(name, type);
    if (loaded) return loaded.value;
    if (loaded.status.error == ErrorCode::NotFound)
        Log::Warning("Resource not found: " + std::string(name) + " (" + type.FullName() + ")");
    else if (loaded.status.error == ErrorCode::InvalidArgument)
        Log::Warning("Resource name refused: " + std::string(name));
    else
        Log::Error("Resource '" + std::string(name) + "' could not be read: " + loaded.status.message);
    return nullptr;
}

std::vector<Asset*> Resources::LoadAll(std::string_view path, const TypeInfo& type) {
    std::vector<Asset*> loaded;
    // The empty path means the whole root folder and needs its own test, because IsSafeName
    // refuses empty names.
    if (!path.empty() && !IsSafeName(path)) return loaded;
    const std::filesystem::path root(RootFolder());
    const std::filesystem::path folder = path.empty() ? root : root / std::string(path);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return loaded;
    std::vector<std::string> names;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Text and image files are not listed, even when the wanted type would cover them.
        if (!it->is_regular_file(error) || it->path().extension() != ".asset") continue;
        std::filesystem::path relative = it->path().lexically_relative(root);
        // Turns "texts/banned.asset" into "texts/banned", the form TryLoad expects; generic_string
        // gives "/" on every platform.
        relative.replace_extension();
        names.push_back(relative.generic_string());
    }
    // Directory iteration has no defined order.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // Only files whose envelope names a type of that kind are loaded.
        std::string text;
        // Files that cannot be read or parsed, or that name no registered type, are passed over
        // silently; the warning below is for a matching file whose load fails.
        if (!ReadFile(root / (name + ".asset"), text)) continue;
        auto document = ParseJson(text);
        if (!document.Ok() || !document.value.is_object()) continue;
        auto typeName = document.value.find("type");
        if (typeName == document.value.end() || !typeName->is_string()) continue;
        const TypeInfo* named = TypeRegistry::Find(typeName->get<std::string>());
        if (!named || !named->IsA(type)) continue;
        auto asset = TryLoad(name, type);
        if (!asset.Ok()) {
            Log::Warning("Resources: " + name + " did not load: " + asset.status.message);
            continue;
        }
        loaded.push_back(asset.value);
    }
    return loaded;
}

void Resources::UnloadAll() {
    // Outlives the lock's scope, so the assets are destroyed after the mutex is released and the
    // cache is already empty. A destructor that calls back into Resources would otherwise deadlock
    // on the non-recursive mutex.
    std::map<std::pair<std::string, std::string>, std::unique_ptr<Asset>> dropped;
    {
        auto& cache = TheCache();
        std::lock_guard lock(cache.mutex);
        dropped.swap(cache.loaded);
    }
}

} // namespace engine
