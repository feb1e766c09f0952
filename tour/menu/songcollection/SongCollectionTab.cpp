// SongCollectionTab: the drag relay of its list.
#include "tour/menu/songcollection/SongCollectionTab.h"

#include "engine/content/JsonTraits.h"

namespace vurn {

// Passes drag and scroll events from a list to its tab through a handle, doing nothing when the
// tab is gone. A drag sets isDragging until it ends and counts as one move at its start.
void SongCollectionTab::DragHandler::OnBeginDrag(engine::PointerEventData&) {
    SongCollectionTab* tab = parentTab.Get();
    if (!tab) return;
    tab->isDragging = true;
    tab->Moved();
}

void SongCollectionTab::DragHandler::OnEndDrag(engine::PointerEventData&) {
    if (SongCollectionTab* tab = parentTab.Get()) tab->isDragging = false;
}

void SongCollectionTab::DragHandler::OnScroll(engine::PointerEventData&) {
    // Each scroll event counts as a move but leaves isDragging alone, since a scroll has no
    // matching end event here.
    if (SongCollectionTab* tab = parentTab.Get()) tab->Moved();
}

void SongCollectionTab::DragHandler::DescribeFields(engine::FieldList<DragHandler>& f) {
    f.Add("parentTab", &DragHandler::parentTab);
}

void SongCollectionTab::DescribeFields(engine::FieldList<SongCollectionTab>& f) { f.Base<TabMenu>(); }

} // namespace vurn
