#pragma once
// The playable chart's setup and loading handle as the load-into-play state
// and the track-load request see them. The chart library sits above the
// framework: its PlayableTrackDataSetup implements IPlayableTrackSetup, its
// PlayableTrackDataHandle (a LoadingHandle) implements IPlayableTrackDataHandle,
// and it installs IPlayableTrackServices, which borrows pooled handles.

#include <cstdint>
#include <memory>

#include "engine/SeamRegistry.h"
#include "framework/assets/AssetReference.h"

namespace vurn {

class LoadingHandle;

// What is to be played: chart segments in order, with the play parameters.
class IPlayableTrackSetup {
public:
    virtual ~IPlayableTrackSetup() = default;

    virtual int SegmentCount() const = 0;
    // The segment's chart and track-info references; null out of range.
    virtual AssetReference<>* SegmentTrackDataRef(int index) const = 0;
    virtual AssetReference<>* SegmentTrackInfoRef(int index) const = 0;
    // A new segment at `index` whose references are copies of the given ones,
    // every other field at its zero default.
    virtual void InsertSegment(int index, AssetReference<>* trackInfoRef, AssetReference<>* trackDataRef) = 0;
    virtual void RemoveSegment(int index) = 0;
    // Same parameters, background override, modifiers and user data; a new list of the same segments.
    virtual std::shared_ptr<IPlayableTrackSetup> Clone() const = 0;
    // The union of the tutorial mechanics of the segment's notes; 0 while its chart is not loaded.
    virtual std::int32_t TutorialMechanicsOfSegment(int index) = 0;

    virtual bool IsStandardPlay() const = 0;
    virtual bool IsTweakSettingsPlay() const = 0;
    virtual bool EditMode() const = 0;
    virtual bool EditorLoadInstantly() const = 0;
    virtual int GetEnergyCost() const = 0;
    // The user data's starting checkpoint when it describes a tour play, else 0.
    virtual int StartingCheckpoint() const = 0;
    // The metadata handle named by a standard tour play's user data, else null.
    virtual const LoadingHandle* StandardPlayMetadataHandle() const = 0;
};

// The loading handle of a playable chart. Its load state, downloads and
// borrow counts are the LoadingHandle's own.
class IPlayableTrackDataHandle {
public:
    virtual ~IPlayableTrackDataHandle() = default;

    virtual LoadingHandle& AsLoadingHandle() = 0;
    virtual const LoadingHandle& AsLoadingHandle() const = 0;
    // The setup the handle was made for; null when it has none.
    virtual IPlayableTrackSetup* Setup() const = 0;
    // The issue mask holds a critical kind (track info only unless the setup allows none).
    virtual bool HasAnyCriticalIssue() const = 0;
    // Whether the chart's first section for that checkpoint is a song; false while not loaded.
    virtual bool FirstSectionForCheckpointIsSong(int checkpointIndex) const = 0;
    // The loading handle's downloads of required bundles.
    virtual float RequiredReferencesDownloadProgress() const;
    virtual bool HasAnyDownloadErrors() const;
};

// Borrows counted by the asset loading system; nothing without one.
struct PlayableTrackHandles {
    static void Borrow(const std::shared_ptr<IPlayableTrackDataHandle>& handle);
    static void Return(const std::shared_ptr<IPlayableTrackDataHandle>& handle);
};

// The chart library's handle pool, installed through `engine::ProcessInstance`.
class IPlayableTrackServices {
public:
    virtual ~IPlayableTrackServices() = default;

    // The pooled handle whose setup matches (made Unloaded when none does), borrowed once.
    virtual std::shared_ptr<IPlayableTrackDataHandle> BorrowHandle(const IPlayableTrackSetup& setup) = 0;
};

inline const bool kPlayableTrackServicesSeam = engine::RegisterSeam<IPlayableTrackServices>(
    "IPlayableTrackServices", "framework/states/PlayableTrackSeams.h",
    "the chart library's pool of playable chart handles",
    "no chart handle can be borrowed: a track-load request fails with an invalid setup and practice does not start");

} // namespace vurn
