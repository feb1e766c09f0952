#pragma once
// The level-select page: a disc with one entry per level of the level table,
// a track level carrying the level-up song it unlocks. Here: its entries and
// what they read of the page (the page's tracks, the player's level and the
// filter of the preview on levels without a track).

#include <memory>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "progression/LevelUnlockSettings.h"
#include "tour/menu/disc/BaseDiscMenu.h"

namespace vurn {

class DiscObjects;
class MetadataHandle;

class LevelSelectMenu : public BaseDiscMenu {
public:
    // The entry of one level.
    class LevelItem : public SelectableItem {
    public:
        LevelUnlockSettings Settings;
        // Into the page's Tracks; -1 for none.
        int TrackUnlockIndex = -1;
        bool IsPerformingLevelUp = false;

        // The page's track at TrackUnlockIndex; none for -1 or out of range.
        std::shared_ptr<MetadataHandle> UnlockedTrack() const;
        bool IsTrack() const { return Settings.IsTrackUnlockLevel(); }
        // The owning disc when it is a level-select page.
        LevelSelectMenu* ParentMenu() const;
        bool IsPurchasedAndUnlocked() const;

        // Levels without a track muffle the preview by the page's amount.
        float PreviewFilterAmount() const override;
        // Its own track, else the previous entry's preview.
        std::shared_ptr<MetadataHandle> PreviewHandle() const override;
        // Levels ahead, track levels and a level being levelled up stay; passed plain levels leave.
        bool ShouldBeIn() const override;
    };

    engine::Handle<DiscObjects> discObjects;
    // The level-up songs in level order.
    std::vector<std::shared_ptr<MetadataHandle>> Tracks;
    // The player's level as the disc shows it.
    int CurrentLevel = 0;
    float previewFilterAmount = 0.0f;

    static void DescribeFields(engine::FieldList<LevelSelectMenu>& f);

protected:
    // The disc template's turning transform.
    engine::Transform* ItemsTransform() override;
    engine::Transform* MovingTransform() override { return ItemsTransform(); }
};

namespace detail {
inline const engine::RegisterType<LevelSelectMenu, BaseDiscMenu> levelSelectMenuRegistration{"vurn::LevelSelectMenu"};
} // namespace detail

} // namespace vurn
