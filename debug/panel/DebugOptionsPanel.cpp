// DebugOptionsPanel: the containers' layout by category and its drawing in ImGui.
#include "debug/panel/DebugOptionsPanel.h"

#include <imgui.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <cstring>

#include "debug/panel/DebugPanelAttributes.h"
#include "engine/ProcessInstance.h"

namespace vurn {
namespace {

// Turns registered objects into an ImGui window of editors and buttons, using their reflected
// members. AddOptionContainer computes a container's layout once and stores it beside the object's
// address; Draw walks the stored layouts each frame, passes properties to DrawOption and invokes
// methods when their buttons are clicked. Values are not cached: they are read through the
// member's getter at each draw and written back through its setter after an edit. Containers are
// not owned, so an object must be removed from the panel before it is destroyed.
constexpr const char* kUncategorised = "Other";

// Accepts the types that DrawOption has a branch for, and the two must be kept in step: a type
// accepted here without a branch there would take a place in the layout but draw nothing.
bool IsEditable(const ReflectedMember& member) {
    if (member.kind == ReflectedMember::Kind::Method || !member.get || !member.set) return false;
    const std::type_index t = member.valueType;
    return t == typeid(bool) || t == typeid(int) || t == typeid(float) || t == typeid(double) || t == typeid(std::string) ||
           member.GetAttribute<OptionEnumAttribute>() != nullptr;
}

} // namespace

DebugOptionsPanel* DebugOptionsPanel::Instance() { return engine::ProcessInstance<DebugOptionsPanel>::Get(); }

std::vector<DebugOptionsPanel::Category> DebugOptionsPanel::Layout(const ReflectedType& type) {
    std::vector<Category> categories;
    // Finds the member's category or appends a new one. The returned reference is good for
    // immediate use only, as a later append may move the vector's storage.
    auto categoryOf = [&](const ReflectedMember& member) -> Category& {
        const auto* attribute = member.GetAttribute<OptionCategoryAttribute>();
        const std::string name = attribute ? attribute->category : kUncategorised;
        auto it = std::find_if(categories.begin(), categories.end(), [&](const Category& c) { return c.name == name; });
        if (it != categories.end()) return *it;
        categories.push_back({name, {}, {}});
        return categories.back();
    };
    for (const ReflectedMember& member : type.Members()) {
        if (member.isStatic) continue;
        if (member.kind == ReflectedMember::Kind::Method) {
            // The parameter count is tested before categoryOf is called, since that call creates
            // the category; a method that takes arguments thus leaves no empty header behind. The
            // stored addresses point into the type's member list, which must stay in place as long
            // as the layout is used.
            if (member.parameterCount == 0) categoryOf(member).actions.push_back(&member);
        } else if (member.kind == ReflectedMember::Kind::Property && IsEditable(member)) {
            categoryOf(member).options.push_back(&member);
        }
    }
    return categories;
}

std::string DebugOptionsPanel::DisplayName(const ReflectedMember& member) {
    const auto* attribute = member.GetAttribute<OptionDisplayNameAttribute>();
    return attribute ? attribute->displayName : member.name;
}

// Removing first keeps one entry per object and puts a repeated one at the end. A null container
// adds nothing.
void DebugOptionsPanel::AddOptionContainer(void* container, const ReflectedType& type) {
    RemoveOptionContainer(container);
    if (container) containers.push_back({container, &type, Layout(type)});
}

void DebugOptionsPanel::RemoveOptionContainer(const void* container) {
    std::erase_if(containers, [container](const Container& c) { return c.object == container; });
}

bool DebugOptionsPanel::HasOptionContainer(const void* container) const {
    return std::any_of(containers.begin(), containers.end(), [container](const Container& c) { return c.object == container; });
}

void DebugOptionsPanel::DrawOption(void* owner, const ReflectedMember& option) {
    const std::string label = DisplayName(option);
    const std::any value = option.get(owner);
    const std::type_index type = option.valueType;
    // Tested before the plain types because an enumeration's value type matches none of them; the
    // attribute's functions convert between value and index.
    if (const auto* enumeration = option.GetAttribute<OptionEnumAttribute>()) {
        // The index is -1 for a value missing from the table. The box then shows a question mark,
        // and picking any entry counts as a change.
        int index = enumeration->indexOf(value);
        const char* shown = index >= 0 ? enumeration->names[static_cast<std::size_t>(index)].c_str() : "?";
        if (ImGui::BeginCombo(label.c_str(), shown)) {
            for (int i = 0; i < static_cast<int>(enumeration->names.size()); ++i)
                if (ImGui::Selectable(enumeration->names[static_cast<std::size_t>(i)].c_str(), i == index) && i != index)
                    (void)option.set(owner, enumeration->valueAt(i));
            ImGui::EndCombo();
        }
    } else if (type == typeid(bool)) {
        bool v = std::any_cast<bool>(value);
        if (ImGui::Checkbox(label.c_str(), &v)) (void)option.set(owner, v);
    } else if (type == typeid(int)) {
        int v = std::any_cast<int>(value);
        if (ImGui::InputInt(label.c_str(), &v, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue)) (void)option.set(owner, v);
    } else if (type == typeid(float)) {
        float v = std::any_cast<float>(value);
        if (const auto* range = option.GetAttribute<OptionRangeAttribute>()) {
            if (ImGui::SliderFloat(label.c_str(), &v, range->min, range->max)) {
                // Steps are counted from the minimum, not from zero. With a range of 0 to 1 and a
                // step of 0.3, 0.5 becomes round(1.67) = 2 steps, or 0.6. Rounding can pass the
                // maximum: with a step of 0.6, 1.0 becomes 2 steps, or 1.2, which the clamp below
                // brings back to 1.
                if (range->step > 0.0f) v = range->min + std::round((v - range->min) / range->step) * range->step;
                (void)option.set(owner, std::clamp(v, range->min, range->max));
            }
        } else if (ImGui::InputFloat(label.c_str(), &v, 0.0f, 0.0f, "%.3f", ImGuiInputTextFlags_EnterReturnsTrue)) {
            (void)option.set(owner, v);
        }
    } else if (type == typeid(double)) {
        double v = std::any_cast<double>(value);
        if (ImGui::InputDouble(label.c_str(), &v, 0.0, 0.0, "%.4f", ImGuiInputTextFlags_EnterReturnsTrue))
            (void)option.set(owner, v);
    } else if (type == typeid(std::string)) {
        const std::string& text = std::any_cast<const std::string&>(value);
        char edit[256] = {};
        // strncpy writes no terminator when the text fills its whole count, so the last byte of
        // the zeroed buffer is left out of the copy to end the string.
        std::strncpy(edit, text.c_str(), sizeof(edit) - 1);
        if (ImGui::InputText(label.c_str(), edit, sizeof(edit), ImGuiInputTextFlags_EnterReturnsTrue))
            (void)option.set(owner, std::string(edit));
    }
}

void DebugOptionsPanel::Draw() {
    if (!visible) return;
    ImGui::SetNextWindowPos(ImVec2(20, 20), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(460, 560), ImGuiCond_FirstUseEver);
    bool open = true;
    if (ImGui::Begin(WindowTitle, &open)) {
        // A copy: an action may add or remove containers.
        const std::vector<Container> shown = containers;
        for (const Container& container : shown) {
            // Containers may share category and option names; the object's address keeps their
            // widgets apart.
            ImGui::PushID(container.object);
            for (const Category& category : container.layout) {
                if (!ImGui::CollapsingHeader(category.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
                for (const ReflectedMember* option : category.options) DrawOption(container.object, *option);
                for (const ReflectedMember* action : category.actions) {
                    if (!ImGui::Button(DisplayName(*action).c_str())) continue;
                    std::any result;
                    (void)action->invoke(container.object, {}, result);
                }
            }
            ImGui::PopID();
        }
    }
    // ImGui requires End after Begin even when Begin returns false for a collapsed window, so this
    // stands outside the condition.
    ImGui::End();
    // The window's close button clears the local flag, which hides the panel from the next draw
    // on.
    if (!open) visible = false;
}

} // namespace vurn
