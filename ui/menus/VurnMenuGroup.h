#pragma once
// The menus of one game state: the game-state tree opens and closes the group
// as its state enters and leaves the active chain, and the group carries the
// camera its menus look through.

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "framework/states/GameStateManager.h"
#include "framework/states/MenuSeams.h"
#include "ui/menus/VurnMenu.h"

namespace vurn {

class GameState;
class LagToTransform;

class VurnMenuGroup : public IVurnMenuGroup {
public:
    // The group's scene camera and the follower that moves it.
    struct CameraOverride : vurn::CameraOverride {
        engine::Handle<LagToTransform> _cameraMover;

        // The follower on the camera's object, looked up while none is held.
        LagToTransform* CameraMover();

        static void DescribeFields(engine::FieldList<CameraOverride>& f);
    };

    std::string m_gameStateName;
    // Its member name is the state's name while m_gameStateName is empty.
    GameStateManager::GameState menuType = GameStateManager::GameState::None;
    // Found by name when the group is created.
    engine::Handle<GameState> gameState;
    // May hold empty slots.
    std::vector<engine::Handle<IVurnMenu>> m_menus;
    // Always present.
    CameraOverride m_cameraOverride;

    // IVurnMenuGroup
    std::string gameStateName() const override;
    const std::vector<engine::Handle<IVurnMenu>>& menus() const override { return m_menus; }
    bool ShouldBeOpen() const override { return m_shouldBeOpen; }
    void SetShouldBeOpen(bool value) { m_shouldBeOpen = value; }
    // Opens every menu but the sub-menus, which stay as they are.
    void OpenMenu(bool immediate) override;
    // Closes every menu, sub-menus too; affectCamera is not consulted.
    void CloseMenu(bool immediate, bool affectCamera) override;
    // The focused menu of the first menu that is navigated and on its way in.
    VurnMenu* MenuWithInputFocus() const override;
    const vurn::CameraOverride* cameraOverride() const override { return &m_cameraOverride; }

    // The in-amount of the focused menu; 0 without one.
    float MenuInAmount() const;

    static void DescribeFields(engine::FieldList<VurnMenuGroup>& f);

protected:
    // The creation step: lists itself in its menus, registers with the
    // game-state manager and finds its state.
    void Awake() override;

private:
    bool m_shouldBeOpen = false;
};

namespace detail {
inline const engine::RegisterType<VurnMenuGroup, engine::MonoBehaviour> vurnMenuGroupRegistration{
    "vurn::VurnMenuGroup"};
} // namespace detail

} // namespace vurn
