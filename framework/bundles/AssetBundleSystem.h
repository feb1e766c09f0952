#pragma once
// The first game system: creates the bundle manager, resolves identifiers,
// loads its settings from the per-platform bundle, tells the manager which
// bundles are downloaded and from where, and runs the manager every frame.
// Also the naming rules that tie asset folders to bundle names and categories.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "framework/assets/AssetReference.h"
#include "framework/bundles/AssetBundleManager.h"
#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/GameSystem.h"

namespace vurn {

class AssetBundleSystemSettings : public GameSettings {
public:
    AssetReference<> selfReference;
    std::vector<ExternalAssetBundleReference> externalAssetBundleReferences;
    // Base address of the download server; a bundle's PathAtURL follows it.
    std::string externalURL;

    static void DescribeFields(engine::FieldList<AssetBundleSystemSettings>& f) {
        f.Base<GameSettings>();
        f.Add("selfReference", &AssetBundleSystemSettings::selfReference);
        f.Add("externalAssetBundleReferences", &AssetBundleSystemSettings::externalAssetBundleReferences);
        f.Add("externalURL", &AssetBundleSystemSettings::externalURL);
    }
};

namespace detail {
inline const engine::RegisterType<AssetBundleSystemSettings, GameSettings> assetBundleSystemSettingsType{
    "vurn::AssetBundleSystemSettings"};
}

class AssetBundleSystemSettingsAssetReference : public GameSettingsAssetReference<AssetBundleSystemSettings> {
public:
    static constexpr const char* SettingsAssetName = "Asset Bundle System Settings";

    // The collection does not exist yet when this is asked: the settings live
    // in the platform's own bundle.
    void FindAndApplyAssetReference(AssetReferenceCollection* collection) override;
};

class AssetBundleSystem : public GameSystem {
public:
    static constexpr const char* projectAssetsRoot = "Assets/";
    static constexpr const char* assetBundleRoot = "Assets/AssetBundles";
    static constexpr const char* bundleSuffix = "_b";
    static constexpr const char* CategoryLabelSuffix = "_bl";
    static constexpr const char* backupBundle = "common_b";
    static constexpr const char* CommonSettingsBundle = "common/settings_b";
    static constexpr const char* CommonCategory = "common";
    static constexpr const char* PlatformCategory = "platform";
    static constexpr const char* TourCategory = "tour";
    static constexpr const char* CurrentCategory = "tour";
    static constexpr const char* QZCategory = "qz";
    static constexpr const char* ArcadeCategory = "arcade";
    static constexpr const char* UnassignedCategory = "unassigned";
    static constexpr const char* TrackInfoBundleFolderName = "trackinfo";
    static constexpr const char* TrackDataBundleFolderName = "trackdata";
    static constexpr const char* ClipInfoBundleFolderName = "clipinfo";
    // Object templates are asset files in this engine.
    static constexpr const char* ObjectTemplateExtension = ".asset";
    static constexpr std::array<const char*, 12> ValidUnassignedCategoryExtensions = {
        ".asset", ".png", ".psd", ".tga", ".blend", ".fbx", ObjectTemplateExtension,
        ".scene", ".wav", ".mp3", ".mat", ".shader"};
    static inline bool processingAssetBundles = false;

    // Creates the settings reference, fills the identifier map, empties the
    // shared-load table and creates the bundle manager (which opens the manifest).
    AssetBundleSystem();

    // ---- Game system operations ----
    std::shared_ptr<IGameSettingsAssetReference> RequiredGameSettingsRef() override {
        return assetBundleSystemSettingsAssetReference;
    }
    bool BlockSubsequentSystemsFromInitialising() const override { return !IsInitialized(); }
    // Takes the settings (none, or another type, leaves them missing) and
    // installs the external-bundle functions either way.
    void Init(IGameSettings* settings) override;
    void UpdateInitialising() override;
    void UpdateInitialised() override;
    bool IsInitialized() const override;
    void Shutdown() override;

    static ExternalAssetBundleReference* HandleFindExternalAssetBundleReference(const std::string& bundleName);
    static std::string HandleGetURLForExternalAssetBundleReference(ExternalAssetBundleReference& reference);

    // ---- Naming rules ----
    static std::string GetBundleNameForPlatformName(const std::string& platformName);
    static std::array<std::string, 3> GetValidBundlePaths(const std::string& platformName);
    static bool IsCategoryLabel(const std::string& label);
    static bool CanBeCategorised(const std::string& assetPath);
    static std::string GetCategoryForAssetPath(const std::string& assetPath);
    static std::string GetCategoryLabelForAssetPath(const std::string& assetPath);
    // The bundle of an asset folder; empty for none.
    static std::string GetAssetBundleFromAssetDirectoryOrEmpty(const std::string& directory);
    static std::string GetAssetBundleFromAssetDirectory(const std::string& directory);
    static std::string GetAssetBundleFromAssetPath(const std::string& assetPath);
    static bool ContainsRefDirectory(const std::string& directory);
    // The asset folder of a bundle; empty for none.
    static std::string GetPathFromAssetBundle(const std::string& bundleName);

    std::unique_ptr<AssetBundleManager> assetBundleManager;
    static inline engine::Handle<AssetBundleSystemSettings> systemSettings;
    std::shared_ptr<AssetBundleSystemSettingsAssetReference> assetBundleSystemSettingsAssetReference =
        std::make_shared<AssetBundleSystemSettingsAssetReference>();
};

} // namespace vurn
