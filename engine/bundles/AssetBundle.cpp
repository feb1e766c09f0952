// AssetBundle: opening bundles from bytes or files, their index, and loading their assets.
#include "engine/bundles/AssetBundle.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <span>
#include <sys/stat.h>

#include <zip.h>

#include "engine/bundles/BundleFormat.h"
#include "engine/bundles/ZipError.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/Json.h"
#include "engine/platform/FileSystem.h"
#include "engine/content/Sprite.h"
#include "engine/platform/Thread.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Opens zip archives held in memory as bundles, reads their JSON index into entries, and turns
// entries into assets on demand. FromBytes checks and builds a bundle, and Register moves it into
// one process-wide list that owns it until Unload. LoadAsset finds, reads and decodes an entry in
// one call, while the request classes do the same work in steps and hand image and large JSON
// decoding to a worker thread, polled through a busy flag. Both ways store the asset in the
// bundle's `loaded` map by entry index. The list and the map have no lock, and the worker code
// touches neither.
struct BundleRegistry {
    // Holds pointers, so an AssetBundle* handed out stays valid when the vector grows or another
    // bundle is unloaded.
    std::vector<std::unique_ptr<AssetBundle>> open;
    // Assets of bundles unloaded without their objects.
    std::vector<std::unique_ptr<Asset>> detached;
    // How much one Step of a create request reads. At this 4 MiB, a 10 MiB file takes three steps,
    // of 4, 4 and 2 MiB.
    std::size_t bytesPerStep = 4 * 1024 * 1024;
};

// Never destroyed: bundles and their assets must not be torn down after the
// statics their destructors reach.
BundleRegistry& BundleState() {
    static BundleRegistry* registry = new BundleRegistry();
    return *registry;
}

} // namespace

AssetBundle::AssetBundle() = default;

AssetBundle::~AssetBundle() {
    // Assets go first, while the bundle's other members still exist.
    loaded.clear();
    // The archive reads from `data`, which outlives this body because members are destroyed after
    // it. It is null if FromBytes failed before opening it.
    if (archive) zip_discard(archive);
}

// Builds a bundle that is not yet in the registry. Each early return destroys it, which also
// closes the archive once that is open.
Result<std::unique_ptr<AssetBundle>> AssetBundle::FromBytes(std::vector<std::uint8_t> bytes, std::string sourcePath) {
    using Opened = Result<std::unique_ptr<AssetBundle>>;
    std::unique_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->path = std::move(sourcePath);
    // Must come before the source is made, because the source points into this member.
    bundle->data = std::move(bytes);
    const std::string prefix = "Failed to open bundle " + bundle->path + ": ";

    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 tells libzip not to free the buffer. It keeps using the bundle's own bytes, so `data`
    // must not change while the archive is open.
    zip_source_t* source = zip_source_buffer_create(bundle->data.empty() ? nullptr : bundle->data.data(),
                                                    bundle->data.size(), 0, &zipError);
    if (!source) return Opened::Failure(ErrorCode::Failed, prefix + detail::ZipErrorText(&zipError));
    // The consistency flag makes libzip compare the archive's headers with each other at opening,
    // so some damage is refused here instead of at a later load.
    bundle->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
    if (!bundle->archive) {
        // Only a successful open takes over the source; after a failure it is still ours to free.
        zip_source_free(source);
        return Opened::Failure(ErrorCode::BadData, prefix + detail::ZipErrorText(&zipError));
    }
    zip_error_fini(&zipError);

    auto indexText = bundle->ReadArchiveFile(bundleformat::IndexEntry);
    if (!indexText)
        return Opened::Failure(ErrorCode::BadData, prefix + "no readable index (" + indexText.status.message + ")");
    auto parsed = ParseJson(indexText.value);
    if (!parsed)
        return Opened::Failure(ErrorCode::BadData, prefix + "the index is malformed (" + parsed.status.message + ")");
    const Json& index = parsed.value;
    // The order matters: `index` is const, so a key must be known to exist before [] reads it, and
    // its type must be known before get converts it.
    if (!index.is_object() || !index.contains("name") || !index["name"].is_string() ||
        index["name"].get<std::string>().empty() || !index.contains("assets") || !index["assets"].is_array())
        return Opened::Failure(ErrorCode::BadData, prefix + "the index is malformed");
    if (!index.contains("format") || index["format"] != bundleformat::FormatVersion)
        return Opened::Failure(ErrorCode::Unsupported, prefix + "unsupported bundle format");
    for (const auto& item : index["assets"]) {
        // Returns a pointer into the parsed index, or null when the key is missing or is not a
        // string. The pointers hold as long as `parsed` does.
        auto text = [&](const char* key) -> const std::string* {
            auto found = item.find(key);
            return found != item.end() && found->is_string() ? &found->get_ref<const std::string&>() : nullptr;
        };
        // Each lookup runs only if the one before it succeeded, so a non-null `file` proves that
        // all three texts are there.
        const std::string* name = item.is_object() ? text("name") : nullptr;
        const std::string* type = name ? text("type") : nullptr;
        const std::string* file = type ? text("file") : nullptr;
        // Looking the file up now makes a wrong index fail at opening rather than at the first
        // load of that asset.
        if (!file || zip_name_locate(bundle->archive, file->c_str(), 0) < 0)
            return Opened::Failure(ErrorCode::BadData, prefix + "the index lists an asset that is not in the archive");
        // A missing or non-boolean "raw" counts as false.
        bool raw = item.contains("raw") && item["raw"].is_boolean() && item["raw"].get<bool>();
        // An image entry is a raw entry as well, so code that treats the two differently must test
        // `image` first. Names may repeat; FindEntry picks among them by type.
        bundle->entries.push_back(Entry{*name, *type, *file, raw, raw && *type == bundleformat::ImageAssetType});
    }
    bundle->SetName(index["name"].get<std::string>());
    return Opened::Success(std::move(bundle));
}

// Takes ownership in either case: a bundle that is refused is destroyed on return. Names must be
// unique among open bundles because FindLoaded returns the first match.
Result<AssetBundle*> AssetBundle::Register(std::unique_ptr<AssetBundle> bundle) {
    if (!bundle) return Result<AssetBundle*>::Failure(ErrorCode::InvalidArgument, "no bundle");
    if (FindLoaded(bundle->bundleName()))
        return Result<AssetBundle*>::Failure(ErrorCode::AlreadyExists, "Failed to open bundle " + bundle->path +
                                                                           ": a bundle named " + bundle->bundleName() +
                                                                           " is already open");
    BundleState().open.push_back(std::move(bundle));
    return Result<AssetBundle*>::Success(BundleState().open.back().get());
}

// Reads and opens the whole file before returning; LoadFromFileAsync spreads the reading over
// steps.
Result<AssetBundle*> AssetBundle::LoadFromFile(const std::string& filePath) {
    auto read = FileSystem::ReadAllBytes(filePath);
    if (!read)
        return Result<AssetBundle*>::Failure(read.status.error, "Failed to open bundle " + filePath + ": " +
                                                                     read.status.message);
    auto bundle = FromBytes(std::move(read.value), filePath);
    if (!bundle) return Result<AssetBundle*>::Failure(std::move(bundle.status));
    return Register(std::move(bundle.value));
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& filePath) {
    return BundleOperation::Start(std::shared_ptr<AssetBundleCreateRequest>(new AssetBundleCreateRequest(filePath)));
}

std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<AssetBundle*> bundles;
    for (auto& bundle : BundleState().open) bundles.push_back(bundle.get());
    return bundles;
}

AssetBundle* AssetBundle::FindLoaded(std::string_view bundleName) {
    for (auto& bundle : BundleState().open)
        if (bundle->bundleName() == bundleName) return bundle.get();
    return nullptr;
}

// At least 1, because with 0 a create request would read nothing in each Step and never finish.
void AssetBundle::SetBytesPerStep(std::size_t bytes) { BundleState().bytesPerStep = std::max<std::size_t>(bytes, 1); }
std::size_t AssetBundle::BytesPerStep() { return BundleState().bytesPerStep; }

// The assets in `loaded` are destroyed with the bundle or, when the flag is false, moved to the
// registry first so that pointers to them stay valid.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!unloadAllLoadedObjects)
        for (auto& [index, asset] : loaded) BundleState().detached.push_back(std::move(asset));
    auto& open = BundleState().open;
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

// Prefers the first entry of that name whose type fits, then an image entry when a Sprite is asked
// for. Otherwise it tells a wrong type from an unknown name. With an image "hero" at 0 and a
// Sprite "hero" at 1, asking for Sprite gives 1; without the second entry it gives 0.
Result<int> AssetBundle::FindEntry(std::string_view assetName, const TypeInfo& type) const {
    const Entry* sameName = nullptr;
    // A sprite asset of the name wins over an image's own sprite.
    int imageSprite = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name != assetName) continue;
        // Null for a type that is not registered. Such an entry cannot match by type, but it still
        // counts as a name found.
        const TypeInfo* entryType = TypeRegistry::Find(entries[i].type);
        if (entryType && entryType->IsA(type)) return Result<int>::Success(static_cast<int>(i));
        // Only remembered, not returned, since a later entry may be a real sprite. AsType makes
        // the sprite from the texture.
        if (entries[i].image && &type == TypeRegistry::Of<Sprite>()) imageSprite = static_cast<int>(i);
        sameName = &entries[i];
    }
    if (imageSprite >= 0) return Result<int>::Success(imageSprite);
    if (sameName)
        return Result<int>::Failure(ErrorCode::WrongType, "Asset " + std::string(assetName) + " in bundle " +
                                                              bundleName() + " is a " + sameName->type + ", not a " +
                                                              type.FullName());
    return Result<int>::Failure(ErrorCode::NotFound,
                                "Asset " + std::string(assetName) + " not found in bundle " + bundleName());
}

// `index` must be one that FindEntry returned; it is not checked here.
Result<std::string> AssetBundle::ReadEntry(int index) const {
    return ReadArchiveFile(entries[static_cast<size_t>(index)].file);
}

Result<std::string> AssetBundle::ReadArchiveFile(const std::string& name) const {
    using Read = Result<std::string>;
    zip_int64_t zipIndex = zip_name_locate(archive, name.c_str(), 0);
    // A name that was not found skips the open and shares the failure below.
    zip_file_t* file = zipIndex < 0 ? nullptr : zip_fopen_index(archive, static_cast<zip_uint64_t>(zipIndex), 0);
    if (!file) return Read::Failure(ErrorCode::BadData, "cannot open " + name + ": " + zip_strerror(archive));
    // Read in pieces rather than trusting the size a damaged archive states, but
    // never past it: the reader hands out whatever the data inflates to.
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size is used as a limit, so an entry for which libzip knows no size is refused.
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(zipIndex), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE)) {
        Read failed = Read::Failure(ErrorCode::BadData, "cannot read " + name + ": " + zip_strerror(archive));
        zip_fclose(file);
        return failed;
    }
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        zip_int64_t count = zip_fread(file, buffer, sizeof buffer);
        if (count < 0) {
            // The text comes from the open file, so the message must be built before the close.
            Read failed = Read::Failure(ErrorCode::BadData, "cannot read " + name + ": " + zip_file_strerror(file));
            zip_fclose(file);
            return failed;
        }
        if (count == 0) break;
        // Checked before appending, so `bytes` cannot outgrow the stated size and the subtraction
        // cannot wrap. For a stated 100,000 bytes, a first piece of 65,536 leaves room for 34,464.
        if (static_cast<zip_uint64_t>(count) > stat.size - bytes.size()) {
            zip_fclose(file);
            return Read::Failure(ErrorCode::BadData, "cannot read " + name + ": it holds more than the archive states");
        }
        bytes.append(buffer, static_cast<size_t>(count));
    }
    zip_fclose(file);
    return Read::Success(std::move(bytes));
}

Asset* AssetBundle::Cached(int index) const {
    auto found = loaded.find(index);
    return found != loaded.end() ? found->second.get() : nullptr;
}

// Turns a cached asset into what the caller asked for: the asset itself if its type fits, a sprite
// over an image's texture, or a WrongType failure.
Result<Asset*> AssetBundle::AsType(int index, Asset* asset, const TypeInfo& type) {
    const Entry& entry = entries[static_cast<size_t>(index)];
    auto* texture = dynamic_cast<Texture2D*>(asset);
    // Only a request for exactly Sprite takes this way; one for a base type gets the texture
    // through the test further down.
    if (entry.image && texture && &type == TypeRegistry::Of<Sprite>()) {
        // The lookup adds an empty slot on first use, and filling it through the reference means
        // that later requests get the same sprite.
        std::unique_ptr<Asset>& sprite = imageSprites[index];
        if (!sprite) {
            sprite = Sprite::Create(texture,
                                    Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                                    Vector2(0.5f, 0.5f), 100.0f);
            sprite->SetName(entry.name);
        }
        return Result<Asset*>::Success(sprite.get());
    }
    // Null when the asset's type is not registered; the failure message allows for that.
    const TypeInfo* actual = asset->GetAssetType();
    if (actual && actual->IsA(type)) return Result<Asset*>::Success(asset);
    return Result<Asset*>::Failure(ErrorCode::WrongType,
                                   "Asset " + entries[static_cast<size_t>(index)].name + " in bundle " + bundleName() +
                                       " is a " + (actual ? actual->FullName() : "type that is not registered") +
                                       ", not a " + type.FullName());
}

Result<Asset*> AssetBundle::Decode(int index, const TypeInfo& type, std::string bytes) {
    // In a stepped load, another load may have filled this entry since its bytes were read. The
    // first asset is kept and these bytes are dropped.
    if (Asset* cached = Cached(index)) return AsType(index, cached, type);
    const Entry& entry = entries[static_cast<size_t>(index)];
    std::unique_ptr<Asset> asset;
    // Must come before the raw branch, since image entries are raw too and would otherwise become
    // text assets.
    if (entry.image) {
        auto decoded = DecodeImage(EntryLabel(index), bytes);
        if (!decoded) return Result<Asset*>::Failure(std::move(decoded.status));
        asset = std::move(decoded.value);
    } else if (entry.raw) {
        // Raw bytes make a text asset, whatever type the index claims.
        const TypeInfo* textType = TypeRegistry::Of<TextAsset>();
        // The requested type must be TextAsset or one of its bases.
        if (!textType || !textType->IsA(type))
            return Result<Asset*>::Failure(ErrorCode::WrongType, "Asset " + entry.name + " in bundle " + bundleName() +
                                                                     " is raw data, not a " + type.FullName());
        asset = std::make_unique<TextAsset>(entry.name, std::move(bytes));
    } else {
        auto read = ReadAssetJson(bytes, type);
        if (!read)
            return Result<Asset*>::Failure(read.status.error, "Asset " + entry.name + " in bundle " + bundleName() +
                                                                  " cannot be read: " + read.status.message);
        asset = std::move(read.value);
    }
    // Stored before the type check, so the asset stays in the bundle even if this request fails,
    // and a later one need not decode again.
    return AsType(index, Adopt(index, std::move(asset)), type);
}

std::string AssetBundle::EntryLabel(int index) const {
    return "Asset " + entries[static_cast<size_t>(index)].name + " in bundle " + bundleName();
}

// Works from its arguments alone and touches no bundle, so a worker thread can run it even after
// the bundle is gone.
Result<std::unique_ptr<Asset>> AssetBundle::DecodeImage(const std::string& label, const std::string& bytes) {
    auto texture = std::make_unique<Texture2D>();
    const Status decoded = texture->LoadImage(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!decoded)
        return Result<std::unique_ptr<Asset>>::Failure(
            ErrorCode::BadData, label + " cannot be read: " + decoded.message);
    texture->Apply();
    return Result<std::unique_ptr<Asset>>::Success(std::move(texture));
}

// Takes ownership and returns the asset that now stands for the entry, which callers must use
// instead of the one they passed.
Asset* AssetBundle::Adopt(int index, std::unique_ptr<Asset> asset) {
    // If the entry is already filled, the newcomer is destroyed on return and pointers handed out
    // earlier stay valid.
    if (Asset* cached = Cached(index)) return cached;
    if (asset->GetName().empty()) asset->SetName(entries[static_cast<size_t>(index)].name);
    Asset* result = asset.get();
    loaded[index] = std::move(asset);
    return result;
}

Result<Asset*> AssetBundle::LoadAsset(std::string_view assetName, const TypeInfo& type) {
    auto index = FindEntry(assetName, type);
    if (!index) return Result<Asset*>::Failure(std::move(index.status));
    // Skips reading the archive again; the cached asset may still fail the type check.
    if (Asset* cached = Cached(index.value)) return AsType(index.value, cached, type);
    auto bytes = ReadEntry(index.value);
    if (!bytes) return Result<Asset*>::Failure(std::move(bytes.status));
    return Decode(index.value, type, std::move(bytes.value));
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view assetName, const TypeInfo& type) {
    return BundleOperation::Start(std::shared_ptr<AssetBundleRequest>(new AssetBundleRequest(this, std::string(assetName), type)));
}

AssetBundleCreateRequest::~AssetBundleCreateRequest() {
    // Covers a request dropped in mid-read. Step nulls `file` after its own close, so it is not
    // closed twice.
    if (file) std::fclose(file);
}

// Makes the request without passing it to BundleOperation::Start, unlike LoadFromFileAsync.
std::shared_ptr<AssetBundleCreateRequest> AssetBundleCreateRequest::Unstarted(std::string filePath) {
    return std::shared_ptr<AssetBundleCreateRequest>(new AssetBundleCreateRequest(std::move(filePath)));
}

// The first call opens the file and reads the first piece, later calls read one piece each, and
// the call that completes the data also opens and registers the bundle.
void AssetBundleCreateRequest::Step() {
    // Only a failure needs the message, so a read step builds none.
    auto fail = [this](const std::string& reason) { Finish("Failed to open bundle " + path + ": " + reason); };
    if (!file) {
        file = std::fopen(path.c_str(), "rbe");
        struct stat info {};
        // fstat runs only if the file opened. Directories, pipes and devices are refused because
        // the reading below relies on a fixed size.
        if (!file || ::fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
            std::string reason = file ? "not a regular file" : std::strerror(errno);
            fail(reason);
            return;
        }
        size = static_cast<std::size_t>(info.st_size);
        // Reserves everything once, so the resize in each step does not move what was already
        // read.
        bytes.reserve(size);
    }
    std::size_t wanted = std::min(AssetBundle::BytesPerStep(), size - bytes.size());
    if (wanted > 0) {
        std::size_t at = bytes.size();
        bytes.resize(at + wanted);
        std::size_t got = std::fread(bytes.data() + at, 1, wanted, file);
        bytes.resize(at + got);
        // The file shrank or could not be read since its size was taken; without this stop, each
        // later step would find nothing more.
        if (got < wanted) {
            fail("the file was cut short while reading");
            return;
        }
    }
    // An empty file does not enter here, so the division is not by zero, and FromBytes judges the
    // empty data. With 4 of 10 MiB read, progress is 0.95 x 0.4 = 0.38.
    if (bytes.size() < size) {
        // The last few percent stand for opening the archive.
        SetProgress(0.95f * static_cast<float>(bytes.size()) / static_cast<float>(size));
        return;
    }
    std::fclose(file);
    // Keeps the destructor from closing the file again.
    file = nullptr;
    auto made = AssetBundle::FromBytes(std::move(bytes), path);
    auto opened = made ? AssetBundle::Register(std::move(made.value)) : Result<AssetBundle*>::Failure(made.status);
    bundle = opened.value;
    Finish(opened ? std::string() : opened.status.message);
}

// The part of a decode that a worker thread does. While `busy`, only the
// worker touches it; the request reads it once the worker is done.
struct AssetBundleRequest::WorkerDecode {
    // The worker clears it last, and the atomic's default ordering means that a Step which reads
    // false also sees the other fields the worker wrote.
    std::atomic<bool> busy = false;
    // True while the worker turns text into a JSON document, false once it fills the asset's
    // fields. Image decodes have one phase and do not use it.
    bool parsing = true;
    bool image = false;
    std::string text;
    Json document;
    std::string parseError;
    // Made on the main thread, filled by the worker.
    std::unique_ptr<Asset> asset;
    // Outcome of the image decode or of filling the fields; a failed parse goes into parseError
    // instead.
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
    // The thread holds its own share of this state, so the request may be dropped while the decode
    // runs.
    worker = std::make_shared<WorkerDecode>();
    worker->text = std::move(bytes);
    // Set before the thread starts. Set afterwards, it could overwrite a quick worker's false, and
    // the request would wait forever.
    worker->busy = true;
    const bool started = Thread::Start(
        [job = worker] {
            auto parsed = ParseJson(job->text);
            if (parsed) job->document = std::move(parsed.value);
            else job->parseError = "asset file: " + parsed.status.message;
            // Freed while still busy, because the worker must not touch the state once the flag is
            // cleared.
            job->text = std::string();
            job->busy = false;
        },
        "decode of " + owner.bundleName() + "/" + name);
    if (started) return true;
    // Without a thread, the bytes go back and the worker state is dropped, so the next Step
    // decodes on its own thread.
    bytes = std::move(worker->text);
    worker.reset();
    return false;
}

bool AssetBundleRequest::StartImageDecode(AssetBundle& owner) {
    worker = std::make_shared<WorkerDecode>();
    worker->image = true;
    worker->text = std::move(bytes);
    worker->busy = true;
    const bool started = Thread::Start(
        [job = worker, label = owner.EntryLabel(entry)] {
            auto decoded = AssetBundle::DecodeImage(label, job->text);
            if (decoded) job->asset = std::move(decoded.value);
            else job->read = decoded.status;
            job->text = std::string();
            job->busy = false;
        },
        "decode of " + owner.bundleName() + "/" + name);
    if (started) return true;
    bytes = std::move(worker->text);
    worker.reset();
    return false;
}

// Called once per Step until the decode ends. JSON passes through here in two rounds, first for
// the parsed document and then for the filled asset; an image needs one.
void AssetBundleRequest::StepWorkerDecode(AssetBundle* owner) {
    // Nothing else in the worker state may be read before this test, and even an unloaded bundle
    // is reported only once the worker is done.
    if (worker->busy) return;
    if (!owner) {
        Finish("The bundle was unloaded before asset " + name + " loaded");
        return;
    }
    auto fail = [&](const std::string& reason) {
        Finish("Asset " + owner->entries[static_cast<size_t>(entry)].name + " in bundle " + owner->bundleName() +
               " cannot be read: " + reason);
    };
    // Another load of the same entry may have finished meanwhile; its asset is used and the
    // worker's result is dropped.
    if (Asset* cached = owner->Cached(entry)) {
        auto typed = owner->AsType(entry, cached, type);
        loadedAsset = typed.value;
        Finish(typed ? std::string() : typed.status.message);
        return;
    }
    if (worker->image) {
        if (!worker->read) {
            // DecodeImage already put the asset's label into the message, so it does not go
            // through `fail`.
            Finish(worker->read.message);
            return;
        }
        auto typed = owner->AsType(entry, owner->Adopt(entry, std::move(worker->asset)), type);
        loadedAsset = typed.value;
        worker.reset();
        Finish(typed ? std::string() : typed.status.message);
        return;
    }
    if (worker->parsing) {
        if (!worker->parseError.empty()) {
            fail(worker->parseError);
            return;
        }
        // Only filling the fields is left to the worker; the object itself is created on this
        // thread.
        auto made = CreateAssetForJson(worker->document, type);
        if (!made) {
            fail(made.status.message);
            return;
        }
        worker->parsing = false;
        worker->asset = std::move(made.value);
        // Set after the fields above and before the start, as from then on the state belongs to
        // the worker.
        worker->busy = true;
        SetProgress(0.75f);
        const bool started = Thread::Start(
            [job = worker] {
                JsonReadContext context;
                context.resolveReference = [&job](const Json& in) {
                    // Null, or an object without an instanceID such as {}, resolves to no object.
                    // Anything else, such as {"instanceID": 12}, asks for a live object: it is
                    // flagged and left to the main thread.
                    if (in.is_null() || (in.is_object() && !in.contains("instanceID")))
                        return Result<Object*>::Success(nullptr);
                    job->needsMainThread = true;
                    return Result<Object*>::Failure(ErrorCode::Unsupported, "refers to a live object");
                };
                job->read = ReadAssetFieldsJson(*job->asset, job->document, context);
                // Freeing a large document takes time too; the main thread only needs it for a retry.
                if (!job->needsMainThread) job->document = Json();
                job->busy = false;
            },
            "decode of " + owner->bundleName() + "/" + name);
        if (!started) {
            // With no thread to clear it, the flag is reset here, and the read below does the work
            // in this same Step.
            worker->busy = false;
            worker->needsMainThread = true;
        }
        // A started worker ends this Step; the next one that finds it idle skips this block
        // because `parsing` is now false.
        if (started) return;
    }
    // Reads all fields again into the same asset, now with the default way of resolving
    // references. This is why the worker keeps the document when it meets a live object.
    if (worker->needsMainThread) worker->read = ReadAssetFieldsJson(*worker->asset, worker->document, {});
    if (!worker->read) {
        fail(worker->read.message);
        return;
    }
    // Adopt runs on this thread because it changes the bundle's map, and AsType then checks the
    // asset against the requested type.
    auto typed = owner->AsType(entry, owner->Adopt(entry, std::move(worker->asset)), type);
    loadedAsset = typed.value;
    worker.reset();
    Finish(typed ? std::string() : typed.status.message);
}

// The first call finds the entry and reads its bytes, and may start a worker. Later calls either
// poll that worker or, without one, decode here in the second call.
void AssetBundleRequest::Step() {
    // Looked up afresh in each call, because the bundle may have been unloaded since the last one.
    AssetBundle* owner = bundle.Get();
    // Comes before the test for a lost bundle, since StepWorkerDecode handles that case itself
    // once the worker is idle.
    if (worker) {
        StepWorkerDecode(owner);
        return;
    }
    if (!owner) {
        Finish("The bundle was unloaded before asset " + name + " loaded");
        return;
    }
    if (!read) {
        auto found = owner->FindEntry(name, type);
        if (!found) {
            Finish(found.status.message);
            return;
        }
        entry = found.value;
        // An entry that is already loaded finishes in the first call, without reading the archive.
        if (Asset* cached = owner->Cached(entry)) {
            auto typed = owner->AsType(entry, cached, type);
            loadedAsset = typed.value;
            Finish(typed ? std::string() : typed.status.message);
            return;
        }
        auto entryBytes = owner->ReadEntry(entry);
        if (!entryBytes) {
            Finish("Asset " + name + " in bundle " + owner->bundleName() + " cannot be read: " +
                   entryBytes.status.message);
            return;
        }
        bytes = std::move(entryBytes.value);
        read = true;
        SetProgress(0.5f);
        const AssetBundle::Entry& listed = owner->entries[static_cast<size_t>(entry)];
        if (listed.image) {
            // The result may be ignored: if no thread starts, `bytes` is whole again and `worker`
            // is null, which leads the next Step to Decode.
            StartImageDecode(*owner);
        } else if (!listed.raw && bytes.size() >= DecodeOnWorkerBytes) {
            StartWorkerDecode(*owner);
        }
        return;
    }
    // Decode looks in the cache again, so a load that finished between the two steps is not
    // repeated.
    auto asset = owner->Decode(entry, type, std::move(bytes));
    loadedAsset = asset.value;
    Finish(asset ? std::string() : asset.status.message);
}

} // namespace engine
