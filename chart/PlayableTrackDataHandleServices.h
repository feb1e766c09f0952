#pragma once
// What the playable chart's loading handle needs of the layers above the
// chart, each installed by its owner through engine::ProcessInstance: the
// music side loads the clips (play), and the play layer gives the build its
// tuning.

#include <memory>

#include "engine/SeamRegistry.h"
#include "framework/assets/AssetReference.h"

namespace vurn {

class AudioClipAssetReference;

// One held load of a clip's audio; ending it lets the audio go.
class IAudioClipLoad {
public:
    virtual ~IAudioClipLoad() = default;
    // Loading, Loaded, or a failure (which stays).
    virtual AssetReference<>::AssetLoadState AttemptLoad() = 0;
};

// Starts clip loads for the handle. With none installed a clip is not
// loaded and counts as done without an issue (tools and tests without audio).
class IAudioClipLoader {
public:
    virtual ~IAudioClipLoader() = default;
    virtual std::unique_ptr<IAudioClipLoad> StartLoad(const std::shared_ptr<AudioClipAssetReference>& clip) = 0;
};

inline const bool kAudioClipLoaderSeam = engine::RegisterSeam<IAudioClipLoader>(
    "IAudioClipLoader", "chart/PlayableTrackDataHandleServices.h", "play's clip loading",
    "clips are not loaded and raise no issue");

}  // namespace vurn
