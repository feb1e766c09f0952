#include "engine/bundles/AssetBundle.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <zip.h>

#include "engine/bundles/BundleFormat.h"
#include "engine/bundles/ZipError.h"
#include "engine/content/AssetCodec.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Thread.h"

namespace engine {
namespace {

struct Registry {
    std::vector<std::unique_ptr<AssetBundle>> open;
    // Assets of bundles unloaded without their objects.
    std::vector<std::unique_ptr<Asset>> detached;
    std::size_t bytesPerStep = 4 * 1024 * 1024;
};

// Never destroyed: bundles and their assets must not be torn down after the
// statics their destructors reach.
Registry& State() {
    static Registry* registry = new Registry();
    return *registry;
}

} // namespace

AssetBundle::AssetBundle() = default;

AssetBundle::~AssetBundle() {
    loaded.clear();
    if (archive) zip_discard(archive);
}

std::unique_ptr<AssetBundle> AssetBundle::FromBytes(std::vector<std::uint8_t> bytes, std::string sourcePath,
                                                    std::string& error) {
    std::unique_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->path = std::move(sourcePath);
    bundle->data = std::move(bytes);
    const std::string prefix = "Failed to open bundle " + bundle->path + ": ";

    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source = zip_source_buffer_create(bundle->data.empty() ? nullptr : bundle->data.data(),
                                                    bundle->data.size(), 0, &zipError);
    if (!source) {
        error = prefix + detail::ZipErrorText(&zipError);
        return nullptr;
    }
    bundle->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
    if (!bundle->archive) {
        zip_source_free(source);
        error = prefix + detail::ZipErrorText(&zipError);
        return nullptr;
    }
    zip_error_fini(&zipError);

    std::string indexText;
    if (!bundle->ReadArchiveFile(bundleformat::IndexEntry, indexText, error)) {
        error = prefix + "no readable index (" + error + ")";
        return nullptr;
    }
    auto index = nlohmann::json::parse(indexText, nullptr, false);
    if (index.is_discarded() || !index.is_object() || !index.contains("name") || !index["name"].is_string() ||
        index["name"].get<std::string>().empty() || !index.contains("assets") || !index["assets"].is_array()) {
        error = prefix + "the index is malformed";
        return nullptr;
    }
    if (!index.contains("format") || index["format"] != bundleformat::FormatVersion) {
        error = prefix + "unsupported bundle format";
        return nullptr;
    }
    for (const auto& item : index["assets"]) {
        auto text = [&](const char* key) -> const std::string* {
            auto found = item.find(key);
            return found != item.end() && found->is_string() ? &found->get_ref<const std::string&>() : nullptr;
        };
        const std::string* name = item.is_object() ? text("name") : nullptr;
        const std::string* type = name ? text("type") : nullptr;
        const std::string* file = type ? text("file") : nullptr;
        if (!file || zip_name_locate(bundle->archive, file->c_str(), 0) < 0) {
            error = prefix + "the index lists an asset that is not in the archive";
            return nullptr;
        }
        bool raw = item.contains("raw") && item["raw"].is_boolean() && item["raw"].get<bool>();
        bundle->entries.push_back(Entry{*name, *type, *file, raw});
    }
    bundle->SetName(index["name"].get<std::string>());
    return bundle;
}

AssetBundle* AssetBundle::Register(std::unique_ptr<AssetBundle> bundle, std::string& error) {
    if (!bundle) return nullptr;
    if (FindLoaded(bundle->bundleName())) {
        error = "Failed to open bundle " + bundle->path + ": a bundle named " + bundle->bundleName() +
                " is already open";
        return nullptr;
    }
    State().open.push_back(std::move(bundle));
    return State().open.back().get();
}

AssetBundle* AssetBundle::LoadFromFile(const std::string& filePath, std::string& error) {
    auto read = FileSystem::ReadAllBytes(filePath);
    if (!read) {
        error = "Failed to open bundle " + filePath + ": " + read.status.message;
        return nullptr;
    }
    auto bundle = FromBytes(std::move(read.value), filePath, error);
    return bundle ? Register(std::move(bundle), error) : nullptr;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& filePath) {
    return BundleOperation::Start(std::shared_ptr<AssetBundleCreateRequest>(new AssetBundleCreateRequest(filePath)));
}

std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<AssetBundle*> bundles;
    for (auto& bundle : State().open) bundles.push_back(bundle.get());
    return bundles;
}

AssetBundle* AssetBundle::FindLoaded(std::string_view bundleName) {
    for (auto& bundle : State().open)
        if (bundle->bundleName() == bundleName) return bundle.get();
    return nullptr;
}

void AssetBundle::SetBytesPerStep(std::size_t bytes) { State().bytesPerStep = std::max<std::size_t>(bytes, 1); }
std::size_t AssetBundle::BytesPerStep() { return State().bytesPerStep; }

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!unloadAllLoadedObjects)
        for (auto& [index, asset] : loaded) State().detached.push_back(std::move(asset));
    auto& open = State().open;
    auto found = std::find_if(open.begin(), open.end(), [this](const auto& bundle) { return bundle.get() == this; });
    if (found == open.end()) return;
    // Destroys this object: nothing may touch members afterwards.
    open.erase(found);
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.name == assetName; });
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const auto& entry : entries) names.push_back(entry.name);
    return names;
}

int AssetBundle::FindEntry(std::string_view assetName, const TypeInfo& type, std::string& error) const {
    const Entry* sameName = nullptr;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name != assetName) continue;
        const TypeInfo* entryType = TypeRegistry::Find(entries[i].type);
        if (entryType && entryType->IsA(type)) return static_cast<int>(i);
        sameName = &entries[i];
    }
    if (sameName)
        error = "Asset " + std::string(assetName) + " in bundle " + bundleName() + " is a " + sameName->type +
                ", not a " + type.FullName();
    else
        error = "Asset " + std::string(assetName) + " not found in bundle " + bundleName();
    return -1;
}

bool AssetBundle::ReadEntry(int index, std::string& bytes, std::string& error) const {
    return ReadArchiveFile(entries[static_cast<size_t>(index)].file, bytes, error);
}

bool AssetBundle::ReadArchiveFile(const std::string& name, std::string& bytes, std::string& error) const {
    zip_int64_t zipIndex = zip_name_locate(archive, name.c_str(), 0);
    zip_file_t* file = zipIndex < 0 ? nullptr : zip_fopen_index(archive, static_cast<zip_uint64_t>(zipIndex), 0);
    if (!file) {
        error = "cannot open " + name + ": " + zip_strerror(archive);
        return false;
    }
    // Read in pieces rather than trusting the size a damaged archive states, but
    // never past it: the reader hands out whatever the data inflates to.
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(zipIndex), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE)) {
        error = "cannot read " + name + ": " + zip_strerror(archive);
        zip_fclose(file);
        return false;
    }
    bytes.clear();
    char buffer[64 * 1024];
    for (;;) {
        zip_int64_t count = zip_fread(file, buffer, sizeof buffer);
        if (count < 0) {
            error = "cannot read " + name + ": " + zip_file_strerror(file);
            zip_fclose(file);
            return false;
        }
        if (count == 0) break;
        if (static_cast<zip_uint64_t>(count) > stat.size - bytes.size()) {
            error = "cannot read " + name + ": it holds more than the archive states";
            zip_fclose(file);
            return false;
        }
        bytes.append(buffer, static_cast<size_t>(count));
    }
    zip_fclose(file);
    return true;
}

Asset* AssetBundle::Cached(int index) const {
    auto found = loaded.find(index);
    return found != loaded.end() ? found->second.get() : nullptr;
}

Asset* AssetBundle::Decode(int index, const TypeInfo& type, std::string bytes, std::string& error) {
    if (Asset* cached = Cached(index)) return cached;
    const Entry& entry = entries[static_cast<size_t>(index)];
    std::unique_ptr<Asset> asset;
    if (entry.raw) {
        asset = std::make_unique<TextAsset>(entry.name, std::move(bytes));
    } else {
        std::string readError;
        asset = ReadAssetJson(bytes, type, readError);
        if (!asset) {
            error = "Asset " + entry.name + " in bundle " + bundleName() + " cannot be read: " + readError;
            return nullptr;
        }
    }
    return Adopt(index, std::move(asset));
}

Asset* AssetBundle::Adopt(int index, std::unique_ptr<Asset> asset) {
    if (Asset* cached = Cached(index)) return cached;
    if (asset->GetName().empty()) asset->SetName(entries[static_cast<size_t>(index)].name);
    Asset* result = asset.get();
    loaded[index] = std::move(asset);
    return result;
}

Asset* AssetBundle::LoadAsset(std::string_view assetName, const TypeInfo& type, std::string& error) {
    int index = FindEntry(assetName, type, error);
    if (index < 0) return nullptr;
    if (Asset* cached = Cached(index)) return cached;
    std::string bytes;
    if (!ReadEntry(index, bytes, error)) return nullptr;
    return Decode(index, type, std::move(bytes), error);
}

Asset* AssetBundle::LoadAsset(std::string_view assetName, const TypeInfo& type) {
    std::string error;
    return LoadAsset(assetName, type, error);
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view assetName, const TypeInfo& type) {
    return BundleOperation::Start(std::shared_ptr<AssetBundleRequest>(new AssetBundleRequest(this, std::string(assetName), type)));
}

AssetBundleCreateRequest::~AssetBundleCreateRequest() {
    if (file) std::fclose(file);
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundleCreateRequest::Unstarted(std::string filePath) {
    return std::shared_ptr<AssetBundleCreateRequest>(new AssetBundleCreateRequest(std::move(filePath)));
}

void AssetBundleCreateRequest::Step() {
    // Only a failure needs the message, so a read step builds none.
    auto fail = [this](const std::string& reason) { Finish("Failed to open bundle " + path + ": " + reason); };
    if (!file) {
        file = std::fopen(path.c_str(), "rbe");
        struct stat info {};
        if (!file || ::fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
            std::string reason = file ? "not a regular file" : std::strerror(errno);
            fail(reason);
            return;
        }
        size = static_cast<std::size_t>(info.st_size);
        bytes.reserve(size);
    }
    std::size_t wanted = std::min(AssetBundle::BytesPerStep(), size - bytes.size());
    if (wanted > 0) {
        std::size_t at = bytes.size();
        bytes.resize(at + wanted);
        std::size_t got = std::fread(bytes.data() + at, 1, wanted, file);
        bytes.resize(at + got);
        if (got < wanted) {
            fail("the file was cut short while reading");
            return;
        }
    }
    if (bytes.size() < size) {
        // The last few percent stand for opening the archive.
        SetProgress(0.95f * static_cast<float>(bytes.size()) / static_cast<float>(size));
        return;
    }
    std::fclose(file);
    file = nullptr;
    std::string error;
    auto made = AssetBundle::FromBytes(std::move(bytes), path, error);
    AssetBundle* opened = made ? AssetBundle::Register(std::move(made), error) : nullptr;
    bundle = opened;
    Finish(opened ? std::string() : error);
}

// The part of a decode that a worker thread does. While `busy`, only the
// worker touches it; the request reads it once the worker is done.
struct AssetBundleRequest::WorkerDecode {
    std::atomic<bool> busy = false;
    bool parsing = true;
    std::string text;
    Json document;
    std::string parseError;
    // Made on the main thread, filled by the worker.
    std::unique_ptr<Asset> asset;
    Status read;
    // The data refers to live objects: they can only be found on the main thread.
    bool needsMainThread = false;
};

AssetBundleRequest::~AssetBundleRequest() {
    // Only at exit can a worker still be filling the asset: it is left to it
    // rather than destroyed under it.
    if (worker && worker->busy) (void)worker->asset.release();
}

bool AssetBundleRequest::StartWorkerDecode(AssetBundle& owner) {
    worker = std::make_shared<WorkerDecode>();
    worker->text = std::move(bytes);
    worker->busy = true;
    const bool started = Thread::Start(
        [job = worker] {
            std::string error;
            if (!ParseJson(job->text, job->document, error)) job->parseError = "asset file: " + error;
            job->text = std::string();
            job->busy = false;
        },
        "decode of " + owner.bundleName() + "/" + name);
    if (started) return true;
    bytes = std::move(worker->text);
    worker.reset();
    return false;
}

void AssetBundleRequest::StepWorkerDecode(AssetBundle* owner) {
    if (worker->busy) return;
    if (!owner) {
        Finish("The bundle was unloaded before asset " + name + " loaded");
        return;
    }
    auto fail = [&](const std::string& reason) {
        Finish("Asset " + owner->entries[static_cast<size_t>(entry)].name + " in bundle " + owner->bundleName() +
               " cannot be read: " + reason);
    };
    if (Asset* cached = owner->Cached(entry)) {
        loadedAsset = cached;
        Finish();
        return;
    }
    if (worker->parsing) {
        if (!worker->parseError.empty()) {
            fail(worker->parseError);
            return;
        }
        auto made = CreateAssetForJson(worker->document, type);
        if (!made) {
            fail(made.status.message);
            return;
        }
        worker->parsing = false;
        worker->asset = std::move(made.value);
        worker->busy = true;
        SetProgress(0.75f);
        const bool started = Thread::Start(
            [job = worker] {
                JsonReadContext context;
                context.resolveReference = [&job](const Json& in, Object*& out, std::string& error) {
                    out = nullptr;
                    if (in.is_null() || (in.is_object() && !in.contains("instanceID"))) return true;
                    job->needsMainThread = true;
                    error = "refers to a live object";
                    return false;
                };
                job->read = ReadAssetFieldsJson(*job->asset, job->document, context);
                // Freeing a large document takes time too; the main thread only needs it for a retry.
                if (!job->needsMainThread) job->document = Json();
                job->busy = false;
            },
            "decode of " + owner->bundleName() + "/" + name);
        if (!started) {
            worker->busy = false;
            worker->needsMainThread = true;
        }
        if (started) return;
    }
    if (worker->needsMainThread) worker->read = ReadAssetFieldsJson(*worker->asset, worker->document, {});
    if (!worker->read) {
        fail(worker->read.message);
        return;
    }
    loadedAsset = owner->Adopt(entry, std::move(worker->asset));
    worker.reset();
    Finish();
}

void AssetBundleRequest::Step() {
    AssetBundle* owner = bundle.Get();
    if (worker) {
        StepWorkerDecode(owner);
        return;
    }
    if (!owner) {
        Finish("The bundle was unloaded before asset " + name + " loaded");
        return;
    }
    std::string error;
    if (!read) {
        entry = owner->FindEntry(name, type, error);
        if (entry < 0) {
            Finish(error);
            return;
        }
        if (Asset* cached = owner->Cached(entry)) {
            loadedAsset = cached;
            Finish();
            return;
        }
        if (!owner->ReadEntry(entry, bytes, error)) {
            Finish("Asset " + name + " in bundle " + owner->bundleName() + " cannot be read: " + error);
            return;
        }
        read = true;
        SetProgress(0.5f);
        if (!owner->entries[static_cast<size_t>(entry)].raw && bytes.size() >= DecodeOnWorkerBytes)
            StartWorkerDecode(*owner);
        return;
    }
    Asset* asset = owner->Decode(entry, type, std::move(bytes), error);
    loadedAsset = asset;
    Finish(asset ? std::string() : error);
}

} // namespace engine
