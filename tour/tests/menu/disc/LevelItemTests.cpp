// Tests of the level disc's entries: which levels stay on the disc, the track
// of a track level, and the preview a level without a track passes on.
#include <gtest/gtest.h>

#include "chart/metadata/MetadataHandle.h"
#include "chart/TrackInfoAssetReference.h"
#include "tour/menu/disc/LevelSelectMenu.h"
#include "tour/tests/menu/disc/DiscTestSupport.h"

namespace vurn {
namespace {

class LevelItemTest : public testing::TourMenuTest {
protected:
    // Levels 1..5 with tracks at 2 and 4, the player at level 3.
    void SetUp() override {
        TourMenuTest::SetUp();
        page = MakeMenu<LevelSelectMenu>("Level Select");
        page->CurrentLevel = 3;
        page->previewFilterAmount = 0.6f;
        for (int i = 0; i < 2; ++i)
            page->Tracks.push_back(std::make_shared<MetadataHandle>(TrackInfoAssetReference("CUSTOM", "Track")));
        int track = 0;
        for (int level = 1; level <= 5; ++level) {
            auto item = std::make_shared<LevelSelectMenu::LevelItem>();
            item->Settings.level = level;
            if (level == 2 || level == 4) {
                UnlockSetting unlock;
                unlock.unlockType = UnlockType::NEW_TRACK;
                item->Settings.settings = {unlock};
                item->TrackUnlockIndex = track++;
            }
            item->ItemIndex = level - 1;
            item->Parent = page;
            page->state.items.push_back(item);
        }
        page->UpdateListItemPositions(0.0f);
    }
    LevelSelectMenu::LevelItem& Level(int level) {
        return static_cast<LevelSelectMenu::LevelItem&>(*page->state.items[static_cast<std::size_t>(level - 1)]);
    }

    LevelSelectMenu* page = nullptr;
};

TEST_F(LevelItemTest, PassedPlainLevelsLeaveTheDiscAndTrackLevelsAndLevelsAheadStay) {
    const bool in[] = {false, true, false, true, true};
    for (int level = 1; level <= 5; ++level) EXPECT_EQ(Level(level).ShouldBeIn(), in[level - 1]) << level;
    EXPECT_FLOAT_EQ(Level(1).ListPosition, -1.0f);
    EXPECT_FLOAT_EQ(Level(2).ListPosition, 0.0f);
    EXPECT_FLOAT_EQ(Level(3).ListPosition, 0.0f);
    EXPECT_FLOAT_EQ(Level(4).ListPosition, 1.0f);
    EXPECT_FLOAT_EQ(Level(5).ListPosition, 2.0f);
    // A level being levelled up stays.
    Level(3).IsPerformingLevelUp = true;
    EXPECT_TRUE(Level(3).ShouldBeIn());
    // Without a page the player counts as level 0.
    LevelSelectMenu::LevelItem loose;
    loose.Settings.level = 1;
    EXPECT_TRUE(loose.ShouldBeIn());
    EXPECT_EQ(loose.UnlockedTrack(), nullptr);
}

TEST_F(LevelItemTest, ALevelWithoutATrackPreviewsThePreviousTrackMuffled) {
    EXPECT_EQ(Level(2).UnlockedTrack(), page->Tracks[0]);
    EXPECT_TRUE(Level(2).IsTrack());
    EXPECT_EQ(Level(2).PreviewHandle(), page->Tracks[0]);
    EXPECT_EQ(Level(2).PreviewFilterAmount(), 0.0f);
    EXPECT_EQ(Level(3).PreviewHandle(), page->Tracks[0]);
    EXPECT_FLOAT_EQ(Level(3).PreviewFilterAmount(), 0.6f);
    EXPECT_EQ(Level(5).PreviewHandle(), page->Tracks[1]);
    EXPECT_EQ(Level(1).PreviewHandle(), nullptr);
    // A track index past the page's tracks: a track level without a track.
    Level(4).TrackUnlockIndex = 7;
    EXPECT_TRUE(Level(4).IsTrack());
    EXPECT_EQ(Level(4).UnlockedTrack(), nullptr);
    EXPECT_EQ(Level(4).PreviewHandle(), page->Tracks[0]);
    EXPECT_FALSE(Level(4).IsPurchasedAndUnlocked());
    EXPECT_FALSE(Level(3).IsPurchasedAndUnlocked());
}

} // namespace
} // namespace vurn
