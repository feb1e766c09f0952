/*
 * Chooses what a reward image shows and hands it to the image setter, either as a reference to a
 * kind's icon or as a track's disc. Both entry points read the current tour build settings on each
 * call and keep no state. The level variant also needs the level table to be installed; while a
 * prerequisite is missing, the image is left as it was.
 */
#include "progression/settings/BuildSettingsTourExtension.h"

// The disc helper's header leaves its property block incomplete.
#include "engine/render/ShaderProperties.h"
#include "framework/game/BuildSettingsSystem.h"
#include "progression/LevelUpUnlockManager.h"
#include "ui/disc/CDObject.h"
#include "ui/disc/SetRawImageFromRenderTexture.h"

namespace vurn {

void BuildSettingsTourExtension::SetupUnlockIcon(SetRawImageFromRenderTexture* imageSetter, UnlockType type) {
    const BuildSettingsTour* settings = BuildSettingsTour::Instance();
    if (!settings || !imageSetter) return;
    imageSetter->SetSceneObjectAssetReference(settings->GetRewardIcon(type));
}

void BuildSettingsTourExtension::SetupUnlockIconForLevel(SetRawImageFromRenderTexture* imageSetter, int level) {
    const BuildSettingsTour* settings = BuildSettingsTour::Instance();
    const LevelUpUnlockManager* table = LevelUpUnlockManager::Instance;
    if (!settings || !imageSetter || !table) return;
    const LevelUnlockSettings& levelSettings = table->GetUnlockSettingsByLevel(level);
    if (table->IsValidLevelNumber(level) && !levelSettings.settings.empty()) {
        // Only the first grant is shown, so the order of a level's grants decides its icon.
        const UnlockType first = levelSettings.settings.front().unlockType;
        if (first != UnlockType::NEW_TRACK) {
            imageSetter->SetSceneObjectAssetReference(settings->GetRewardIcon(first));
            return;
        }
        if (MetadataHandle* handle = LevelUpUnlockManager::GetMetadataHandleByLevel(level)) {
            CDObjectExtenstions::SetupTrack(imageSetter, handle);
            return;
        }
    }
    // Clears the object explicitly, so an image that is reused does not keep the icon of an
    // earlier level.
    imageSetter->SetSceneObject(nullptr);
}

} // namespace vurn
