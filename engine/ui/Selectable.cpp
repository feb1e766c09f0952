// Selectable: its selection state from the pointer and the selection, the
// state shown on the target graphic, and navigation to its neighbours.
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/Json.h"
#include "engine/content/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
// One list serves the whole program: OnEnable appends to it, OnDisable erases from it, and
// FindSelectable and allSelectables read it. As a function-local static it is built on the first
// call, so it exists however early a selectable is enabled. It holds plain pointers and owns none
// of them.
std::vector<Selectable*>& Listed() {
    static std::vector<Selectable*> listed;
    return listed;
}

// Tests for overlapping bits, not equality: Automatic (3) against Horizontal (1) gives 1, so it
// matches, while Vertical (2) against Horizontal gives 0. None has no bits and matches nothing.
// Passing Automatic as the bit asks whether either axis is on.
bool HasBit(Navigation::Mode mode, Navigation::Mode bit) {
    return (static_cast<int>(mode) & static_cast<int>(bit)) != 0 && mode != Navigation::Mode::Explicit;
}

// The point where a ray from the rect's centre in `dir` leaves it, in its local space.
Vector3 PointOnRectEdge(const RectTransform* rect, Vector2 dir) {
    // With no rect the result is the local origin, so FindSelectable then measures from the
    // transform's own position.
    if (!rect) return Vector3();
    const Rect r = rect->rect();
    // Dividing by the larger component brings it to 1 or -1, which reaches the edge once halved
    // and scaled by the size. For a 100 by 40 rect, (0.6, 0.3) becomes (1, 0.5) and lands 50 right
    // and 10 up from the centre, on the right edge. A zero direction skips the division and gives
    // the centre.
    const float m = std::max(std::abs(dir.x), std::abs(dir.y));
    if (m > 0.0f) dir = dir / m;
    const Vector2 p = r.center() + Vector2::Scale(r.size(), dir * 0.5f);
    return Vector3(p.x, p.y, 0.0f);
}

Vector3 WorldCenter(const Selectable* s) {
    if (const RectTransform* rect = s->rectTransform()) {
        // The rect's centre need not be the transform's origin, so the local centre is carried
        // through the transform instead of using position(), which serves only objects without a
        // rect.
        const Vector2 c = rect->rect().center();
        return rect->TransformPoint(Vector3(c.x, c.y, 0.0f));
    }
    return s->transform()->position();
}
} // namespace

void ColorBlock::DescribeFields(FieldList<ColorBlock>& f) {
    f.Add("normalColor", &ColorBlock::normalColor);
    f.Add("highlightedColor", &ColorBlock::highlightedColor);
    f.Add("pressedColor", &ColorBlock::pressedColor);
    f.Add("selectedColor", &ColorBlock::selectedColor);
    f.Add("disabledColor", &ColorBlock::disabledColor);
    f.Add("colorMultiplier", &ColorBlock::colorMultiplier);
    f.Add("fadeDuration", &ColorBlock::fadeDuration);
}

void SpriteState::DescribeFields(FieldList<SpriteState>& f) {
    f.Add("highlightedSprite", &SpriteState::highlightedSprite);
    f.Add("pressedSprite", &SpriteState::pressedSprite);
    f.Add("selectedSprite", &SpriteState::selectedSprite);
    f.Add("disabledSprite", &SpriteState::disabledSprite);
}

void Navigation::DescribeFields(FieldList<Navigation>& f) {
    f.Add("mode", &Navigation::mode);
    f.Add("wrapAround", &Navigation::wrapAround);
    f.Add("selectOnUp", &Navigation::selectOnUp);
    f.Add("selectOnDown", &Navigation::selectOnDown);
    f.Add("selectOnLeft", &Navigation::selectOnLeft);
    f.Add("selectOnRight", &Navigation::selectOnRight);
}

// Only the settings are listed. The pointer, selection, group and listing flags and the saved
// sprite are run-time state, which OnEnable and the events set up again.
void Selectable::DescribeFields(FieldList<Selectable>& f) {
    f.Add("interactable", &Selectable::m_interactable);
    f.Add("transition", &Selectable::m_transition);
    f.Add("colors", &Selectable::m_colors);
    f.Add("spriteState", &Selectable::m_spriteState);
    f.Add("navigation", &Selectable::m_navigation);
    f.Add("targetGraphic", &Selectable::m_targetGraphic);
}

const std::vector<Selectable*>& Selectable::allSelectables() { return Listed(); }

void Selectable::SetInteractable(bool value) {
    if (value == m_interactable) return;
    // Stored before the selection is given up, so code that runs during that call already finds
    // the control not interactable.
    m_interactable = value;
    // A control that can no longer be used gives up the selection.
    if (!value) {
        if (EventSystem* system = EventSystem::current();
            system && gameObject() && system->currentSelectedGameObject() == gameObject())
            system->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransition(false);
}

void Selectable::SetTransition(Transition value) {
    m_transition = value;
    EvaluateAndTransition(true);
}

void Selectable::SetColors(const ColorBlock& value) {
    // An equal block stops here, because the instant transition below would cut short a fade that
    // is still running.
    if (value == m_colors) return;
    m_colors = value;
    EvaluateAndTransition(true);
}

void Selectable::SetSpriteState(const SpriteState& value) {
    m_spriteState = value;
    EvaluateAndTransition(true);
}

void Selectable::SetTargetGraphic(Graphic* value) {
    m_targetGraphic = value;
    EvaluateAndTransition(true);
}

// The cast gives null both for an empty target and for a graphic that is not an image, so callers
// need one check.
Image* Selectable::image() const { return dynamic_cast<Image*>(m_targetGraphic.Get()); }

// The groups' answer is a cached flag, refreshed by UpdateGroupsAllowInteraction on enabling, on a
// group change and on a new parent. Asking here therefore does not walk the hierarchy.
bool Selectable::IsInteractable() const { return m_interactable && m_groupsAllowInteraction; }

bool Selectable::IsHighlighted() const {
    // Press and selection rule out the highlight, in line with the order in currentSelectionState.
    // Unlike that method, this also demands that the control be active.
    return IsActive() && IsInteractable() && m_pointerInside && !m_pointerDown && !m_hasSelection;
}

bool Selectable::IsPressed() const { return IsActive() && IsInteractable() && m_pointerDown; }

// The order of the tests is the priority when several flags are set. A selected control under the
// pointer shows Pressed while the button is held, Selected after the release, and Highlighted only
// once it loses the selection.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_pointerDown) return SelectionState::Pressed;
    if (m_hasSelection) return SelectionState::Selected;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
    // The flags may change while the control is inactive without anything being drawn; OnEnable
    // shows the resulting state later.
    if (!IsActive()) return;
    DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    // Checked here as well because OnEnable calls this directly, without the test in
    // EvaluateAndTransition.
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    switch (m_transition) {
        case Transition::ColorTint: {
            Color c = m_colors.normalColor;
            switch (state) {
                case SelectionState::Normal: c = m_colors.normalColor; break;
                case SelectionState::Highlighted: c = m_colors.highlightedColor; break;
                case SelectionState::Pressed: c = m_colors.pressedColor; break;
                case SelectionState::Selected: c = m_colors.selectedColor; break;
                case SelectionState::Disabled: c = m_colors.disabledColor; break;
            }
            StartColorTween(c * m_colors.colorMultiplier, instant);
            break;
        }
        case Transition::SpriteSwap: {
            // Null means the image's own sprite. It stands for Normal, and also for a state whose
            // handle is empty, so such a state looks like Normal.
            Sprite* s = nullptr;
            switch (state) {
                case SelectionState::Normal: break;
                case SelectionState::Highlighted: s = m_spriteState.highlightedSprite.Get(); break;
                case SelectionState::Pressed: s = m_spriteState.pressedSprite.Get(); break;
                case SelectionState::Selected: s = m_spriteState.selectedSprite.Get(); break;
                case SelectionState::Disabled: s = m_spriteState.disabledSprite.Get(); break;
            }
            DoSpriteSwap(s);
            break;
        }
        case Transition::None: break;
    }
}

void Selectable::StartColorTween(Color target, bool instant) {
    // An instant change is the same call with a duration of 0.
    if (Graphic* g = m_targetGraphic.Get()) g->CrossFadeColor(target, instant ? 0.0f : m_colors.fadeDuration, true, true);
}

void Selectable::DoSpriteSwap(Sprite* sprite) {
    Image* img = image();
    if (!img) return;
    if (!sprite) {
        // Restores only after a swap. Without the flag, a first Normal state would replace the
        // image's sprite with a saved one that was never taken.
        if (m_spriteSwapped) img->SetSprite(m_normalSprite.Get());
        m_spriteSwapped = false;
        return;
    }
    // Saved on the first swap alone. With own sprite A, highlight B and pressed C, A is saved when
    // B goes up and kept when C replaces B, so Normal brings back A and not B.
    if (!m_spriteSwapped) m_normalSprite = img->sprite();
    m_spriteSwapped = true;
    img->SetSprite(sprite);
}

// Acts on the graphic directly, not through DoStateTransition, which would return early when the
// object is already inactive in the hierarchy. For a tint the plain look is white, not
// normalColor, so the graphic is left with no tint from this control.
void Selectable::InstantClearState() {
    m_pointerInside = false;
    m_pointerDown = false;
    m_hasSelection = false;
    switch (m_transition) {
        case Transition::ColorTint: StartColorTween(Color::white, true); break;
        case Transition::SpriteSwap: DoSpriteSwap(nullptr); break;
        case Transition::None: break;
    }
}

// Returns whether the answer changed, so OnCanvasGroupChanged can leave the graphic alone when it
// did not.
bool Selectable::UpdateGroupsAllowInteraction() {
    const bool allow = detail::GroupsAllowInteraction(gameObject());
    if (allow == m_groupsAllowInteraction) return false;
    m_groupsAllowInteraction = allow;
    return true;
}

void Selectable::OnCanvasGroupChanged() {
    if (UpdateGroupsAllowInteraction()) EvaluateAndTransition(true);
}

// A new parent can put other canvas groups above this control, so the groups are asked again.
void Selectable::OnTransformParentChanged() { OnCanvasGroupChanged(); }

void Selectable::Awake() {
    // A selectable made in code tints the graphic on its own object.
    if (!m_targetGraphic) m_targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // The flag keeps the control from being listed twice, which OnDisable and the search rely on.
    if (!m_listed) {
        Listed().push_back(this);
        m_listed = true;
    }
    // Has to come before the state is worked out below, since IsInteractable reads the cached
    // flag. The result is not needed, as a transition follows either way.
    UpdateGroupsAllowInteraction();
    EventSystem* system = EventSystem::current();
    // OnDisable cleared the flag, and the object may have been made the selection before this
    // control was enabled, so the event system is asked instead of waiting for OnSelect. Without
    // an event system it is false.
    m_hasSelection = system && system->currentSelectedGameObject() == gameObject();
    m_pointerDown = false;
    // Shown at once, so a control that appears does not fade in from an earlier look.
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
    if (m_listed) {
        // Erasing keeps the order of the others, which decides ties in FindSelectable.
        std::erase(Listed(), this);
        m_listed = false;
    }
    InstantClearState();
}

Selectable* Selectable::FindSelectable(Vector3 direction) const {
    // With unit length, the dot products below are distances along the direction. A zero direction
    // has nowhere to go and gives null.
    direction = direction.normalized();
    if (direction == Vector3()) return nullptr;
    const Vector3 localDir = transform()->InverseTransformDirection(direction);
    // The edge is found in local space and brought back to world space. Starting from the edge
    // makes the distance count from where the control ends, not from its middle.
    const Vector3 from = transform()->TransformPoint(PointOnRectEdge(rectTransform(), Vector2(localDir.x, localDir.y)));
    // Nearest ahead, scored by how straight ahead over distance squared.
    float bestScore = 0.0f;
    Selectable* best = nullptr;
    // With wrap-around: the farthest behind, to come round to.
    float farthest = 0.0f;
    Selectable* wrap = nullptr;
    for (Selectable* s : Listed()) {
        // The list holds only enabled controls, so activity is not tested again. A control with
        // mode None is passed over as a target too.
        if (s == this || !s->IsInteractable() || s->navigation().mode == Navigation::Mode::None) continue;
        const Vector3 to = WorldCenter(s) - from;
        const float dot = Vector3::Dot(direction, to);
        if (dot <= 0.0f) {
            // Exactly sideways gives a dot of 0, which is not greater than farthest, so such a
            // control is not one to wrap to.
            if (m_navigation.wrapAround && -dot > farthest) {
                farthest = -dot;
                wrap = s;
            }
            continue;
        }
        // Straight ahead at 100 scores 100 / 10000 = 0.01; at (100, 100) it is 100 / 20000 =
        // 0.005, the same as straight ahead at 200. The dot is positive here, so the squared
        // length cannot be zero.
        const float score = dot / to.sqrMagnitude();
        // The strict comparison gives a tie to the control that was enabled first.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    // Wrapping is the last resort, when nothing lies ahead, and needs an axis mode. Moving right
    // from the last of three controls in a row, the first is the farthest behind and is chosen.
    if (!best && m_navigation.wrapAround && HasBit(m_navigation.mode, Navigation::Mode::Automatic)) return wrap;
    return best;
}

// Explicit mode returns its target as it is, even null or inactive; Navigate makes the check. In
// the other modes the direction turns with the control's own rotation, so left means its left and
// not the world's.
Selectable* Selectable::FindSelectableOnLeft() const {
    if (m_navigation.mode == Navigation::Mode::Explicit) return m_navigation.selectOnLeft.Get();
    if (!HasBit(m_navigation.mode, Navigation::Mode::Horizontal)) return nullptr;
    return FindSelectable(transform()->rotation() * Vector3::left);
}

Selectable* Selectable::FindSelectableOnRight() const {
    if (m_navigation.mode == Navigation::Mode::Explicit) return m_navigation.selectOnRight.Get();
    if (!HasBit(m_navigation.mode, Navigation::Mode::Horizontal)) return nullptr;
    return FindSelectable(transform()->rotation() * Vector3::right);
}

// Needs the Vertical bit, so a control with mode Horizontal answers null and an up move leaves the
// selection where it is.
Selectable* Selectable::FindSelectableOnUp() const {
    if (m_navigation.mode == Navigation::Mode::Explicit) return m_navigation.selectOnUp.Get();
    if (!HasBit(m_navigation.mode, Navigation::Mode::Vertical)) return nullptr;
    return FindSelectable(transform()->rotation() * Vector3::up);
}

Selectable* Selectable::FindSelectableOnDown() const {
    if (m_navigation.mode == Navigation::Mode::Explicit) return m_navigation.selectOnDown.Get();
    if (!HasBit(m_navigation.mode, Navigation::Mode::Vertical)) return nullptr;
    return FindSelectable(transform()->rotation() * Vector3::down);
}

void Selectable::Navigate(AxisEventData& eventData, Selectable* target) {
    // Explicit targets have not been through the search, so one may be inactive. Then, as with
    // null, the selection stays.
    if (target && target->IsActive()) eventData.SetSelectedObject(target->gameObject());
}

void Selectable::OnMove(AxisEventData& eventData) {
    switch (eventData.moveDir) {
        case MoveDirection::Left: Navigate(eventData, FindSelectableOnLeft()); break;
        case MoveDirection::Right: Navigate(eventData, FindSelectableOnRight()); break;
        case MoveDirection::Up: Navigate(eventData, FindSelectableOnUp()); break;
        case MoveDirection::Down: Navigate(eventData, FindSelectableOnDown()); break;
        case MoveDirection::None: break;
    }
}

void Selectable::Select() {
    EventSystem* system = EventSystem::current();
    // A call made while the event system is already changing the selection is dropped, so
    // selection handlers cannot nest another change through here.
    if (!system || system->alreadySelecting()) return;
    system->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // A press selects it, unless it takes no navigation at all.
    if (IsInteractable() && m_navigation.mode != Navigation::Mode::None && eventData.eventSystem())
        eventData.eventSystem()->SetSelectedGameObject(gameObject(), &eventData);
    // Set after the selection, so the last transition is to Pressed, which outranks Selected. It
    // is also set on a control that is not interactable: that one keeps showing Disabled, but
    // would show Pressed if it became interactable while the button is held.
    m_pointerDown = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // The input module sends the release to the pressed object wherever the pointer is by then, so
    // the flag is cleared for a release outside too.
    m_pointerDown = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_pointerInside = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect(BaseEventData&) {
    m_hasSelection = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    m_hasSelection = false;
    EvaluateAndTransition(false);
}

} // namespace engine
