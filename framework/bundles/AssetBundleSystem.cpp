// AssetBundleSystem: creating the bundle manager, resolving identifiers and opening the bundles.
#include "framework/bundles/AssetBundleSystem.h"

#include <algorithm>
#include <cctype>

#include "framework/bundles/AssetReferenceMappings.h"
#include "framework/bundles/Utility.h"

namespace vurn {
namespace {

// Runs the bundle manager as a game system and holds the rules that turn asset folders into bundle
// names and categories. The constructor fills the identifier map before it creates the manager,
// and Init stores the settings in a static handle that the two installed callbacks read at call
// time. Both update steps drive the manager, and Shutdown destroys it. The naming functions build
// on one another: paths become bundle names, bundle names become categories, and categories become
// labels.
std::string Lower(std::string text) {
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The length test must come first: for a shorter text the subtraction would wrap around and substr
// would throw.
bool EndsWithIgnoringCase(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && Lower(text.substr(text.size() - suffix.size())) == Lower(suffix);
}

} // namespace

void AssetBundleSystemSettingsAssetReference::FindAndApplyAssetReference(AssetReferenceCollection*) {
    Bundle(AssetBundleSystem::GetBundleNameForPlatformName(Utility::GetPlatformName()));
    AssetName(SettingsAssetName);
}

AssetBundleSystem::AssetBundleSystem() {
    AssetReferenceMappings::Initialise();
    AssetReference<>::Initialise();
    assetBundleManager = std::make_unique<AssetBundleManager>();
}

void AssetBundleSystem::Init(IGameSettings* settings) {
    // A null or differently typed argument leaves the handle empty, and both callbacks below
    // handle that case.
    systemSettings = dynamic_cast<AssetBundleSystemSettings*>(settings);
    AssetBundleManager::FindExternalAssetBundleReferenceFunction = &HandleFindExternalAssetBundleReference;
    AssetBundleManager::GetURLForExternalAssetBundleReferenceFunction = &HandleGetURLForExternalAssetBundleReference;
}

// The manager already has to run in this phase, because the settings this system waits for come
// out of a bundle that the manager opens.
void AssetBundleSystem::UpdateInitialising() { AssetBundleManager::Update(); }
void AssetBundleSystem::UpdateInitialised() { AssetBundleManager::Update(); }

bool AssetBundleSystem::IsInitialized() const {
    // The pointer is tested first, so after Shutdown the answer is false without asking the
    // manager. Later systems stay blocked until this returns true.
    return assetBundleManager && AssetBundleManager::IsInitialized() && GameSystem::IsInitialized();
}

void AssetBundleSystem::Shutdown() { assetBundleManager.reset(); }

// The result points into the settings' own vector, so it is valid only while those settings live
// and the vector is not resized. The first entry with a matching name wins.
ExternalAssetBundleReference* AssetBundleSystem::HandleFindExternalAssetBundleReference(const std::string& bundleName) {
    AssetBundleSystemSettings* settings = systemSettings.Get();
    if (!settings) return nullptr;
    for (auto& reference : settings->externalAssetBundleReferences)
        if (reference.bundleName == bundleName) return &reference;
    return nullptr;
}

std::string AssetBundleSystem::HandleGetURLForExternalAssetBundleReference(ExternalAssetBundleReference& reference) {
    // An override replaces only the base; the path is still appended. No separator is inserted, so
    // the base has to end with its own slash.
    std::string base = reference.overrideURL;
    if (base.empty())
        if (AssetBundleSystemSettings* settings = systemSettings.Get()) base = settings->externalURL;
    return base + reference.PathAtURL();
}

std::string AssetBundleSystem::GetBundleNameForPlatformName(const std::string& platformName) {
    return "platform/" + Lower(platformName) + "/assetbundle_b";
}

std::array<std::string, 3> AssetBundleSystem::GetValidBundlePaths(const std::string& platformName) {
    return {"common/", "platform/" + Lower(platformName) + "/", "tour/"};
}

bool AssetBundleSystem::IsCategoryLabel(const std::string& label) { return label.ends_with(CategoryLabelSuffix); }

bool AssetBundleSystem::CanBeCategorised(const std::string& assetPath) {
    return EndsWithIgnoringCase(assetPath, ".asset");
}

std::string AssetBundleSystem::GetCategoryForAssetPath(const std::string& assetPath) {
    if (assetPath.empty()) return {};
    std::string bundleName = GetAssetBundleFromAssetDirectoryOrEmpty(assetPath);
    if (!bundleName.empty()) {
        auto slash = bundleName.find('/');
        // Only the first folder counts, so passing a full file path does no harm:
        // "Assets/AssetBundles/Tour/London/Map.asset" gives "tour/london/map.asset_b" and then
        // "tour".
        return slash == std::string::npos || slash == 0 ? bundleName : bundleName.substr(0, slash);
    }
    // Reached by files that belong to no bundle, including those below a "_ref" folder inside the
    // bundle root. "Assets/Art/Logo.PNG" yields "unassigned".
    if (assetPath.starts_with(projectAssetsRoot))
        for (const char* extension : ValidUnassignedCategoryExtensions)
            if (EndsWithIgnoringCase(assetPath, extension)) return UnassignedCategory;
    return {};
}

std::string AssetBundleSystem::GetCategoryLabelForAssetPath(const std::string& assetPath) {
    std::string category = GetCategoryForAssetPath(assetPath);
    // An empty category stays empty, so a path without one never gets a bare suffix as its label.
    return category.empty() ? category : category + CategoryLabelSuffix;
}

std::string AssetBundleSystem::GetAssetBundleFromAssetDirectoryOrEmpty(const std::string& directoryIn) {
    const std::string root = assetBundleRoot;
    if (directoryIn == root) return backupBundle;
    std::string directory = directoryIn;
    std::replace(directory.begin(), directory.end(), '\\', '/');
    // Folders below a "_ref" folder belong to no bundle.
    if (ContainsRefDirectory(directory)) return {};
    // Folders whose names start with "_" belong to the bundle of their parent.
    auto hidden = directory.find("/_");
    // This cut has to follow the "_ref" test, since it would also remove "/_ref" and hand the
    // folder to its parent's bundle. "Assets/AssetBundles/Tour/London/_Old" is shortened here and
    // ends up as "tour/london_b".
    if (hidden != std::string::npos && hidden > 0) directory.resize(hidden);
    // Compared again because the slash conversion or the cut may only now have produced the root,
    // as with "Assets/AssetBundles/_Old".
    if (directory == root) return backupBundle;
    // The root and the separator after it are cut off.
    if (directory.starts_with(root))
        return Lower(directory.size() > root.size() + 1 ? directory.substr(root.size() + 1) : std::string()) +
               bundleSuffix;
    return {};
}

std::string AssetBundleSystem::GetAssetBundleFromAssetDirectory(const std::string& directory) {
    return GetAssetBundleFromAssetDirectoryOrEmpty(directory);
}

std::string AssetBundleSystem::GetAssetBundleFromAssetPath(const std::string& assetPath) {
    auto separator = assetPath.find_last_of("/\\");
    return GetAssetBundleFromAssetDirectoryOrEmpty(separator == std::string::npos ? std::string()
                                                                                   : assetPath.substr(0, separator));
}

bool AssetBundleSystem::ContainsRefDirectory(const std::string& directory) {
    static const std::string component = "_ref";
    auto at = directory.find(component);
    if (at == std::string::npos) return false;
    // The name must fill a whole path component: "a/_ref/b" matches, "a/_refs" does not.
    bool startsComponent = at == 0 || directory[at - 1] == '/';
    auto end = at + component.size();
    bool endsComponent = end == directory.size() || directory[end] == '/';
    return startsComponent && endsComponent;
}

std::string AssetBundleSystem::GetPathFromAssetBundle(const std::string& bundleName) {
    if (bundleName.empty()) return {};
    std::string path = std::string(assetBundleRoot) + "/" + bundleName;
    // The 2 is the length of bundleSuffix and must change with it. Bundle names are lower case, so
    // the original casing of the folder is not restored.
    if (path.ends_with(bundleSuffix)) path.resize(path.size() - 2);
    return path;
}

} // namespace vurn
