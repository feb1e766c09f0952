// Tests of edited custom assets being listed with the loading system until saved.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chart/ClipInfo.h"
#include "chart/TrackData.h"
#include "chart/tests/PlayableTrackDataTestSupport.h"
#include "framework/assets/AssetLoadingSystem.h"
#include "playerdata/save/ISaveDataFile.h"

namespace vurn {
namespace {

// The clip finds its file through OnFirstLoaded, and an edit then puts that file on the system's
// list. Update takes a file off only once it has been written, so the first Update below leaves
// the count at 1 and the second empties the list.
TEST(CustomRecordChangeTest, AnEditedCustomClipInfoListsItsFileWithTheLoadingSystemUntilSaved) {
    auto system = std::make_shared<AssetLoadingSystem>();
    system->Init(nullptr);
    auto file = std::make_shared<chart_testing::SavedTrackFile>();
    ClipInfo clip("Song");
    clip.OnFirstLoaded(file);

    clip.ReplaceCurrentBPMMarkers({ClipInfo::BPMMarker{0.5f, 0.0f}});
    ASSERT_EQ(system->saveFilesChanged.size(), 1u);
    // The cast gives the address of the ISaveDataFile part, which may differ from that of the
    // whole object.
    EXPECT_EQ(system->saveFilesChanged[0].get(), static_cast<ISaveDataFile*>(file.get()));
    system->Update();
    EXPECT_EQ(system->saveFilesChanged.size(), 1u);
    EXPECT_TRUE(file->WriteToDiskIfDirty(false));
    system->Update();
    EXPECT_TRUE(system->saveFilesChanged.empty());

    // A clip of an asset bundle lists nothing; a shut-down system hears nothing.
    ClipInfo builtIn("Built In");
    builtIn.OnFirstLoaded(nullptr);
    builtIn.ReplaceCurrentBPMMarkers({ClipInfo::BPMMarker{0.5f, 0.0f}});
    EXPECT_TRUE(system->saveFilesChanged.empty());
    system->Shutdown();
    // The marker differs from the earlier one, so this is a real edit. The list was already empty,
    // so an entry in it could only come from this call.
    clip.ReplaceCurrentBPMMarkers({ClipInfo::BPMMarker{0.25f, 0.0f}});
    EXPECT_TRUE(system->saveFilesChanged.empty());
}

TEST(CustomRecordChangeTest, AnEditedCustomChartListsItsFileWithTheLoadingSystemUntilSaved) {
    auto system = std::make_shared<AssetLoadingSystem>();
    system->Init(nullptr);
    auto file = std::make_shared<chart_testing::SavedTrackFile>();
    TrackData chart("Song");
    chart.OnFirstLoaded(file);
    // Marking the chart dirty is enough to list its file; no value has to change.
    chart.SetDirty();
    ASSERT_EQ(system->saveFilesChanged.size(), 1u);
    EXPECT_TRUE(file->WriteToDiskIfDirty(false));
    system->Update();
    EXPECT_TRUE(system->saveFilesChanged.empty());
    system->Shutdown();
    chart.SetDirty();
    EXPECT_TRUE(system->saveFilesChanged.empty());
}

} // namespace
} // namespace vurn
