#pragma once
// A side button beside the home tab bar: opens its game state (and an inner
// tab of it), shows a "new" badge, and slides in and out with the others.

#include <string>

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "framework/states/GameStateManager.h"

namespace engine {
class GameObject;
class RectTransform;
}

namespace vurn {

class SupplementaryButton : public engine::MonoBehaviour {
public:
    struct MenuSettings {
        GameStateManager::GameState gameState = GameStateManager::GameState::None;
        std::string tabName;
        engine::Handle<engine::GameObject> notificationBadge;

        static void DescribeFields(engine::FieldList<MenuSettings>& f);
    };
    struct State {
        bool shouldBeIn = false;
        float inAmount = 0.0f;
        engine::Handle<engine::RectTransform> transform;
    };

    MenuSettings menuSettings;
    State state;

    void OnButtonPress();
    // Returns its argument.
    bool UpdateShouldBeIn(bool shouldAnyBeIn);
    // Song collections with an unseen or newly shown track; daily rewards not received today.
    bool ShouldShowNew() const;
    bool CanShowButton() const { return true; }

    static void DescribeFields(engine::FieldList<SupplementaryButton>& f);

protected:
    void Awake() override;
};

namespace detail {
inline const engine::RegisterType<SupplementaryButton, engine::MonoBehaviour> supplementaryButtonRegistration{
    "vurn::SupplementaryButton"};
} // namespace detail

} // namespace vurn
