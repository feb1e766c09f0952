#pragma once
// The small intro popup that may open before a menu hint.
#include <functional>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace engine {
class Button;
class Text;
class Transform;
class Tweener;
}

namespace vurn {

class TutorialPopupMenu : public engine::MonoBehaviour {
public:
    engine::Handle<engine::Transform> mover;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Text> message;
    engine::Handle<engine::Button> confirmButton;
    engine::Handle<engine::Button> closeButton;

    // Each button calls its action (when given) and then hides the popup.
    void AddListeners(std::function<void()> onConfirm, std::function<void()> onClose);
    void Show(const std::string& titleText, const std::string& messageText, float delay);
    // Pops the mover up from nothing in 0.3 s (out-back, unscaled time) after the delay.
    void Show(float delay);
    // Shrinks the mover away in 0.15 s of game time, then hides the popup.
    void Hide();

    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<TutorialPopupMenu>& f);

private:
    engine::EventSubscription m_confirm;
    engine::EventSubscription m_close;
    std::shared_ptr<engine::Tweener> m_tween;
};

inline const engine::RegisterType<TutorialPopupMenu, engine::MonoBehaviour> tutorialPopupMenuType{
    "vurn::TutorialPopupMenu"};

} // namespace vurn
