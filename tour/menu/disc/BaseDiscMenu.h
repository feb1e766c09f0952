#pragma once
// The tab page that shows its entries on a turning disc behind the interface:
// entries at equal angles on the rim (or along a flat list), a drag that turns
// it with a rubber band past the ends, a fling that coasts in closed form and
// comes to rest exactly on an entry, the entry at rest growing and becoming
// selected, entries far from the front fading. Views are pooled by entry type
// and bound each frame to the entries in view; a second pool holds the larger
// overlay view of the selected entry. Subclasses fill the entries, give the
// disc's transforms and the button actions, and call UpdateItems once a frame
// after the frame's updates.

#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "core/collections/FloatRange.h"
#include "engine/Status.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tour/menu/TourTabMenu.h"
#include "tour/menu/disc/PassthroughPointerEventsToParent.h"

namespace engine {
class GameObject;
class PointerEventData;
class RectTransform;
class Transform;
}

namespace vurn {

class MetadataHandle;
class SelectableMenuItem;
enum class SelectableMenuItemActionType : int;

class BaseDiscMenu : public TourTabMenu, public IDragPointerPassthroughReceiver {
public:
    // One entry of the list: a plain object with a float place on it and
    // eased in- and selected-amounts.
    class SelectableItem {
    public:
        virtual ~SelectableItem() = default;

        int ItemIndex = 0;
        // 1 in the list, 0 removed; eased.
        float InAmount = 0.0f;
        float SelectedAmount = 0.0f;
        int lastUsedOnFrame = 0;
        engine::Handle<BaseDiscMenu> Parent;
        float ListPosition = 0.0f;

        virtual float PreviewFilterAmount() const { return 0.0f; }
        virtual std::shared_ptr<MetadataHandle> PreviewHandle() const { return nullptr; }
        // Whether the entry belongs in the list now.
        virtual bool ShouldBeIn() const = 0;
        virtual bool CanBeSelected() const { return true; }

        // The entries beside this one in the parent's list; null outside it.
        SelectableItem* PrevItem() const;
        SelectableItem* NextItem() const;
        // The entry's fade from its distance to the front, the page's slide,
        // the end of the list and the dimming while another is selected.
        float renderAtAlpha() const;
    };
    using ItemPtr = std::shared_ptr<SelectableItem>;

    struct PrevFrameTouchDelta {
        // List positions moved in one frame.
        float distance = 0.0f;
        float deltaTime = 0.0f;
    };

    // One drag, from touch-down until the finger lifts.
    struct ActivePointerDrag {
        // The toolkit has recognised a drag (its threshold is passed).
        bool hasStarted = false;
        int pointer = 0;
        // Newest first; cut after 1/24 s.
        std::vector<PrevFrameTouchDelta> deltas;
        float startListPosition = 0.0f;
        // In the grab region's local space.
        engine::Vector2 startPointerPosition;
        // List positions per second.
        float currentVelocity = 0.0f;
    };

    // Draw order of views: larger entry positions first; never equal.
    struct CompareMenuItems {
        static float Value(const SelectableMenuItem* view);
        int Compare(const SelectableMenuItem* x, const SelectableMenuItem* y) const;
    };

    struct State {
        // A selection asked for while the page could not move yet.
        ItemPtr itemToSelectWhenEnabled;
        // The list position at the front of the disc.
        float listPosition = 0.0f;
        // List positions per second.
        float velocity = 0.0f;
        // Caps how selected the landing entry may become; dragging pushes it
        // down and it eases back to 1. It starts at 1, so the entry a page opens
        // on is selected and announced once, not first while still below half.
        float selectedAmountDelay = 1.0f;
        float anySelectedAmount = 0.0f;
        std::vector<ItemPtr> items;
        // Pools: they grow, never shrink.
        std::vector<engine::Handle<SelectableMenuItem>> menuItems;
        std::vector<engine::Handle<SelectableMenuItem>> activeSelectedMenuItems;
        ItemPtr lastSelectableItem;
        bool hasTriggeredSelectedOnCurrentSelection = false;
        ItemPtr closestSelectableItem;
        std::optional<ActivePointerDrag> currentDrag;
        int currentLandingIndex = 0;
    };

    // Set in the scene.
    std::vector<engine::Handle<engine::GameObject>> menuItemTemplates;
    std::vector<engine::Handle<engine::GameObject>> selectedMenuItemTemplates;
    engine::Handle<engine::RectTransform> grabRegion;
    // Fraction of the velocity that survives one second of coasting.
    float friction = 0.1f;
    // Offsets (entry − list position) over which entries behind fade in, 0 at min to 1 at max.
    FloatRange minFadeRange;
    // Offsets over which entries ahead fade out, 1 at min to 0 at max.
    FloatRange maxFadeRange;
    engine::Handle<engine::RectTransform> menuItemsContainer;
    // Vertical drag in the grab region's units that moves the list one entry.
    float dragDistancePerItem = 0.0f;
    // Degrees between entries; world units along depth for a flat list.
    float distanceBetweenItems = 0.0f;
    // 0 makes a flat list.
    float discRadius = 0.0f;
    float baseRotation = 0.0f;
    // Perspective scale numerator of an unselected view.
    float itemScale = 10.0f;
    // Distance from the front over which unselected entries dim while one is
    // selected; (0, 0) turns the dimming off.
    FloatRange fadeWithinRangeIfAnySelected;
    bool keepSelectedCenteredOnY = false;
    // Height (fraction of the container) of a fully selected view.
    float yCenter = 0.5f;
    static inline const CompareMenuItems SelectableComparer{};
    State state;

    float ListPosition() const { return state.listPosition; }
    virtual float ForwardPosition() const { return 0.0f; }
    // The page has (nearly) slid in.
    virtual bool IsInEnoughForMovement() const;
    // Refused while a hint overlay shows or a selection waits.
    virtual bool CanDrag() const;
    // The nearest selectable entry once its selection has been announced.
    SelectableItem* CurrentSelectableItem() const;
    bool IsAtFinalSelectedItem() const;
    virtual SelectableItem* GetEndItem() const;
    // [0, position of the end entry]; [0, 0] without entries.
    FloatRange GetListPositionRange() const;
    virtual engine::Vector3 GetPositionOnPlane(const SelectableItem& item) const;
    SelectableMenuItem* GetCurrentMenuItemForSelectable(const SelectableItem* item) const;
    // Steers the disc to rest on the entry; false (and kept for later) while the page cannot move.
    bool SelectItem(const ItemPtr& item);
    // Eases the in-amounts by changeAmount and lays out the positions; the sum of the in-amounts.
    virtual float UpdateListItemPositions(float changeAmount);
    float UpdateListItemPositions() { return UpdateListItemPositions(0.0f); }

    // A value outside the four actions fails naming "actionType" and does nothing.
    [[nodiscard]] virtual engine::Status PerformActionOnItem(SelectableItem* item, SelectableMenuItemActionType actionType);
    virtual void PlayButtonPressedOnItem(SelectableItem*) {}
    virtual void SelectButtonPressedOnItem(SelectableItem*) {}
    virtual void UpgradeButtonPressedOnItem(SelectableItem*) {}
    virtual void RetryDownloadPressedOnItem(SelectableItem*) {}

    // IDragPointerPassthroughReceiver
    void OnInitializePotentialDragPassthrough(engine::PointerEventData& eventData) override;
    void OnBeginDragPassthrough(engine::PointerEventData& eventData) override;
    void OnDragPassthrough(engine::PointerEventData&) override {}
    void OnEndDragPassthrough(engine::PointerEventData&) override {}

    // Views made from every template showing that entry type, under parent; the last one made.
    static SelectableMenuItem* InstantiateFromTemplateForListItemType(
        std::type_index itemType, const std::vector<engine::Handle<engine::GameObject>>& templates,
        engine::Transform* parent, std::vector<engine::Handle<SelectableMenuItem>>& list);

    // Places, fades and orders the views; once a frame after the frame's updates.
    virtual void UpdateItems();

    static void DescribeFields(engine::FieldList<BaseDiscMenu>& f);

protected:
    virtual engine::Transform* ItemsTransform() = 0;
    virtual engine::Transform* MovingTransform() = 0;

    void OnEnable() override;
    void OnDisable() override;
    // Puts the forwarder on the grab region, with this page as its receiver.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The drag, then its release into a coasting velocity.
    void UpdateInput(FloatRange range);
    void ReleaseDrag(FloatRange range);
    // A screen position in the grab region's local space.
    engine::Vector2 LocalPointerPosition(engine::Vector2 screenPosition) const;
    // Coasting, pull-back and selection.
    void UpdateListPosition(FloatRange range);

private:
    // What the place pass reads of the camera and the container once a frame.
    struct PlacementFrame;

    void UpdateSelectedAmounts(float keep);
    // The place pass of one claimed entry; the selected view when it becomes one.
    void PlaceView(const ItemPtr& item, const PlacementFrame& frame, std::vector<SelectableMenuItem*>& drawList,
                   SelectableMenuItem*& selectedView);
    void ReleaseUnusedViews(int frame);
    void UpdateOverlay(SelectableMenuItem* selectedView);
};

namespace detail {
inline const engine::RegisterType<BaseDiscMenu, TourTabMenu> baseDiscMenuRegistration{"vurn::BaseDiscMenu"};
} // namespace detail

} // namespace vurn
