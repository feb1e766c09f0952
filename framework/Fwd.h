/*
 * Lets a header name a framework type without pulling in its definition, which keeps include
 * chains short and breaks include cycles. The types stay incomplete here: creating an object,
 * reading a member, deriving from one or converting to a base needs the real header. Only classes,
 * structs and scoped enums are listed; the AssetReference template is declared by the header that
 * uses it, as AssetLoadingSystem.h does. A declaration must keep the namespace of its definition,
 * or it silently introduces a second, unrelated type.
 */
#pragma once
// Declarations of the framework's types, for headers that name them
// only through pointers, references, smart pointers or declarations.
// Each group is defined in the header named above it.

#include <cstdint>

namespace vurn {

// framework/assets/AssetLoadingSystem.h
class AssetLoadingSystem;

// framework/assets/AssetLoadingSystemSettings.h
class AssetLoadingSystemSettings;
// Its base class is not visible from this line. AssetLoadingSystem::RequiredGameSettingsRef
// returns a shared_ptr to it as a shared_ptr to IGameSettingsAssetReference, and that conversion
// compiles only with the settings header included.
class AssetLoadingSystemSettingsAssetReference;

// framework/assets/AssetReference.h
struct AssetReferenceIdentifier;

// framework/assets/AssetReferenceHelpers.h
class AssetReferenceCollection;
class AssetReferenceHelpers;

// framework/assets/CustomSaveDataChanges.h
class CustomSaveDataChanges;

// framework/assets/IMultiAssetSaveFile.h
class ICustomSaveData;
// HandleCustomSaveDataChanged casts a pointer to this type to ISaveDataFile with
// dynamic_pointer_cast, which needs a complete type; a source file doing the same has to include
// the real header.
class IMultiAssetSaveFile;

// framework/assets/LoadingHandle.h
enum class HandleIssue : std::int32_t;
enum class HandleState : std::int32_t;

// framework/assets/LoadingHandleAsset.h
class LoadingHandleAsset;
class LoadingHandleAssetHelper;

// framework/assets/SceneObjectAssetReference.h
class SceneObjectAssetReference;

// framework/assets/AssignSpriteFromAssetReference.h
class AssignSpriteFromAssetReference;

// framework/assets/SpriteAssetReference.h
class ExternalSpriteAsset;
class SpriteAssetReference;

// framework/bundles/AssetBundleManager.h
class AssetBundleDownloadFromWebOperation;
class AssetBundleDownloadOperation;
// A std::shared_ptr to this incomplete class can be a member or a return type, because the deleter
// is fixed when the pointer is created. A std::unique_ptr needs the full class wherever it is
// destroyed.
class AssetBundleLoadAssetOperation;
// Inheritance between the operation classes cannot be seen here. An implicit pointer conversion
// between them fails to compile without the bundle manager's header, while a C-style cast would
// compile as a plain reinterpretation.
class AssetBundleLoadAssetOperationFull;
class AssetBundleLoadFromFileOperation;
class AssetBundleLoadOperation;
class AssetBundleManager;
class ExternalAssetBundleReference;
class LoadedAssetBundle;

// framework/bundles/AssetBundleSystem.h
class AssetBundleSystem;
class AssetBundleSystemSettings;
class AssetBundleSystemSettingsAssetReference;

// framework/bundles/AssetReferenceMappings.h
struct AssetReferenceMapping;
class AssetReferenceMappings;

// framework/bundles/Utility.h
class BundleUtils;
class Utility;

// framework/bundles/AnalyticsFront.h
class IAnalyticsFront;

// framework/custom/CustomAlbumArtLoader.h
class CustomAlbumArtLoader;

// framework/custom/CustomContentFolder.h
class CustomContentFolder;

// framework/custom/MultiAssetSaveFile.h
class MultiAssetSaveFile;

// framework/custom/NotificationMessages.h
class INotificationMessages;

// framework/game/AudioSystem.h
class AudioSystem;
class AudioSystemSettings;
class AudioSystemSettingsAssetReference;

// framework/game/BuildSettingsSystem.h
class BuildSettingsAsset;
class BuildSettingsAssetForSkuBase;
class BuildSettingsAssetReference;
class BuildSettingsSystem;
class BuildSettingsTour;
class BuildSettingsQZ;
// The keyword should stay the same as in the definition: mixing struct and class is legal C++, but
// MSVC encodes the keyword in mangled names, so a mismatch can end in a link error.
struct HapticsSetting;
struct MailRewardIcons;
struct RewardSetting;
struct RewardSettingTypes;
struct TrackIndexAttribute;

// framework/game/UnlockType.h
enum class UnlockType : std::int32_t;

// framework/game/EarliestExecutionOrder.h
class EarliestExecutionOrder;

// framework/game/FontAssetSystem.h
class FontAssetSystem;
class FontAssetSystemSettings;
class FontAssetSystemSettingsAssetReference;

// framework/game/FontToNameMappings.h
class FontToNameMappings;

// framework/game/Game.h
class Game;

// framework/game/GameInitialisation.h
class GameInitialisation;

// framework/game/GameSettings.h
class GameSettings;
class GameSettingsFromTemplate;
// AssetLoadingSystem::Init takes this as a plain pointer, which the declaration covers, then casts
// it with dynamic_cast to its own settings class, which needs the full definition.
class IGameSettings;
class IGameSettingsAssetReference;

// framework/game/GameSystem.h
class GameSystem;

// framework/game/GlobalReferences.h
class GlobalReferences;
class GlobalReferencesAssetReference;
class GlobalReferencesLoadingSystem;
class IGameplayColorBlenders;

// framework/game/HardwareSettingsAsset.h
class HardwareSettingsAccessor_Android;
class HardwareSettingsAccessor_Desktop;
class HardwareSettingsAsset;
class HardwareSettingsAssetAssetReference;

// framework/game/IDeepConstruct.h
class IDeepConstruct;

// framework/game/ISoundEffectPlayer.h
class ISoundEffectPlayer;
class ISoundEffectPlayerMaker;

// framework/game/References.h
class References;

// framework/game/SaveDataLoader.h
class SaveDataLoader;
class SaveDataLoaderSettings;
class SaveDataLoaderSettingsAssetReference;

// framework/game/ScreenSystem.h
class ScreenSystem;
class ScreenSystemSettings;
class ScreenSystemSettingsAssetReference;

// framework/game/SoundEffect.h
struct SoundEffect;
struct SoundEffectReference;

// framework/game/SoundEffectAssets.h
class SoundEffectAssets;
class SoundEffectAssetsAssetReference;

// framework/game/SpriteAtlasLoadingSystem.h
class SpriteAtlasLoadingSettings;
class SpriteAtlasLoadingSettingsAssetReference;
class SpriteAtlasLoadingSystem;

// framework/game/StandardGameSystems.h
class ISceneObjectsToRenderTextureAdder;
class ITranslationSystemAdder;

// framework/game/StartupScene.h
class StagingCamera;
class StartupScene;

// framework/game/StartupServices.h
class IStartupGameplayVariables;
class IStartupTourGame;
class IStartupTrackLists;

// framework/game/TimeReactiveObjectSystem.h
class ITimeReactiveObject;
struct TimePayload;
class TimeReactiveObjectSystem;
class TimeReactiveObjectSystemSettings;
class TimeReactiveObjectSystemSettingsAssetReference;

// framework/game/TutorialList.h
class TutorialList;
class TutorialListAssetReference;

// framework/game/VurnBuildInfo.h
class VurnBuildInfo;
class VurnBuildSettingsResources;

// framework/game/VurnPrePooler.h
class VurnPrePooler;
class VurnPrePoolerSettings;
class VurnPrePoolerSettingsAssetReference;

// framework/states/ConcreteGameStates.h
class EditingTrackGameState;
class LevelCompleteGameState;
class PausedTrackGameState;
class PlayingGameRootGameState;
class PlayingTrackContainerGameState;
class ReloadToPlayingGameState;
class WorldMenuGameState;

// framework/states/GameState.h
class GameState;
class RootGameState;

// framework/states/GameStateManager.h
class GameStateManager;
class GameStateUIHelper;

// framework/states/GameStates.h
class GameStates;

// framework/states/ITrack.h
class ITrack;

// framework/states/LoadIntoPlayingGameState.h
class LoadIntoPlayingGameState;

// framework/states/LoadRequestServices.h
class IAdsManager;
class ILevelSelectMenu;
class ILoadRequestProgression;
class ILoadRequestTourMenus;

// framework/states/LoadTrackRequest.h
class LoadTrackRequest;

// framework/states/MenuFrameworkServices.h
class IMenuFrameworkServices;

// framework/states/MenuSeams.h
struct CameraOverride;
class IContinueMenu;
class IMailboxMenu;
class IOptionsMenu;
class IScreenTransitioner;
class IShopMenu;
class ISongCompleteMenu;
class ISongCompleteReceiver;
class IVurnMenu;
class IVurnMenuGroup;
// Fixed to int, where the enums above use std::int32_t; a change of the type in MenuSeams.h has to
// be repeated here.
enum class ScreenInType : int;
enum class ScreenOutType : int;

// framework/states/PlayableTrackSeams.h
class IPlayableTrackDataHandle;
class IPlayableTrackServices;
class IPlayableTrackSetup;
// An incomplete struct may stand as a by-value parameter or return type in a function declaration;
// the function's body and its callers need the full definition.
struct PlayableTrackHandles;

// framework/states/WorldAndInputSeams.h
class IWorldServices;

// framework/game/ScreenSleepPreventer.h
class ScreenSleepPreventer;

// framework/game/SaveDataLoader.h (seams)
class INoteColorBlenders;

} // namespace vurn
