// VurnMenuGroup: binding a state's menus to the game-state tree.
#include "ui/menus/VurnMenuGroup.h"

#include "core/values/EnumUtils.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "framework/states/GameState.h"
#include "framework/states/GameStates.h"
#include "framework/states/WorldAndInputSeams.h"
#include "ui/animation/LagToTransform.h"

namespace vurn {

// A mover that is already held, for example one set through the described field, skips the lookup.
// A failed lookup is not remembered and is tried again on the next call.
LagToTransform* VurnMenuGroup::CameraOverride::CameraMover() {
    if (!_cameraMover)
        if (engine::Component* held = camera.Get()) _cameraMover = held->GetComponent<LagToTransform>();
    return _cameraMover.Get();
}

// An explicit name wins over menuType; a value without a name gives an empty string.
std::string VurnMenuGroup::gameStateName() const {
    if (!m_gameStateName.empty()) return m_gameStateName;
    const auto name = EnumUtils::GetNameForEnumValue(menuType);
    return name ? std::string(*name) : std::string();
}

// The menus learn their group before it is registered, so they can already reach it if registering
// leads to calls on them. Registering may also end this group's life, hence the check of self.
void VurnMenuGroup::Awake() {
    engine::Handle<VurnMenuGroup> self(this);
    for (const auto& menu : m_menus)
        if (menu) menu->SetMenuGroup(this);
    if (GameStateManager* manager = GameStateManager::Instance()) manager->RegisterMenuSystem(this);
    if (!self) return;
    // Also when registration was refused: a second group still knows its state.
    GameState* root = GameStates::Root.Get();
    // Without a state tree, or without a match in it, gameState is null, and the menus'
    // gameState() then returns null too.
    gameState = root ? root->FindChildStateRecursive(gameStateName()) : nullptr;
    if (engine::Component* camera = m_cameraOverride.camera.Get())
        if (IWorldServices* world = engine::ProcessInstance<IWorldServices>::Get()) world->RegisterSceneCamera(camera);
}

void VurnMenuGroup::OpenMenu(bool immediate) {
    // Set before the menus open, so code run by an opening menu already sees the group as meant to
    // be open.
    m_shouldBeOpen = true;
    // Copied: an opening menu may change the list.
    const auto menus = m_menus;
    for (const auto& menu : menus)
        if (menu && !menu->IsSubMenu()) menu->OpenMenu(immediate);
}

void VurnMenuGroup::CloseMenu(bool immediate, bool /*affectCamera*/) {
    m_shouldBeOpen = false;
    const auto menus = m_menus;
    for (const auto& menu : menus)
        if (menu) menu->CloseMenu(immediate);
}

// A menu without a navigation type is skipped together with its sub-menus. The test is on the
// in-amount, not the target: a closing menu still counts until it reaches 0, and one opened
// gradually from 0 counts only after its first easing step.
VurnMenu* VurnMenuGroup::MenuWithInputFocus() const {
    for (const auto& entry : m_menus) {
        auto* menu = dynamic_cast<VurnMenu*>(entry.Get());
        if (!menu || menu->supportedNavigationType == NavigationType::None) continue;
        VurnMenu* focused = menu->ActiveSubMenuOrSelf();
        if (focused && focused->InAmount() > 0.0f) return focused;
    }
    return nullptr;
}

float VurnMenuGroup::MenuInAmount() const {
    const VurnMenu* focused = MenuWithInputFocus();
    return focused ? focused->InAmount() : 0.0f;
}

void VurnMenuGroup::CameraOverride::DescribeFields(engine::FieldList<CameraOverride>& f) {
    f.Add("camera", &CameraOverride::camera);
    f.Add("_cameraMover", &CameraOverride::_cameraMover);
}

void VurnMenuGroup::DescribeFields(engine::FieldList<VurnMenuGroup>& f) {
    f.Add("m_gameStateName", &VurnMenuGroup::m_gameStateName);
    f.Add("menuType", &VurnMenuGroup::menuType);
    f.Add("menus", &VurnMenuGroup::m_menus);
    f.Add("cameraOverride", &VurnMenuGroup::m_cameraOverride);
}

} // namespace vurn
