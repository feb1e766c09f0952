#pragma once
// The input debugger: a full-screen ImGui overlay listing the keys bound to a
// command that are active now (the mapped stream), every control a controller
// reports as used, bound or not (the unmapped stream), and every command with
// its number. Showing it pauses the play and raises a blocking canvas.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "input/InputCommands.h"

namespace engine {
class GameObject;
}

namespace vurn {

class AbstractSerializableControl;
class IGameController;
class IKey;

class DebugInputMapperGUI final : public engine::MonoBehaviour {
public:
    using ActionSets = input_commands::ActionSets;
    using VurnCommands = input_commands::VurnCommands;

    static constexpr const char* ObjectName = "DebugInputMapperGUI";
    // Seconds an element stays after its last input, and the fade at its end.
    static constexpr float KeepSeconds = 1.0f;
    static constexpr float FadeSeconds = 0.5f;
    // Seconds the fresh-input green takes to fade.
    static constexpr float FreshSeconds = 0.2f;
    // Squared lengths and magnitudes above this count as input.
    static constexpr float InputThreshold = 0.5f;

    struct InputListeningElement {
        bool locked = false;
        float firstGotInputAtTime = 0.0f;
        float lastGotInputAtTime = 0.0f;
        float keepUntilTime = 0.0f;
        int inputId = 0;
    };
    struct MappedInputListeningElement : InputListeningElement {
        IKey* key = nullptr;
        VurnCommands vurnCommand = VurnCommands{};
        ActionSets actionSet = ActionSets::None;
    };
    struct UsedInputListeningElement : InputListeningElement {
        std::shared_ptr<AbstractSerializableControl> control;
        IGameController* gameController = nullptr;
    };

    static inline int newInputId = 1;

    // The overlay of the scene, made on first use; null before.
    static DebugInputMapperGUI* Instance();
    static DebugInputMapperGUI& GetOrCreate();
    // Shows it when hidden and hides it when shown.
    static void Toggle();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void SetDisplay(bool show);
    bool display() const { return m_display; }
    void display(bool value) { m_display = value; }

    // One step at unscaled time `now` over these controllers (the per-frame
    // update gives it every controller of the input services).
    void Step(float now, std::span<IGameController* const> controllers);
    void PollAllKeys(float now, std::span<IGameController* const> controllers);
    void GotInputForMappedKey(IKey* key, ActionSets actionSet, VurnCommands command, float now);
    void GotInputForUnmappedControl(std::unique_ptr<AbstractSerializableControl> control, IGameController* controller,
                                    float now);
    MappedInputListeningElement* GetActiveMappedListeningElementForKey(const IKey* key);
    UsedInputListeningElement* GetActiveUnmappedListeningElementForKey(const AbstractSerializableControl& control,
                                                                     const IGameController* controller);
    void SortActiveInputs();
    static engine::Color GetColorForActiveInput(const InputListeningElement& element, float now);

    std::vector<MappedInputListeningElement> activeMappedInputs;
    std::vector<UsedInputListeningElement> activeUnmappedInputs;
    engine::GameObject* blockerCanvas = nullptr;
    int focusReplaceIndex = -1;
    int focusInsertCommandIndex = -1;
    std::vector<std::string> commandNames;

    static void DescribeFields(engine::FieldList<DebugInputMapperGUI>&) {}

private:
    void Draw();

    bool m_display = false;
    int m_drawer = 0;
};

} // namespace vurn
