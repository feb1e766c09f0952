#pragma once
// Declarations of the player data library's types, for headers that name them
// only through pointers, references, smart pointers or declarations.
// Each group is defined in the header named above it.

namespace vurn {

// playerdata/BasePlayerValuesCollection.h
class BasePlayerValuesCollection;
class IPlayerValuesArrayCountGetter;

// playerdata/ColorValueWrapper.h
class ColorValueWrapper;

// playerdata/DataSourceKeys.h
class DataSourceKeys;

// playerdata/DataStore.h
class DataStore;

// playerdata/DateTime.h
struct DateTime;

// playerdata/TimeCounter.h
class TimeCounter;

// playerdata/TimeHelper.h
class TimeHelper;

// playerdata/PlayerServiceHooks.h
struct PlayerServiceHooks;

// playerdata/PlayerServiceManager.h
class IData;
class PlayerServiceManager;

// playerdata/PlayerValueHelper.h
class PlayerValueHelper;

// playerdata/PlayerValues.h
class IDataValue;
class IDeviceValuesProvider;
class IEngineObjectsProvider;
class IIntValue;
class IJsonValuesProvider;
class IKeyChangeableDataValue;
class ILargeStringOrJson;
class IPlayerDateValue;
class IPlayerStringValue;
class IPlayerValuesProvider;
class ISaveableEngineObject;
class ISaveableObject;
class IStringValuesProvider;
class IntValueDefaults;
class PlayerStringValueDefaults;

// playerdata/SaveFileRecovery.h
struct SaveFileReadOutcome;
class SaveFileRecovery;

// playerdata/Services.h
class IBaseDataService;
class IBigDataService;
class IDataSourceService;
class IPlayerGameController;
class IPlayerInputService;
class ILeaderboardsService;
class ILocaleService;
class ILoginWithFacebook;
class IProvider;
class IRgbService;
class IService;
class IServiceWithStates;
class ISmallDataService;
class IStatisticsService;
class ITimelyLeaderboardsService;
class IWebService;
struct PSMLoginResult;

// playerdata/graphics/GraphicsQualitySettings.h
struct GraphicsQualitySettings;

// playerdata/graphics/GraphicsQualitySettingsCollection.h
class GraphicsQualitySettingsCollection;

// playerdata/graphics/HardwareSettings.h
struct HardwareSettings;
class HardwareSettingsAccessorFromTSVSheet;
class IHardwareSettingsAccessor;

// playerdata/leaderboards/Leaderboards.h
class ILeaderboardMetaData;
class LeaderboardResult;
class LeaderboardSubmission;

// playerdata/save/AllTypesSaveDataFile.h
class AllTypesSaveDataFile;

// playerdata/save/BaseSaveDataFile.h
class BaseSaveDataFile;

// playerdata/save/EngineBaseProvider.h
class EngineBaseProvider;

// playerdata/save/ISaveDataFile.h
class ISaveDataFile;

// playerdata/save/MemoryProvider.h
class MemoryProvider;

// playerdata/save/Player_Offline.h
class Player_Offline;

// playerdata/save/SaveDataContainers.h
class EngineObjectValuesInFileContainer;
class LargeStringValuesInFileContainer;
class StringValuesInFileContainer;

// playerdata/save/SaveDataFileInterfaces.h
class IDataValueStoredInFile;
class SaveDataFileCommon;

// playerdata/save/SaveDataRecords.h
class DeviceValueStoredInFile;
class IntValueStoredInFile;
class LargeStringOrJsonStoredInFile;
class PlayerStringValueStoredInFile;
class PlayerValueStoredInFile;
class SaveableEngineObjectStoredInFile;

// playerdata/settings/MixerSettings.h
class MixerSettings;

// playerdata/settings/PlayerSettingsData.h
class PlayerSettingsData;

// playerdata/behaviours/FPSDisplay.h
class FPSDisplay;

// playerdata/behaviours/LinkToWebsite.h
class LinkToWebsite;

// playerdata/behaviours/ToggleObjectWithSetting.h
class ToggleObjectWithSetting;

} // namespace vurn
