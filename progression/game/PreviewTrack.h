#pragma once
// The track whose preview the world menu plays: a borrowed metadata handle,
// and once it is loaded a preview chart handle given to the conductor.

#include <memory>

namespace vurn {

class IPlayableTrackDataSource;
class MetadataHandle;

class PreviewTrack {
public:
    static MetadataHandle* Handle();
    // The same handle changes nothing; none clears the conductor's wanted preview.
    static void Handle(const std::shared_ptr<MetadataHandle>& handle);

private:
    static std::shared_ptr<MetadataHandle>& Held();
    static std::shared_ptr<IPlayableTrackDataSource>& HeldPreview();
};

} // namespace vurn
