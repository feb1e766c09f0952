// InputMappingWizard: hearing controls, binding the first button, and the MIDI wheel's three steps.
#include "playmenus/binding/InputMappingWizard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/input/Input.h"
#include "engine/input/MidiDriver.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/Slider.h"
#include "input/InputMapping.h"
#include "input/SerializableControls.h"
#include "playmenus/binding/ActiveInputTracker.h"
#include "playmenus/binding/InteractiveInputBindingMenu.h"
#include "playmenus/binding/InputMappingUIElement.h"

namespace vurn {

namespace {

// Turns the controls a player uses into one control handed to a completion callback. StartWizard
// picks button or wheel mode, then Update polls the controller and passes each used control to
// GotInputForControl, which finds or makes its tracker. Button mode submits there at once. In
// wheel mode OnKnobEvent adds the MIDI values to the tracker's sum, GotInputForControl moves on to
// the sensitivity step when that sum is low enough, and Submit turns the new sum into a
// sensitivity. All steps share mappingState and the trackers, and Submit or Cancel ends the run
// through the callback.
const char* const kWizardCounterClockwiseAnimation = "InputWheelSpinCounterClockwiseTutorial";
const char* const kWizardClockwiseAnimation = "InputWheelSpinClockwiseTutorial";
const engine::Color kWizardYellow{1.0f, 0.92f, 0.016f, 1.0f};

// Gives null both for a control of another kind and for a null control, so Submit can call it
// before knowing whether anything was caught.
MidiSerializableControl* WizardMidiControl(AbstractSerializableControl* control) {
    return dynamic_cast<MidiSerializableControl*>(control);
}

std::string WizardColoredText(const std::string& text, engine::Color color) {
    // Clamping first keeps each channel at two hex digits, so the tag is 17 characters and fits
    // the buffer. The wizard's yellow gives <color=#FFEB04FF>, as 0.92 * 255 = 234.6 rounds to
    // 235, or EB.
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char tag[24];
    std::snprintf(tag, sizeof tag, "<color=#%02X%02X%02X%02X>", byte(color.r), byte(color.g), byte(color.b),
                  byte(color.a));
    return tag + text + "</color>";
}

} // namespace

// These names tie loaded content to the members. The state of a run, such as mappingState and the
// timers, is not listed because StartWizard sets it.
void InputMappingWizard::DescribeFields(engine::FieldList<InputMappingWizard>& f) {
    f.Base<VurnMenu>();
    f.Add("rootLayoutGroup", &InputMappingWizard::rootLayoutGroup);
    f.Add("activeInputTrackerTemplate", &InputMappingWizard::activeInputTrackerTemplate);
    f.Add("submitButton", &InputMappingWizard::submitButton);
    f.Add("cancelButton", &InputMappingWizard::cancelButton);
    f.Add("tutorialText", &InputMappingWizard::tutorialText);
    f.Add("spinWheelTutorial", &InputMappingWizard::spinWheelTutorial);
    f.Add("sensitivityValueText", &InputMappingWizard::sensitivityValueText);
    f.Add("sensitivityLabel", &InputMappingWizard::sensitivityLabel);
    f.Add("clockwiseTranslation", &InputMappingWizard::clockwiseTranslation);
    f.Add("counterClockwiseTranslation", &InputMappingWizard::counterClockwiseTranslation);
    f.Add("spinTheWheelCounterClockwiseTranslation", &InputMappingWizard::spinTheWheelCounterClockwiseTranslation);
    f.Add("pressAButtonToMapToControlTranslation", &InputMappingWizard::pressAButtonToMapToControlTranslation);
    f.Add("inputAlreadyBoundTranslation", &InputMappingWizard::inputAlreadyBoundTranslation);
    f.Add("spinTheWheelAndSubmitTranslation", &InputMappingWizard::spinTheWheelAndSubmitTranslation);
    f.Add("spinFiveTimesTranslation", &InputMappingWizard::spinFiveTimesTranslation);
    f.Add("waitingForInputTranslation", &InputMappingWizard::waitingForInputTranslation);
    f.Add("inputSumRequiredBeforeSensitivityCalibratingWheel",
          &InputMappingWizard::inputSumRequiredBeforeSensitivityCalibratingWheel);
    f.Add("animateTextTime", &InputMappingWizard::animateTextTime);
}

// ---- The MIDI value rules ----

float InputMappingWizard::CalculateSensitivityFromFiveSpins(float inputSum) {
    // nearbyint rounds halves to the even neighbour under the default rounding mode.
    return -std::nearbyint(600.0f / inputSum);
}

// The cast to an unsigned byte folds two range checks into one: 5 - 10 wraps to 251 and 101 - 10
// is 91, both above 90, while 10 gives 0 and 100 gives 90, which are not.
bool InputMappingWizard::IsMidiValueSigned(int value) { return static_cast<std::uint8_t>(value - 10) > 90; }

float InputMappingWizard::GetSanitizedMidiValue(int value) {
    // Moves two's-complement steps onto the scale centred on 64, so both encodings share the
    // division below. 1 becomes 65 and yields 1/128; 127 becomes 63 and yields -1/128; 0 becomes
    // 64 and yields 0. Adding 128 before the second modulo is needed because % keeps the sign of a
    // negative left side.
    if (IsMidiValueSigned(value)) value = ((value - 64) % 128 + 128) % 128;
    return static_cast<float>(value - 64) / 128.0f;
}

float InputMappingWizard::KnobDeltaForState(MappingState state, int value) {
    const float delta = GetSanitizedMidiValue(value);
    // Limits what a fast turn adds while a knob is being picked: one step of 1/128 (about 0.0078)
    // passes unchanged, but two steps (about 0.0156) count as 0.01. The sensitivity step needs the
    // true distance, so there the delta stays whole.
    if (state == MappingState::GettingMidiWheel)
        return std::clamp(delta, -WheelStepLargestDelta, WheelStepLargestDelta);
    return delta;
}

// ---- The trackers ----

void InputMappingWizard::InputsTracker::Clear() {
    // This is a raw pointer to one of the trackers destroyed below, so it has to be dropped with
    // them.
    controlReadyToBind = nullptr;
    for (const engine::Handle<ActiveInputTracker>& tracker : trackers)
        if (tracker) engine::Destroy(tracker->gameObject());
    trackers.clear();
}

// The control must not be null, since its short name is read here. On failure the control is
// destroyed with the parameter, and a template without an ActiveInputTracker leaves no stray
// object behind.
ActiveInputTracker* InputMappingWizard::InputsTracker::CreateNewTracker(
    std::unique_ptr<AbstractSerializableControl> control, IMappableGameController* controller, bool isBindable) {
    engine::GameObject* made =
        activeInputTrackerTemplate ? engine::Instantiate(activeInputTrackerTemplate.Get(), instantiationTransform.Get())
                                   : nullptr;
    ActiveInputTracker* tracker = made ? made->GetComponent<ActiveInputTracker>() : nullptr;
    if (!tracker) {
        if (made) engine::Destroy(made);
        return nullptr;
    }
    made->SetActive(true);
    tracker->control = std::move(control);
    tracker->gameController = controller;
    tracker->isBindable = isBindable;
    if (tracker->controlText) tracker->controlText->SetText(tracker->control->ShortName());
    if (tracker->activatedText) tracker->activatedText->gameObject()->SetActive(false);
    trackers.emplace_back(tracker);
    return tracker;
}

// Skips handles that are empty and trackers without a control, so the list may hold stale entries.
ActiveInputTracker* InputMappingWizard::InputsTracker::GetActiveListeningElementForControl(
    const AbstractSerializableControl& control) const {
    for (const engine::Handle<ActiveInputTracker>& tracker : trackers)
        if (tracker && tracker->control && tracker->control->IsTheSameMapping(&control)) return tracker.Get();
    return nullptr;
}

// ---- The wizard's life ----

void InputMappingWizard::Awake() {
    VurnMenu::Awake();
    m_usedInput.reserve(16);
}

void InputMappingWizard::OnEnable() {
    VurnMenu::OnEnable();
    // The callbacks capture this, so their subscriptions are kept in members and replaced by empty
    // ones in OnDisable.
    m_knobSubscription = engine::MidiDriver::Instance().controlChange.SubscribeScoped(
        [this](std::uint32_t source, int channel, int knob, int value) { OnKnobEvent(source, channel, knob, value); });
    if (submitButton) m_submitSubscription = submitButton->onClick.SubscribeScoped([this] { Submit(); });
    if (cancelButton) m_cancelSubscription = cancelButton->onClick.SubscribeScoped([this] { Cancel(); });
}

void InputMappingWizard::OnDisable() {
    m_knobSubscription = {};
    m_submitSubscription = {};
    m_cancelSubscription = {};
    activeInputsTracker.Clear();
    VurnMenu::OnDisable();
}

// Accepts null, so callers can pass optional parts unchecked. It switches the part's whole game
// object, not just the component.
void InputMappingWizard::SetShown(engine::Component* part, bool shown) const {
    if (part) part->gameObject()->SetActive(shown);
}

void InputMappingWizard::StartWizard(IMappableGameController* controller, bool isWheel,
                                     ReturnSerializableControl onComplete, ActionSets set, VurnCommands forCommand) {
    gameController = controller;
    actionSet = set;
    command = forCommand;
    // The template and parent are copied over on each start, before any control can be heard,
    // because CreateNewTracker reads them from the tracker list and not from the wizard.
    activeInputsTracker.activeInputTrackerTemplate = activeInputTrackerTemplate;
    activeInputsTracker.instantiationTransform = rootLayoutGroup;
    activeInputsTracker.Clear();
    gameObject()->SetActive(true);
    OpenMenu(false);
    // Hiding the submit button also keeps TakeSubmitAndCancelCommands idle until a sensitivity has
    // been measured.
    SetShown(submitButton.Get(), false);
    SetShown(sensitivityValueText.Get(), false);
    SetShown(sensitivityLabel.Get(), false);
    onCompleteWizard = std::move(onComplete);
    std::string tutorial;
    if (isWheel) {
        mappingState = MappingState::GettingMidiWheel;
        // Kept apart from mappingState, because Submit overwrites the state with Done and still
        // has to know which mode ran.
        m_wheelMode = true;
        SetShown(spinWheelTutorial.Get(), true);
        if (spinWheelTutorial) spinWheelTutorial->Play(kWizardCounterClockwiseAnimation);
        tutorial = spinTheWheelCounterClockwiseTranslation.Formatted(
            WizardColoredText(counterClockwiseTranslation.Translation(), kWizardYellow));
    } else {
        mappingState = MappingState::GettingButton;
        m_wheelMode = false;
        SetShown(spinWheelTutorial.Get(), false);
        tutorial = pressAButtonToMapToControlTranslation.Formatted(WizardColoredText(
            InteractiveInputBindingMenu::GetUserFriendlyStringForCommand(command), InputMappingUIElement::inputReactiveColor));
    }
    if (tutorialText) {
        tutorialText->SetText(tutorial);
        SetShown(tutorialText.Get(), true);
    }
    animatedTextIn = false;
    animateTextTimer = 0.0f;
    if (rootLayoutGroup) rootLayoutGroup->gameObject()->SetActive(true);
}

void InputMappingWizard::ClearExistingElements() { activeInputsTracker.Clear(); }

void InputMappingWizard::Update() {
    VurnMenu::Update();
    if (gameController && mappingState != MappingState::Done) {
        // The vector is a member so its storage is reused from frame to frame; the controls
        // themselves are moved out or freed each time.
        m_usedInput.clear();
        // A controller that does not also implement IGameController reports nothing here, so no
        // tracker is made for it.
        if (auto* controller = dynamic_cast<IGameController*>(gameController))
            controller->GetAllInputThatWasUsed(m_usedInput);
        for (std::unique_ptr<AbstractSerializableControl>& control : m_usedInput) {
            if (!control) continue;
            GotInputForControl(std::move(control));
            // In button mode the first accepted control has already run Submit and its callback,
            // so the other controls of this frame are left alone.
            if (mappingState == MappingState::Done) break;
        }
        m_usedInput.clear();
    }
    if (mappingState == MappingState::GettingMidiSensitivity) UpdateSensitivityTexts();
    if (InputInFocus() && gameObject()->activeInHierarchy()) TakeSubmitAndCancelCommands();
}

void InputMappingWizard::UpdateSensitivityTexts() {
    animateTextTimer += engine::Time::unscaledDeltaTime();
    // BeginSensitivityStep hides the texts and resets the timer; they come back together once
    // animateTextTime has passed, one second by default.
    if (!animatedTextIn && animateTextTimer > animateTextTime) {
        animatedTextIn = true;
        SetShown(tutorialText.Get(), true);
        SetShown(spinWheelTutorial.Get(), true);
        SetShown(sensitivityLabel.Get(), true);
        SetShown(sensitivityValueText.Get(), true);
    }
    ActiveInputTracker* ready = activeInputsTracker.controlReadyToBind;
    // The preview waits for a sum beyond 2 either way, since small sums give huge, jumpy values:
    // 0.5 would show -1200, while 2.5 shows -240. The submit button appears at the same point.
    if (ready && std::fabs(ready->inputSum) > 2.0f && animatedTextIn) {
        if (sensitivityValueText) {
            char text[32];
            std::snprintf(text, sizeof text, "%g", CalculateSensitivityFromFiveSpins(ready->inputSum));
            sensitivityValueText->SetText(text);
        }
        SetShown(submitButton.Get(), true);
    }
}

void InputMappingWizard::TakeSubmitAndCancelCommands() {
    // Only once the submit button shows, so in button mode these commands can be bound.
    if (!submitButton || !submitButton->gameObject()->activeSelf()) return;
    // Submit is tested first, so it wins when both commands go down in the same frame.
    if (InputMapping::GetKeyDown(VurnCommands::Submit, GameControllerType::Null)) {
        submitButton->Press();
    } else if (InputMapping::GetKeyDown(VurnCommands::Cancel, GameControllerType::Null) && cancelButton) {
        cancelButton->Press();
    }
}

// ---- Hearing controls ----

bool InputMappingWizard::PointerIsOnCancelButton() const {
    if (!cancelButton) return false;
    auto* raycaster = GetComponentInParent<engine::GraphicRaycaster>();
    if (!raycaster) return false;
    std::vector<engine::RaycastResult> hits;
    raycaster->Raycast(engine::Input::mousePosition(), hits);
    const engine::Transform* button = cancelButton->transform();
    // Hits on objects inside the button, such as its label, count as hits on the button.
    for (const engine::RaycastResult& hit : hits)
        if (hit.gameObject && hit.gameObject->transform()->IsChildOf(button)) return true;
    return false;
}

bool InputMappingWizard::Accepts(AbstractSerializableControl& control) const {
    switch (mappingState) {
    case MappingState::GettingMidiWheel:
    // Both wheel steps listen to MIDI knobs only; notes, keys and mouse input are passed over.
    case MappingState::GettingMidiSensitivity: {
        const MidiSerializableControl* midi = WizardMidiControl(&control);
        return midi && midi->isKnob;
    }
    case MappingState::GettingButton:
        if (auto* mouse = dynamic_cast<MouseSerializableControl*>(&control)) {
            // Button mode binds the first control it accepts, so mere cursor movement has to be
            // refused.
            if (mouse->mouseKeyType == MouseKeyType::CursorPosition) return false;
            // Without this test the click meant to cancel would itself be bound.
            if (mouse->Name() == "Mouse Button 0" && PointerIsOnCancelButton()) return false;
            // The wheel-delta command turns the rule round: a mouse button is refused and the
            // remaining mouse controls pass.
            if (command == VurnCommands::CursorWheelDelta) return mouse->mouseKeyType != MouseKeyType::Button;
            return true;
        }
        // Marks the knob before it is stored in a tracker, so the control handed to the callback
        // carries the flag. This is how Accepts changes its argument although it is const.
        if (MidiSerializableControl* midi = WizardMidiControl(&control); midi && midi->isKnob) midi->isKnobButton = true;
        return true;
    case MappingState::Done: return false;
    }
    return false;
}

void InputMappingWizard::GotInputForControl(std::unique_ptr<AbstractSerializableControl> control) {
    if (!control || !gameController) return;
    // Heard controls are bindings of the wizard's command.
    control->actionSet = actionSet;
    control->command = command;
    // Asked before Accepts, which may mark a knob as a button, so the lookup sees the control as
    // it was reported.
    const bool mapped = gameController->MappingExists(*control);
    if (!Accepts(*control)) return;
    ActiveInputTracker* tracker = activeInputsTracker.GetActiveListeningElementForControl(*control);
    if (!tracker) {
        // The control is moved away here, so the code below works through the tracker only. A
        // control that is already mapped still gets a tracker, marked as not bindable, to show the
        // player why it is not taken.
        tracker = activeInputsTracker.CreateNewTracker(std::move(control), gameController, !mapped);
        if (!tracker) return;
        if (mapped && tracker->activatedText) {
            tracker->activatedText->SetText(inputAlreadyBoundTranslation.Translation());
            tracker->activatedText->gameObject()->SetActive(true);
        }
    }
    const float now = engine::Time::unscaledTime();
    tracker->lastGotInputAtTime = now;
    // Taking the larger time means new input can extend a tracker's life but not shorten it.
    tracker->keepUntilTime = std::max(tracker->keepUntilTime, now + purgeTime);
    if (mappingState == MappingState::GettingButton) {
        activeInputsTracker.controlReadyToBind = tracker;
        Submit();
    } else if (mappingState == MappingState::GettingMidiWheel) {
        // The sum was gathered by OnKnobEvent; this only tests it when the controller next reports
        // the knob. The comparison is strict: with the default of 3, single steps of 1/128 reach
        // exactly -3 after 384 messages, and the 385th gets past it. A knob that is already bound
        // stays in the other branch.
        if (tracker->inputSum < -inputSumRequiredBeforeSensitivityCalibratingWheel && tracker->isBindable) {
            BeginSensitivityStep(*tracker);
        } else {
            // Clockwise turning is cut off at 0, so it need not be unwound before
            // counter-clockwise turning counts. With the default threshold a sum of -1.5 puts the
            // slider at 0.5.
            tracker->inputSum = std::clamp(tracker->inputSum, -100.0f, 0.0f);
            if (tracker->progressSlider) {
                tracker->progressSlider->gameObject()->SetActive(true);
                tracker->progressSlider->SetValue(-tracker->inputSum / inputSumRequiredBeforeSensitivityCalibratingWheel);
            }
        }
    }
}

void InputMappingWizard::BeginSensitivityStep(ActiveInputTracker& tracker) {
    activeInputsTracker.controlReadyToBind = &tracker;
    // The first step left a negative sum behind; the clockwise turns must be measured from 0.
    tracker.inputSum = 0.0f;
    if (tracker.activatedText) tracker.activatedText->gameObject()->SetActive(true);
    tracker.trackingSigned = false;
    // From here KnobDeltaForState stops limiting the deltas, and Update starts calling
    // UpdateSensitivityTexts.
    mappingState = MappingState::GettingMidiSensitivity;
    if (spinWheelTutorial) spinWheelTutorial->Play(kWizardClockwiseAnimation);
    if (tutorialText)
        tutorialText->SetText(spinTheWheelAndSubmitTranslation.Formatted(
            WizardColoredText(clockwiseTranslation.Translation(), kWizardYellow),
            WizardColoredText(spinFiveTimesTranslation.Translation(), kWizardYellow)));
    SetShown(tutorialText.Get(), false);
    SetShown(spinWheelTutorial.Get(), false);
    SetShown(sensitivityValueText.Get(), false);
    SetShown(sensitivityLabel.Get(), false);
    animatedTextIn = false;
    animateTextTimer = 0.0f;
    // Stands in for the number until the sum is large enough for a preview.
    if (sensitivityValueText) sensitivityValueText->SetText(waitingForInputTranslation.Translation());
    if (tracker.progressSlider) tracker.progressSlider->gameObject()->SetActive(false);
}

void InputMappingWizard::OnKnobEvent(std::uint32_t /*source*/, int channel, int knob, int value) {
    // A temporary control serves as the search key. It carries the wizard's command and set
    // because GotInputForControl stamps the same ones on the tracked controls; the source is not
    // part of the key.
    MidiSerializableControl heard;
    heard.isKnob = true;
    heard.command = command;
    heard.actionSet = actionSet;
    heard.midiChannel = static_cast<std::uint8_t>(channel);
    heard.noteNumber = static_cast<std::uint8_t>(knob);
    ActiveInputTracker* tracker = activeInputsTracker.GetActiveListeningElementForControl(heard);
    // Messages that arrive before the controller has reported the knob are dropped, as there is no
    // tracker to add them to.
    if (!tracker) return;
    tracker->AddSignedSample(value);
    tracker->inputSum += KnobDeltaForState(mappingState, value);
}

void InputMappingWizard::Submit() {
    // Set before the callback runs, so Update stops polling, and a callback that starts a new run
    // does not have its state overwritten.
    mappingState = MappingState::Done;
    ActiveInputTracker* ready = activeInputsTracker.controlReadyToBind;
    // The pointer is borrowed: the tracker's unique_ptr goes on owning the control. It is null
    // when nothing was caught, and the callback then receives two nulls.
    AbstractSerializableControl* control = ready ? ready->control.get() : nullptr;
    IMappableGameController* controller = ready ? ready->gameController : nullptr;
    // A knob caught in button mode has summed nothing: it keeps the sensitivity it was caught with
    // rather than the unbounded value a sum of 0 would give.
    if (MidiSerializableControl* midi = WizardMidiControl(control); midi && m_wheelMode) {
        // Five turns of 128 single steps sum to 5, which gives -120; a sum of 7 gives -86. The
        // ready pointer cannot be null here, since midi came from it.
        midi->sensitivity = CalculateSensitivityFromFiveSpins(ready->inputSum);
        midi->isSigned = ready->IsSigned();
    }
    // The callback may close this screen and clear the trackers, so it gets the control it can keep.
    if (onCompleteWizard) {
        // Calling a copy keeps the running function alive if it replaces or clears
        // onCompleteWizard.
        ReturnSerializableControl callback = onCompleteWizard;
        callback(control, controller);
    }
}

void InputMappingWizard::Cancel() {
    if (onCompleteWizard) {
        ReturnSerializableControl callback = std::move(onCompleteWizard);
        // A moved-from function has no specified content, so it is emptied explicitly. Doing it
        // before the call means a nested Cancel finds nothing to run again.
        onCompleteWizard = nullptr;
        callback(nullptr, nullptr);
    }
    onCompleteWizard = nullptr;
}

} // namespace vurn
