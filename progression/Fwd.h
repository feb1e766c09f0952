#pragma once
// Forward declarations of the progression library.

namespace vurn {

// progression/LevelUnlockSettings.h
struct UnlockSetting;
struct LevelUnlockSettings;
struct UnlockTypeUtils;

// progression/LevelUpUnlockManager.h
class LevelUpUnlockManager;

// progression/TourData.h
class TourData;

// progression/QelmoGMVurn.h
class IQelmoGMVurn;

// progression/game/DoraRevi.h
class DoraRevi;
class ILevelUpOverlay;

// progression/game/PreviewTrack.h
class PreviewTrack;

// progression/rewards/RewardsManager.h
struct Reward;
class RewardsManager;

// progression/settings/BuildSettingsTourExtension.h
struct BuildSettingsTourExtension;

// progression/settings/TourSettings.h
class TourSettings;

// progression/setup/TourPlaySetupRules.h
class TourPlaySetupRules;

// progression/ProgressionServices.h
class ProgressionServices;

} // namespace vurn
