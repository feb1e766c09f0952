#pragma once
// The base of interface controls that take input: whether it takes any, how
// its target graphic shows the pointer and the selection (tinted colours or
// swapped sprites), and which control the arrow keys move the selection to.
#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;
class Image;
class Selectable;
class Sprite;

// The target graphic's tint in each state.
struct ColorBlock {
    Color normalColor = Color::white;
    Color highlightedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
    Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    Color selectedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
    Color disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
    // Multiplies every state's colour.
    float colorMultiplier = 1.0f;
    // Seconds a tint change takes (unscaled).
    float fadeDuration = 0.1f;

    static ColorBlock defaultColorBlock() { return ColorBlock{}; }
    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
    static void DescribeFields(FieldList<ColorBlock>& f);
};

// The target image's sprite in each state but normal (the image's own sprite).
struct SpriteState {
    Handle<Sprite> highlightedSprite;
    Handle<Sprite> pressedSprite;
    Handle<Sprite> selectedSprite;
    Handle<Sprite> disabledSprite;
    static void DescribeFields(FieldList<SpriteState>& f);
};

// Where a move from a selectable goes.
struct Navigation {
    // Horizontal and Vertical are bits that Automatic combines.
    enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
    Mode mode = Mode::Automatic;
    // Horizontal or vertical moves past the last control come round to the first.
    bool wrapAround = false;
    // Explicit mode's targets.
    Handle<Selectable> selectOnUp;
    Handle<Selectable> selectOnDown;
    Handle<Selectable> selectOnLeft;
    Handle<Selectable> selectOnRight;

    static Navigation defaultNavigation() { return Navigation{}; }
    static void DescribeFields(FieldList<Navigation>& f);
};

class Selectable : public UIBehaviour,
                   public IMoveHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    // Every active and enabled selectable, in the order they were enabled.
    static const std::vector<Selectable*>& allSelectables();

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool value);
    Transition transition() const { return m_transition; }
    void SetTransition(Transition value);
    const ColorBlock& colors() const { return m_colors; }
    void SetColors(const ColorBlock& value);
    const SpriteState& spriteState() const { return m_spriteState; }
    void SetSpriteState(const SpriteState& value);
    const Navigation& navigation() const { return m_navigation; }
    void SetNavigation(const Navigation& value) { m_navigation = value; }
    Graphic* targetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* value);
    // The target graphic as an image (sprite swaps need one); null otherwise.
    Image* image() const;

    // Interactable, and every canvas group above allows interaction.
    virtual bool IsInteractable() const;
    bool IsHighlighted() const;
    bool IsPressed() const;
    SelectionState currentSelectionState() const;

    // The neighbour in a world direction: the nearest active interactable
    // selectable ahead of this one's edge; null when none.
    Selectable* FindSelectable(Vector3 direction) const;
    virtual Selectable* FindSelectableOnLeft() const;
    virtual Selectable* FindSelectableOnRight() const;
    virtual Selectable* FindSelectableOnUp() const;
    virtual Selectable* FindSelectableOnDown() const;

    // Makes it the current event system's selection.
    virtual void Select();

    void OnMove(AxisEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void OnCanvasGroupChanged() override;
    void OnDidApplyAnimationProperties() override { EvaluateAndTransition(true); }

    static void DescribeFields(FieldList<Selectable>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

    // Shows the state on the target graphic; at once, or fading.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant);
    // Forgets the pointer and the selection and shows the plain state at once.
    virtual void InstantClearState();
    // Selects the target when it is an active selectable.
    static void Navigate(AxisEventData& eventData, Selectable* target);

private:
    void StartColorTween(Color target, bool instant);
    void DoSpriteSwap(Sprite* sprite);
    bool UpdateGroupsAllowInteraction();

    bool m_interactable = true;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    SpriteState m_spriteState;
    Navigation m_navigation;
    Handle<Graphic> m_targetGraphic;

    bool m_groupsAllowInteraction = true;
    bool m_pointerInside = false;
    bool m_pointerDown = false;
    bool m_hasSelection = false;
    bool m_listed = false;
    // The image's own sprite while a swapped one shows.
    Handle<Sprite> m_normalSprite;
    bool m_spriteSwapped = false;
};

namespace detail {
inline const RegisterType<Selectable, MonoBehaviour> selectableRegistration{"engine::Selectable"};
} // namespace detail

} // namespace engine
