// BaseDiscMenu: the entries' layout and fade, the drag with its release, coasting, selection and steering.
#include "tour/menu/disc/BaseDiscMenu.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/math/MathUtils.h"
#include "core/platform/TouchUtils.h"
#include "core/time/Time.h"
#include "engine/content/JsonTraits.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventData.h"
#include "input/InputMapping.h"
#include "tour/menu/SelectableMenuItem.h"
#include "ui/tutorials/UITutorialManager.h"

namespace vurn {

namespace {

// The clamped inverse interpolation of v from a to b, mapped onto from..to (from when a = b).
float LinearMap(float v, float a, float from, float b, float to) {
    // Callers may pass a larger than b to get a falling ramp: the fade-out passes its max first,
    // so with a range of 2 to 4 an offset of 3 gives 0.5 and an offset of 4 gives 0.
    const float t = engine::Mathf::InverseLerp(a, b, v);
    return from + (to - from) * t;
}

// Rounds halves to the even entry, as the landing does.
int RoundToEntry(float value) { return static_cast<int>(std::nearbyint(value)); }

// The distance a velocity of 1 coasts before it stops, −1 ÷ ln(friction). A
// friction outside (0, 1) is read at the nearest value that still stops.
float CoastFactor(float friction) {
    // The clamp keeps the logarithm finite and away from 0, which a friction of 0 or 1 would
    // break. For 0.1 the factor is about 0.434, so a velocity of 2 coasts about 0.87 entries.
    const float f = std::clamp(friction, 1e-6f, 0.9999f);
    return -1.0f / std::log(f);
}

bool NearZero(const FloatRange& range) { return std::fabs(range.min) <= 0.001f && std::fabs(range.max) <= 0.001f; }

// The pointer of a drag this frame: a finger's down touch, or the mouse for a negative id.
bool ReadPointer(int pointer, engine::Vector2& position) {
    if (pointer < 0) {
        if (!TouchUtils::IsPointerDown(pointer)) return false;
        position = TouchUtils::GetPointerPosition(pointer);
        return true;
    }
    const engine::Touch touch = InputMapping::GetDownTouchById(pointer);
    if (!TouchUtils::IsDownTouch(touch)) return false;
    position = touch.position;
    return true;
}

} // namespace

// ---- Entries

BaseDiscMenu::SelectableItem* BaseDiscMenu::SelectableItem::PrevItem() const {
    BaseDiscMenu* parent = Parent.Get();
    // Relies on ItemIndex being the entry's own place in state.items; a stale index would return
    // the wrong neighbour.
    if (!parent || ItemIndex - 1 < 0 || ItemIndex - 1 >= static_cast<int>(parent->state.items.size())) return nullptr;
    return parent->state.items[static_cast<std::size_t>(ItemIndex - 1)].get();
}

BaseDiscMenu::SelectableItem* BaseDiscMenu::SelectableItem::NextItem() const {
    BaseDiscMenu* parent = Parent.Get();
    if (!parent || ItemIndex + 1 < 0 || ItemIndex + 1 >= static_cast<int>(parent->state.items.size())) return nullptr;
    return parent->state.items[static_cast<std::size_t>(ItemIndex + 1)].get();
}

float BaseDiscMenu::SelectableItem::renderAtAlpha() const {
    const BaseDiscMenu* parent = Parent.Get();
    if (!parent) return 0.0f;
    // Positive for entries ahead of the front, negative for those already passed.
    const float d = ListPosition - parent->state.listPosition;
    const float in = LinearMap(d, parent->minFadeRange.min, 0.0f, parent->minFadeRange.max, 1.0f);
    const float out = LinearMap(d, parent->maxFadeRange.max, 0.0f, parent->maxFadeRange.min, 1.0f);
    // Views fade with the page's slide.
    const float page = engine::Mathf::Clamp01(1.0f - std::fabs(parent->InAmount()));
    const float base = InAmount * page * in * out;
    float alpha = base;
    if (const SelectableItem* end = parent->GetEndItem()) {
        // Positions past the last entry dim to 0.3.
        const float e = end->ListPosition;
        // With the end at 4, an entry at 4.5 is held to 0.65 and one at 5 or beyond to 0.3. The
        // minimum means this can dim an entry but never brighten it.
        alpha = std::min(base, LinearMap(ListPosition, e, 1.0f, e + 1.0f, 0.3f));
    }
    const FloatRange& range = parent->fadeWithinRangeIfAnySelected;
    if (NearZero(range)) return alpha;
    // A fully selected entry has a weight of 0 and is not dimmed. With another entry fully
    // selected and a range of 0 to 1, an unselected entry at distance 0.5 gets a weight of 0.5 and
    // loses half its alpha.
    const float w = (1.0f - SelectedAmount) * parent->state.anySelectedAmount *
                    LinearMap(std::fabs(d), range.min, 0.0f, range.max, 1.0f);
    return alpha * (1.0f - w);
}

float BaseDiscMenu::CompareMenuItems::Value(const SelectableMenuItem* view) {
    const SelectableItem* item = view ? view->Item() : nullptr;
    // A view bound to no entry counts as -100, far below the entries' positions, so it sorts last.
    return item ? item->ListPosition : -100.0f;
}

int BaseDiscMenu::CompareMenuItems::Compare(const SelectableMenuItem* x, const SelectableMenuItem* y) const {
    return Value(x) > Value(y) ? -1 : 1;
}

// ---- Queries

bool BaseDiscMenu::IsInEnoughForMovement() const { return std::fabs(InAmount()) < 0.05f; }

bool BaseDiscMenu::CanDrag() const {
    if (UITutorialManager* hints = UITutorialManager::Instance(); hints && hints->isActiveAndEnabled()) return false;
    // A waiting selection would be overridden by a finger moving the list, so it blocks the drag
    // until Update has carried it out.
    if (state.itemToSelectWhenEnabled) return false;
    return IsInEnoughForMovement();
}

BaseDiscMenu::SelectableItem* BaseDiscMenu::CurrentSelectableItem() const {
    // UpdateSelectedAmounts clears the flag when a new entry passes half selection, so this reads
    // null from then until the flag is set again.
    return state.hasTriggeredSelectedOnCurrentSelection ? state.closestSelectableItem.get() : nullptr;
}

bool BaseDiscMenu::IsAtFinalSelectedItem() const {
    // Tolerances rather than equality, because coasting slows exponentially and only approaches
    // its rest.
    return !state.currentDrag && std::fabs(state.velocity) <= 0.05f &&
           std::fabs(state.listPosition - static_cast<float>(state.currentLandingIndex)) <= 0.01f;
}

BaseDiscMenu::SelectableItem* BaseDiscMenu::GetEndItem() const {
    return state.items.empty() ? nullptr : state.items.back().get();
}

FloatRange BaseDiscMenu::GetListPositionRange() const {
    const SelectableItem* end = GetEndItem();
    // A last entry that has left sits on its predecessor's position, so the range shrinks smoothly
    // with it. Once all entries have left, the end position is -1 and max lies below min.
    return FloatRange(0.0f, end ? end->ListPosition : 0.0f);
}

engine::Vector3 BaseDiscMenu::GetPositionOnPlane(const SelectableItem& item) const {
    const float b = item.ListPosition * distanceBetweenItems;
    if (std::fabs(discRadius) <= 0.001f) return {0.0f, 0.0f, b};
    // With 15 degrees between entries and a radius of 10, position 2 lies at 30 degrees: x = 5, z
    // = 8.66. A flat list puts the same entry at z = 30.
    const float radians = b * engine::Mathf::Deg2Rad;
    return {discRadius * std::sin(radians), 0.0f, discRadius * std::cos(radians)};
}

SelectableMenuItem* BaseDiscMenu::GetCurrentMenuItemForSelectable(const SelectableItem* item) const {
    if (!item) return nullptr;
    for (const auto& handle : state.menuItems)
        if (SelectableMenuItem* view = handle.Get(); view && view->Item() == item) return view;
    return nullptr;
}

// ---- Layout and steering

float BaseDiscMenu::UpdateListItemPositions(float changeAmount) {
    float s = 0.0f;
    for (const ItemPtr& item : state.items) {
        if (!item) continue;
        const float target = item->ShouldBeIn() ? 1.0f : 0.0f;
        // changeAmount is the share of the remaining gap that is kept: 0 snaps to the target, 1
        // freezes the entry.
        item->InAmount = target + (item->InAmount - target) * changeAmount;
        // A leaving entry slides back onto its predecessor while the later ones close up.
        item->ListPosition = s - (1.0f - item->InAmount);
        // In-amounts of 1, 0.5 and 1 give positions 0, 0.5 and 1.5 and a sum of 2.5.
        s += item->InAmount;
    }
    return s;
}

bool BaseDiscMenu::SelectItem(const ItemPtr& item) {
    if (!gameObject()->activeInHierarchy() || !IsInEnoughForMovement()) {
        // Only the latest request is kept, and a null item cancels a waiting one. Update repeats
        // the call once the page can move.
        state.itemToSelectWhenEnabled = item;
        return false;
    }
    state.itemToSelectWhenEnabled = nullptr;
    if (!item) return false;
    const FloatRange range = GetListPositionRange();
    // The start must lie inside the range, since UpdateListPosition brakes far harder outside it
    // and the velocity computed below would fall short. The inner max keeps the clamp's bounds in
    // order when all entries have left and the end is at -1.
    state.listPosition = std::clamp(state.listPosition, range.min, std::max(range.min, range.max));
    // While a drag exists, UpdateListPosition returns early and UpdateInput keeps setting the
    // position, so the new velocity would have no effect. From 1 to 3 at friction 0.1 that
    // velocity is 2 / 0.434, about 4.6 entries per second.
    state.currentDrag.reset();
    // The coasting then ends exactly on the entry.
    state.velocity = (item->ListPosition - state.listPosition) / CoastFactor(friction);
    return true;
}

engine::Status BaseDiscMenu::PerformActionOnItem(SelectableItem* item, SelectableMenuItemActionType actionType) {
    // The item is passed on unchecked, so an override must cope with null if its caller can send
    // it. There is no default case: a number outside the enum falls through to the failure below.
    switch (actionType) {
    case SelectableMenuItemActionType::Play: PlayButtonPressedOnItem(item); return {};
    case SelectableMenuItemActionType::Select: SelectButtonPressedOnItem(item); return {};
    case SelectableMenuItemActionType::Upgrade: UpgradeButtonPressedOnItem(item); return {};
    case SelectableMenuItemActionType::RetryDownload: RetryDownloadPressedOnItem(item); return {};
    }
    return engine::Status::Failure(engine::ErrorCode::InvalidArgument,
                                   "actionType " + std::to_string(static_cast<int>(actionType)) +
                                       " is out of range");
}

// ---- Hooks

void BaseDiscMenu::Start() {
    engine::RectTransform* region = grabRegion.Get();
    if (!region) return;
    auto* passthrough = region->gameObject()->GetComponent<PassthroughPointerEventsToParent>();
    // Added only when the region has none, so a forwarder placed in the scene is used as it is.
    if (!passthrough) passthrough = region->gameObject()->AddComponent<PassthroughPointerEventsToParent>();
    passthrough->reciever = this;
}

void BaseDiscMenu::OnEnable() {
    VurnMenu::OnEnable();
    // Zero snaps every entry to its target, so entries that changed while the page was off appear
    // in place instead of sliding.
    UpdateListItemPositions(0.0f);
}

void BaseDiscMenu::OnDisable() {
    VurnMenu::OnDisable();
    // So the selected notification repeats when the page comes back.
    state.lastSelectableItem = nullptr;
}

void BaseDiscMenu::OnDestroy() {
    // The receiver is cleared only while it is still this page; another page that has taken over
    // the region keeps its events.
    if (engine::RectTransform* region = grabRegion.Get())
        if (auto* passthrough = region->gameObject()->GetComponent<PassthroughPointerEventsToParent>();
            passthrough && passthrough->reciever == this)
            passthrough->reciever = nullptr;
}

void BaseDiscMenu::Update() {
    TourTabMenu::Update();
    // 0.8 per sixtieth of a second at any frame rate: a frame of 1/30 s keeps 0.64. The layout
    // runs first because the range used by input and coasting comes from the entries' positions.
    UpdateListItemPositions(std::pow(0.8f, Time::deltaTime() * 60.0f));
    const FloatRange range = GetListPositionRange();
    UpdateInput(range);
    UpdateListPosition(range);
    if (state.itemToSelectWhenEnabled && IsInEnoughForMovement()) {
        // Moved into a local first: SelectItem takes a reference and clears the waiting member, so
        // passing the member itself would null the item under it.
        ItemPtr item = std::move(state.itemToSelectWhenEnabled);
        state.itemToSelectWhenEnabled = nullptr;
        (void)SelectItem(item);
    }
}

// ---- Drag

void BaseDiscMenu::OnInitializePotentialDragPassthrough(engine::PointerEventData& eventData) {
    if (!CanDrag()) return;
    // Created at the touch, before any drag is recognised, so a plain press holds the disc too.
    // Lifting again without movement has zero velocity and settles on the nearest entry.
    ActivePointerDrag drag;
    drag.pointer = eventData.pointerId;
    drag.startListPosition = state.listPosition;
    drag.startPointerPosition = LocalPointerPosition(eventData.position);
    state.currentDrag = std::move(drag);
    // A coasting disc stops at the touch.
    state.velocity = 0.0f;
}

void BaseDiscMenu::OnBeginDragPassthrough(engine::PointerEventData&) {
    if (state.currentDrag) state.currentDrag->hasStarted = true;
}

engine::Vector2 BaseDiscMenu::LocalPointerPosition(engine::Vector2 screenPosition) const {
    const engine::RectTransform* region = grabRegion.Get();
    // Without a region the drag is measured in screen units, and dragDistancePerItem is then read
    // in those.
    if (!region) return screenPosition;
    const engine::Vector3 local = region->InverseTransformPoint({screenPosition.x, screenPosition.y, 0.0f});
    return {local.x, local.y};
}

void BaseDiscMenu::UpdateInput(FloatRange range) {
    if (!state.currentDrag) return;
    ActivePointerDrag& drag = *state.currentDrag;
    engine::Vector2 pointer;
    // Besides a lifted finger, a hint overlay, a waiting selection or the page sliding away ends
    // the drag here.
    if (!ReadPointer(drag.pointer, pointer) || !CanDrag()) {
        ReleaseDrag(range);
        return;
    }
    const float prev = state.listPosition;
    // Recomputed from the start of the drag each frame, so the rubber band below does not
    // compound. The offset also counts movement made before the threshold, which the list catches
    // up with when the drag starts.
    float p = drag.startListPosition;
    // Until the toolkit's threshold is passed the list holds; moving the finger up advances it.
    if (drag.hasStarted && dragDistancePerItem != 0.0f)
        p += (LocalPointerPosition(pointer).y - drag.startPointerPosition.y) / dragDistancePerItem;
    if (p < range.min) p = range.min + (p - range.min) * 0.25f;
    // Past an end only a quarter of the pull counts: with max 5, a raw position of 7 shows as 5.5.
    if (p > range.max) p = range.max + (p - range.max) * 0.25f;
    state.listPosition = p;

    // Stores what the list really moved, rubber band included, so a release past an end flings
    // with the reduced speed. Newest first lets the loop below cut off the oldest samples.
    drag.deltas.insert(drag.deltas.begin(), PrevFrameTouchDelta{p - prev, Time::deltaTime()});
    float distance = 0.0f, time = 0.0f;
    for (std::size_t i = 0; i < drag.deltas.size(); ++i) {
        distance += drag.deltas[i].distance;
        time += drag.deltas[i].deltaTime;
        // The sample that crosses the limit is kept: at 60 frames per second three remain,
        // covering 0.05 s. Holding the finger still that long brings the velocity to 0, so an old
        // swipe does not fling the disc.
        if (time > 1.0f / 24.0f) {
            drag.deltas.resize(i + 1);
            break;
        }
    }
    // Frames with no elapsed time keep the previous velocity instead of dividing by zero.
    if (time > 0.0f) drag.currentVelocity = distance / time;

    // Moving the disc deselects at once.
    const float lowered = 4.0f * std::fabs(p - prev);
    float largest = 0.0f;
    for (const ItemPtr& item : state.items) {
        if (!item) continue;
        // A quarter of an entry's movement takes a full selection down to 0.
        item->SelectedAmount = engine::Mathf::Clamp01(item->SelectedAmount - lowered);
        largest = std::max(largest, item->SelectedAmount);
    }
    state.anySelectedAmount = largest;
    // Lowered along with the entries, so after release the landing entry cannot jump back to full
    // but grows as this cap recovers.
    state.selectedAmountDelay = engine::Mathf::Clamp01(state.selectedAmountDelay - lowered);
}

void BaseDiscMenu::ReleaseDrag(FloatRange range) {
    float v = state.currentDrag ? state.currentDrag->currentVelocity : 0.0f;
    const float a = CoastFactor(friction);
    // At friction 0.1, position 2 and velocity 3, the rest is about 3.3. It rounds to 3, and the
    // velocity is cut to 1 / 0.434, about 2.3.
    const float rest = state.listPosition + v * a;
    // A fling that would stop inside the range stops exactly on the nearest entry;
    // one that would stop outside keeps its speed and is pulled back.
    if (range.min < rest && rest < range.max) v = (static_cast<float>(RoundToEntry(rest)) - state.listPosition) / a;
    state.currentDrag.reset();
    state.velocity = v;
}

// ---- Coasting and selection

void BaseDiscMenu::UpdateListPosition(FloatRange range) {
    // During a drag UpdateInput owns the position and the selected amounts; the landing index and
    // the closest entry keep their last values.
    if (state.currentDrag) return;
    const float t = Time::deltaTime();
    float& position = state.listPosition;
    float f = std::clamp(friction, 1e-6f, 0.9999f);
    // Beyond the ends the velocity dies almost at once, leaving the movement to the pull-back
    // below.
    if (position < range.min || position > range.max) f *= 0.001f;
    float newVelocity = state.velocity;
    position += MathUtils::GetPositionOffsetForTime(t, f, 0.0f, state.velocity, newVelocity);
    state.velocity = newVelocity;

    // The share kept of the overshoot, of the cap's gap to 1 and of fading selections: 0.7 per
    // sixtieth of a second, 0.49 for a frame of 1/30 s.
    const float c = std::pow(0.7f, t * 60.0f);
    if (position < range.min) position = range.min + (position - range.min) * c;
    if (position > range.max) position = range.max + (position - range.max) * c;
    const float rest = position + state.velocity * CoastFactor(friction);
    // The rest is predicted anew each frame and clamped, so a fling towards 6.2 in a range ending
    // at 5 already names entry 5 as its landing.
    state.currentLandingIndex = RoundToEntry(std::clamp(rest, range.min, std::max(range.min, range.max)));
    // From 0 the cap goes to 0.3 and then 0.51 in two frames at 60 per second.
    state.selectedAmountDelay = 1.0f + (state.selectedAmountDelay - 1.0f) * c;
    UpdateSelectedAmounts(c);
}

void BaseDiscMenu::UpdateSelectedAmounts(float keep) {
    float best = std::numeric_limits<float>::infinity();
    // Points into state.items, which the loop must therefore leave unchanged until the entry is
    // copied out at the end.
    const ItemPtr* nearest = nullptr;
    float largest = 0.0f;
    for (const ItemPtr& item : state.items) {
        if (!item) continue;
        const float d = std::fabs(state.listPosition - item->ListPosition);
        const bool selectable = item->CanBeSelected();
        // On equal distance the earlier entry stays.
        if (selectable && d < best) {
            best = d;
            nearest = &item;
        }
        if (selectable && RoundToEntry(item->ListPosition) == state.currentLandingIndex) {
            // Growth starts within a quarter of an entry: a distance of 0.1 gives 0.6. The max
            // keeps what has already grown, the cap holds it back after a drag, and the in-amount
            // fades a leaving entry.
            const float s = std::min(std::max(item->SelectedAmount, engine::Mathf::Clamp01(1.0f - 4.0f * d)),
                                     state.selectedAmountDelay) *
                            item->InAmount;
            item->SelectedAmount = s;
            // Comparing with the last entry clears the flag once per arrival; without it the flag
            // would be cleared every frame the entry stays selected.
            if (s > 0.5f && state.lastSelectableItem != item) {
                state.lastSelectableItem = item;
                state.hasTriggeredSelectedOnCurrentSelection = false;
            }
        } else {
            item->SelectedAmount *= keep;
        }
        largest = std::max(largest, item->SelectedAmount);
    }
    // The entry nearest the front now, which during a fling can differ from the landing entry. It
    // is null when nothing is selectable.
    state.closestSelectableItem = nearest ? *nearest : nullptr;
    state.anySelectedAmount = largest;
}

void BaseDiscMenu::DescribeFields(engine::FieldList<BaseDiscMenu>& f) {
    // The base page's fields come along with this class's scene settings; state is left out, as it
    // is built up at run time.
    f.Base<TourTabMenu>();
    f.Add("menuItemTemplates", &BaseDiscMenu::menuItemTemplates);
    f.Add("selectedMenuItemTemplates", &BaseDiscMenu::selectedMenuItemTemplates);
    f.Add("grabRegion", &BaseDiscMenu::grabRegion);
    f.Add("friction", &BaseDiscMenu::friction);
    f.Add("minFadeRange", &BaseDiscMenu::minFadeRange);
    f.Add("maxFadeRange", &BaseDiscMenu::maxFadeRange);
    f.Add("menuItemsContainer", &BaseDiscMenu::menuItemsContainer);
    f.Add("dragDistancePerItem", &BaseDiscMenu::dragDistancePerItem);
    f.Add("distanceBetweenItems", &BaseDiscMenu::distanceBetweenItems);
    f.Add("discRadius", &BaseDiscMenu::discRadius);
    f.Add("baseRotation", &BaseDiscMenu::baseRotation);
    f.Add("itemScale", &BaseDiscMenu::itemScale);
    f.Add("fadeWithinRangeIfAnySelected", &BaseDiscMenu::fadeWithinRangeIfAnySelected);
    f.Add("keepSelectedCenteredOnY", &BaseDiscMenu::keepSelectedCenteredOnY);
    f.Add("yCenter", &BaseDiscMenu::yCenter);
}

} // namespace vurn
