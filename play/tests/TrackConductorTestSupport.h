#pragma once
// A chart handle the conductor can hold, a judging layer that records what the
// conductor asks of it, and a fixture that plays such handles.

#include <memory>
#include <vector>

#include "engine/ProcessInstance.h"
#include "framework/states/PlayableTrackSeams.h"
#include "play/ITrackGameplay.h"
#include "play/tests/TrackMusicTestSupport.h"
#include "play/tests/TrackSeamFakes.h"

namespace vurn::testing {

// A loaded chart as the game states hand it over.
class FakePlayHandle : public FakeChartHandle, public IPlayableTrackDataHandle {
public:
    LoadingHandle& AsLoadingHandle() override { return *this; }
    const LoadingHandle& AsLoadingHandle() const override { return *this; }
    IPlayableTrackSetup* Setup() const override {
        return chart ? const_cast<PlayableTrackDataSetup*>(&chart->Setup()) : nullptr;
    }
    bool HasAnyCriticalIssue() const override { return false; }
    bool FirstSectionForCheckpointIsSong(int) const override { return true; }
};

// Judging without wheels: counts the judging calls and runs a test's rule.
class RecordingGameplay : public ITrackGameplay {
public:
    RecordingGameplay() : owner(std::shared_ptr<RecordingGameplay>(this, [](RecordingGameplay*) {})) {
        engine::ProcessInstance<ITrackGameplay>::Install(owner);
    }
    ~RecordingGameplay() override { engine::ProcessInstance<ITrackGameplay>::Remove(this); }

    int judged = 0;
    std::function<void(PlayState&)> rule;

    engine::Handle<Wheel> InstantiateWheelCopy(Wheel&, engine::Transform*) override { return {}; }
    void InitWheel(Wheel&, int) override {}
    void SetWheelActive(Wheel&, bool) override {}
    void NewTrackPlaying(Wheel&, PlayState&) override {}
    void UpdateWheel(Wheel&, const Track&, PlayState&) override {}
    void SetBeatsActive(Wheel&, bool) override {}
    void MakeCpuControlledThisFrame(Wheel&) override {}
    bool IsCpuControlled(const Wheel&) const override { return false; }
    void SetCpuControlled(Wheel&, bool) override {}
    float UnscaledTimeSinceInput(const Wheel&) const override { return 0; }
    void PlaceAtAngle(Wheel&, float) override {}
    void ClearBounceBacksAndSpeed(Wheel&) override {}
    void SetTilt(Wheel&, float) override {}
    engine::Transform* WheelTransform(Wheel&) override { return nullptr; }
    void UpdateGameplay(PlayState& playState) override {
        ++judged;
        if (rule) rule(playState);
    }
    void SnapWheelToNextNote(PlayState&) override {}
    bool ForceFailNoteState(PlayState&, int, NoteState&) override { return false; }

private:
    std::shared_ptr<RecordingGameplay> owner;
};

class TrackConductorTest : public TrackMusicTest {
protected:
    void TearDown() override {
        seams.RemoveAll();
        TrackMusicTest::TearDown();
    }
    // A loaded handle over one segment per chart, held by the track.
    std::shared_ptr<FakePlayHandle> Hold(const std::vector<TrackData*>& charts) {
        SetSegments(charts);
        auto made = std::make_shared<FakePlayHandle>();
        made->chart = Build();
        made->LoadIfNeeded();
        track->SetPlayHandle(made);
        return made;
    }
    // A 60 s song of the notes.
    std::shared_ptr<FakePlayHandle> HoldSong(std::vector<Note> chartNotes, TrackType type = TrackType::Song) {
        return Hold({Chart(std::move(chartNotes), TrackData::DifficultyType::Normal, type)});
    }
    // One frame of `buffers` audio buffers, then the conductor's update.
    void Step(int buffers = 2) {
        Frame(buffers);
        track->RunUpdate();
    }

    RecordingGameplay gameplay;
    SeamFakes seams;
};

} // namespace vurn::testing
