// Resources: loading built-in resources by name from the resources folder, with a cache.
#include "engine/content/Resources.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/Log.h"
#include "engine/application/Application.h"
#include "engine/content/AssetCodec.h"
#include "engine/platform/FileSystem.h"

namespace engine {
namespace {

struct Cache {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, std::unique_ptr<Asset>> loaded;
};

Cache& TheCache() {
    static Cache* cache = new Cache();
    return *cache;
}

// A resource name is a relative path of plain names.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    std::filesystem::path path{std::string(name)};
    if (path.is_absolute() || path.has_root_name()) return false;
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

std::unique_ptr<Asset> LoadFromDisk(std::string_view name, const TypeInfo& type) {
    const std::filesystem::path root(Resources::RootFolder());
    const std::string base(name);
    std::string text;
    const TypeInfo* textType = TypeRegistry::Of<TextAsset>();
    if (textType && textType->IsA(type)) {
        for (const char* extension : {".txt", ".json", ".bytes", ".csv"}) {
            if (!ReadFile(root / (base + extension), text)) continue;
            auto asset = std::make_unique<TextAsset>(std::filesystem::path(base).filename().string(), std::move(text));
            return asset;
        }
    }
    if (!ReadFile(root / (base + ".asset"), text)) return nullptr;
    auto asset = ReadAssetJson(text, type);
    if (!asset) Log::Error("Resource '" + base + "' could not be read: " + asset.status.message);
    return std::move(asset.value);
}

} // namespace

std::string Resources::RootFolder() {
    return (std::filesystem::path(Application::streamingAssetsPath()) / "resources").string();
}

Asset* Resources::Load(std::string_view name, const TypeInfo& type) {
    if (!IsSafeName(name)) {
        Log::Warning("Resource name refused: " + std::string(name));
        return nullptr;
    }
    auto& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    auto key = std::make_pair(std::string(name), type.FullName());
    if (auto it = cache.loaded.find(key); it != cache.loaded.end()) return it->second.get();
    auto asset = LoadFromDisk(name, type);
    if (!asset) {
        Log::Warning("Resource not found: " + std::string(name) + " (" + type.FullName() + ")");
        return nullptr;
    }
    Asset* result = asset.get();
    cache.loaded.emplace(std::move(key), std::move(asset));
    return result;
}

void Resources::UnloadAll() {
    std::map<std::pair<std::string, std::string>, std::unique_ptr<Asset>> dropped;
    {
        auto& cache = TheCache();
        std::lock_guard lock(cache.mutex);
        dropped.swap(cache.loaded);
    }
}

} // namespace engine
