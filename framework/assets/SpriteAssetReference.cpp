// Sprite references: sprites from bundles, or loaded from and unloaded to image files.
#include "framework/assets/SpriteAssetReference.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "core/files/FileUtils.h"
#include "engine/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Thread.h"
#include "engine/render/ImageDecoder.h"
#include "framework/custom/CustomContentFolder.h"

namespace vurn {

// What the worker and the main thread share. The worker keeps its own share,
// so an asset disposed of mid-decode leaves it nothing dangling.
struct ExternalSpriteAsset::Shared {
    // Guards the stream and the result fields below. The flag loadingFileThread is atomic so that
    // polling can read it without waiting for a decode that holds this lock.
    std::mutex fileStreamLock;
    std::ifstream fileStream;
    std::atomic<bool> loadingFileThread{false};  // cleared (release) as the worker's last step
    bool disposed = false;
    int width = 0;
    int height = 0;
    int colorComponents = 0;
    std::unique_ptr<engine::DecodedImage> loadedImagePtr;  // none when nothing decoded
    std::string refusal;  // why the decoder refused the file, told on the main thread
};

// Runs on the worker with the lock held, before the file is read, so a hook that blocks keeps the
// sprite loading.
std::function<void()> ExternalSpriteAsset::workerHookForTests;

std::map<std::string, ExternalSpriteAsset::ExternalSpriteAssetRef>& ExternalSpriteAsset::ExternalSpriteRefs() {
    static std::map<std::string, ExternalSpriteAssetRef> refs;
    return refs;
}

// Shares one decoded image among the references that use the same name. The first load enters it
// with a count of 1 and later ones add 1, so each successful call needs one UnloadExternalSprite.
// A failure is not entered in the map, so the next call tries the file again.
std::shared_ptr<ExternalSpriteAsset> ExternalSpriteAsset::LoadExternalSprite(const std::string& assetName) {
    auto& refs = ExternalSpriteRefs();
    if (auto found = refs.find(assetName); found != refs.end()) {
        found->second.count += 1;
        return found->second.externalSprite;
    }
    auto path = SpriteAssetReference::GetExternalRawFilePathWithoutExtension(assetName);
    if (!path.status.Ok()) {
        engine::Log::Warning("No external sprite: " + path.status.message);
        return nullptr;
    }
    auto made = std::make_shared<ExternalSpriteAsset>(path.value);
    if (!made->IsValid()) return nullptr;
    refs.emplace(assetName, ExternalSpriteAssetRef{made, 1});
    return made;
}

void ExternalSpriteAsset::UnloadExternalSprite(const std::string& assetName) {
    auto& refs = ExternalSpriteRefs();
    auto found = refs.find(assetName);
    if (found == refs.end()) return;
    if (--found->second.count > 0) return;
    // Disposes at count 0 even if someone still holds the shared pointer; such a holder keeps an
    // asset without a sprite.
    std::shared_ptr<ExternalSpriteAsset> asset = std::move(found->second.externalSprite);
    refs.erase(found);
    if (asset) asset->Dispose();
}

// The order of the extensions decides: with both cover.png and cover.jpg present, "cover" gives
// the png.
std::optional<std::string> ExternalSpriteAsset::GetPreferredFilePathWithExtension(const std::string& path) {
    for (const char* extension : {".png", ".jpg", ".jpeg"}) {
        std::string candidate = path + extension;
        if (engine::FileSystem::FileExists(candidate)) return candidate;
    }
    return std::nullopt;
}

ExternalSpriteAsset::ExternalSpriteAsset(const std::string& pathWithoutExtension) : m_shared(std::make_shared<Shared>()) {
    std::optional<std::string> path = GetPreferredFilePathWithExtension(pathWithoutExtension);
    if (!path) return;
    m_fullFilePath = *path;
    m_shared->fileStream.open(m_fullFilePath, std::ios::binary);
    if (!m_shared->fileStream.is_open()) return;
    // Set before the thread starts. Set afterwards, it could overwrite the false of a worker that
    // had already finished, and the sprite would wait for ever.
    m_shared->loadingFileThread.store(true, std::memory_order_release);
    std::shared_ptr<Shared> shared = m_shared;
    const std::string file = m_fullFilePath;
    if (!engine::Thread::Start([shared, file] { LoadFileOnThread(*shared, file); }, "album art decoder")) {
        m_shared->fileStream.close();
        m_shared->loadingFileThread.store(false, std::memory_order_release);
        return;
    }
    m_valid = true;
}

ExternalSpriteAsset::~ExternalSpriteAsset() { Dispose(); }

void ExternalSpriteAsset::LoadFileOnThread(Shared& shared, const std::string& file) {
    // An exception must not leave the worker unfinished: the sprite then waits
    // for ever. It is logged, and the image counts as undecoded.
    const bool finished = engine::CatchAndLog("decoding the image " + file, [&shared] {
        // Held for the whole decode, so a Dispose that comes meanwhile waits here. If Dispose got
        // the lock first, the stream is closed, tellg gives -1 and the length check below throws.
        std::lock_guard<std::mutex> lock(shared.fileStreamLock);
        if (workerHookForTests) workerHookForTests();
        shared.fileStream.seekg(0, std::ios::end);
        const std::streamoff length = shared.fileStream.tellg();
        shared.fileStream.seekg(0, std::ios::beg);
        if (length <= 0 || length > INT32_MAX) throw std::runtime_error("the file is empty or too large");
        std::vector<std::uint8_t> buffer(static_cast<std::size_t>(length));
        if (!shared.fileStream.read(reinterpret_cast<char*>(buffer.data()), length))
            throw std::runtime_error("the file could not be read");
        // The header first: an image over the size limit is refused before its pixels exist.
        engine::Result<engine::ImageInfo> info = engine::ImageDecoder::ReadInfo(buffer);
        if (!info) {
            shared.colorComponents = 0;
            shared.refusal = info.status.message;
            return;
        }
        shared.width = info.value.width;
        shared.height = info.value.height;
        shared.colorComponents = info.value.channels;
        // Images with one or two channels are not decoded and leave no refusal text; CheckIfLoaded
        // gives them the white texture without a warning.
        if (shared.colorComponents < 3) return;
        engine::Result<engine::DecodedImage> decoded = engine::ImageDecoder::Decode(buffer);
        if (!decoded) {
            shared.colorComponents = 0;
            shared.refusal = decoded.status.message;
            return;
        }
        shared.loadedImagePtr = std::make_unique<engine::DecodedImage>(std::move(decoded.value));
    });
    // Runs after a failure too. The lock was free for a moment since the decode, so `disposed` is
    // checked here to avoid keeping an image that nobody will collect.
    std::lock_guard<std::mutex> lock(shared.fileStreamLock);
    if (!finished || shared.disposed) shared.loadedImagePtr.reset();
    if (!finished) shared.colorComponents = 0;
    shared.fileStream.close();
    shared.loadingFileThread.store(false, std::memory_order_release);
}

// Polled until it returns true, which means finished, not decoded: a refused or unreadable image
// still ends with a sprite, made from the white texture. The texture and sprite are built here
// rather than on the worker. Once the sprite exists the first line returns, so the warnings are
// not repeated on later polls.
bool ExternalSpriteAsset::CheckIfLoaded() {
    if (m_sprite) return true;
    // The acquire pairs with the worker's release, so false means that its results are complete.
    if (!m_shared || m_shared->loadingFileThread.load(std::memory_order_acquire)) return false;
    std::lock_guard<std::mutex> lock(m_shared->fileStreamLock);
    m_width = m_shared->width;
    m_height = m_shared->height;
    m_colorComponents = m_shared->colorComponents;
    if (!m_shared->refusal.empty())
        engine::Log::Warning("The image " + m_fullFilePath + " is refused: " + m_shared->refusal);
    if (m_shared->loadedImagePtr) {
        auto texture = std::make_unique<engine::Texture2D>(
            m_width, m_height, m_colorComponents == 4 ? engine::TextureFormat::RGBA32 : engine::TextureFormat::RGB24);
        engine::Status copied = texture->LoadRawTextureData(m_shared->loadedImagePtr->pixels);
        if (copied.Ok()) {
            texture->Apply(false, true);
            m_texture = std::move(texture);
        } else {
            engine::Log::Warning("The image " + m_fullFilePath + " gives no texture: " + copied.message);
        }
        // The texture has its data by now, or has refused it; either way the decoded pixels are no
        // longer needed.
        m_shared->loadedImagePtr.reset();
    }
    engine::Texture2D* texture = m_texture ? m_texture.get() : engine::Texture2D::whiteTexture();
    m_sprite = engine::Sprite::Create(
        texture, engine::Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        engine::Vector2(0.5f, 0.5f), 100.0f);
    return true;
}

void ExternalSpriteAsset::ReleaseFileStream() {
    if (!m_shared) return;
    std::lock_guard<std::mutex> lock(m_shared->fileStreamLock);
    m_shared->fileStream.close();
}

void ExternalSpriteAsset::Dispose() {
    // Takes and frees the lock by itself; std::mutex is not recursive, so this call cannot move
    // below the lock taken further down.
    ReleaseFileStream();
    // The sprite was made from a plain pointer to the texture, so it goes first.
    m_sprite.reset();
    m_texture.reset();
    if (!m_shared) return;
    std::lock_guard<std::mutex> lock(m_shared->fileStreamLock);
    m_shared->disposed = true;
    m_shared->loadedImagePtr.reset();
}

void ExternalSpriteAsset::WaitForWorkerForTests() const {
    while (m_shared && m_shared->loadingFileThread.load(std::memory_order_acquire)) std::this_thread::yield();
}

// ---- SpriteAssetReference ----

namespace {
std::string& ExternalRawFilePath() {
    static std::string path;
    return path;
}
} // namespace

SpriteAssetReference::~SpriteAssetReference() { UnloadExternal(); }

const std::string& SpriteAssetReference::EXTERNAL_RAW_FILE_PATH() {
    std::string& path = ExternalRawFilePath();
    // Worked out at first use and kept until ResetExternalRawFilePath, so a change of the custom
    // data folder shows only after that reset.
    if (path.empty()) path = (std::filesystem::path(CustomContentFolder::CUSTOM_DATA_PATH()) / CUSTOM_SPRITE_FOLDER).string();
    return path;
}

void SpriteAssetReference::ResetExternalRawFilePath() { ExternalRawFilePath().clear(); }

engine::Result<std::string> SpriteAssetReference::GetExternalRawFilePathWithoutExtension(const std::string& name) {
    // Joining an absolute path with / would drop the folder on the left, so the name is checked
    // before it is joined.
    if (!FileUtils::IsPlainFileName(name))
        return engine::Result<std::string>::Failure(engine::ErrorCode::InvalidArgument,
                                                    "album art name \"" + name + "\" is not a plain file name");
    return engine::Result<std::string>::Success((std::filesystem::path(EXTERNAL_RAW_FILE_PATH()) / name).string());
}

SpriteAssetReference::AssetLoadState SpriteAssetReference::StartLoadingExternalSprite() {
    // Gives back the count of an earlier load first; otherwise the pointer would be overwritten
    // and that count never returned.
    UnloadExternal();
    m_externalSpriteAsset = ExternalSpriteAsset::LoadExternalSprite(AssetName());
    return m_externalSpriteAsset ? AssetLoadState::Loading : AssetLoadState::FailedAssetNotFound;
}

// The pointer doubles as the mark that this reference owes one count. It is cleared here, so the
// several unload hooks and the destructor can each call this and the count still drops once.
void SpriteAssetReference::UnloadExternal() {
    if (!m_externalSpriteAsset) return;
    m_externalSpriteAsset.reset();
    ExternalSpriteAsset::UnloadExternalSprite(AssetName());
}

// Each call pushes the load on, so callers can poll it; null until the state is Loaded.
engine::Sprite* SpriteAssetReference::asset() {
    AttemptLoad();
    if (m_assetLoadState != AssetLoadState::Loaded) return nullptr;
    if (m_externalSpriteAsset) return m_externalSpriteAsset->sprite();
    return assetWithoutLoading();
}

SpriteAssetReference::AssetLoadState SpriteAssetReference::StartLoading() {
    // Only None starts a load. A failed state is returned as it is, so no new attempt begins from
    // here.
    if (m_assetLoadState != AssetLoadState::None) return m_assetLoadState;
    // A name without a bundle is an image of the custom content folder.
    if (!IsCustomFile() && Bundle().empty() && !AssetName().empty()) return StartLoadingExternalSprite();
    return Base::StartLoading();
}

SpriteAssetReference::AssetLoadState SpriteAssetReference::CheckIfLoaded() {
    if (!m_externalSpriteAsset) return Base::CheckIfLoaded();
    // While the worker is busy the state stays as it was. After true the sprite exists, so the
    // calls below need no null check.
    if (!m_externalSpriteAsset->CheckIfLoaded()) return m_assetLoadState;
    m_loadedAsset = m_externalSpriteAsset->sprite();
    m_loadedAssetInstanceId = m_externalSpriteAsset->sprite()->GetInstanceID();
    return AssetLoadState::Loaded;
}

void SpriteAssetReference::OnBeforeLastUnload() {
    UnloadExternal();
    Base::OnBeforeLastUnload();
}

void SpriteAssetReference::OnBeforeUnload() {
    // An external load holds no shared counter, so the last-unload hook never runs for it.
    UnloadExternal();
    Base::OnBeforeUnload();
}

} // namespace vurn
