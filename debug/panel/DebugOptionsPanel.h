#pragma once
// The in-game debug options panel, drawn in ImGui: the option containers
// handed to it show their reflected properties as editors by category and
// their methods without arguments as buttons. While it is visible, command
// input answers nothing (it is the input mapping's panel test).

#include <string>
#include <vector>

#include "core/reflection/ReflectionRegistry.h"
#include "input/InputMappingSeams.h"

namespace vurn {

class DebugOptionsPanel final : public IInputDebugPanel {
public:
    // The canvas the panel's window belongs to, which canvas switches leave alone.
    static constexpr const char* CanvasName = "DebugOptionsPanelCanvas";
    static constexpr const char* WindowTitle = "Debug Options";

    // The panel the debug tools installed; null without them.
    static DebugOptionsPanel* Instance();

    // A container shows from the next draw on; adding one again moves it last.
    void AddOptionContainer(void* container, const ReflectedType& type);
    template <class T>
    void AddOptionContainer(T& container) {
        if (const ReflectedType* type = ReflectionRegistry::Of<T>()) AddOptionContainer(&container, *type);
    }
    void RemoveOptionContainer(const void* container);
    bool HasOptionContainer(const void* container) const;

    bool IsPanelVisible() override { return visible; }
    void SetVisible(bool show) { visible = show; }
    void ToggleVisible() { visible = !visible; }

    // What the panel shows of a container: categories in first-met order
    // (options without one go under "Other"), each with its editable
    // properties and its buttons.
    struct Category {
        std::string name;
        std::vector<const ReflectedMember*> options;
        std::vector<const ReflectedMember*> actions;
    };
    static std::vector<Category> Layout(const ReflectedType& type);
    // The name an option or action is shown under.
    static std::string DisplayName(const ReflectedMember& member);

    // The window, when visible; inside an ImGui frame.
    void Draw();

private:
    struct Container {
        void* object;
        const ReflectedType* type;
        std::vector<Category> layout;
    };
    void DrawOption(void* owner, const ReflectedMember& option);

    std::vector<Container> containers;
    bool visible = false;
};

} // namespace vurn
