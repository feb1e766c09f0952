#pragma once
// Lets the device's back key (Escape) press the on-screen back button it sits
// on, when nothing covers it, at most once a frame over all back buttons.

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace engine {
class Button;
class Canvas;
class RectTransform;
}

namespace vurn {

class AndroidBackButton : public engine::MonoBehaviour {
public:
    engine::Handle<engine::Button> button;
    engine::Handle<engine::RectTransform> rt;
    engine::Handle<engine::Canvas> canvas;

    // Raised after the back key pressed a back button.
    static engine::Event<>& onBackButtonActivatedOnButton();
    // A back button used the back key in this frame; read after every
    // update so the key does not also open the quit question.
    static bool InvokedThisFrame();
    static int lastFrameInvoked() { return s_lastFrameInvoked; }

protected:
    void Awake() override;
    void Update() override;

private:
    // Nothing above the button at its screen point.
    bool Uncovered() const;

    static inline int s_lastFrameInvoked = -1;
};

namespace detail {
inline const engine::RegisterType<AndroidBackButton, engine::MonoBehaviour> androidBackButtonRegistration{
    "vurn::AndroidBackButton"};
} // namespace detail

} // namespace vurn
