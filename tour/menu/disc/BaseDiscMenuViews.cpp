// BaseDiscMenu: the views, bound to the entries in view, placed through the camera, faded, ordered and released.
#include "tour/menu/disc/BaseDiscMenu.h"

#include <cmath>

#include "core/collections/ListPool.h"
#include "core/scene/TransformUtils.h"
#include "core/time/Time.h"
#include "engine/Log.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "tour/menu/SelectableMenuItem.h"
#include "world/camera/MainCamera.h"

namespace vurn {

// Turns the disc to the list position and keeps pooled views on the entries in view. UpdateItems
// first moves the disc and reads the camera into a PlacementFrame, then stamps visible entries and
// the views already bound to them with the frame number. PlaceView next gives each stamped entry a
// view, sizes, places and fades it, and inserts it into a sorted draw list. ReleaseUnusedViews and
// UpdateOverlay depend on the stamps and the selected view from that step, so they run after it.
// The frame stamps and state.menuItems are what the steps share.
struct BaseDiscMenu::PlacementFrame {
    int frame = 0;
    const engine::Camera* camera = nullptr;
    engine::Vector3 cameraPosition;
    engine::Vector3 cameraForward;
    // tan(field of view ÷ 2).
    float h = 1.0f;
    engine::Rect container;
};

namespace {

float LinearMapTo01(float v, float a, float b) { return engine::Mathf::InverseLerp(a, b, v); }

std::type_index TypeOf(const BaseDiscMenu::SelectableItem& item) { return std::type_index(typeid(item)); }

} // namespace

// Matches on the type a template's SelectableMenuItem reports, and appends what it makes to the
// caller's list so later frames can reuse it. Returns the last view made, or null when no template
// fits, in which case the caller shows nothing for the entry.
SelectableMenuItem* BaseDiscMenu::InstantiateFromTemplateForListItemType(
    std::type_index itemType, const std::vector<engine::Handle<engine::GameObject>>& templates,
    engine::Transform* parent, std::vector<engine::Handle<SelectableMenuItem>>& list) {
    SelectableMenuItem* made = nullptr;
    for (const auto& handle : templates) {
        const engine::GameObject* original = handle.Get();
        if (!original) continue;
        const SelectableMenuItem* shown = original->GetComponent<SelectableMenuItem>();
        if (!shown || shown->GetSelectableItemType() != itemType) continue;
        engine::GameObject* instance = engine::Instantiate(original, parent);
        if (!instance) continue;
        if (SelectableMenuItem* view = instance->GetComponent<SelectableMenuItem>()) {
            list.emplace_back(view);
            made = view;
        }
    }
    return made;
}

void BaseDiscMenu::UpdateItems() {
    const float position = state.listPosition;
    if (engine::Transform* moving = MovingTransform()) {
        // distanceBetweenItems is a length on a flat list and an angle in degrees on a disc. At
        // position 2 with a spacing of 15, a flat list slides to z = -30, while a disc with base
        // rotation 0 turns to -30 degrees.
        if (std::fabs(discRadius) <= 0.001f)
            moving->SetLocalPositionAndRotation({0.0f, 0.0f, -position * distanceBetweenItems},
                                                engine::Quaternion::identity);
        else
            moving->SetLocalPositionAndRotation(
                {}, engine::Quaternion::AngleAxis(baseRotation - position * distanceBetweenItems, engine::Vector3::up));
    }

    PlacementFrame frame;
    frame.frame = Time::frameCount();
    if (MainCamera* rig = MainCamera::Instance()) frame.camera = rig->CurrentCamera();
    if (frame.camera) {
        frame.cameraPosition = frame.camera->transform()->position();
        frame.cameraForward = frame.camera->transform()->forward();
        frame.h = std::tan(frame.camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    }
    if (const engine::RectTransform* container = menuItemsContainer.Get())
        frame.container = TransformUtils::RectTransformToScreenSpace(container);
    std::vector<SelectableMenuItem*>* drawList = ListPool<SelectableMenuItem*>::Borrow();

    // Claim: a claimed view cannot be taken by another entry in this frame.
    const float windowMin = position + minFadeRange.min;
    // Both ends are inclusive. At position 5, with minFadeRange.min at -3 and maxFadeRange.max at
    // 4, entries from 2 to 9 are considered.
    const float windowMax = position + maxFadeRange.max;
    for (const ItemPtr& item : state.items) {
        if (!item || !(item->InAmount > 0.0f)) continue;
        if (item->ListPosition < windowMin || item->ListPosition > windowMax) continue;
        if (!(item->renderAtAlpha() > 0.0f)) continue;
        item->lastUsedOnFrame = frame.frame;
        if (SelectableMenuItem* view = GetCurrentMenuItemForSelectable(item.get()))
            view->state.lastUsedOnFrame = frame.frame;
    }

    SelectableMenuItem* selectedView = nullptr;
    // Placing waits until all claims are made. Otherwise an entry early in the list that has no
    // view could take the one still bound to a later entry, and views would swap needlessly while
    // scrolling.
    for (const ItemPtr& item : state.items)
        if (item && item->lastUsedOnFrame == frame.frame) PlaceView(item, frame, *drawList, selectedView);

    ReleaseUnusedViews(frame.frame);
    if (selectedView) UpdateOverlay(selectedView);

    // Entries nearer the front draw on top; place 0 is left to whatever stands first.
    for (std::size_t i = 0; i < drawList->size(); ++i)
        (*drawList)[i]->transform()->SetSiblingIndex(static_cast<int>(i) + 1);
    ListPool<SelectableMenuItem*>::Return(drawList);
}

void BaseDiscMenu::PlaceView(const ItemPtr& item, const PlacementFrame& frame,
                             std::vector<SelectableMenuItem*>& drawList, SelectableMenuItem*& selectedView) {
    const float alpha = item->renderAtAlpha();
    const std::type_index type = TypeOf(*item);
    SelectableMenuItem* bound = nullptr;
    SelectableMenuItem* spare = nullptr;
    // One pass looks for both the view already bound to this entry and the first free view of its
    // type. A view counts as free when it has no item or was not stamped this frame, so one still
    // bound to an entry that left the window can be reused before a new one is instantiated.
    for (const auto& handle : state.menuItems) {
        SelectableMenuItem* view = handle.Get();
        if (!view) continue;
        if (view->Item() == item.get()) bound = view;
        const bool inUse = view->Item() && view->state.lastUsedOnFrame == frame.frame;
        if (!spare && !inUse && view->GetSelectableItemType() == type) spare = view;
    }
    SelectableMenuItem* view = bound ? bound : spare;
    if (!view)
        view = InstantiateFromTemplateForListItemType(type, menuItemTemplates, menuItemsContainer.Get(),
                                                      state.menuItems);
    if (!(alpha > 0.0f) || !view) return;

    const float selected = item->SelectedAmount;
    engine::RectTransform* rect = view->rectTransform();
    // The height grows with selection: base 100, extra 40 and a SelectedAmount of 0.5 give 120.
    // Views with either value at zero keep their template height.
    if (rect && view->selectedExtraHeight > 0.0f && view->baseHeight > 0.0f)
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                        view->baseHeight + view->selectedExtraHeight * selected);

    // Bound first, so the comparison reads this entry's position and not the view's last one.
    view->SetItem(item);
    view->state.lastUsedOnFrame = frame.frame;
    // Insertion keeps the list sorted as it grows. Passing over equal views leaves ties in entry
    // order, so their drawing order does not flicker between frames.
    auto at = drawList.begin();
    while (at != drawList.end() && SelectableComparer.Compare(*at, view) <= 0) ++at;
    drawList.insert(at, view);

    // The position is local to the items transform, so the moving transform has to be set earlier
    // in the frame. With no items transform it is used as a world position unchanged.
    engine::Vector3 world = GetPositionOnPlane(*item);
    if (const engine::Transform* items = ItemsTransform()) world = items->TransformPoint(world);
    if (frame.camera && rect) {
        const float dist = engine::Vector3::Dot(world - frame.cameraPosition, frame.cameraForward);
        const engine::Vector3 screen = frame.camera->WorldToScreenPoint(world);
        // Turns screen pixels into a fraction of the container: screen x 300 in a container
        // starting at 100 and 400 wide gives 0.5. An empty container gives 0 instead of dividing
        // by zero.
        const float x = frame.container.width != 0.0f ? (screen.x - frame.container.x) / frame.container.width : 0.0f;
        float y = frame.container.height != 0.0f ? (screen.y - frame.container.y) / frame.container.height : 0.0f;
        // Behind the camera plane an entry has no perspective size.
        const float perspective = dist * frame.h > 1e-6f ? itemScale / (frame.h * dist) : 0.0f;
        // A selected entry grows to scale 1 whatever its distance. With itemScale 2, h 0.5 and
        // distance 8 the perspective scale is 0.5, and half selected it becomes 0.75.
        const float scale = engine::Mathf::Lerp(perspective, 1.0f, selected);
        if (keepSelectedCenteredOnY) y = engine::Mathf::Lerp(y, yCenter, selected);
        // Equal anchors with a zero offset pin the view to that fraction of the container.
        rect->SetAnchorMin({x, y});
        rect->SetAnchorMax({x, y});
        rect->SetAnchoredPosition({0.0f, 0.0f});
        rect->SetLocalScale({scale, scale, scale});
    }
    if (engine::CanvasGroup* group = view->canvasGroup.Get()) group->SetAlpha(alpha);
    for (std::size_t i = 0; i < view->selectedItemCanvasGroups.size(); ++i) {
        engine::CanvasGroup* group = view->selectedItemCanvasGroups[i].Get();
        if (!group) continue;
        // Groups without a matching full alpha use 1. A full alpha of 0.8 at half selection gives
        // 0.4.
        const float full = i < view->selectedItemCanvasFullInAlpha.size() ? view->selectedItemCanvasFullInAlpha[i] : 1.0f;
        group->SetAlpha(full * selected);
    }
    const FloatRange& fade = view->unselectedItemCanvasGroupsFadeRange;
    // With a fade range of 0.5 to 1 and SelectedAmount 0.25, the input 0.75 maps to 0.5. An entry
    // that should not be in hides these groups at once, whatever its selection.
    const float unselected = LinearMapTo01(1.0f - selected, fade.min, fade.max) * (item->ShouldBeIn() ? 1.0f : 0.0f);
    for (const auto& handle : view->unselectedItemCanvasGroups)
        if (engine::CanvasGroup* group = handle.Get()) group->SetAlpha(unselected);

    // The first entry that is at least slightly selected and rounds to the landing index wins.
    // Under the default rounding mode halves go to the even number, so 2.5 counts as 2.
    if (!selectedView && selected > 0.001f &&
        static_cast<int>(std::nearbyint(item->ListPosition)) == state.currentLandingIndex)
        selectedView = view;
}

void BaseDiscMenu::ReleaseUnusedViews(int frame) {
    for (const auto& handle : state.menuItems) {
        SelectableMenuItem* view = handle.Get();
        if (!view) continue;
        engine::CanvasGroup* group = view->canvasGroup.Get();
        if (!group) {
            // Every view template needs one; without it the view cannot be hidden or made inert.
            if (!view->state.reportedMissingCanvasGroup) {
                view->state.reportedMissingCanvasGroup = true;
                engine::Log::Warning("BaseDiscMenu: the view '" + view->gameObject()->name() +
                                     "' has no canvas group; it is not faded or made inert");
            }
        } else {
            // Views not stamped this frame are hidden at once but stay bound. The alpha is set
            // before it is read below, so a hidden view also stops taking input.
            if (view->state.lastUsedOnFrame < frame) group->SetAlpha(0.0f);
            const bool shown = group->alpha() > 0.1f;
            group->SetInteractable(shown);
            group->SetBlocksRaycasts(shown);
        }
        // The binding outlives the hiding by 100 frames, so an entry that scrolls back soon finds
        // its own view again. A view last used on frame 500 is still bound on 600 and is unbound
        // on 601.
        if (frame > view->state.lastUsedOnFrame + 100) view->SetItem(nullptr);
    }
}

void BaseDiscMenu::UpdateOverlay(SelectableMenuItem* selectedView) {
    const std::type_index type = selectedView->GetSelectableItemType();
    SelectableMenuItem* overlay = nullptr;
    for (const auto& handle : state.activeSelectedMenuItems) {
        SelectableMenuItem* candidate = handle.Get();
        if (!candidate) continue;
        // The first overlay of the selected view's type is kept and the others are unbound, so at
        // most one overlay shows an item.
        if (!overlay && candidate->GetSelectableItemType() == type)
            overlay = candidate;
        else
            candidate->SetItem(nullptr);
    }
    engine::RectTransform* container = selectedView->selectedTransformContainer.Get();
    if (!overlay && container)
        overlay = InstantiateFromTemplateForListItemType(type, selectedMenuItemTemplates, container,
                                                         state.activeSelectedMenuItems);
    if (overlay) {
        // The overlay is shared between views, so it moves to the container of whichever is
        // selected now. Passing false keeps its local placement, letting it take its position from
        // the new parent.
        if (container && overlay->transform()->parent() != container) overlay->transform()->SetParent(container, false);
        overlay->SetItem(selectedView->ItemPtr());
    }
    // Runs every frame while a view is selected, so the flag limits the callbacks to one per
    // selection. It is set before they run, so a callback that clears it is not overruled.
    if (!state.hasTriggeredSelectedOnCurrentSelection) {
        state.hasTriggeredSelectedOnCurrentSelection = true;
        selectedView->OnItemSelected();
        if (overlay) overlay->OnItemSelected();
    }
}

} // namespace vurn
