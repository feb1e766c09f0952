#pragma once
// The keyboard's input service: one keyboard controller per player id, from
// the player's stored mapping when there is one, else from the built-in
// mapping; and the block that keeps keyboard keys from giving commands.
#include <memory>
#include <string>
#include <vector>

#include "input/InputServiceBase.h"

namespace vurn {

class KeyboardGameController;

class KeyboardInputService final : public InputServiceBase {
public:
    // Stored mappings of builds up to this one gain both Control keys for Context.
    static constexpr int kContextControlKeysBuild = 376;

    // A drag in the editor or an active text field raises it while it lasts.
    static int SourcesPreventingKeyboardInput;
    static bool PreventKeyboardInput() { return SourcesPreventingKeyboardInput > 0; }

    KeyboardInputService();
    ~KeyboardInputService() override;

    std::string InputServiceName() override { return "KeyboardInputService"; }
    void InitInputService() override;
    void UpdateInput() override;
    // None while a text field has the keyboard.
    void GetAllGameControllers(std::vector<IGameController*>& controllers) override;

    const std::vector<std::unique_ptr<KeyboardGameController>>& keyboardGameControllers() const {
        return m_controllers;
    }

private:
    std::vector<std::unique_ptr<KeyboardGameController>> m_controllers;
};

} // namespace vurn
