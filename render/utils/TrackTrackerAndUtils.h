#pragma once
// The persistent music analyser and the static helpers other subsystems call around a track.
#include <memory>
#include <optional>
#include <vector>

#include "chart/PlayableTrackDataSetup.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}

namespace vurn {

class AudioClipAssetReferenceLoad;
class AudioVolumeProcessor;
class MetadataHandle;
class PlayableTrackData;
class SpectrumProcessor;

// Created on first use and kept across scene loads; analyses the playing
// music every frame for the visualisers and the note sounds.
class TrackTrackerAndUtils : public engine::MonoBehaviour {
public:
    // Owned here and installed for the visualisers and note sounds while it lives.
    std::unique_ptr<SpectrumProcessor> spectrumProcessor;
    std::unique_ptr<AudioVolumeProcessor> audioVolumeProcessor;

    // The live instance, made (object "TrackTrackerAndUtils", kept across loads) when there is none.
    static TrackTrackerAndUtils* Instance();

    // A playable setup for a non-song track; none unless the handle is loaded.
    static std::optional<PlayableTrackDataSetup> CreateSetup(const MetadataHandle* metadataHandle);
    // The tour's starting checkpoint of the chart's setup; 0 when anything is missing.
    static int GetStartingCheckpoint(const PlayableTrackData* trackData);
    static void StopUsingClip(AudioClipAssetReferenceLoad* clipRef);
    static bool IsClipInUse(const AudioClipAssetReferenceLoad* clipRef);

    TrackTrackerAndUtils();
    ~TrackTrackerAndUtils() override;

    void AnalyzeTrack();

    void Awake() override;
    void Update() override { AnalyzeTrack(); }
    void OnDestroy() override;

private:
    // Refilled each frame; keeps its room so a warm frame allocates nothing.
    std::vector<engine::AudioSource*> m_sources;
};

// A scene component without data or behaviour.
class WrapTerrainAroundSphere : public engine::MonoBehaviour {};

} // namespace vurn
