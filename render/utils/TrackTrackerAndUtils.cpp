// TrackTrackerAndUtils: the music analysis each frame and the track helpers.
#include "render/utils/TrackTrackerAndUtils.h"

#include "chart/TrackType.h"
#include "chart/metadata/MetadataHandle.h"
#include "chart/metadata/TrackInfoMetadata.h"
#include "chart/PlayableTrackData.h"
#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "engine/scene/GameObject.h"
#include "framework/assets/LoadingHandle.h"
#include "play/AudioClipAssetReferenceLoad.h"
#include "play/audio/AudioVolumeProcessor.h"
#include "play/audio/SpectrumProcessor.h"
#include "play/Track.h"

namespace vurn {

// Constructor and destructor are defined here, where both processor headers are included, because
// destroying the owned processors needs their complete types.
TrackTrackerAndUtils::TrackTrackerAndUtils() = default;
TrackTrackerAndUtils::~TrackTrackerAndUtils() = default;

// The first call with no live instance creates an object that outlives scene changes. Awake
// installs the component as the process instance, which is what later calls find.
TrackTrackerAndUtils* TrackTrackerAndUtils::Instance() {
    if (TrackTrackerAndUtils* live = engine::ProcessInstance<TrackTrackerAndUtils>::Get()) return live;
    engine::GameObject* object = engine::GameObject::Create("TrackTrackerAndUtils");
    engine::DontDestroyOnLoad(object);
    return object->AddComponent<TrackTrackerAndUtils>();
}

void TrackTrackerAndUtils::Awake() {
    engine::ProcessInstance<TrackTrackerAndUtils>::Install(this);
    spectrumProcessor = std::make_unique<SpectrumProcessor>();
    audioVolumeProcessor = std::make_unique<AudioVolumeProcessor>();
    // Others reach the processors through these process-wide entries, while this component keeps
    // ownership.
    engine::ProcessInstance<SpectrumProcessor>::InstallSelf(spectrumProcessor.get());
    engine::ProcessInstance<AudioVolumeProcessor>::InstallSelf(audioVolumeProcessor.get());
}

// The entries hold plain pointers, so they are withdrawn here while the processors still exist;
// the owning pointers free them later.
void TrackTrackerAndUtils::OnDestroy() {
    engine::ProcessInstance<SpectrumProcessor>::Remove(spectrumProcessor.get());
    engine::ProcessInstance<AudioVolumeProcessor>::Remove(audioVolumeProcessor.get());
    engine::ProcessInstance<TrackTrackerAndUtils>::Remove(this);
}

// The source list is a member refilled on each call. Without a track it stays empty, and the
// processors still run on the empty list.
void TrackTrackerAndUtils::AnalyzeTrack() {
    m_sources.clear();
    if (const Track* track = Track::Instance()) {
        for (const auto& container : track->InUseMusicContainers()) m_sources.push_back(container->source.Get());
    }
    // Unscaled time keeps the spectrum's timing independent of any slowing or pausing of game
    // time.
    if (spectrumProcessor) spectrumProcessor->ProcessFromAudioSource(m_sources, Time::unscaledDeltaTime());
    if (audioVolumeProcessor) audioVolumeProcessor->ProcessFromAudioSource(m_sources);
}

// Gives no setup until the metadata is loaded; that check must stay first because the track info
// is dereferenced right after it.
std::optional<PlayableTrackDataSetup> TrackTrackerAndUtils::CreateSetup(const MetadataHandle* metadataHandle) {
    if (!LoadingHandleHelpers::IsLoaded(metadataHandle)) return std::nullopt;
    SetupParameters parameters;
    // Exact values only: a track that is also a tutorial plays as neither.
    switch (metadataHandle->TrackInfoMetadata()->trackType) {
    case TrackType::Calibration: parameters.playType = PlayType::Calibrate; break;
    case TrackType::TweakSettings: parameters.playType = PlayType::TweakSettings; break;
    default: parameters.playType = PlayType::Unknown; break;
    }
    return PlayableTrackDataSetup(metadataHandle->TrackInfoRef(), metadataHandle->TrackDataRefForActiveIndex(0),
                                  parameters);
}

// The checkpoint comes from the setup's user data. Missing track data, missing user data or user
// data of another kind all give 0, as the cast of a null pointer is null too.
int TrackTrackerAndUtils::GetStartingCheckpoint(const PlayableTrackData* trackData) {
    if (!trackData) return 0;
    auto* tour = dynamic_cast<IPlayableTrackSetupUserData*>(trackData->Setup().userData.get());
    return tour ? tour->GetStartingCheckpoint() : 0;
}

// Does nothing when there is no track.
void TrackTrackerAndUtils::StopUsingClip(AudioClipAssetReferenceLoad* clipRef) {
    if (Track* track = Track::Instance()) track->music().StopUsingClip(clipRef);
}

bool TrackTrackerAndUtils::IsClipInUse(const AudioClipAssetReferenceLoad* clipRef) {
    const Track* track = Track::Instance();
    // Without a track there are no containers to ask, so the answer is no, as it is for a null
    // clip.
    if (!track || !clipRef) return false;
    bool inUse = false;
    // Every container is asked, as the clip reference keeps count of its askers.
    for (const auto& container : track->InUseMusicContainers())
        inUse |= clipRef->IsUsedByAudioSource(container->source.Get());
    return inUse;
}

} // namespace vurn
