#pragma once
// The game's button behaviour beside a toolkit button: its sounds, the
// controller's right/left/select shortcuts, the submit and cancel events, and
// an object that slides in while the button is selected.

#include "engine/math/Vector3.h"
#include "ui/menus/SilentSelection.h"
#include "ui/widgets/QZSelectable.h"

namespace engine {
class Button;
class GameObject;
class ParticleSystem;
class Transform;
}

namespace vurn {

class VurnMenu;

class QZButton : public QZSelectable,
                 public ISilentSelection,
                 public engine::ISubmitHandler,
                 public engine::ICancelHandler,
                 public engine::IMoveHandler,
                 public engine::IPointerClickHandler,
                 public engine::IUpdateSelectedHandler {
public:
    bool cancelCountsAsSubmitForThisButton = false;
    bool rightCountsAsSubmit = false;
    bool leftCountsAsCancel = false;
    bool onSelectByMoveCountsAsClick = false;
    bool navigateOnCancel = false;
    bool navigateOnSubmit = false;

    engine::Event<> onCancel;
    engine::Event<> onSubmit;
    // The button's own select event; the base's `onSelect` is raised too.
    engine::Event<> onSelect;
    engine::Event<> onDeselect;

    engine::Handle<engine::ParticleSystem> onPressParticleSystem;
    engine::Handle<engine::GameObject> objectToAnimateInOnSelect;
    engine::Handle<engine::Transform> destinationToAnimateObjectIn;
    engine::Vector3 originalPositionToAnimate{};
    engine::Handle<VurnMenu> parentMenu;
    float desiredInAmount = 0.0f;
    float inAmount = 0.0f;

    // Set by a cancel: the next submit of any button plays no forward sound.
    static bool ignoreSelectSoundThisTime;
    // The next selection of this button plays no selection sound.
    bool ignoreSelectionForAudioThisTime = false;

    float InAmount() const { return inAmount; }
    engine::Button* button() const;
    void SetButton(engine::Button* value);

    void HandleSubmit();
    void HandleCancel();

    void IgnoreSelectionForAudioThisTime() override { ignoreSelectionForAudioThisTime = true; }

    void OnSubmit(engine::BaseEventData& eventData) override;
    void OnCancel(engine::BaseEventData& eventData) override;
    void OnMove(engine::AxisEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnSelect(engine::BaseEventData& eventData) override;
    void OnDeselect(engine::BaseEventData& eventData) override;
    void OnUpdateSelected(engine::BaseEventData& eventData) override;

    static void DescribeFields(engine::FieldList<QZButton>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    // The toolkit's neighbour becomes the selection, when there is one.
    static void SelectNeighbour(engine::Selectable* neighbour);
    void WithdrawWhenAnotherButtonIsSelected();
    void AnimateObjectIn();
    void PlayPressParticles();
    void Click();

    engine::Handle<engine::Button> m_button;
};

namespace detail {
inline const engine::RegisterType<QZButton, QZSelectable> qzButtonRegistration{"vurn::QZButton"};
} // namespace detail

} // namespace vurn
