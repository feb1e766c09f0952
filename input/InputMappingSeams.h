#pragma once
// What command input asks of the debug tools, installed by them through
// `engine::ProcessInstance`; the base body applies while none is installed.
#include "engine/SeamRegistry.h"

namespace vurn {

class IInputDebugPanel {
public:
    virtual ~IInputDebugPanel() = default;
    // The debug options panel is on screen: command input then answers nothing. Base: never shown.
    virtual bool IsPanelVisible() { return false; }
};

inline const bool kInputDebugPanelSeam = engine::RegisterSeam<IInputDebugPanel>(
    "IInputDebugPanel", "input/InputMappingSeams.h", "the debug options panel's visibility",
    "the debug options panel is never shown, so it never holds command input back");

} // namespace vurn
