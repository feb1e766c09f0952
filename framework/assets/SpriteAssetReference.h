#pragma once
// Sprites by reference: from a bundle like any asset, or made from an image
// file of the custom content folder's "AlbumArt" folder (an external sprite),
// decoded on a worker thread and finished on the main thread when polled.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Status.h"
#include "engine/content/Sprite.h"
#include "framework/assets/AssetReference.h"

namespace vurn {

// One sprite made from an image file, shared by every reference to its name.
class ExternalSpriteAsset {
public:
    struct ExternalSpriteAssetRef {
        std::shared_ptr<ExternalSpriteAsset> externalSprite;
        std::int32_t count = 0;
    };

    // The native image libraries behind engine::ImageDecoder.
    static constexpr const char* dllName = "libpng, libjpeg-turbo";

    // Main thread only.
    static std::map<std::string, ExternalSpriteAssetRef>& ExternalSpriteRefs();

    // The shared sprite of that name, counted once more; none when no image
    // file of the name exists or it cannot be opened.
    static std::shared_ptr<ExternalSpriteAsset> LoadExternalSprite(const std::string& assetName);
    // One holder less; the last one disposes of the sprite.
    static void UnloadExternalSprite(const std::string& assetName);
    // The first existing of path + ".png", ".jpg", ".jpeg".
    static std::optional<std::string> GetPreferredFilePathWithExtension(const std::string& path);

    // Starts decoding the file on a worker thread; check `IsValid` afterwards.
    explicit ExternalSpriteAsset(const std::string& pathWithoutExtension);
    ~ExternalSpriteAsset();
    ExternalSpriteAsset(const ExternalSpriteAsset&) = delete;
    ExternalSpriteAsset& operator=(const ExternalSpriteAsset&) = delete;

    // A file was found and opened and its worker started.
    bool IsValid() const { return m_valid; }
    // Main thread, polled: once the worker is done, makes the texture and sprite; whether the sprite exists.
    bool CheckIfLoaded();
    void Dispose();
    void ReleaseFileStream();

    engine::Sprite* sprite() const { return m_sprite.get(); }
    engine::Texture2D* texture2D() const { return m_texture.get(); }
    const std::string& fullFilePath() const { return m_fullFilePath; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int colorComponents() const { return m_colorComponents; }
    // Blocks until the worker has finished (tests only; the game polls).
    void WaitForWorkerForTests() const;
    // Run by each worker before it decodes (tests make it throw).
    static std::function<void()> workerHookForTests;

private:
    struct Shared;
    static void LoadFileOnThread(Shared& shared, const std::string& file);

    std::shared_ptr<Shared> m_shared;  // what the worker touches; outlives this object when needed
    std::string m_fullFilePath;
    bool m_valid = false;
    int m_width = 0;
    int m_height = 0;
    int m_colorComponents = 0;
    std::unique_ptr<engine::Texture2D> m_texture;
    std::unique_ptr<engine::Sprite> m_sprite;
};

class SpriteAssetReference : public AssetReference<engine::Sprite> {
    using Base = AssetReference<engine::Sprite>;

public:
    using Base::Base;
    SpriteAssetReference(const SpriteAssetReference& other) : Base(other) {}
    SpriteAssetReference& operator=(const SpriteAssetReference& other) {
        Base::operator=(other);
        return *this;
    }
    ~SpriteAssetReference() override;

    static constexpr const char* CUSTOM_SPRITE_FOLDER = "AlbumArt";
    // The custom content folder's "AlbumArt" folder, worked out on first use.
    static const std::string& EXTERNAL_RAW_FILE_PATH();
    static void ResetExternalRawFilePath();
    // The folder's path for an asset name; refused unless the name is a plain
    // file name (custom track files name their art, and must not reach outside).
    static engine::Result<std::string> GetExternalRawFilePathWithoutExtension(const std::string& name);

    // Loads the image file of the asset name from the "AlbumArt" folder.
    AssetLoadState StartLoadingExternalSprite();
    engine::Sprite* asset();
    engine::Object* loadedObject() override { return asset(); }
    const std::shared_ptr<ExternalSpriteAsset>& externalSpriteAsset() const { return m_externalSpriteAsset; }
    // Lets go of an external sprite (an external load takes no shared counter,
    // so Unload alone would not release it).
    void UnloadExternal();

    static void DescribeFields(engine::FieldList<SpriteAssetReference>& f) { f.Base<Base>(); }

protected:
    void OnBeforeLastUnload() override;
    void OnBeforeUnload() override;
    AssetLoadState StartLoading() override;
    AssetLoadState CheckIfLoaded() override;

private:
    std::shared_ptr<ExternalSpriteAsset> m_externalSpriteAsset;
};

namespace detail {
inline const engine::RegisterType<SpriteAssetReference, AssetReference<>> spriteAssetReferenceType{
    "vurn::SpriteAssetReference"};
}

} // namespace vurn
