/*
 * Lets a header name chart types without including the headers that define them, so a changed
 * definition recompiles only the files that need its layout. The classes and structs stay
 * incomplete here: creating one, reading a member, taking its size or deriving from it needs the
 * defining header. The enums are declared with their underlying type, so they can be stored and
 * passed by value, though their enumerators stay unknown. A type renamed or moved to another
 * namespace in its own header must be changed here too, or this line goes on declaring a type that
 * nothing defines.
 */
#pragma once
// Declarations of the chart library's types, for headers that name them
// only through pointers, references, smart pointers or declarations.
// Each group is defined in the header named above it.

#include <cstdint>

namespace vurn {

// chart/AudioClipAssetReference.h
class AudioClipAssetReference;

// chart/BackgroundAtTime.h
struct BackgroundAtTime;

// chart/BlendHelper.h
class BlendHelper;

// chart/CheckpointSection.h
struct CheckpointSection;

// chart/ClipInfo.h
class ClipInfo;
struct CuePoint;
struct TimeSignatureSegment;

// chart/ClipInfoAssetReference.h
class ClipInfoAssetReference;

// chart/ClipSection.h
struct ClipSection;
// The underlying type must match the one in the definition: a source file that sees both with
// different types does not compile.
enum class ClipTransition : std::int32_t;

// chart/FeverTimeData.h
class FeverTimeData;
enum class FeverTimeEffectType : std::int32_t;
struct FeverTimeSetting;

// chart/FreestyleSection.h
class FreestyleSection;

// chart/FreestyleSectionMesh.h
class FreestyleSectionMesh;
// FreestyleSectionMesh::Build takes this by const reference, so declaring such a parameter needs
// no more than this line; filling in the angles and the fade time needs the full header.
struct FreestyleSectionMeshInputs;

// chart/NoteTransformCache.h
class NoteTransformCache;

// chart/PlayableTrackDataPlayingCache.h
class PlayableTrackDataPlayingCache;

// chart/IPlayStateModifiers.h
class IPlayStateModifiers;

// chart/IPlayableTrackDataSource.h
class IPlayableTrackDataSource;

// chart/Note.h
enum class NoteType : std::int32_t;

// chart/NotePlayStateQueries.h
class INotePlayStateQueries;

// chart/NoteSelectionContexts.h
class INoteSelectionContexts;

// chart/OrientedPoint.h
struct OrientedPoint;
// Keep the struct or class keyword the same as in the definition. The language accepts either, but
// the Microsoft C++ ABI encodes it in mangled names, so a mismatch can end in unresolved symbols.
struct OrientedScaledPoint;

// chart/PlayableNoteData.h
class PlayableNoteData;

// chart/PlayableNoteSections.h
struct ScratchSection;
struct SectionContinuationBinding;
struct SpinnerSection;
struct TutorialStartSection;

// chart/PlayableTrackCheckpoints.h
class IBeatTimeline;
class IMaxPossibleScores;
struct MaxPossibleScores;
class PlayableTrackCheckpoints;

// chart/PlayableTrackData.h
class PlayableTrackData;

// chart/PlayableTrackDataHandle.h
class PlayableTrackDataHandle;

// chart/PlayableTrackDataHandleServices.h
class IAudioClipLoad;
class IAudioClipLoader;


// chart/UndoRedoStack.h
class UndoRedoStack;
struct UndoRedoStackFrame;
struct RecordedObject;

// chart/PlayableTrackDataLoadedData.h
struct PlayableTrackDataLoadedData;

// chart/PlayableTrackDataSection.h
struct PlayableTrackDataSection;

// chart/PlayableTrackDataSetup.h
class IPlayableTrackSetupUserData;
enum class PlayType : std::int32_t;
// An owner holding a std::unique_ptr to a type known only from here needs its destructor defined
// where the full type is visible, because the default deleter rejects an incomplete type.
class PlayableTrackDataSetup;
enum class PreviewState : std::int32_t;
struct SetupParameters;
class SetupUserData;
class SongCompleteCustomCallback;
struct TrackDataSegment;

// chart/PlayableTrackDataTuning.h
class IPlayableTrackDataTuning;

// chart/RewindSection.h
struct RewindSection;

// chart/SplinePathData.h
class SplinePathData;
struct TrackTurnAndContext;

// chart/SplineSettings.h
struct SplineSettings;

// chart/SplineTrackData.h
class SplineTrackData;

// chart/SplineTractDataHelper.h
class SplineTractDataHelper;

// chart/TrackData.h
class TrackData;

// chart/TrackDataAssetReference.h
class TrackDataAssetReference;

// chart/TrackEditorUndoRedoStore.h
class TrackEditorUndoRedoStore;

// chart/TrackInfo.h
class ICustomTrackBundleFile;
class TrackInfo;
enum class TrackPlatformFilter : std::int32_t;
enum class TrackUnlockType : std::int32_t;

// chart/TrackInfoAssetReference.h
class TrackInfoAssetReference;
struct TrackInfoIdentifier;
class UniqueTrackMetaDataKey;

// chart/TrackSpeedAtTime.h
struct TrackSpeedAtTime;

// chart/TrackTurn.h
struct TrackTurn;
struct TrackTurnDefaultSettings;
struct TrackTurnDefaultSettingsAtTime;

// chart/TrackType.h
enum class TrackType : std::int32_t;

// chart/TranslationProvider.h
class FormatArgument;
class ITranslationProvider;
struct TranslationLookup;

// chart/TranslationReference.h
class TranslationReference;

// chart/FacetedGroundSettings.h
class FacetedGroundSettings;
struct FacetedGroundSettingsBlendResult;
struct FacetedGroundSettingsHelper;

// chart/LightingSettings.h
struct LightingSettings;

// chart/WorldReferences.h
class Background;
class BackgroundAssetReference;
struct BackgroundHelper;
struct FacetedGroundSettingsAtTime;
class FacetedGroundSettingsCollection;
class FacetedGroundSettingsCollectionAssetReference;
class FacetedGroundSettingsOverTime;
class FacetedGroundSettingsOverTimeAssetReference;

// chart/metadata/MetadataHandle.h
class MetadataHandle;
class MetadataHandleHelpers;
struct MetadataHandleHooks;
class MetadataHandlePlayerValuesCollection;
class PlayableTrackSetupUserData;
// chart/metadata/PlayableTrackSetupRules.h
class IPlayableTrackSetupRules;
class StandardPlayableTrackSetupUserData;

// chart/metadata/TrackInfoMetadata.h
class TrackDataMetadata;
class TrackInfoMetadata;

} // namespace vurn
