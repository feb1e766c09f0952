#pragma once
// Asset bundles: one zip archive per bundle, holding its assets and an index
// that names the bundle and lists each asset's name, type and archive entry.
// Asset files ({"type","name","data"} JSON, see engine/content/AssetCodec.h)
// load as their type; any other file loads as a TextAsset of its bytes, named
// after the file without its extension.
//
// A bundle is owned by the engine from the moment it opens until Unload. Assets
// loaded from it are owned by the bundle; unloading the bundle without its
// objects hands them to the engine, which keeps them for the rest of the run.
// Everything here runs on the main thread, except the reading of large asset
// files of an asynchronous load, which runs on a worker thread of its own (the
// asset object is still made and listed on the main thread).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Status.h"
#include "engine/bundles/BundleOperation.h"
#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"

struct zip;

namespace engine {

class AssetBundleRequest;
class AssetBundleCreateRequest;

class AssetBundle : public Object {
public:
    ~AssetBundle() override;

    // The bundle's name as packed (e.g. "tour/settings_b"); also GetName().
    const std::string& bundleName() const { return GetName(); }
    // Where the bundle was opened from.
    const std::string& sourcePath() const { return path; }

    bool Contains(std::string_view assetName) const;
    std::vector<std::string> GetAllAssetNames() const;

    // The asset named `assetName` whose type is `type` or derives from it; the
    // same object on every call. Refused when there is none, it cannot be read,
    // or the object read is not a `type` (an entry of raw bytes loads only as a
    // TextAsset).
    Result<Asset*> LoadAsset(std::string_view assetName, const TypeInfo& type);
    template <class T>
        requires std::is_base_of_v<Asset, T>
    Result<T*> LoadAsset(std::string_view assetName) {
        const TypeInfo* type = TypeRegistry::Of<T>();
        if (!type) return Result<T*>::Failure(ErrorCode::WrongType, "asset type is not registered");
        auto loaded = LoadAsset(assetName, *type);
        if (!loaded) return Result<T*>::Failure(std::move(loaded.status));
        return Result<T*>::Success(dynamic_cast<T*>(loaded.value));
    }

    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view assetName, const TypeInfo& type);

    // Closes the bundle and destroys this object. With `unloadAllLoadedObjects`
    // the assets loaded from it are destroyed too; otherwise they stay alive.
    // Asset requests still running on the bundle then fail.
    void Unload(bool unloadAllLoadedObjects);

    // Opens a bundle file at once. Refused when the file is missing, is not a
    // bundle, or a bundle of the same name is open already.
    static Result<AssetBundle*> LoadFromFile(const std::string& filePath);
    // Opens a bundle file over several frames.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& filePath);
    // The open bundles, in the order they were opened.
    static std::vector<AssetBundle*> GetAllLoadedAssetBundles();
    // The open bundle of that name, or null.
    static AssetBundle* FindLoaded(std::string_view bundleName);

    // How many bytes an asynchronous open reads per step; at least 1.
    static void SetBytesPerStep(std::size_t bytes);
    static std::size_t BytesPerStep();

private:
    friend class AssetBundleRequest;
    friend class AssetBundleCreateRequest;

    // Makes a bundle from the bytes of a bundle file (not yet open, not listed).
    static Result<std::unique_ptr<AssetBundle>> FromBytes(std::vector<std::uint8_t> bytes, std::string sourcePath);
    // Lists a bundle made by FromBytes as open and hands it to the engine.
    // Refused when a bundle of the same name is open already.
    static Result<AssetBundle*> Register(std::unique_ptr<AssetBundle> bundle);

    struct Entry {
        std::string name;
        std::string type;
        std::string file;
        bool raw = false;
        // Raw image bytes: decoded into a texture, with a sprite of the whole image.
        bool image = false;
    };

    AssetBundle();
    // The index of the entry named `assetName` of `type`.
    Result<int> FindEntry(std::string_view assetName, const TypeInfo& type) const;
    Result<std::string> ReadEntry(int index) const;
    Result<std::string> ReadArchiveFile(const std::string& name) const;
    Result<Asset*> Decode(int index, const TypeInfo& type, std::string bytes);
    // Lists a decoded asset as the entry's (named after the entry when it has
    // no name); an asset listed meanwhile wins and `asset` is dropped.
    Asset* Adopt(int index, std::unique_ptr<Asset> asset);
    Asset* Cached(int index) const;
    // The entry's object when it is a `type`: a cached one may have been read
    // under a wider type than the one asked now.
    // An image entry's texture asked as a sprite gives its sprite, made once.
    Result<Asset*> AsType(int index, Asset* asset, const TypeInfo& type);
    // The decoded texture of an image entry's bytes (any thread); `label`
    // names the asset in the failure.
    static Result<std::unique_ptr<Asset>> DecodeImage(const std::string& label, const std::string& bytes);
    std::string EntryLabel(int index) const;

    std::string path;
    std::vector<std::uint8_t> data;
    ::zip* archive = nullptr;
    std::vector<Entry> entries;
    std::map<int, std::unique_ptr<Asset>> loaded;
    std::map<int, std::unique_ptr<Asset>> imageSprites;
};

// An asynchronous bundle open. Its result is listed as open only on the step
// that finishes it.
class AssetBundleCreateRequest : public BundleOperation {
public:
    ~AssetBundleCreateRequest() override;

    const std::string& filePath() const { return path; }
    // The opened bundle once done without error.
    Handle<AssetBundle> assetBundle() const { return bundle; }

    // A request that UpdateAll does not advance; its owner steps it.
    static std::shared_ptr<AssetBundleCreateRequest> Unstarted(std::string filePath);

protected:
    void Step() override;

private:
    friend class AssetBundle;
    explicit AssetBundleCreateRequest(std::string filePath) : path(std::move(filePath)) {}

    std::string path;
    std::FILE* file = nullptr;
    std::size_t size = 0;
    std::vector<std::uint8_t> bytes;
    Handle<AssetBundle> bundle;
};

// An asynchronous asset load out of an open bundle: the entry is read in one
// step and decoded in the next. An asset file of DecodeOnWorkerBytes or more is
// parsed and read on a worker thread instead, polled once per step, so that no
// frame waits on it; an asset whose data refers to live objects by instance id
// is read on the main thread, as those are found there. An image is always
// decoded on a worker.
class AssetBundleRequest : public BundleOperation {
public:
    static constexpr std::size_t DecodeOnWorkerBytes = 64 * 1024;
    ~AssetBundleRequest() override;

    // The loaded asset once done; missing when not found or not readable
    // (error() says why).
    Handle<Asset> asset() const { return loadedAsset; }
    const std::string& assetName() const { return name; }

protected:
    void Step() override;

private:
    friend class AssetBundle;
    AssetBundleRequest(AssetBundle* bundle, std::string assetName, const TypeInfo& type)
        : bundle(bundle), name(std::move(assetName)), type(type) {}

    struct WorkerDecode;
    // False when no worker could be started (the decode then runs here).
    bool StartWorkerDecode(AssetBundle& owner);
    bool StartImageDecode(AssetBundle& owner);
    void StepWorkerDecode(AssetBundle* owner);

    Handle<AssetBundle> bundle;
    std::string name;
    const TypeInfo& type;
    int entry = -1;
    std::string bytes;
    bool read = false;
    std::shared_ptr<WorkerDecode> worker;
    Handle<Asset> loadedAsset;
};

} // namespace engine
