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

// progression/ProgressionServices.h
class ProgressionServices;

} // namespace vurn
