// LevelSelectMenu: the entries of the level disc and what they read of the page.
#include "tour/menu/disc/LevelSelectMenu.h"

#include "chart/metadata/MetadataHandle.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/Transform.h"
#include "tour/menu/disc/DiscObjects.h"

namespace vurn {

// Answers what a level entry shows and previews by looking back at the page that owns it. The
// entry stores an index, and UnlockedTrack resolves it against the page's Tracks on each call, so
// the preview, filter and purchase checks follow changes to that list. When the parent is not a
// level-select page, the lookups fall back to no track, no filter and level 0.
LevelSelectMenu* LevelSelectMenu::LevelItem::ParentMenu() const { return dynamic_cast<LevelSelectMenu*>(Parent.Get()); }

std::shared_ptr<MetadataHandle> LevelSelectMenu::LevelItem::UnlockedTrack() const {
    const LevelSelectMenu* page = ParentMenu();
    if (!page || TrackUnlockIndex < 0 || TrackUnlockIndex >= static_cast<int>(page->Tracks.size())) return nullptr;
    return page->Tracks[static_cast<std::size_t>(TrackUnlockIndex)];
}

bool LevelSelectMenu::LevelItem::IsPurchasedAndUnlocked() const {
    // The settings decide whether this is a track level, while the index finds the track, so both
    // must hold.
    if (!IsTrack()) return false;
    std::shared_ptr<MetadataHandle> track = UnlockedTrack();
    return track && MetadataHandleHelpers::IsUnlockedAndPurchased(track.get());
}

float LevelSelectMenu::LevelItem::PreviewFilterAmount() const {
    const LevelSelectMenu* page = ParentMenu();
    if (UnlockedTrack() || !page) return 0.0f;
    return page->previewFilterAmount;
}

std::shared_ptr<MetadataHandle> LevelSelectMenu::LevelItem::PreviewHandle() const {
    if (std::shared_ptr<MetadataHandle> own = UnlockedTrack()) return own;
    // Walked back without recursion: a long run of plain levels keeps the last track.
    for (const SelectableItem* item = PrevItem(); item; item = item->PrevItem())
        if (const auto* level = dynamic_cast<const LevelItem*>(item)) {
            if (std::shared_ptr<MetadataHandle> track = level->UnlockedTrack()) return track;
        } else {
            // An entry of another kind answers for itself, which ends the walk.
            return item->PreviewHandle();
        }
    return nullptr;
}

bool LevelSelectMenu::LevelItem::ShouldBeIn() const {
    const LevelSelectMenu* page = ParentMenu();
    const int current = page ? page->CurrentLevel : 0;
    // The comparison is strict: at level 10 a plain level 11 stays and a plain level 10 leaves.
    return Settings.level > current || IsTrack() || IsPerformingLevelUp;
}

engine::Transform* LevelSelectMenu::ItemsTransform() {
    DiscObjects* objects = discObjects.Get();
    // With null here, UpdateItems leaves the disc unmoved.
    return objects ? objects->discRotation.Get() : nullptr;
}

void LevelSelectMenu::DescribeFields(engine::FieldList<LevelSelectMenu>& f) {
    f.Base<BaseDiscMenu>();
    f.Add("previewFilterAmount", &LevelSelectMenu::previewFilterAmount);
}

} // namespace vurn
