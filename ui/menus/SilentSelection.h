#pragma once
// A control whose selection sound can be skipped once, for selections the
// menus make themselves.

namespace vurn {

class ISilentSelection {
public:
    virtual ~ISilentSelection() = default;
    // The next selection of the control makes no sound.
    virtual void IgnoreSelectionForAudioThisTime() = 0;
};

} // namespace vurn
