#pragma once
// The binding wizard: listens to every control the controller reports as used
// and shows one tracker per control heard. In button mode the first accepted
// control is bound at once; for the MIDI wheel the player turns a knob
// counter-clockwise to pick it (its values also vote on its encoding), then
// turns it five times clockwise so its sensitivity can be measured.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "chart/TranslationReference.h"
#include "engine/EnumNames.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Event.h"
#include "input/InputCommands.h"
#include "input/SerializableControls.h"
#include "ui/menus/VurnMenu.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class RichTextUI;
class Transform;
} // namespace engine

namespace vurn {

class AbstractSerializableControl;
class ActiveInputTracker;
class IMappableGameController;

class InputMappingWizard : public VurnMenu {
public:
    using ActionSets = input_commands::ActionSets;
    using VurnCommands = input_commands::VurnCommands;
    // Null control and controller: cancelled or nothing to bind.
    using ReturnSerializableControl = std::function<void(AbstractSerializableControl*, IMappableGameController*)>;

    enum class MappingState : std::int32_t { GettingButton = 0, GettingMidiWheel = 1, GettingMidiSensitivity = 2, Done = 3 };

    // The trackers of one wizard run.
    class InputsTracker {
    public:
        engine::Handle<engine::GameObject> activeInputTrackerTemplate;
        engine::Handle<engine::Transform> instantiationTransform;
        ActiveInputTracker* controlReadyToBind = nullptr;
        std::vector<engine::Handle<ActiveInputTracker>> trackers;

        void Clear();
        bool AnInputIsReadyToBind() const { return controlReadyToBind != nullptr; }
        // Takes the control; null when the template cannot be instantiated.
        ActiveInputTracker* CreateNewTracker(std::unique_ptr<AbstractSerializableControl> control,
                                             IMappableGameController* controller, bool isBindable);
        ActiveInputTracker* GetActiveListeningElementForControl(const AbstractSerializableControl& control) const;
    };

    // A tracker is kept this long after its last input.
    static constexpr float purgeTime = 5.0f;
    // The knob's turn needed in the first wheel step, and the most one message adds to it.
    static constexpr float WheelStepLargestDelta = 0.01f;

    engine::Handle<engine::Transform> rootLayoutGroup;
    engine::Handle<engine::GameObject> activeInputTrackerTemplate;
    engine::Handle<engine::Button> submitButton;
    engine::Handle<engine::Button> cancelButton;
    engine::Handle<engine::RichTextUI> tutorialText;
    engine::Handle<engine::Animator> spinWheelTutorial;
    engine::Handle<engine::RichTextUI> sensitivityValueText;
    engine::Handle<engine::RichTextUI> sensitivityLabel;
    TranslationReference clockwiseTranslation;
    TranslationReference counterClockwiseTranslation;
    TranslationReference spinTheWheelCounterClockwiseTranslation;
    TranslationReference pressAButtonToMapToControlTranslation;
    TranslationReference inputAlreadyBoundTranslation;
    TranslationReference spinTheWheelAndSubmitTranslation;
    TranslationReference spinFiveTimesTranslation;
    TranslationReference waitingForInputTranslation;
    float inputSumRequiredBeforeSensitivityCalibratingWheel = 3.0f;
    ReturnSerializableControl onCompleteWizard;
    float animateTextTime = 1.0f;
    float animateTextTimer = 0.0f;
    bool animatedTextIn = false;
    MappingState mappingState = MappingState::GettingButton;
    ActionSets actionSet = ActionSets::None;
    VurnCommands command = static_cast<VurnCommands>(0);
    IMappableGameController* gameController = nullptr;
    InputsTracker activeInputsTracker;

    void StartWizard(IMappableGameController* controller, bool isWheel, ReturnSerializableControl onComplete,
                     ActionSets set, VurnCommands forCommand);
    // Takes the control the controller reported as used.
    void GotInputForControl(std::unique_ptr<AbstractSerializableControl> control);
    void Submit();
    void Cancel();
    void ClearExistingElements();
    void ResetToDefaults() {}
    // The MIDI driver's knob message (source, channel, knob number, value 0..127).
    void OnKnobEvent(std::uint32_t source, int channel, int knob, int value);

    // -round(600 / sum), halves to even: the sum of five clockwise turns.
    static float CalculateSensitivityFromFiveSpins(float inputSum);
    // Values 0..9 and 101..127 are two's-complement steps.
    static bool IsMidiValueSigned(int value);
    // The step a knob value stands for, in 1/128s, negative counter-clockwise.
    static float GetSanitizedMidiValue(int value);
    static bool IsMidiValueSignedAntiClockwise(int value) { return value > 64; }
    static bool IsMidiValueSignedClockwise(int value) { return value < 64; }
    // What one knob message adds to a tracker's sum in the given state.
    static float KnobDeltaForState(MappingState state, int value);

    static void DescribeFields(engine::FieldList<InputMappingWizard>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The control the wizard should hear in its current state; may mark a knob as a knob button.
    bool Accepts(AbstractSerializableControl& control) const;
    bool PointerIsOnCancelButton() const;
    void BeginSensitivityStep(ActiveInputTracker& tracker);
    void UpdateSensitivityTexts();
    void TakeSubmitAndCancelCommands();
    void SetShown(engine::Component* part, bool shown) const;

    std::vector<std::unique_ptr<AbstractSerializableControl>> m_usedInput;
    engine::EventSubscription m_knobSubscription;
    // Only the wheel steps measure a sensitivity.
    bool m_wheelMode = false;
    engine::EventSubscription m_submitSubscription;
    engine::EventSubscription m_cancelSubscription;
};

namespace detail {
inline const engine::RegisterType<InputMappingWizard, VurnMenu> inputMappingWizardRegistration{
    "vurn::InputMappingWizard"};
} // namespace detail

} // namespace vurn

template <>
struct engine::EnumNames<vurn::InputMappingWizard::MappingState> {
    using T = vurn::InputMappingWizard::MappingState;
    static constexpr EnumEntry<T> table[] = {{T::GettingButton, "GettingButton"},
                                             {T::GettingMidiWheel, "GettingMidiWheel"},
                                             {T::GettingMidiSensitivity, "GettingMidiSensitivity"},
                                             {T::Done, "Done"}};
};
