#pragma once
// The menus' fixture with the widgets' sounds, the keyboard block counted, a
// three-colour palette, and helpers that send the event system's events.

#include <string>

#include "engine/ui/EventData.h"
#include "engine/ui/ExecuteEvents.h"
#include "framework/game/ColorPalette.h"
#include "input/KeyboardInputService.h"
#include "ui/tests/menus/MenuTestSupport.h"
#include "ui/widgets/QZButton.h"

namespace vurn::testing {

// The keyboard block as the keyboard service counts it.
struct CountingKeyboardBlock {
    int& blocks = KeyboardInputService::SourcesPreventingKeyboardInput;
};

class WidgetTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        KeyboardInputService::SourcesPreventingKeyboardInput = 0;
        SoundEffectAssets::Instance()->uiNavigationSelectionSound =
            SoundEffect{0.0f, "", {"SoundEffects/uiNavigationSelectionSound"}};
        QZButton::ignoreSelectSoundThisTime = false;
        palette.colorArrays = {{{kDark, kMid, kLight}}, {{engine::Color::red}}};
    }
    void TearDown() override {
        MenuTest::TearDown();
        KeyboardInputService::SourcesPreventingKeyboardInput = 0;
    }

    template <class Handler>
    void Send(engine::Component* to, engine::ExecuteEvents::EventFunction<Handler, engine::BaseEventData> functor) {
        // Pointer data serves every event but moves.
        engine::PointerEventData data(eventSystem);
        engine::ExecuteEvents::Execute<Handler>(to->gameObject(), data, functor);
    }
    void Move(engine::Component* to, engine::MoveDirection direction) {
        engine::AxisEventData data(eventSystem);
        data.moveDir = direction;
        engine::ExecuteEvents::Execute<engine::IMoveHandler>(to->gameObject(), data, engine::ExecuteEvents::moveHandler);
    }
    void Select(engine::Component* c) { eventSystem->SetSelectedGameObject(c ? c->gameObject() : nullptr); }

    static constexpr engine::Color kDark{0.1f, 0.2f, 0.3f, 1.0f};
    static constexpr engine::Color kMid{0.4f, 0.6f, 0.8f, 1.0f};
    static constexpr engine::Color kLight{0.9f, 0.8f, 0.7f, 0.5f};

    CountingKeyboardBlock keyboard;
    ColorPalette palette;
};

} // namespace vurn::testing
