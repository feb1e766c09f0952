#pragma once
// Declarations of the play library's types, for headers that name them
// only through pointers, references, smart pointers or declarations.
// Each group is defined in the header named above it.

#include <cstdint>

namespace vurn {

// play/AudioClipAssetReferenceLoad.h
class AudioClipAssetReferenceLoad;

// play/FreestyleScoreRamp.h
struct FreestyleScoreRamp;

// play/GameplayVariables.h
class GameplayVariables;

// play/GameplayVariablesChartTuning.h
class GameplayVariablesChartTuning;

// play/IScoreNoteData.h
class IScoreNoteData;

// play/ITrackGameplay.h
class ITrackGameplay;

// play/ITrackHud.h
class ITrackHud;

// play/ITrackJudgingRules.h
class ITrackJudgingRules;

// play/ITrackParticles.h
class ITrackParticles;

// play/ITrackRenderer.h
class ITrackRenderer;

// play/ITrackStrip.h
class ITrackStrip;

// play/ITrackAnalytics.h
class ITrackAnalytics;

// play/ITrackTour.h
class ITrackTour;

// play/ITrackWorld.h
class ITrackWorld;

// play/IWheelReadings.h
class IWheelReadings;

// play/JudgingStates.h
struct CheckpointSectionState;
struct FreestyleSectionState;
class NormalNoteState;
enum class NoteClearType : std::int32_t;
struct NoteState;
enum class NoteTimingAccuracy : std::int32_t;
struct ScratchSectionState;
struct SpinSectionState;
struct TrackDataSectionState;
struct TutorialStartSectionState;

// play/NoteSoundPlayer.h
class NoteSoundPlayer;

// play/PlayChartLoading.h
struct PlayChartLoading;

// play/PlayState.h
enum class FullComboState : std::int32_t;
class PlayState;

// play/TourSetupUserDataHelpers.h
struct IPlayableTrackSetupUserDataHelpers;
struct PlayableTrackSetupUserDataHelper;
struct StandardPlayableTrackSetupUserDataHelper;

// play/PlayStateHelpers.h
class PlayStateHelpers;

// play/PlayStateHooks.h
struct PlayStateHooks;

// play/PlayStateNoteFilter.h
class PlayStateNoteFilter;

// play/PlayStateSave.h
class PlayStateSave;

// play/PlayableNoteScoreData.h
class PlayableNoteScoreData;

// play/SoundEffectPlayer.h
class SoundEffectPlayer;

// play/Track.h
class Track;

// play/TrackAlignedObjects.h
class BonusTunnel;
class TrackAlignedObject;
class TrackAlignedTransform;

// play/TrackAudioClock.h
class TrackAudioClock;

// play/TrackInstanceBuffer.h
class InstanceBuffer;
struct QuadInstance;

// play/TrackMusicScheduler.h
enum class MusicEffectOnHit : std::int32_t;
class TrackMusicScheduler;

// play/TrackPlayRules.h
class TrackPlayRules;

// play/VorbisAudioClip.h
class VorbisAudioClip;

// play/gpu/ComputeBufferReference.h, play/gpu/ComputeArray.h
class ComputeBufferReference;
template <class T>
class ComputeArray;

// play/audio/SpectrumProcessor.h
enum class AudioChannels : std::int32_t;
class SpectrumProcessor;

// play/audio/AudioVolumeProcessor.h
class AudioVolumeProcessor;

// play/audio/MuteSwitchDetector.h
class MuteSwitchDetector;

} // namespace vurn
