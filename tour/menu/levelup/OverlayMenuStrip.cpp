// OverlayMenu: the strip's frame, its input and coasting, the end of a run and the placing of its items.
#include "tour/menu/levelup/OverlayMenu.h"

#include <algorithm>
#include <cmath>

#include "core/math/MathUtils.h"
#include "core/platform/TouchUtils.h"
#include "core/time/Time.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventData.h"
#include "input/InputMapping.h"
#include "playerdata/PlayerValueHelper.h"
#include "engine/ProcessInstance.h"
#include "progression/LevelUpUnlockManager.h"
#include "progression/QelmoGMVurn.h"
#include "progression/TourData.h"
#include "tour/menu/levelup/LevelDisplayItem.h"
#include "tour/menu/levelup/UpgradeItem.h"

namespace vurn {

namespace {

// Halves go to the even level, as every rounding of the strip does.
int RoundToLevel(float value) { return static_cast<int>(std::nearbyint(value)); }

// −1 ÷ ln(friction): how far a velocity of 1 coasts. A friction outside (0, 1)
// is read at the nearest value that still stops.
float StripCoastFactor(float friction) { return -1.0f / std::log(std::clamp(friction, 1e-6f, 0.9999f)); }

// A drag's pointer this frame: a finger's down touch, or the mouse for a negative id.
bool ReadStripPointer(int pointer, engine::Vector2& position) {
    // `position` is written only when the pointer is down; a false result makes UpdateInput end
    // the drag.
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

bool InRange(IntRange range, int value) { return value >= range.min && value < range.max; }

} // namespace

// ---- The frame ----

void OverlayMenu::Update() {
    if (state.useUserPosition) {
        // The flag may have been raised during the run; it waits until the strip is the user's and
        // is lowered first, so the overlay is sent out once.
        if (state.closeMenuWhenPossible) {
            state.closeMenuWhenPossible = false;
            AnimateOut();
        }
        TourData* tour = TourData::Instance;
        const int shown = tour ? PlayerValueHelper::GetValue(tour->DisplayLevel.get(), 0) : 0;
        // The strip can be moved between level 1 and the last level shown, not on to the next
        // locked one.
        UpdateInput(FloatRange(1.0f, static_cast<float>(shown)));
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ContinuePressed();
    }
    // Runs after the input, whose list position it places by, and before UpdateAnimatorState,
    // which reads the list of upgrading items filled here.
    UpdateItems();
    UpdateAnimatorState();
}

// ---- The end of a run ----

void OverlayMenu::AllowUserPosition() {
    // UpdateAnimatorState can call this on many frames; only the first call of a run does the
    // work.
    if (state.useUserPosition) return;
    // Read before useUserPosition is set, because from then on ListPosition returns this very
    // field.
    state.listPosition = ListPosition();
    const int b = RoundToLevel(state.listPosition);
    state.useUserPosition = true;
    state.velocity = 0.0f;
    int track = 0, items = 0;
    // Walks from the newest level down to the first of the run. The highest new track wins;
    // without one, the highest level whose first kind lies from GET_ENERGY to GET_GOLD. Started at
    // 3 and now at 7, with a track at 5 and gold at 7, the target is 5.
    for (int level = b; level > state.startedAtLevel; --level) {
        const std::optional<UnlockType> type = FirstUnlockType(level);
        if (!type) continue;
        if (*type == UnlockType::NEW_TRACK) {
            track = level;
            break;
        }
        if (items == 0 && *type >= UnlockType::GET_ENERGY && *type <= UnlockType::GET_GOLD) items = level;
    }
    const int target = track ? track : items ? items : b;
    // Gives the strip the velocity that coasts exactly to the target, so it slides there. At a
    // friction of 0.05 the factor is about 0.334, so going from 7 to 5 takes about −6 levels per
    // second.
    if (target != b) state.velocity = (static_cast<float>(target) - state.listPosition) / StripCoastFactor(friction);
    // The strip stays where it is, as its position is now its own; this refreshes displayLevel and
    // lets upgrade items appear for levels before the run.
    ResetForNextLevel();
    engine::ProcessInstance<IQelmoGMVurn>::GetOrBase().TryOpenRatingGuidePopup();
}

bool OverlayMenu::CanDisplayButtonsForLevel(int levelIndex) const {
    // Buttons show only on the level the strip is landing on, once it moves slower than one level
    // per second and no drag has begun.
    return state.useUserPosition && std::fabs(state.velocity) < 1.0f &&
           !(state.currentDrag && state.currentDrag->hasStarted) && levelIndex == state.currentLandingIndex;
}

// ---- Input and coasting ----

engine::Vector2 OverlayMenu::ConvertPointerToLocalSpace(engine::Vector2 point) const {
    const engine::RectTransform* container = levelItemsContainer.Get();
    if (!container) return point;
    const engine::Vector3 local = container->InverseTransformPoint({point.x, point.y, 0.0f});
    return {local.x, local.y};
}

void OverlayMenu::OnInitializePotentialDragPassthrough(engine::PointerEventData& eventData) {
    // No drag can begin during a run. A press alone already stops the coasting and holds the strip
    // at its present position; it follows the pointer only after OnBeginDragPassthrough.
    if (!state.useUserPosition) return;
    ActivePointerDrag drag;
    drag.pointer = eventData.pointerId;
    drag.startListPosition = state.listPosition;
    drag.startPointerPosition = ConvertPointerToLocalSpace(eventData.position);
    state.currentDrag = std::move(drag);
    state.velocity = 0.0f;
}

void OverlayMenu::OnBeginDragPassthrough(engine::PointerEventData&) {
    if (state.currentDrag) state.currentDrag->hasStarted = true;
}

void OverlayMenu::PointerUp(engine::PointerEventData&) {
    // A press that never became a drag counts as a continue. The drag must still be held at this
    // point, as after ReleaseDrag has reset it a pointer-up would read as a tap.
    if (!state.currentDrag || !state.currentDrag->hasStarted) ContinuePressed();
}

void OverlayMenu::UpdateInput(FloatRange range) {
    if (state.currentDrag) {
        ActivePointerDrag& drag = *state.currentDrag;
        engine::Vector2 pointer;
        if (state.useUserPosition && ReadStripPointer(drag.pointer, pointer)) {
            // Moving the pointer left raises the position: at 300 per level, 150 to the left takes
            // 5 to 5.5. Past either end only a quarter of the excess counts, so with a maximum of
            // 7 a pull to 7.8 shows 7.2.
            float p = drag.startListPosition;
            if (drag.hasStarted && distancePerLevel != 0.0f)
                p -= (ConvertPointerToLocalSpace(pointer).x - drag.startPointerPosition.x) / distancePerLevel;
            if (p < range.min) p = range.min + (p - range.min) * 0.25f;
            if (p > range.max) p = range.max + (p - range.max) * 0.25f;
            // The newest frame goes in front, measured against the position before this one.
            // Frames are kept until they cover more than 1/24 second and older ones are dropped:
            // at 60 frames per second three remain. The release velocity thus reflects the last
            // movement, not the whole drag.
            drag.deltas.insert(drag.deltas.begin(), PrevFrameTouchDelta{p - state.listPosition, Time::unscaledDeltaTime()});
            float distance = 0.0f, time = 0.0f;
            for (std::size_t i = 0; i < drag.deltas.size(); ++i) {
                distance += drag.deltas[i].distance;
                time += drag.deltas[i].deltaTime;
                if (time > 1.0f / 24.0f) {
                    drag.deltas.resize(i + 1);
                    break;
                }
            }
            if (time > 0.0f) drag.currentVelocity = distance / time;
            state.listPosition = p;
            return;
        }
        ReleaseDrag(range);
    }
    CoastListPosition(range);
}

void OverlayMenu::ReleaseDrag(FloatRange range) {
    // With a factor of about 0.334, a release at 3 with a velocity of 4 would rest near 4.34; it
    // is slowed to about 3 and stops on 4. A rest outside the range keeps its velocity, and
    // CoastListPosition pulls the strip back.
    const float tau = StripCoastFactor(friction);
    float v = state.currentDrag ? state.currentDrag->currentVelocity : 0.0f;
    const float rest = state.listPosition + v * tau;
    // A fling that would stop inside the range stops exactly on a level.
    if (range.min < rest && rest < range.max) v = (static_cast<float>(RoundToLevel(rest)) - state.listPosition) / tau;
    state.currentDrag.reset();
    state.velocity = v;
}

void OverlayMenu::CoastListPosition(FloatRange range) {
    const float t = Time::unscaledDeltaTime();
    float& position = state.listPosition;
    float f = std::clamp(friction, 1e-6f, 0.9999f);
    // Beyond the ends the velocity dies almost at once, leaving the pull below to bring the strip
    // back.
    if (position < range.min || position > range.max) f *= 0.001f;
    float newVelocity = state.velocity;
    position += MathUtils::GetPositionOffsetForTime(t, f, 0.0f, state.velocity, newVelocity);
    state.velocity = newVelocity;
    // Scaled by time so the return looks the same at any frame rate: 0.7 of the excess stays after
    // 1/60 second, 0.49 after 1/30.
    const float pull = std::pow(0.7f, t * 60.0f);
    if (position < range.min) position = range.min + (position - range.min) * pull;
    if (position > range.max) position = range.max + (position - range.max) * pull;
    // The landing level is foretold from the remaining velocity, so it is known before the strip
    // stops. The inner max keeps the clamp's bounds in order when the last level shown is 0.
    const float rest = position + state.velocity * StripCoastFactor(friction);
    state.currentLandingIndex = RoundToLevel(std::clamp(rest, range.min, std::max(range.min, range.max)));
}

// ---- Items ----

void OverlayMenu::UpdateItems() {
    const float p = ListPosition();
    const engine::RectTransform* screen = screenContainer.Get();
    const float width = screen ? screen->rect().width : 0.0f;
    // Half the screen, in levels. A width of 1200 at 300 per level gives 2, so at position 5 the
    // levels 3 to 7 are visible.
    const float half = distancePerLevel != 0.0f ? width / distancePerLevel * 0.5f : 0.0f;
    const IntRange valid = ValidLevelRange();
    const IntRange visible =
        IntRange(static_cast<int>(std::floor(p - half)), static_cast<int>(std::ceil(p + half)) + 1).Clamp(valid);
    const int r = RoundToLevel(p);
    // During a run only its own levels get upgrade items; looking back opens them from the first
    // level. Started at 4 and standing on 5, the neighbours 4 to 6 are cut to 5 and 6.
    const int m = state.useUserPosition ? valid.min : state.startedAtLevel + 1;
    const IntRange upgrade = IntRange(r - 1, r + 2).Clamp(IntRange(m, valid.max));
    // Emptied before the placing, because UpdateItemPosition fills it again from both kinds of
    // item.
    state.currentUpgradingLevelDisplayItems.clear();
    PlaceLevelItems(visible);
    PlaceUpgradeItems(upgrade);
}

void OverlayMenu::PlaceLevelItems(IntRange visible) {
    m_spares.clear();
    for (const engine::Handle<LevelItem>& item : state.levelItems) {
        LevelItem* shown = item.Get();
        if (!shown) continue;
        // Items still in view keep their level and only move. The rest, with those not yet set up,
        // become spares that fill the gaps below before new ones are made.
        if (InRange(visible, shown->LevelIndex)) UpdateItemPosition(shown);
        else m_spares.push_back(item);
    }
    for (int level = visible.min; level < visible.max; ++level) {
        bool has = false;
        for (const engine::Handle<LevelItem>& item : state.levelItems)
            if (const LevelItem* shown = item.Get(); shown && shown->LevelIndex == level) has = true;
        if (has) continue;
        LevelItem* item = nullptr;
        if (!m_spares.empty()) {
            item = m_spares.back().Get();
            m_spares.pop_back();
        } else if (const LevelItem* templ = levelItemTemplate.Get()) {
            item = engine::Instantiate(templ, levelItemsContainer.Get());
            if (!item) continue;
            // Set before SetupItem, since the item's reset compares its level with its overlay's
            // display level.
            item->parent = this;
            state.levelItems.emplace_back(item);
            state.allLevelDisplayItems.emplace_back(item);
        }
        if (!item) continue;
        SetupItem(item, level);
        UpdateItemPosition(item);
    }
    for (const engine::Handle<LevelItem>& spare : m_spares)
        if (LevelItem* item = spare.Get()) item->gameObject()->SetActive(false);
    m_spares.clear();
}

void OverlayMenu::PlaceUpgradeItems(IntRange upgrade) {
    for (int level = upgrade.min; level < upgrade.max; ++level) {
        bool placed = false;
        for (auto& [type, items] : state.upgradeItems) {
            for (const engine::Handle<UpgradeItem>& item : items)
                if (UpgradeItem* shown = item.Get(); shown && shown->LevelIndex == level) {
                    UpdateItemPosition(shown);
                    placed = true;
                    break;
                }
            if (placed) break;
        }
        // Called outside the walk over the map, because it may add to the map and its lists. A
        // level without an item to show gives null, which UpdateItemPosition ignores.
        if (!placed) UpdateItemPosition(GetOrCreateUpgradeItemInstance(level));
    }
    // Must come after the placing, which marks the items in use.
    for (auto& [type, items] : state.upgradeItems)
        for (const engine::Handle<UpgradeItem>& item : items)
            if (UpgradeItem* shown = item.Get(); shown && !shown->UsedThisFrame()) shown->gameObject()->SetActive(false);
}

void OverlayMenu::UpdateItemPosition(LevelDisplayItem* item) {
    if (!item) return;
    item->SetUsedThisFrame(true);
    item->gameObject()->SetActive(true);
    // Places the item by its distance from the strip's position: level 6 at position 5.5 stands
    // half a level, 150 of 300, to the right. LevelIndex must therefore be set up first.
    if (engine::RectTransform* rect = item->rectTrans.Get())
        rect->SetAnchoredPosition({(static_cast<float>(item->LevelIndex) - ListPosition()) * distancePerLevel, 0.0f});
    if (item->LevelIndex != state.displayLevel + 1) return;
    for (const engine::Handle<LevelDisplayItem>& listed : state.currentUpgradingLevelDisplayItems)
        if (listed.Get() == item) return;
    state.currentUpgradingLevelDisplayItems.emplace_back(item);
}

void OverlayMenu::SetupItem(LevelDisplayItem* item, int levelIndex) {
    if (item) item->Setup(levelIndex);
}

UpgradeItem* OverlayMenu::GetOrCreateUpgradeItemInstance(int levelIndex) {
    const std::optional<UnlockType> key = FirstUnlockType(levelIndex);
    if (!key) return nullptr;
    std::vector<engine::Handle<UpgradeItem>>& items = state.upgradeItems[*key];
    // An item of the same kind not yet placed this frame is moved to this level before another is
    // made from the kind's template.
    for (const engine::Handle<UpgradeItem>& item : items)
        if (UpgradeItem* spare = item.Get(); spare && !spare->UsedThisFrame()) {
            SetupItem(spare, levelIndex);
            return spare;
        }
    for (const engine::Handle<UpgradeItem>& templ : upgradeItemTemplates) {
        const UpgradeItem* shape = templ.Get();
        if (!shape || shape->UnlockType() != *key) continue;
        UpgradeItem* made = engine::Instantiate(shape, upgradeItemsContainer.Get());
        if (!made) return nullptr;
        made->parent = this;
        items.emplace_back(made);
        state.allLevelDisplayItems.emplace_back(made);
        SetupItem(made, levelIndex);
        return made;
    }
    return nullptr;
}

UpgradeItem* OverlayMenu::GetUpgradeItemInstance(int levelIndex) const {
    const LevelUpUnlockManager* table = LevelUpUnlockManager::Instance;
    if (!table || table->GetUnlockSettingsByLevel(levelIndex).level <= 0) return nullptr;
    const std::optional<UnlockType> key = FirstUnlockType(levelIndex);
    if (!key) return nullptr;
    const auto found = state.upgradeItems.find(*key);
    if (found == state.upgradeItems.end()) return nullptr;
    // An item placed this frame wins; failing that, the last one still holding the level is
    // returned, though it may be hidden.
    UpgradeItem* last = nullptr;
    for (const engine::Handle<UpgradeItem>& item : found->second) {
        UpgradeItem* candidate = item.Get();
        if (!candidate || candidate->LevelIndex != levelIndex) continue;
        if (candidate->UsedThisFrame()) return candidate;
        last = candidate;
    }
    return last;
}

} // namespace vurn
