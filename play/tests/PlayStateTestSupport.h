#pragma once
// A playable chart and its loading handle for play state tests.

#include <memory>
#include <vector>

#include "chart/IPlayableTrackData.h"
#include "engine/ProcessInstance.h"
#include "framework/assets/AssetLoadingSystem.h"
#include "framework/assets/LoadingHandle.h"
#include "play/IWheelReadings.h"

namespace vurn::testing {

class FakeChart : public IPlayableTrackData {
public:
    PlayableTrackDataSetup setup;
    std::vector<PlayableTrackDataSection> sections;
    std::shared_ptr<const PlayableNoteData> noteData;
    std::vector<CheckpointSection> checkpoints;
    vurn::TrackType trackType = vurn::TrackType::Song;
    float healthReviveSpeed = 0.0f;

    void SetNotes(const std::vector<Note>& notes) { noteData = std::make_shared<PlayableNoteData>(notes); }

    const PlayableTrackDataSetup& Setup() const override { return setup; }
    const std::vector<PlayableTrackDataSection>& TrackDataSections() const override { return sections; }
    const std::shared_ptr<const PlayableNoteData>& NoteData() const override { return noteData; }
    const std::vector<CheckpointSection>& CheckpointSections() const override { return checkpoints; }
    vurn::TrackType TrackType() const override { return trackType; }
    float HealthReviveSpeed() const override { return healthReviveSpeed; }
};

// Loads at its first step; gives its chart only while Loaded.
class FakeChartHandle : public LoadingHandleOf<FakeChartHandle>, public IPlayableTrackDataSource {
public:
    static constexpr HandlePoolKind PoolKind = HandlePoolKind::PlayableTrackData;

    FakeChartHandle() = default;
    explicit FakeChartHandle(int id_) : id(id_) {}
    bool MatchesContent(int other) const { return other == id; }

    int id = 0;
    FakeChart chart;

    static std::shared_ptr<FakeChartHandle> Loaded() {
        auto handle = std::make_shared<FakeChartHandle>();
        handle->LoadIfNeeded();
        return handle;
    }

    const IPlayableTrackData* Data() const override { return state == HandleState::Loaded ? &chart : nullptr; }

    HandleIssue GetIssueTypeForAssetReference(AssetReference<>*) override { return HandleIssue::None; }
    void EnterLoaded() override {}
    void Loading() override { SetState(HandleState::Loaded); }
    void Destroying() override { SetState(HandleState::Destroyed); }
    void Reloading() override {}
    void UsedAssetReferenceChanged() override {}
};

inline Note MakeNote(float time, int type = Note::NormalNoteCode, int colorIndex = 0) {
    Note note;
    note.time = time;
    note.type = static_cast<decltype(note.type)>(type);
    note.colorIndex = static_cast<decltype(note.colorIndex)>(colorIndex);
    return note;
}

// A wheel turning at a set speed, installed for the test's lifetime.
class ScopedWheelSpeed : public IWheelReadings {
public:
    float speed = 0.0f;
    int layer = 0;

    ScopedWheelSpeed() { engine::ProcessInstance<IWheelReadings>::InstallSelf(this); }
    ~ScopedWheelSpeed() override { engine::ProcessInstance<IWheelReadings>::Remove(this); }
    ScopedWheelSpeed(const ScopedWheelSpeed&) = delete;
    ScopedWheelSpeed& operator=(const ScopedWheelSpeed&) = delete;

    float RotationSpeed(const PlayState&) const override { return speed; }
    int Layer(const PlayState&) const override { return layer; }
};

} // namespace vurn::testing
