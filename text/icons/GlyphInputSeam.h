#pragma once
// What the glyph buttons ask of controller input mapping: commands going down,
// the last controller, its action set and its keys' button pictures. Input
// mapping installs it through `engine::ProcessInstance`; each method's base
// body is what applies while none is installed.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/SeamRegistry.h"

namespace vurn {

class IGlyphInputMapping {
public:
    // Input mapping's action sets and the commands the glyph buttons use.
    enum class ActionSets : std::int32_t { None = 0, Gameplay = 1, Menu = 2 };
    enum class VurnCommands : std::int32_t { CursorGrabWheel = 32, Submit = 33, Exit = 58 };

    // One key bound to a command.
    struct GlyphKey {
        std::string pathToGlyphImage;
        bool isPressedThisFrame = false;
    };

    virtual ~IGlyphInputMapping() = default;
    // The command went down this frame on any controller. Base: never.
    virtual bool GetKeyDown(VurnCommands /*command*/) { return false; }
    // Stands for the controller that gave the last input; 0 for none.
    virtual std::uintptr_t LastControllerInput() const { return 0; }
    virtual bool LastControllerProvidesGlyphInfo() const { return false; }
    virtual ActionSets LastControllerActionSet() const { return ActionSets::None; }
    // The last controller's keys bound to the command in the action set.
    virtual void GetKeyHandles(ActionSets /*actionSet*/, VurnCommands /*command*/, std::vector<GlyphKey>& out) {
        out.clear();
    }
};

inline const bool kGlyphInputMappingSeam = engine::RegisterSeam<IGlyphInputMapping>(
    "IGlyphInputMapping", "text/icons/GlyphInputSeam.h", "input mapping's commands, last controller and button pictures",
    "no command goes down and no controller shows a button picture, so glyph buttons show nothing and press nothing");

} // namespace vurn

template <>
struct engine::EnumNames<vurn::IGlyphInputMapping::ActionSets> {
    using A = vurn::IGlyphInputMapping::ActionSets;
    static constexpr EnumEntry<A> table[] = {{A::None, "None"}, {A::Gameplay, "Gameplay"}, {A::Menu, "Menu"}};
};

template <>
struct engine::EnumNames<vurn::IGlyphInputMapping::VurnCommands> {
    using C = vurn::IGlyphInputMapping::VurnCommands;
    static constexpr EnumEntry<C> table[] = {
        {C::CursorGrabWheel, "CursorGrabWheel"}, {C::Submit, "Submit"}, {C::Exit, "Exit"}};
};
