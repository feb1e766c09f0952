#pragma once
// The keyboard's block: sources that currently keep keyboard keys from giving commands.
namespace vurn {

class KeyboardInputService {
public:
    // A drag in the editor or an active text field raises it while it lasts.
    static int SourcesPreventingKeyboardInput;
    static bool PreventKeyboardInput() { return SourcesPreventingKeyboardInput > 0; }
};

} // namespace vurn
