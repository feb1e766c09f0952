// QZButton: sounds, controller shortcuts and the slid-in object of a button.
#include "ui/widgets/QZButton.h"

#include <algorithm>
#include <cmath>

#include "core/time/Time.h"
#include "engine/content/JsonTraits.h"
#include "engine/ProcessInstance.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "framework/game/SoundEffectAssets.h"
#include "input/InputMapping.h"
#include "ui/menus/MenuInputSeams.h"
#include "ui/menus/MenuSounds.h"
#include "ui/menus/VurnMenu.h"

namespace vurn {

// Static, so a cancel on one button can mute the submit of another, such as the button that gains
// the selection afterwards.
bool QZButton::ignoreSelectSoundThisTime = false;

namespace {

GameControllerType LastControllerType() {
    return InputMapping::LastControllerType();
}

// A null on either side counts as not below, so callers may pass an empty handle.
bool Below(const engine::GameObject* object, const engine::GameObject* root) {
    return object && root && object->transform()->IsChildOf(root->transform());
}

} // namespace

engine::Button* QZButton::button() const { return m_button.Get(); }

void QZButton::SetButton(engine::Button* value) { m_button = value; }

void QZButton::Awake() {
    QZSelectable::Awake();
    m_button = GetComponent<engine::Button>();
    // Stored once, before AnimateObjectIn first moves the object. Read later, it would record a
    // point partway along the slide as the resting place.
    if (destinationToAnimateObjectIn && objectToAnimateInOnSelect)
        originalPositionToAnimate = objectToAnimateInOnSelect->transform()->position();
    parentMenu = GetComponentInParent<VurnMenu>();
}

void QZButton::Update() {
    QZSelectable::Update();
    if (desiredInAmount > 0.0f) WithdrawWhenAnotherButtonIsSelected();
    if (objectToAnimateInOnSelect && destinationToAnimateObjectIn) AnimateObjectIn();
}

// Losing the selection is not enough to withdraw the object, since OnDeselect leaves
// desiredInAmount alone. It stays while nothing is selected, or while the selection is inside this
// button or the slid-in object, so the player can work in it. Only a selection elsewhere that
// holds a QZButton, inactive ones included, sends it back.
void QZButton::WithdrawWhenAnotherButtonIsSelected() {
    const engine::EventSystem* system = engine::EventSystem::current();
    engine::GameObject* selected = system ? system->currentSelectedGameObject() : nullptr;
    if (!selected || Below(selected, gameObject()) || Below(selected, objectToAnimateInOnSelect.Get())) return;
    if (selected->GetComponentInChildren<QZButton>(true)) desiredInAmount = 0.0f;
}

void QZButton::AnimateObjectIn() {
    // Keeps 0.8 of the remaining gap per sixtieth of a second, whatever the frame rate. From 0
    // towards 1, two frames of 1/60 s give 0.2 and then 0.36; one frame of 1/30 s keeps 0.64 of
    // the gap and also gives 0.36.
    inAmount = desiredInAmount + (inAmount - desiredInAmount) * std::pow(0.8f, Time::unscaledDeltaTime() * 60.0f);
    const VurnMenu* menu = parentMenu.Get();
    const bool menuIn = menu && std::abs(menu->DesiredInAmount() - 1.0f) <= 0.001f;
    // The object appears as soon as it is wanted, and on the way out stays active until inAmount
    // falls to 0.001. It also needs a parent menu that is heading fully in; without a parent menu
    // it stays hidden.
    const bool shown = (std::abs(desiredInAmount - 1.0f) <= 0.001f || inAmount > 0.001f) && menuIn;
    // Used unchecked below, as is the destination: Update tests both handles before calling.
    engine::GameObject* object = objectToAnimateInOnSelect.Get();
    if (object->activeSelf() != shown) object->SetActive(shown);
    const engine::Vector3 destination = destinationToAnimateObjectIn->position();
    const float out = std::clamp(1.0f - inAmount, 0.0f, 1.0f);
    // With inAmount at 0.25, out is 0.75 and the object stands three quarters of the way back from
    // the destination. The destination is read each frame, so a moving one is followed.
    object->transform()->SetPosition(destination + (originalPositionToAnimate - destination) * out);
}

void QZButton::PlayPressParticles() {
    if (engine::ParticleSystem* particles = onPressParticleSystem.Get()) particles->Play();
}

void QZButton::Click() {
    if (engine::Button* b = m_button.Get()) b->onClick.Raise();
}

void QZButton::SelectNeighbour(engine::Selectable* neighbour) {
    if (neighbour) neighbour->Select();
}

void QZButton::HandleSubmit() {
    // The neighbour is selected before onSubmit goes out, so listeners already see the new
    // selection. HandleCancel does it the other way round.
    if (navigateOnSubmit && m_button) SelectNeighbour(m_button->FindSelectableOnRight());
    onSubmit.Raise();
    if (!ignoreSelectSoundThisTime)
        if (const SoundEffectAssets* assets = SoundEffectAssets::Instance()) MenuSounds::PlayOneShot(assets->forwardSound);
    // Cleared whether or not a sound was played, so one cancel mutes one submit and the next is
    // heard again.
    ignoreSelectSoundThisTime = false;
}

void QZButton::HandleCancel() {
    // Here a cancel raises the button's onClick only; onCancel and the step to the left neighbour
    // are skipped. The back sound and the muting below apply to both cases.
    if (cancelCountsAsSubmitForThisButton) {
        Click();
    } else {
        onCancel.Raise();
        if (navigateOnCancel && m_button) SelectNeighbour(m_button->FindSelectableOnLeft());
    }
    MenuSounds::PlayBack();
    // Set last, because a submit handled inside the click or cancel listeners would clear it.
    ignoreSelectSoundThisTime = true;
}

void QZButton::OnSubmit(engine::BaseEventData&) {
    HandleSubmit();
    PlayPressParticles();
}

// A pointer click brings only the particles here; onSubmit and the forward sound are not triggered
// by this path.
void QZButton::OnPointerClick(engine::PointerEventData&) { PlayPressParticles(); }

void QZButton::OnCancel(engine::BaseEventData&) { HandleCancel(); }

void QZButton::OnMove(engine::AxisEventData& eventData) {
    if (eventData.moveDir == engine::MoveDirection::Right && rightCountsAsSubmit) {
        // A move to the right is no submit event, so the click has to be raised by hand before the
        // submit handling. No press particles play on this path.
        Click();
        HandleSubmit();
    } else if (eventData.moveDir == engine::MoveDirection::Left && leftCountsAsCancel) {
        HandleCancel();
    }
}

void QZButton::OnSelect(engine::BaseEventData&) {
    BaseSelect();
    // Any last device other than the mouse counts as a controller.
    const bool byController = LastControllerType() != GameControllerType::Mouse;
    if (byController && !ignoreSelectionForAudioThisTime)
        if (const SoundEffectAssets* assets = SoundEffectAssets::Instance())
            MenuSounds::PlayOneShot(assets->uiNavigationSelectionSound);
    desiredInAmount = 1.0f;
    if (onSelectByMoveCountsAsClick && byController) Click();
    // Used up even when the mouse made the selection. It is cleared before onSelect is raised, so
    // a listener that silences the next selection is not undone.
    ignoreSelectionForAudioThisTime = false;
    onSelect.Raise();
}

void QZButton::OnDeselect(engine::BaseEventData&) {
    UpdateTextLabel();
    onDeselect.Raise();
}

void QZButton::OnUpdateSelected(engine::BaseEventData&) {
    if (engine::Animator* animator = GetComponent<engine::Animator>()) animator->SetTrigger("Highlighted");
}

// The resting position, parent menu and slide amounts are left out: Awake and the selection
// handlers fill them at run time.
void QZButton::DescribeFields(engine::FieldList<QZButton>& f) {
    f.Base<QZSelectable>();
    f.Add("cancelCountsAsSubmitForThisButton", &QZButton::cancelCountsAsSubmitForThisButton);
    f.Add("rightCountsAsSubmit", &QZButton::rightCountsAsSubmit);
    f.Add("leftCountsAsCancel", &QZButton::leftCountsAsCancel);
    f.Add("onSelectByMoveCountsAsClick", &QZButton::onSelectByMoveCountsAsClick);
    f.Add("navigateOnCancel", &QZButton::navigateOnCancel);
    f.Add("navigateOnSubmit", &QZButton::navigateOnSubmit);
    f.Add("onPressParticleSystem", &QZButton::onPressParticleSystem);
    f.Add("objectToAnimateInOnSelect", &QZButton::objectToAnimateInOnSelect);
    f.Add("destinationToAnimateObjectIn", &QZButton::destinationToAnimateObjectIn);
}

} // namespace vurn
