#pragma once
// A song collection's page inside the daily menu's inner tabs. Here: what its
// list's drag relay tells it (that it is being dragged, that it moved); the
// page itself comes with the song collection.

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "tour/menu/tabs/TabMenu.h"

namespace vurn {

class SongCollectionTab : public TabMenu {
public:
    // Relays the list's drags and scrolls to the tab above it.
    class DragHandler : public engine::MonoBehaviour,
                        public engine::IBeginDragHandler,
                        public engine::IEndDragHandler,
                        public engine::IScrollHandler {
    public:
        engine::Handle<SongCollectionTab> parentTab;

        void OnBeginDrag(engine::PointerEventData& eventData) override;
        void OnEndDrag(engine::PointerEventData& eventData) override;
        void OnScroll(engine::PointerEventData& eventData) override;

        static void DescribeFields(engine::FieldList<DragHandler>& f);
    };

    bool isDragging = false;
    int movedCount = 0;

    // The list moved under the player's finger or wheel.
    virtual void Moved() { ++movedCount; }

    static void DescribeFields(engine::FieldList<SongCollectionTab>& f);
};

namespace detail {
inline const engine::RegisterType<SongCollectionTab, TabMenu> songCollectionTabRegistration{"vurn::SongCollectionTab"};
inline const engine::RegisterType<SongCollectionTab::DragHandler, engine::MonoBehaviour> songCollectionDragRegistration{
    "vurn::SongCollectionTab::DragHandler"};
} // namespace detail

} // namespace vurn
