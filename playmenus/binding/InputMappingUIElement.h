#pragma once
// One binding row of a command's group: the key's name, lit on input and
// fading back within a second, its remove button and, for wheel commands,
// its sensitivity field.
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "input/InputCommands.h"

namespace engine {
class GameObject;
class InputField;
class RichTextUI;
class Toggle;
} // namespace engine

namespace vurn {

class IKey;
class IMappableGameController;

class InputMappingUIElement : public engine::MonoBehaviour {
public:
    using ActionSets = input_commands::ActionSets;
    using VurnCommands = input_commands::VurnCommands;

    static constexpr engine::Color inputReactiveColor{254.0f / 255.0f, 244.0f / 255.0f, 127.0f / 255.0f, 1.0f};

    engine::Handle<engine::RichTextUI> controlText;
    engine::Handle<engine::RichTextUI> inputText;
    engine::Handle<engine::GameObject> removeButton;
    engine::Handle<engine::GameObject> optionsInput;
    engine::Handle<engine::Toggle> signedToggle;
    ActionSets actionSet = ActionSets::None;
    VurnCommands command = static_cast<VurnCommands>(0);
    IKey* key = nullptr;
    IMappableGameController* gameController = nullptr;
    float receivedIputLast = -1.0e9f;

    void SetUp(ActionSets set, VurnCommands forCommand, IMappableGameController* controller, IKey* boundKey,
               bool hasSensitivity, bool isRemovable);
    // Removes the binding from the controller once; later calls do nothing.
    void RemoveBinding();

    static void DescribeFields(engine::FieldList<InputMappingUIElement>& f);

protected:
    void Update() override;
};

namespace detail {
inline const engine::RegisterType<InputMappingUIElement, engine::MonoBehaviour> inputMappingUIElementRegistration{
    "vurn::InputMappingUIElement"};
} // namespace detail

} // namespace vurn
