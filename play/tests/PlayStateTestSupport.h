#pragma once
// Playable charts built from charts in memory, a loading handle that holds
// one, and a wheel of a set speed, for play state tests.

#include <memory>
#include <vector>

#include "chart/IPlayableTrackDataSource.h"
#include "chart/PlayableTrackData.h"
#include "chart/tests/PlayableTrackDataTestSupport.h"
#include "engine/ProcessInstance.h"
#include "framework/assets/AssetLoadingSystem.h"
#include "framework/assets/LoadingHandle.h"
#include "play/IWheelReadings.h"

namespace vurn::testing {

using chart_testing::MakeNote;

// Loads at its first step; gives its chart only while Loaded.
class FakeChartHandle : public LoadingHandleOf<FakeChartHandle>, public IPlayableTrackDataSource {
public:
    static constexpr HandlePoolKind PoolKind = HandlePoolKind::PlayableTrackData;

    FakeChartHandle() = default;
    explicit FakeChartHandle(int id_) : id(id_) {}
    bool MatchesContent(int other) const { return other == id; }

    int id = 0;
    std::unique_ptr<PlayableTrackData> chart;

    const PlayableTrackData* Data() const override { return state == HandleState::Loaded ? chart.get() : nullptr; }

    HandleIssue GetIssueTypeForAssetReference(AssetReference<>*) override { return HandleIssue::None; }
    void EnterLoaded() override {}
    void Loading() override { SetState(HandleState::Loaded); }
    void Destroying() override { SetState(HandleState::Destroyed); }
    void Reloading() override {}
    void UsedAssetReferenceChanged() override {}
};

// A standard play of charts made in memory (120 BPM, 60 s of music each).
class PlayStateChartTest : public chart_testing::PlayableTrackDataTest {
protected:
    void SetUp() override {
        PlayableTrackDataTest::SetUp();
        setup.setupParameters.playType = PlayType::Standard;
    }

    // A chart of the notes, of the difficulty and track type.
    TrackData* Chart(std::vector<Note> notes, TrackData::DifficultyType difficulty = TrackData::DifficultyType::Normal,
                     TrackType trackType = TrackType::Song) {
        TrackData* chart = MakeChart(std::move(notes));
        chart->difficultyType = difficulty;
        chart->isCalibration = trackType == TrackType::Calibration;
        chart->isTutorial = trackType == TrackType::Tutorial;
        chart->isTweakSettings = trackType == TrackType::TweakSettings;
        return chart;
    }

    // Builds the setup's segments over the charts into the handle (a rebuild in place once it has a chart).
    void BuildInto(FakeChartHandle& target, const std::vector<TrackData*>& chartsInOrder) {
        const PlayableTrackDataSetup kept = setup;
        SetSegments(chartsInOrder);
        for (std::size_t i = 0; i < setup.trackDataSegments.size() && i < kept.trackDataSegments.size(); ++i)
            setup.trackDataSegments[i].trackInfoRef = kept.trackDataSegments[i].trackInfoRef;
        if (target.chart) {
            EXPECT_TRUE(target.chart->AssignNewSetup(setup, loaded, tuning).Ok());
        } else {
            target.chart = Build();
        }
    }

    // A loaded handle over one segment of a chart of the notes.
    std::shared_ptr<FakeChartHandle> Loaded(std::vector<Note> notes,
                                            TrackData::DifficultyType difficulty = TrackData::DifficultyType::Normal) {
        auto made = std::make_shared<FakeChartHandle>();
        BuildInto(*made, {Chart(std::move(notes), difficulty)});
        made->LoadIfNeeded();
        return made;
    }
};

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
