#pragma once
// A recorder of navigation events, and a fixture with the interface input
// module on the menus' event system.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/EventInterfaces.h"
#include "ui/input/QZInputModule.h"
#include "ui/tests/menus/MenuTestSupport.h"

namespace vurn::testing {


class NavigationRecorder : public engine::MonoBehaviour,
                           public engine::IMoveHandler,
                           public engine::ISubmitHandler,
                           public engine::ICancelHandler {
public:
    std::vector<std::string> events;
    void OnMove(engine::AxisEventData& d) override {
        static const char* names[] = {"left", "up", "right", "down", "none"};
        events.push_back(names[static_cast<int>(d.moveDir)]);
    }
    void OnSubmit(engine::BaseEventData&) override { events.push_back("submit"); }
    void OnCancel(engine::BaseEventData&) override { events.push_back("cancel"); }
};

// The menus' fixture, input mapping's commands faked, and the module on the
// event system with a recorder selected.
class InputModuleTest : public MenuTest {
protected:
    class CurrentMenuFramework : public FakeMenuFramework {
    public:
        IVurnMenu* current = nullptr;
        IVurnMenu* DesiredModalMessageDialog() override { return current; }
    };

    void SetUp() override {
        MenuTest::SetUp();
        engine::ProcessInstance<IMenuFrameworkServices>::InstallSelf(&framework);
        CreateManager({"Root", {{"WorldMenu"}, {"PlayingTrack"}}});
        module = eventSystem->gameObject()->AddComponent<QZInputModule>();
        recorder = Make("Selected", canvas)->AddComponent<NavigationRecorder>();
        eventSystem->SetSelectedGameObject(recorder->gameObject());
        Step();
    }
    void TearDown() override {
        MenuTest::TearDown();
        engine::ProcessInstance<IMenuFrameworkServices>::Remove(&framework);
    }

    // A menu fully in that becomes the current one.
    VurnMenu* CurrentMenu(NavigationAxis axis = NavigationAxis::Vertical) {
        VurnMenu* menu = MakeMenu("Current");
        menu->navigationAxis = axis;
        menu->OpenMenu(true);
        framework.current = menu;
        return menu;
    }

    std::vector<std::string>& Events() { return recorder->events; }

    CurrentMenuFramework framework;
    // The menus' scripted commands.
    ScriptedCommands& commands = menuInput.commands;
    QZInputModule* module = nullptr;
    NavigationRecorder* recorder = nullptr;
};

} // namespace vurn::testing
