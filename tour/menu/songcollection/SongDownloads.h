#pragma once
// How the song buttons read and start the download of a song's bundles: the
// handle's own answers, unless a test installs others through
// engine::ProcessInstance (the bundle manager's downloads are global).

#include "chart/metadata/MetadataHandle.h"

namespace vurn {

class ISongDownloads {
public:
    virtual ~ISongDownloads() = default;
    virtual float Progress(MetadataHandle& song) { return song.RequiredReferencesDownloadProgress(); }
    virtual bool HasErrors(MetadataHandle& song) { return song.HasAnyDownloadErrors(); }
    virtual void Start(MetadataHandle& song) { song.StartDownloadingRequiredReferencesIfNeeded(); }
};

} // namespace vurn
