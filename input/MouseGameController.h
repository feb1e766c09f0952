#pragma once
// The mouse as one controller: buttons, the cursor's movement and the wheel;
// movement or a left click makes it the last controller.
#include <map>
#include <vector>

#include "input/BaseGameController.h"
#include "input/Keys.h"

namespace vurn {

class IUserMappingStore;

class MouseGameController : public BaseGameControllerWithKey<MouseKey> {
public:
    static constexpr const char* MOUSE_X_AXIS = "Mouse X";
    static constexpr const char* MOUSE_Y_AXIS = "Mouse Y";
    static constexpr int MAX_MOUSE_BUTTONS = 7;

    // Recent movement shared by every mouse controller: enough of it within a
    // short window counts as the player picking up the mouse.
    struct MouseMovementAccumulator {
        float time = 0.0f;
        float delta = 0.0f;
        static constexpr float maxTimeToAccumulate = 0.1f;
        static constexpr float deltaActivationTreshold = 2.0f;

        static void AddMovement(float movement);
        static float GetAccumulatedMovement();
        static bool MovementExceedsThreshold();
        static void Prune();
        static std::vector<MouseMovementAccumulator>& mouseAccumulator();
    };

    MouseGameController();

    std::string GetTranslationKeyOrName() override { return "MouseVideoGameController"; }
    GameControllerType GetControllerType() override { return GameControllerType::Mouse; }
    bool IsPluggedIn() override;
    void SaveMapping() override;
    void ResetMappingsToDefaults() override;
    void AddMapping(ActionSets actionSet, VurnCommands command, std::shared_ptr<IKey> key) override;
    void RemoveMapping(ActionSets actionSet, VurnCommands command, const IKey* key) override;
    void ModifyMapping(ActionSets actionSet, VurnCommands command, IKey* key) override;
    void RemoveAllMappings() override;
    void UpdateController() override;
    void GetAllInputThatWasUsed(std::vector<std::unique_ptr<AbstractSerializableControl>>& unmappedInput) override;

private:
    IUserMappingStore& Store();
    void MarkIf(bool changed);

    std::map<ActionSets, std::vector<MouseKey*>> keysForActionSets;
    engine::Vector2 previousMouseWheelDelta;
    engine::Vector2 currentMouseWheelDelta;
};

} // namespace vurn
