// Tests of small records of the tour menus: the set-list view's objects by
// play state, and the instance kept with its template.
#include <gtest/gtest.h>

#include <string>

#include "tour/menu/InstanceAndTemplate.h"
#include "tour/menu/disc/SetListMenuItem.h"
#include "tour/menu/songcollection/SongCollectionTab.h"
#include "engine/ui/EventData.h"
#include "engine/testing/SceneTest.h"

namespace vurn {
namespace {

using State = SetListMenuItem::SetListPlayState;
using Objects = SetListMenuItem::SceneObjectsWithState;

using RecordsTest = engine::testing::SceneTest;

// A record shows its objects when the state lies strictly above its bound or stands in its list.
// Unlocked is not above a bound of Unlocked, but HasMixed is.
TEST_F(RecordsTest, SetListObjectsShowAboveTheirBoundOrForTheirStatesAndShowingWins) {
    engine::GameObject* lock = Make("Lock");
    engine::GameObject* mixed = Make("Mixed");
    engine::GameObject* shared = Make("Shared");
    // With End as the bound, only the listed Locked state shows these objects; HasMixed does not
    // pass it.
    Objects locked{State::End, {State::Locked}, {lock, shared}};
    Objects afterUnlock{State::Unlocked, {}, {mixed, shared}};
    EXPECT_TRUE(locked.ShowsFor(State::Locked));
    EXPECT_FALSE(locked.ShowsFor(State::HasMixed));
    EXPECT_FALSE(afterUnlock.ShowsFor(State::Unlocked));
    EXPECT_TRUE(afterUnlock.ShowsFor(State::HasMixed));

    struct Case {
        State state;
        bool lock, mixed, shared;
    };
    for (const Case& c : {Case{State::Locked, true, false, true}, Case{State::Unlocked, false, false, false},
                          Case{State::HasMixed, false, true, true}}) {
        // The cases reuse the same objects, so Apply must also hide what the previous case showed:
        // lock goes from shown to hidden at Unlocked. At Locked the first record shows shared and
        // the second does not, so the later record must not switch it off again.
        Objects::Apply({locked, afterUnlock}, c.state);
        EXPECT_EQ(lock->activeSelf(), c.lock) << static_cast<int>(c.state);
        EXPECT_EQ(mixed->activeSelf(), c.mixed) << static_cast<int>(c.state);
        EXPECT_EQ(shared->activeSelf(), c.shared) << static_cast<int>(c.state);
    }
}

TEST(InstanceAndTemplateTest, AnInstanceComesFromAPairAndTakesApart) {
    InstanceAndTemplate<std::string> made(std::make_pair(std::string("copy"), std::string("original")));
    const auto& [instance, original] = made;
    EXPECT_EQ(instance, "copy");
    EXPECT_EQ(original, "original");
}

TEST_F(RecordsTest, TheListsDragRelayMarksItsTabDraggingAndMoved) {
    auto* tab = Make("Tab")->AddComponent<SongCollectionTab>();
    auto* relay = Make("List")->AddComponent<SongCollectionTab::DragHandler>();
    engine::PointerEventData event(nullptr);
    // Without a parent tab the relay must ignore the drag instead of dereferencing null.
    relay->OnBeginDrag(event);
    EXPECT_FALSE(tab->isDragging);
    relay->parentTab = tab;
    relay->OnBeginDrag(event);
    EXPECT_TRUE(tab->isDragging);
    // Begin and scroll each add one to movedCount, while the end of a drag only clears the flag:
    // 1, 2, then still 2.
    EXPECT_EQ(tab->movedCount, 1);
    relay->OnScroll(event);
    EXPECT_EQ(tab->movedCount, 2);
    relay->OnEndDrag(event);
    EXPECT_FALSE(tab->isDragging);
    EXPECT_EQ(tab->movedCount, 2);
}

} // namespace
} // namespace vurn
